#!/usr/bin/env python3
"""One player per data directory: a second player on the directory refuses with exit code 3 and a message
while the first goes on; once the first is killed its lock is gone at once, and the next start removes the
temporary files that killed writes left. A ".lock" that is a directory, a symbolic link or cannot be opened
stops the player with exit code 3 and is never written through; so does a data file without read permission,
which stays as it was. A data directory that cannot be written stops the headless player with exit code 2."""
import argparse
import os
import pwd
import shutil
import plistlib
import signal
import subprocess
import sys
import tempfile


def as_other_user():
    """Runs a child as an ordinary user when the tests run as the superuser, whom no permission stops."""
    if os.geteuid() != 0:
        return None, None
    nobody = pwd.getpwnam("nobody")
    return nobody.pw_uid, nobody.pw_gid


def check_untrusted_locks(player, work, command, quit_script, data):
    lock = os.path.join(data, ".lock")
    settings = os.path.join(data, "settings.plist")
    with open(settings, "rb") as f:
        good = f.read()
    for kind in ["directory", "symlink"]:
        if os.path.lexists(lock):
            os.remove(lock)
        if kind == "directory":
            os.mkdir(lock)
        else:
            os.symlink("settings.plist", lock)
        run = subprocess.run(command(quit_script), capture_output=True, text=True)
        assert run.returncode == 3, (kind, run)
        assert f"player: the data directory {data}/ cannot be locked: " in run.stderr, (kind, run.stderr)
        with open(settings, "rb") as f:
            assert f.read() == good, f"{kind}: the lock wrote through to the settings"
        shutil.rmtree(lock) if kind == "directory" else os.remove(lock)

    # A data file the player may not read: it stops, naming the file, and leaves it as it was.
    uid, gid = as_other_user()
    if uid is not None:
        for root, dirs, files in os.walk(work):
            for name in dirs + files:
                os.chown(os.path.join(root, name), uid, gid)
        os.chown(work, uid, gid)
        os.chown(settings, 0, 0)
    os.chmod(settings, 0)
    run = subprocess.run(command(quit_script), capture_output=True, text=True, user=uid, group=gid)
    assert run.returncode == 3, run
    assert f"player: cannot read {settings}: no permission to read it" in run.stderr, run.stderr
    os.chmod(settings, 0o644)
    with open(settings, "rb") as f:
        assert f.read() == good, "the unreadable settings were changed"
    assert not [name for name in os.listdir(data) if ".corrupt-" in name], "an unreadable file is not damaged"


def check_unwritable(player):
    run = subprocess.run([player, "--headless", "--data-dir", "/proc/nope", "--script", "-"], input="quit\n",
                         capture_output=True, text=True)
    assert run.returncode == 2, run
    assert ("player: progress cannot be saved: the data directory /proc/nope/ cannot be written"
            in run.stderr), run.stderr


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
        check_untrusted_locks(args.player, work, command, quit_script, data)
        check_unwritable(args.player)
    print("the second player refused, the first went on; a killed player's lock and temporary files are gone; "
          "untrusted locks, unreadable files and unwritable directories stop the player")
    return 0


if __name__ == "__main__":
    sys.exit(main())
