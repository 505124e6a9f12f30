"""The monkey catches each broken rule and prints a short script that still shows it.

A stand-in for gatehold-replay answers the monkey's commands with states that break one rule
after the third `action Attack`; the monkey must name the rule, print its seed and shrink the
script it played to the three lines that matter.
"""

import os
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

MONKEY = Path(__file__).resolve().parent.parent.parent / "tools" / "monkey"

FAKE = textwrap.dedent('''\
    #!{python}
    import json, sys
    BREAK = {brk!r}
    attacks, frames, time_scale = 0, 0, 1
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "action" and words[1] == "Attack":
            attacks += 1
        if words[0] == "frames":
            frames += int(words[1])
        if words[0] == "state":
            broken = attacks >= 3
            s = {{"frame": frames, "scene": "Game", "gameState": "InGame", "timeScale": 1,
                 "gold": 5, "score": 0, "highScore": 0, "queue": [],
                 "castle": {{"health": 10, "maxHealth": 10, "destroyed": False}}}}
            if broken and BREAK == "gold":
                s["gold"] = -1
            if broken and BREAK == "health":
                s["castle"]["health"] = 11
            if broken and BREAK == "state":
                s["gameState"] = "Dancing"
            if broken and BREAK == "queue":
                s["queue"] = [{{"health": 1}}] * 100
            if broken and BREAK == "still":
                s["timeScale"] = 0
            print(json.dumps(s), flush=True)
        elif words[0] == "buttons":
            still = BREAK == "still" and attacks >= 3
            b = [] if still else [{{"name": "PauseButton", "interactable": True, "x": 0, "y": 0, "w": 10, "h": 10}}]
            print(json.dumps({{"buttons": b}}), flush=True)
    ''')


class TheMonkeyCatches(unittest.TestCase):
    def run_monkey(self, brk):
        with tempfile.TemporaryDirectory() as d:
            fake = Path(d) / "replay"
            fake.write_text(FAKE.format(python=sys.executable, brk=brk))
            fake.chmod(fake.stat().st_mode | stat.S_IXUSR)
            # Every event chosen at random: the stand-in's states guide nothing.
            return subprocess.run([sys.executable, str(MONKEY), "--events", "200", "--seed", "7", "--noise", "1",
                                   "--replay", str(fake), "--quiet"],
                                  capture_output=True, text=True, timeout=600)

    def test_each_broken_rule_with_its_seed_and_a_shrunk_script(self):
        cases = [("gold", "gold is -1"), ("health", "castle health 11 outside [0, 10]"),
                 ("state", "unknown game state 'Dancing'"), ("queue", "the queue holds 100 characters"),
                 ("still", "time scale 0 for")]
        for brk, why in cases:
            with self.subTest(brk):
                r = self.run_monkey(brk)
                self.assertEqual(r.returncode, 1, r.stderr)
                self.assertIn("seed 7", r.stderr)
                self.assertIn(why, r.stderr)
                script = [l for l in r.stdout.splitlines()[1:] if l]
                self.assertEqual(script.count("action Attack"), 3, r.stdout)
                self.assertEqual(script[-1], "state")
                if brk != "still":  # standing still needs its frames too
                    self.assertEqual(len(script), 4, r.stdout)

    def test_a_run_that_breaks_nothing_passes(self):
        r = self.run_monkey("nothing")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("200 events, no violation", r.stdout)


if __name__ == "__main__":
    unittest.main()
