#!/usr/bin/env python3
"""Random input over the real Glyphwright program under Xvfb.

Usage: random_input.py PATH/TO/glyphwright [ACTIONS [SEED ...]]

For each seed of a small fixed list, starts the program on its own Xvfb server and gives
it ACTIONS random clicks (left, right, middle, double), drags, wheel turns and keys,
spread over every window on the screen: the main window, the tool windows it opens, the
file dialogs and message boxes, open menus and lists. The program must live through all
of it; at the end the driver closes whatever is still open besides the main window,
closes that through its close box, answers the "Exit..." question Yes and expects exit
status 0. An "Exit..." question raised on the way is answered No, so the run goes on.

The file dialogs are real, and their Delete key and context menu remove files. So the
program never runs as root: as root (as in CI) it runs through setpriv under a user id
that has no account and owns nothing on the machine but the fresh HOME and working
folder made for it, so a dialog can remove no file but its own (the shared user nobody
could remove whatever other programs left as nobody); otherwise as the current user
with a fresh HOME and working folder. The same seed gives the same actions;
what they meet depends a little on timing, so a failure prints the seed and the last
actions, and the whole list is kept in random-output/random-SEED.txt.
"""

import os
import random
import re
import shutil
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xdriver  # noqa: E402  (may restart this script under the system python3)
from xdriver import DriverError  # noqa: E402
from run_e2e import (EXIT_TITLE, MAIN_TITLE, Run, answer_exit_question_yes,  # noqa: E402
                     expect_exit_status_zero)

SEEDS = (7, 1989, 4242)
ACTIONS = 1000

# Keys as X names; chords with ctrl or shift. No Alt: nothing of the program needs it,
# and Alt+Y would answer the exit question.
KEYS = (list("0123456789abcdefhimrvxyz") +
        ["Return", "Escape", "Tab", "space", "BackSpace", "Delete", "Left", "Right", "Up",
         "Down", "Home", "End", "Prior", "Next", "F5", "F9", "shift+Left", "shift+Right",
         "shift+Up", "shift+Down", "shift+Tab", "ctrl+a", "ctrl+c", "ctrl+v", "ctrl+x",
         "ctrl+z"])


def spare_id():
    """A user and group id with no account and no group, for the program to run as."""
    import grp
    import pwd
    for candidate in range(61000, 62000):
        try:
            pwd.getpwuid(candidate)
            continue
        except KeyError:
            pass
        try:
            grp.getgrgid(candidate)
            continue
        except KeyError:
            return candidate
    raise RuntimeError("no spare user id in 61000-61999")


class Program:
    """The program started without root rights, with a HOME and working folder of its own."""

    def __init__(self, desktop, binary, out_dir, seed):
        self.folder = tempfile.mkdtemp(prefix=f"gw-random-{seed}-")
        os.chmod(self.folder, 0o755)
        home = os.path.join(self.folder, "home")
        work = os.path.join(home, "work")
        runtime = os.path.join(self.folder, "runtime")
        for d in (home, work, runtime):
            os.makedirs(d)
        os.chmod(runtime, 0o700)
        # "Run in Emulator" starts a program that ends at once, never a real emulator.
        env = {"HOME": home, "XDG_RUNTIME_DIR": runtime, "GLYPHWRIGHT_EMULATOR": "true"}
        argv = [binary]
        if os.geteuid() == 0:
            uid = spare_id()
            for d in (home, work, runtime):
                os.chown(d, uid, uid)
            # setpriv execs the program in its own place, keeping DISPLAY and the rest of
            # the environment; env sets HOME and the runtime folder.
            argv = ["setpriv", f"--reuid={uid}", f"--regid={uid}", "--clear-groups", "--",
                    "env", *(f"{k}={v}" for k, v in env.items()), binary]
        self.log_path = os.path.join(out_dir, f"random-{seed}-program-output.txt")
        self.proc = desktop.launch(argv, self.log_path, cwd=work, extra_env=env)
        # setpriv and env exec the program, so the process is the program itself.
        self.pid = self.proc.pid

    def running(self):
        return self.proc.poll() is None

    def cleanup(self):
        if self.proc.poll() is None:
            xdriver.stop_process(self.proc)
        shutil.rmtree(self.folder, ignore_errors=True)


def answer_exit_no(desktop, fast, windows):
    """Answers an "Exit..." question on the screen with No (Escape); whether there was one."""
    boxes = [w for w in windows if re.search(EXIT_TITLE, w[5])]
    if not boxes:
        return False
    for box in boxes:
        fast.focus(box[0])
        fast.key("Escape")
    xdriver.wait_until(lambda: not any(re.search(EXIT_TITLE, w[5])
                                       for w in desktop.top_windows()),
                       5, what="the \"Exit...\" question to go after Escape")
    return True


def random_point(rng, window):
    _, x, y, w, h, _, _ = window
    return x + rng.randrange(max(1, w)), y + rng.randrange(max(1, h))


def act(rng, desktop, fast, windows, screen):
    """One random action on one of the windows, mostly the topmost; returns its log line."""
    target = windows[-1] if rng.random() < 0.6 else rng.choice(windows)
    x, y = random_point(rng, target)
    x, y = min(max(0, x), screen[0] - 1), min(max(0, y), screen[1] - 1)
    roll = rng.random()
    if roll < 0.40:
        button = rng.choice((1, 1, 1, 1, 3, 3, 2))
        fast.move(x, y)
        fast.button(button, True)
        fast.button(button, False)
        return f"click {button} at {x},{y} in {target[5]!r}"
    if roll < 0.45:
        fast.move(x, y)
        for _ in range(2):
            fast.button(1, True)
            fast.button(1, False)
        return f"double click at {x},{y} in {target[5]!r}"
    if roll < 0.62:
        button = rng.choice((1, 1, 3))
        points = [(x, y)] + [random_point(rng, target) for _ in range(rng.randint(1, 3))]
        fast.move(x, y)
        fast.button(button, True)
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            steps = rng.randint(2, 8)
            for i in range(1, steps + 1):
                fast.move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        fast.button(button, False)
        return f"drag {button} through {points} in {target[5]!r}"
    if roll < 0.66:
        button = rng.choice((4, 5))
        fast.move(x, y)
        for _ in range(rng.randint(1, 3)):
            fast.button(button, True)
            fast.button(button, False)
        return f"wheel {button} at {x},{y} in {target[5]!r}"
    if roll < 0.69:
        fast.focus(target[0])
        return f"focus {target[5]!r}"
    if roll < 0.71:
        # Another program's selection goes away: a middle click then has nothing to paste.
        desktop.clear_primary_selection()
        return "primary selection cleared"
    keys = [rng.choice(KEYS) for _ in range(rng.randint(1, 3))]
    for k in keys:
        fast.key(k)
    return f"keys {' '.join(keys)}"


def random_run(desktop, fast, program, main_window, seed, actions, log):
    rng = random.Random(seed)
    screen = (desktop.server.width, desktop.server.height)
    exits = 0
    for n in range(actions):
        if not program.running():
            raise DriverError(f"the program ended with status {program.proc.returncode} "
                              f"after action {n}: {log[-1] if log else 'none'}")
        windows = desktop.top_windows()
        if answer_exit_no(desktop, fast, windows):
            exits += 1
            log.append("(answered an \"Exit...\" question No)")
            windows = desktop.top_windows()
        windows = [w for w in windows if w[3] > 2 and w[4] > 2]
        if not windows:
            raise DriverError(f"no window is on the screen after action {n}")
        log.append(act(rng, desktop, fast, windows, screen))
        xdriver.wait_idle((program.pid, desktop.server.proc.pid))
    print(f"     {actions} actions; {exits} exit questions answered No", flush=True)


def tidy_up(desktop, fast, program, main_window, timeout=30):
    """Closes everything on the screen but the main window: Escape for menus, dialogs and
    message boxes, the close box for the rest."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if not program.running():
            raise DriverError(f"the program ended with status {program.proc.returncode} "
                              "while its windows were being closed")
        fast.release_all()
        windows = desktop.top_windows()
        answer_exit_no(desktop, fast, windows)
        others = [w for w in windows if w[0] != main_window and w[3] > 2 and w[4] > 2]
        if not others:
            if any(w[0] == main_window for w in windows):
                return
        else:
            top = others[-1]
            if not top[6]:
                fast.focus(top[0])
            fast.key("Escape")
            time.sleep(0.05)
            if not top[6] and desktop.is_viewable(top[0]):
                desktop.close_window(top[0])
        time.sleep(0.1)
    names = [w[5] or hex(w[0]) for w in desktop.top_windows() if w[0] != main_window]
    raise DriverError(f"windows still open after {timeout} s of closing: {names}")


def one_seed(binary, out_dir, seed, actions, run):
    print(f"---- seed {seed}", flush=True)
    log = []
    server = desktop = program = None
    try:
        server = xdriver.start_xvfb()
        desktop = xdriver.Desktop(server)
        fast = xdriver.FastInput(desktop)
        desktop.keyboard_repeat_off()
        program = Program(desktop, binary, out_dir, seed)
        main_window = run.essential(
            f"seed {seed}: main window opens", desktop.wait_window, MAIN_TITLE, 60, None,
            program.proc)
        start = time.monotonic()
        run.essential(f"seed {seed}: the program lives through {actions} random actions",
                      random_run, desktop, fast, program, main_window, seed, actions, log)
        print(f"     {time.monotonic() - start:.1f} s", flush=True)
        run.essential(f"seed {seed}: every window but the main window closes", tidy_up,
                      desktop, fast, program, main_window)
        desktop.close_window(main_window)
        run.essential(f"seed {seed}: close box asks \"Exit...\" and Yes closes it",
                      answer_exit_question_yes, desktop, program.proc, out_dir)
        run.essential(f"seed {seed}: program exits with status 0", expect_exit_status_zero,
                      program.proc)
    except DriverError:
        print(f"     last actions of seed {seed}:", flush=True)
        for line in log[-15:]:
            print(f"       {line}", flush=True)
        if desktop is not None:
            try:
                desktop.screenshot(os.path.join(out_dir, f"random-{seed}-failed.png"))
            except DriverError:
                pass
        if program is not None and os.path.exists(program.log_path):
            with open(program.log_path, errors="replace") as f:
                tail = f.read()[-3000:]
            if tail.strip():
                print(f"--- program output ---\n{tail}\n---", flush=True)
    finally:
        with open(os.path.join(out_dir, f"random-{seed}.txt"), "w") as f:
            f.write("\n".join(log) + "\n")
        if desktop is not None:
            try:
                fast.release_all()
                desktop.close()
            except Exception as e:
                print(f"     (releasing input failed: {e})")
        if program is not None:
            program.cleanup()
        if server is not None:
            server.stop()


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    binary = os.path.abspath(argv[1])
    actions = int(argv[2]) if len(argv) > 2 else ACTIONS
    seeds = [int(s) for s in argv[3:]] or list(SEEDS)
    out_dir = os.path.join(os.getcwd(), "random-output")
    os.makedirs(out_dir, exist_ok=True)
    run = Run()
    for seed in seeds:
        try:
            one_seed(binary, out_dir, seed, actions, run)
        except Exception:
            run.failed += 1
            print("FAIL: the test itself broke:", flush=True)
            traceback.print_exc()
    print(f"random input: {run.passed} passed, {run.failed} failed", flush=True)
    return 1 if run.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
