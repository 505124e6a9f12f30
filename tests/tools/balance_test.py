"""The balance tool reads the replay's output as the replay writes it."""

import importlib.machinery
import importlib.util
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
TOOL = HERE.parent.parent / "tools" / "balance"


def load_tool():
    loader = importlib.machinery.SourceFileLoader("balance", str(TOOL))
    spec = importlib.util.spec_from_loader("balance", loader)
    module = importlib.util.module_from_spec(spec)
    sys.modules["balance"] = module  # dataclasses look their module up by name
    loader.exec_module(module)
    return module


balance = load_tool()
SAMPLE = (HERE / "replay_sample.txt").read_text().splitlines()


class ParsingARecordedRun(unittest.TestCase):
    def test_each_line_is_read_as_what_it_is(self):
        states = [balance.parse_state(line) for line in SAMPLE]
        locates = [balance.parse_locate(line) for line in SAMPLE]
        kinds = ["state" if s else "locate" if l else "other" for s, l in zip(states, locates)]
        self.assertEqual(kinds.count("other"), 1, "the log line is neither")
        self.assertGreaterEqual(kinds.count("state"), 3)
        self.assertEqual(kinds.count("locate"), 1)
        # a state line is never taken for a locate answer, nor the other way round
        self.assertTrue(all(not (s and l) for s, l in zip(states, locates)))

    def test_state_fields_the_bots_decide_on(self):
        states = [s for s in map(balance.parse_state, SAMPLE) if s]
        first = states[0]
        self.assertEqual(first["gameState"], "InGame")
        self.assertEqual(balance.front(first)["charType"], "Ally")
        self.assertEqual(balance.gadget_count(first), 0)
        self.assertEqual(balance.shown_panels(first), [])
        boss = next(s for s in states if any(c["isBoss"] for c in s["queue"]))
        self.assertEqual(balance.gadget_count(boss), 1, "one slot holds a gadget")
        fallen = states[-1]
        self.assertEqual(fallen["gameState"], "RewardedVideo")
        self.assertEqual(balance.shown_panels(fallen), ["RewardedVideoPanel"])

    def test_the_bots_choose_by_the_front_character(self):
        state = next(s for s in map(balance.parse_state, SAMPLE) if s)
        cases = [
            ("Ally", balance.steady, balance.RIGHT),
            ("Enemy", balance.steady, balance.LEFT),
            ("Enemy", balance.let_everything_in, balance.RIGHT),
            ("Ally", balance.shoot_everything, balance.LEFT),
            ("Enemy", balance.idle, None),
        ]
        for side, bot, expected in cases:
            with self.subTest(side=side, bot=bot.__name__):
                state["queue"][0]["charType"] = side
                self.assertEqual(bot(state), expected)
        state["queue"] = []
        self.assertIsNone(balance.steady(state), "an empty line gets no tap")

    def test_locate_answer_gives_the_tap_rectangle(self):
        answer = next(l for l in map(balance.parse_locate, SAMPLE) if l)
        self.assertEqual(answer["locate"], "GadgetPanel/PickButton")
        self.assertFalse(answer["active"])
        self.assertEqual((answer["w"], answer["h"]), (440.0, 120.0))


class TheTable(unittest.TestCase):
    def test_median_range_and_held_runs(self):
        bot = balance.BOTS[0]
        runs = [balance.RunResult(bot.name, seed, fell_after=t, score=s)
                for seed, (t, s) in enumerate([(100.0, 5), (140.0, 7), (None, 9)], start=1)]
        row = balance.summarize(bot, runs, limit=600.0)
        self.assertEqual(row["median"], 140.0)
        self.assertEqual(row["range"], (100.0, 600.0))
        self.assertEqual(row["held"], 1)
        self.assertEqual(row["score"], 7)
        table = balance.format_table([row], 600.0)
        self.assertIn("| idle | 3 | 140 s (1 held 600 s) | 100-600 s |", table)

    def test_a_failed_run_is_listed_and_not_counted_as_held(self):
        bot = balance.BOTS[0]
        runs = [balance.RunResult(bot.name, 1, fell_after=90.0),
                balance.RunResult(bot.name, 2, stalled="stuck in Pause (PausePanel)")]
        row = balance.summarize(bot, runs, limit=600.0)
        self.assertEqual(row["held"], 0)
        self.assertEqual(row["seeds"], 1)
        self.assertIn("stalled: idle seed 2: stuck in Pause (PausePanel)", balance.format_table([row], 600.0))


if __name__ == "__main__":
    unittest.main()
