"""gatehold-replay driven a line at a time, for the tools that play the game through it.

    from replay_client import Replay, ReplayError, write_done_save

    replay = Replay(path, seed=3, save_dir=folder, screen="1920x1080")
    replay.send("until MainMenu 3600", "play", "until InGame 3600")
    state = replay.state(frames=6)       # runs six frames, then reads the state line
    replay.tap_button("HUDUpgradeButton")  # a tap where the element is drawn, as a player's
    replay.close()

The game's log goes to a file of its own (a pipe nobody reads would fill and stop the game);
a replay that stops raises ReplayError with the end of that log.
"""

import json
import os
import subprocess
import tempfile

SAVE_FILE = "gatehold.save"


class ReplayError(RuntimeError):
    pass


def parse_line(line, key):
    """The JSON object of one output line when it holds `key`, else None."""
    line = line.strip()
    if not line.startswith("{"):
        return None
    try:
        value = json.loads(line)
    except json.JSONDecodeError:
        return None
    return value if isinstance(value, dict) and key in value else None


def parse_state(line):
    """The state object of one output line, or None for any other line."""
    value = parse_line(line, "gameState")
    return value if value is not None and "frame" in value else None


def parse_locate(line):
    """The rectangle of a `locate` answer, or None for any other line."""
    return parse_line(line, "locate")


def parse_buttons(line):
    """The list of a `buttons` answer, or None for any other line."""
    value = parse_line(line, "buttons")
    return value["buttons"] if value is not None else None


def write_done_save(save_dir):
    """A save record in `save_dir` whose three tutorials are done: a run starts as normal play."""
    os.makedirs(save_dir, exist_ok=True)
    record = {"totalPlayTime": 0.0, "highScore": 0, "hasCompletedTapTutorial": True,
              "hasCompletedUpgradeTutorial": True, "hasCompletedMoraleTutorial": True}
    with open(os.path.join(str(save_dir), SAVE_FILE), "w") as f:
        f.write(json.dumps(record, indent=2))


class Replay:
    """One gatehold-replay process."""

    def __init__(self, replay, seed, save_dir, screen="1920x1080", content=None):
        args = [str(replay), "--seed", str(seed), "--save-dir", str(save_dir), "--screen", screen]
        if content:
            args += ["--content", str(content)]
        self.width, self.height = (int(v) for v in screen.split("x"))
        self.log = tempfile.TemporaryFile(mode="w+")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log,
                                     text=True, bufsize=1)

    def log_tail(self, lines=20):
        self.log.flush()
        self.log.seek(0)
        kept = [line.rstrip() for line in self.log.read().splitlines() if line.strip()]
        return "\n".join(kept[-lines:]) or "the replay ended"

    def send(self, *lines):
        try:
            self.proc.stdin.write("".join(line + "\n" for line in lines))
            self.proc.stdin.flush()
        except (BrokenPipeError, ValueError):
            raise ReplayError(self.log_tail())

    def read(self, parse):
        """The first output line `parse` takes (other lines are passed over)."""
        while True:
            line = self.proc.stdout.readline()
            if not line:
                try:
                    self.proc.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    pass
                raise ReplayError("the replay stopped (exit %s): %s" % (self.proc.returncode, self.log_tail()))
            value = parse(line)
            if value is not None:
                return value

    def state(self, frames=0):
        self.send(*(["frames %d" % frames] if frames else []), "state")
        return self.read(parse_state)

    def buttons(self):
        self.send("buttons")
        return self.read(parse_buttons)

    def locate(self, name):
        self.send("locate %s" % name)
        return self.read(parse_locate)

    def tap_button(self, name):
        """A tap in the middle of the named element where it is drawn; False when it is not shown."""
        rect = self.locate(name)
        if not rect.get("active"):
            return False
        self.send("tap %.1f %.1f" % (rect["x"] + rect["w"] / 2, rect["y"] + rect["h"] / 2))
        return True

    def exit_code(self):
        """Waits for the end of the process after its input was closed; its exit code."""
        try:
            if self.proc.poll() is None:
                self.proc.stdin.close()
                self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        return self.proc.returncode

    def close(self):
        """Quits the game (it saves) and ends the process, however it is."""
        try:
            self.send("quit")
        except ReplayError:
            pass
        self.discard()

    def discard(self):
        if self.proc.poll() is None:
            try:
                self.proc.stdin.close()
                self.proc.wait(timeout=30)
            except (subprocess.TimeoutExpired, BrokenPipeError, ValueError):
                self.proc.kill()
                self.proc.wait()
        self.log.close()
