"""The balance tool reads the replay's output as the replay writes it and adds a run up as it went."""

import importlib.machinery
import importlib.util
import random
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


def line(*ids):
    return [{"id": i, "charType": "Enemy", "isBoss": False} for i in ids]


def state(frame, queue, health=100.0, morale="Neutral", gold=0, game_state="InGame"):
    return {"frame": frame, "gameState": game_state, "queue": queue, "gold": gold, "score": 0,
            "castle": {"health": health, "maxHealth": 100, "destroyed": health <= 0},
            "morale": {"value": 0, "state": morale}, "gadgets": [], "panels": []}


class CountingTheQueue(unittest.TestCase):
    def test_steps_are_read_from_where_the_old_line_now_stands(self):
        # Characters are pooled: a number that leaves the front comes back at the back.
        cases = [
            ("nothing moved", line(1, 2, 3, 4), line(1, 2, 3, 4), 0),
            ("one step", line(1, 2, 3, 4), line(2, 3, 4, 5), 1),
            ("two steps between two lines", line(1, 2, 3, 4), line(3, 4, 5, 6), 2),
            ("the front came back at the back", line(1, 2, 3, 4), line(2, 3, 4, 1), 1),
            ("two came back", line(1, 2, 3, 4), line(3, 4, 1, 2), 2),
            ("the whole line is new", line(1, 2, 3), line(4, 5, 6), 3),
            ("an empty line before", [], line(1, 2), 0),
        ]
        for name, before, after, steps in cases:
            with self.subTest(name):
                self.assertEqual(balance.queue_steps(before, after), steps)

    def test_the_wave_a_count_of_new_characters_is_in(self):
        lengths = [3, 5]  # the last row repeats
        cases = [(0, 0), (2, 0), (3, 1), (7, 1), (8, 2), (12, 2), (13, 3), (18, 4)]
        for spawned, wave in cases:
            with self.subTest(spawned=spawned):
                self.assertEqual(balance.wave_of(spawned, lengths), wave)


class ARunAddedUp(unittest.TestCase):
    def test_wave_ends_morale_time_gold_and_bosses(self):
        result = balance.RunResult("casual", 1)
        first = state(100, line(1, 2, 3), health=100, morale="Neutral")
        log = balance.RunLog(result, first, lengths=[4, 4])  # three characters stand: one more ends wave 1
        boss_at_back = line(2, 3) + [{"id": 4, "charType": "Enemy", "isBoss": True}]
        log.see(state(160, boss_at_back, health=90, morale="Happy", gold=5))   # wave 1 ends here
        log.spent(5)
        log.see(state(220, boss_at_back, health=80, morale="Happy", gold=0))   # nothing moved, gold was spent
        log.see(state(280, line(4, 5, 6), health=0, morale="Bad", gold=3, game_state="RewardedVideo"))
        result.fell_after = log.played(state(280, []))
        log.see(state(340, line(7, 8, 9), health=50, morale="Bad", gold=3))    # after the fall: not a wave end
        self.assertEqual(result.wave_ends, [90])
        self.assertEqual(result.morale_frames, {"Neutral": 60, "Happy": 120, "Bad": 60})
        self.assertEqual(result.gold_earned, 8, "a purchase is not gold lost, a coin after it is gold earned")
        self.assertEqual(result.bosses, 1)
        self.assertAlmostEqual(result.played, 240 / 60)


class TheUpgradesAPlayerWants(unittest.TestCase):
    PRICES = {"A": [10, 30, 90], "B": [20, 40], "C": [15]}

    def test_a_level_at_a_time_across_the_trees_in_the_order_given(self):
        order = balance.preference(("B", "A", "Missing", "C"), self.PRICES)
        self.assertEqual(order, [("B", 0), ("A", 0), ("C", 0), ("B", 1), ("A", 1), ("A", 2)])

    def test_the_first_the_screen_offers_and_the_gold_covers(self):
        order = balance.preference(("A", "B", "C"), self.PRICES)
        cases = [
            ("nothing bought, little gold", {}, 9, None),
            ("nothing bought", {}, 10, ("A", 0)),
            ("the first is bought", {"A": 1}, 25, ("B", 0)),
            ("a dear second level waits; a cheaper first is bought", {"A": 1, "B": 1}, 16, ("C", 0)),
            ("a second level only after its first", {"A": 0, "B": 1, "C": 1}, 40, ("A", 0)),
            ("every level bought", {"A": 3, "B": 2, "C": 1}, 1000, None),
        ]
        for name, bought, gold, wanted in cases:
            with self.subTest(name):
                self.assertEqual(balance.next_upgrade(order, self.PRICES, bought, gold), wanted)


class APlayersCalls(unittest.TestCase):
    def test_the_share_of_wrong_calls_and_the_time_between_decisions(self):
        casual = next(b for b in balance.BOTS if b.name == "casual")
        rng = random.Random(5)
        enemy_in_front = state(0, line(1))
        calls = [casual.call(enemy_in_front, rng) for _ in range(20000)]
        self.assertAlmostEqual(calls.count(balance.RIGHT) / len(calls), casual.wrong_calls, delta=0.005)
        self.assertEqual(calls.count(balance.LEFT) + calls.count(balance.RIGHT), len(calls))
        self.assertIsNone(casual.call(state(0, []), rng), "an empty line gets no tap, right or wrong")
        frames = {casual.decision_frames(rng) for _ in range(2000)}
        self.assertEqual((min(frames), max(frames)), (15, 30), "a decision every 0.25 to 0.5 s at 60 frames a second")
        steady = next(b for b in balance.BOTS if b.name == "steady")
        self.assertEqual({steady.decision_frames(rng) for _ in range(50)}, {6})


class FakeReplay:
    """Answers the calls buy_upgrade makes, from a table of what is drawn and what the game says."""

    def __init__(self, drawn, states):
        self.drawn, self.states, self.taps = drawn, list(states), []

    def tap_button(self, name):
        if not self.drawn.get(name):
            return False
        self.taps.append(name)
        return True

    def state(self, frames=0):
        return self.states.pop(0)

    def send(self, *lines):
        pass


class BuyingAnUpgrade(unittest.TestCase):
    def test_the_screen_is_used_only_when_it_opened_alone(self):
        drawn = {"HUDUpgradeButton": True, "Tree_A/UpgradeButton1": True, "BuyUpgradeButton": True,
                 "UpgradePanel/Info/CloseButton": True}
        opened = {"gameState": "Upgrade", "panels": [{"name": "UpgradePanel", "shown": True}]}
        # The castle fell in the frame of the tap: the revive offer came up instead of the screen,
        # or with it.
        offer = {"gameState": "RewardedVideo", "panels": [{"name": "RewardedVideoPanel", "shown": True}]}
        with_offer = {"gameState": "RewardedVideo", "panels": [{"name": "UpgradePanel", "shown": True},
                                                               {"name": "RewardedVideoPanel", "shown": True}]}
        cases = [
            ("bought", drawn, [opened, {"gold": 50}, {"gold": 20}], 30,
             ["HUDUpgradeButton", "Tree_A/UpgradeButton1", "BuyUpgradeButton", "UpgradePanel/Info/CloseButton"]),
            ("the price was not taken", drawn, [opened, {"gold": 50}, {"gold": 50}], 0,
             ["HUDUpgradeButton", "Tree_A/UpgradeButton1", "BuyUpgradeButton", "UpgradePanel/Info/CloseButton"]),
            ("the revive offer instead", drawn, [offer], None, ["HUDUpgradeButton"]),
            ("opened with the revive offer", drawn, [with_offer], None, ["HUDUpgradeButton"]),
            ("no upgrade button drawn", {}, [], 0, []),
        ]
        for name, shown, states, paid, taps in cases:
            with self.subTest(name):
                replay = FakeReplay(shown, states)
                self.assertEqual(balance.buy_upgrade(replay, "A", 1), paid)
                self.assertEqual(replay.taps, taps)


class ThePlayersTable(unittest.TestCase):
    def test_game_over_gold_left_last_upgrade_morale_and_the_castle_over_the_waves(self):
        casual = next(b for b in balance.BOTS if b.name == "casual")
        runs = [
            balance.RunResult("casual", 1, fell_after=200, game_over=400, gold_left=30, last_upgrade=360,
                              upgrades=18, morale_frames={"Happy": 300, "Neutral": 100}, wave_ends=[90, 70, 40]),
            balance.RunResult("casual", 2, fell_after=100, game_over=300, gold_left=10, last_upgrade=150,
                              upgrades=12, morale_frames={"Happy": 100, "Bad": 100}, wave_ends=[80]),
            balance.RunResult("casual", 3, fell_after=300, game_over=500, gold_left=60, last_upgrade=450,
                              upgrades=18, morale_frames={"Neutral": 200}, wave_ends=[95, 90, 85, 99]),
            balance.RunResult("casual", 4, stalled="stuck in Upgrade (no panel)"),
        ]
        row = balance.summarize(casual, runs, limit=2400, start_health=100)
        self.assertEqual(row["seeds"], 3, "a stalled run is left out")
        self.assertEqual((row["median"], row["game_over"], row["gold_left"], row["last_upgrade"]), (200, 400, 30, 360))
        self.assertAlmostEqual(row["last_upgrade_share"], 0.9)
        self.assertEqual(row["morale"], {"Happy": 0.5, "Neutral": 0.375, "Bad": 0.125, "ReallyBad": 0.0})
        # Run 2 fell before wave 2 ended and stands at 0 from there on.
        self.assertEqual([round(h, 2) for h in row["wave_ends"]], [88.33, 53.33, 41.67, 33.0])
        self.assertEqual(row["falling"], (7, 8), "each wave end against the one before, the first against the start")
        table = balance.format_table([row], 2400)
        self.assertIn("| casual | 3 | 200 s | 100-300 s | 400 s | 360 s (90%) | 30 | 50%/38%/12%/0% |", table)
        self.assertIn("stalled: casual seed 4: stuck in Upgrade (no panel)", table)
        waves = balance.format_waves([row])
        self.assertIn("| casual | 88 | 53 | 42 | 33 | 7 of 8 |", waves)

    def test_a_bot_that_stops_at_the_first_fall_shows_no_game_over(self):
        idle = balance.BOTS[0]
        row = balance.summarize(idle, [balance.RunResult("idle", 1, fell_after=90)], limit=600)
        self.assertIn("| idle | 1 | 90 s | 90-90 s | - | - | - |", balance.format_table([row], 600))
        self.assertEqual(balance.format_waves([row]), "", "no castle course for a bot that does not play on")


class TheShippedContent(unittest.TestCase):
    def test_the_tool_finds_the_prices_and_the_wave_table_it_plays_by(self):
        content = HERE.parent.parent / "content"
        prices = balance.upgrade_prices(content)
        for trees in (balance.CASTLE_FIRST, balance.DROPS_FIRST):
            self.assertEqual(set(trees), set(prices), "every tree is in each order of preference")
        self.assertTrue(all(p and all(x > 0 for x in p) for p in prices.values()))
        self.assertTrue(balance.wave_lengths(content))


if __name__ == "__main__":
    unittest.main()
