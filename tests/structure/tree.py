"""What the structure checks share: the files of the tree as git sees them, and how a check reports."""
import subprocess


def git_files(root, untracked=False):
    """The files git tracks under root, relative to it (with untracked, also those git would add: untracked and
    not ignored), sorted."""
    command = ["git", "-C", str(root), "ls-files", "-z"]
    if untracked:
        command += ["--cached", "--others", "--exclude-standard"]
    listed = subprocess.run(command, check=True, capture_output=True).stdout.decode("utf-8").split("\0")
    return sorted({name for name in listed if name})


def report(check, problems):
    """Prints each problem after the check's name; the exit code: 1 when there are any."""
    for problem in problems:
        print(f"{check}: {problem}")
    return 1 if problems else 0
