"""Starts the real game program headless for the end-to-end checks and collects what it did.

    import launched_game as game
    with game.work_dir("kv-mycheck-") as work:
        data = os.path.join(work, "data")
        r = game.run(binary, data, ["open-table 10001", "dump-state", "quit"])
        r.status, r.out, r.err          # status None when the run was stopped at its time limit
        out = game.run_ok(binary, data, "dump-state\nquit\n", seed=4)   # Failed unless status 0

A script is text or a list of lines; it goes to a file of its own for the run and is removed
afterwards (script_path= runs an existing file instead). Every run gets the dummy video and audio
drivers, "--seed 3" and the fixed clock unless told otherwise (seed=None or clock=None leave the
option out). Output is read as UTF-8 with damaged bytes replaced, so a stray byte in a log line
or a sanitizer report never breaks the check that reads it.

Checks that end the game from outside (a kill, a second copy started beside it) build the
command line with command() and start it with start().
"""
import collections
import contextlib
import fcntl
import os
import shutil
import subprocess
import tempfile
import time

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
# 2026-01-01 00:00 UTC: every check sees the same day unless it sets its own clock.
CLOCK = 1767225600
SEED = 3
TIME_LIMIT = 120

Result = collections.namedtuple("Result", "status out err")


class Failed(AssertionError):
    """A run that should have ended with status 0 did not."""


def script_text(script):
    """The script as file content: text as it is (with a final newline), lines joined."""
    if not isinstance(script, str):
        script = "\n".join(script)
    return script if script.endswith("\n") else script + "\n"


@contextlib.contextmanager
def script_file(script, prefix="kv-script-"):
    """A temporary file holding the script, readable by every user (a check may run the game as
    another one), removed on leaving."""
    fd, path = tempfile.mkstemp(prefix=prefix, suffix=".kvs")
    try:
        with os.fdopen(fd, "w") as f:
            f.write(script_text(script))
        os.chmod(path, 0o644)
        yield path
    finally:
        os.remove(path)


@contextlib.contextmanager
def work_dir(prefix="kv-e2e-", keep=False):
    """A fresh temporary folder for one check's data directories, removed on leaving unless
    `keep` (then its path is printed)."""
    path = tempfile.mkdtemp(prefix=prefix)
    try:
        yield path
    finally:
        if keep:
            print("data kept in " + path)
        else:
            shutil.rmtree(path, ignore_errors=True)


def as_user(uid):
    """The words that run a command as user and group `uid` with no other group."""
    return ["setpriv", "--reuid", str(uid), "--regid", str(uid), "--clear-groups", "--"]


def command(program, data, script_path=None, seed=SEED, clock=CLOCK, extra=()):
    """The command line of a headless run of `program` on the data directory `data`."""
    cmd = [program, "--headless", "--data-dir", data]
    if seed is not None:
        cmd += ["--seed", str(seed)]
    if clock is not None:
        cmd += ["--clock", str(clock)]
    if script_path is not None:
        cmd += ["--script", script_path]
    return cmd + [str(word) for word in extra]


def environment(env=None):
    """ENV with `env` (a dict, may be None) on top."""
    return dict(ENV, **(env or {}))


def _text(data):
    if data is None:
        return ""
    return data.decode("utf-8", "replace") if isinstance(data, bytes) else data


def run(program, data, script=None, script_path=None, seed=SEED, clock=CLOCK, extra=(), env=None,
        timeout=TIME_LIMIT, user=None, cwd=None):
    """Runs the game to its end and returns Result(status, out, err). A run still going after
    `timeout` seconds is killed and reported with status None."""
    if script is not None and script_path is not None:
        raise ValueError("a run takes a script or a script file, not both")
    with contextlib.ExitStack() as stack:
        if script is not None:
            script_path = stack.enter_context(script_file(script))
        cmd = command(program, data, script_path, seed=seed, clock=clock, extra=extra)
        if user is not None:
            cmd = as_user(user) + cmd
        try:
            p = subprocess.run(cmd, env=environment(env), cwd=cwd, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, timeout=timeout)
        except subprocess.TimeoutExpired as e:
            return Result(None, _text(e.stdout), _text(e.stderr) + "timed out after %d s" % timeout)
        return Result(p.returncode, _text(p.stdout), _text(p.stderr))


def run_ok(program, data, script=None, **options):
    """run(), and its standard output when the status is 0; Failed with everything it printed
    otherwise."""
    r = run(program, data, script, **options)
    if r.status != 0:
        raise Failed("%s failed (status %s):\n%s\n%s" % (program, r.status, r.out, r.err))
    return r.out


def wait_released(data, timeout=30.0):
    """Waits until no copy of the game holds the data directory `data` (its lock can be taken),
    for at most `timeout` seconds; True when it is free. A game killed together with a process
    around it (strace, a launcher) may still be dying when that process has been reaped: the next
    copy started at once would be refused as a second one."""
    path = os.path.join(data, ".lock")
    deadline = time.monotonic() + timeout
    while True:
        try:
            fd = os.open(path, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK)
        except FileNotFoundError:
            return True
        try:
            fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return True
        except BlockingIOError:
            pass
        finally:
            os.close(fd)
        if time.monotonic() > deadline:
            return False
        time.sleep(0.01)


def start(cmd, env=None, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **popen):
    """Starts a command line from command() (or one wrapped around it) without waiting."""
    return subprocess.Popen(cmd, env=environment(env), stdout=stdout, stderr=stderr, **popen)
