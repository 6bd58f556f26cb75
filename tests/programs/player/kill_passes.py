#!/usr/bin/env python3
"""Kills the real player with SIGKILL while it passes levels and checks after every kill that nothing it
earned is lost.

Each round starts the headless player on the next unfinished level with "autoplay" and ends it with a SIGKILL
at a random moment; every third round is followed by one more that stops at an armed kill point
(IDIOM_WORDS_KILL_AT), the points in turn: exactly after a pass was journaled, between the settings and the
catalogue writes of a fold, between the catalogue write and the emptying of the journal. Then the player is started once more with a
script that only quits (the next start: it replays the journal and folds it), and the files are read with
plistlib: every file parses, no finished flag is lost, the total score equals the sum of the points the
finished levels earned (autoplay never runs out of time), the coins never go down, and no temporary file of
a killed write is left. Seeded: the same seed gives the same rounds.
"""
import argparse
import os
import plistlib
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

KILL_POINTS = ["pass-journaled", "fold-catalogue-saved", "fold-settings-saved"]


def points_by_id(resource):
    """The points each level earns: 10 for the first mode, 20 for the second and so on."""
    with open(resource, "rb") as f:
        modes = plistlib.load(f)["item"]
    return {level["id"]: 10 * (index + 1) for index, mode in enumerate(modes) for level in mode["levels"]}


def read_state(data):
    with open(os.path.join(data, "WordsItems.plist"), "rb") as f:
        modes = plistlib.load(f)["modes"]
    with open(os.path.join(data, "settings.plist"), "rb") as f:
        settings = plistlib.load(f)
    finished = [level["id"] for mode in modes for level in mode["levels"] if level["bFinished"] == "1"]
    unfinished = [level["id"] for mode in modes for level in mode["levels"] if level["bFinished"] == "0"]
    return set(finished), unfinished, settings


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", required=True)
    parser.add_argument("--resource", required=True)
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--kills", type=int, required=True)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    points = points_by_id(args.resource)
    work = tempfile.mkdtemp(prefix="kill-passes-")
    data = os.path.join(work, "data")
    script = os.path.join(work, "play.txt")
    quit_script = os.path.join(work, "quit.txt")
    with open(quit_script, "w") as f:
        f.write("quit\n")
    base_env = dict(os.environ)
    base_env.pop("IDIOM_WORDS_KILL_AT", None)

    def player(script_file, level, env):
        command = [args.player, "--headless", "--lang", "en", "--seed", str(rng.randrange(1 << 30)),
                   "--data-dir", data, "--script", script_file]
        if level is not None:
            command += ["--level", level]
        return subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    # The first start makes the files.
    assert player(quit_script, None, base_env).wait() == 0
    seen, unfinished, settings = read_state(data)
    coins = settings.get("stars", 0)
    kinds = {"random": 0, "armed": 0}

    def kill_armed(label, point, left):
        passes = rng.randint(1, min(4, left))
        count = rng.randint(1, passes) if point == "pass-journaled" else 1
        env = dict(base_env, IDIOM_WORDS_KILL_AT=f"{point}:{count}")
        with open(script, "w") as f:
            f.write(f"autoplay {passes}\nquit\n")
        code = player(script, unfinished[0], env).wait()
        assert code == -signal.SIGKILL, f"{label}: {point}:{count} was not reached ({code})"
        kinds["armed"] += 1

    def kill_at_random(left):
        with open(script, "w") as f:
            f.write(f"autoplay {min(60, left)}\nquit\n")
        process = player(script, unfinished[0], base_env)
        time.sleep(rng.uniform(0.0, 0.4))
        process.send_signal(signal.SIGKILL)
        process.wait()
        kinds["random"] += 1

    try:
        rounds = []
        for kill in range(args.kills):
            rounds.append((f"random kill {kill}", None))
            # Every third round also stops at a kill point, each point in turn.
            if kill % 3 == 0:
                rounds.append((f"armed kill {kill // 3}", KILL_POINTS[(kill // 3) % len(KILL_POINTS)]))
        for label, point in rounds:
            # Never past the last unfinished level: a replay of a level of the last mode earns its points
            # again, which the sum of the finished levels' points would not count.
            if point:
                kill_armed(label, point, len(unfinished))
            else:
                kill_at_random(len(unfinished))
            # The next start replays what the killed one journaled.
            assert player(quit_script, None, base_env).wait() == 0, f"{label}: the next start failed"
            finished, unfinished, settings = read_state(data)
            lost = seen - finished
            assert not lost, f"{label}: finished flags lost: {sorted(lost)}"
            score = settings.get("totalScore", 0)
            earned = sum(points[i] for i in finished)
            assert score == earned, f"{label}: score {score}, finished levels earned {earned}"
            assert settings.get("stars", 0) >= coins, f"{label}: coins went down"
            temps = [name for name in os.listdir(data) if ".tmp-" in name]
            assert not temps, f"{label}: temporary files left: {temps}"
            seen, coins = finished, settings.get("stars", 0)
            if not unfinished:  # every level passed: start over
                shutil.rmtree(data)
                assert player(quit_script, None, base_env).wait() == 0
                seen, unfinished, settings = read_state(data)
        print(f"{kinds['random']} kills at random moments and {kinds['armed']} at kill points, "
              f"{len(seen)} levels finished at the end")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
