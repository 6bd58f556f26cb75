#!/usr/bin/env python3
"""One player per data directory: a second player on the directory refuses with exit code 3 and a message
while the first goes on; once the first is killed its lock is gone at once, and the next start removes the
temporary files that killed writes left."""
import argparse
import os
import plistlib
import signal
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="data-dir-lock-") as work:
        data = os.path.join(work, "data")
        long_script = os.path.join(work, "long.txt")
        quit_script = os.path.join(work, "quit.txt")
        with open(long_script, "w") as f:
            f.write("autoplay 40\nquit\n")
        with open(quit_script, "w") as f:
            f.write("quit\n")

        def command(script, *extra):
            return [args.player, "--headless", "--lang", "en", "--data-dir", data, "--script", script, *extra]

        first = subprocess.Popen(command(long_script, "--level", "0"), stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True)
        assert first.stdout.readline().startswith("autoplay: level 0 passed"), "the first player plays"
        second = subprocess.run(command(quit_script), capture_output=True, text=True)
        assert second.returncode == 3, second
        expected = f"player: the data directory {data}/ is in use by process {first.pid}"
        assert second.stderr.startswith(expected), second.stderr
        rest, _ = first.communicate()
        assert first.returncode == 0, "the first player goes on"
        assert rest.count("passed") == 39
        with open(os.path.join(data, "settings.plist"), "rb") as f:
            assert plistlib.load(f)["totalScore"] == 400, "the first player's passes are all saved"

        # A killed player: its lock goes with it, and its stale temporary files go at the next start.
        killed = subprocess.Popen(command(long_script, "--level", "40"), stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        assert killed.stdout.readline().startswith("autoplay: level 40 passed")
        stale = [os.path.join(data, f".WordsItems.plist.tmp-{killed.pid}-3-123-0"),
                 os.path.join(data, f".settings.plist.tmp-{killed.pid}-4-456-0")]
        for path in stale:
            with open(path, "w") as f:
                f.write("<?xml half a document")
        killed.send_signal(signal.SIGKILL)
        killed.wait()
        after = subprocess.run(command(quit_script, "--verbose"), capture_output=True, text=True)
        assert after.returncode == 0, after
        assert "removed 2 temporary files of interrupted writes" in after.stderr, after.stderr
        assert not any(os.path.exists(path) for path in stale)
        assert not [name for name in os.listdir(data) if ".tmp-" in name]
    print("the second player refused, the first went on; a killed player's lock and temporary files are gone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
