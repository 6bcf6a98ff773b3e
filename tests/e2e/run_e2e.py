#!/usr/bin/env python3
"""End-to-end test of the real Glyphwright program under Xvfb.

Usage: run_e2e.py PATH/TO/glyphwright

Starts a virtual X server, starts the program on it, finds the main window from
what it draws, checks some of its pixels, then closes it through the close box
and the "Exit..." question, and expects exit status 0. Screenshots and the
program's output are kept in e2e-output/ under the working directory (ctest
runs it in build/tests).
"""

import os
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xdriver  # noqa: E402  (may restart this script under the system python3)
from xdriver import DriverError  # noqa: E402

MAIN_TITLE = "Glyphwright"
EXIT_TITLE = r"^Exit\.\.\."

YELLOW = (255, 255, 0)
GREEN = (128, 255, 128)
LIGHT_GREY = (238, 238, 238)  # LUM's display colour at start-up
BLACK = (0, 0, 0)  # BAK's

# Widgets of the main window: (x, y, width, height) in the window's content area.
SET_LABEL = (115, 60, 23, 20)
FONT_LABEL = (33, 570, 25, 20)
LMB_BOX = (580, 290, 30, 70)
RMB_BOX = (630, 290, 30, 70)
LUM_SWATCH = (750, 310, 30, 20)
BAK_SWATCH = (870, 310, 30, 20)
SUNKEN_BORDER = 2


class MainWindow:
    """The main window on the screen: its X window and where its content area starts."""

    def __init__(self, desktop, window, origin, border):
        self.desktop, self.window = desktop, window
        self.origin = origin
        self.border = border  # the sunken border as drawn around the set number label

    def at(self, x, y):
        """Screen position of content position (x, y)."""
        return self.origin[0] + x, self.origin[1] + y

    def rect(self, r):
        x, y = self.at(r[0], r[1])
        return x, y, r[2], r[3]

    def inner(self, r, border=SUNKEN_BORDER):
        """Screen rectangle inside a widget's border."""
        x, y, w, h = self.rect(r)
        return x + border, y + border, w - 2 * border, h - 2 * border

    def click(self, x, y, button=1):
        self.desktop.click(*self.at(x, y), button=button)


def locate_main_window(image):
    """Finds the content origin from the yellow set number label.

    Without a window manager nothing decorates or moves the window, but where Qt
    places it depends on the screen, so it is found from its pixels. The label's
    yellow inside is its size less the sunken border on each side; the text in the
    middle does not split it. Returns (origin, border) or None.
    """
    _, _, w, h = SET_LABEL
    for bx, by, bw, bh in image.colour_blocks(YELLOW):
        border2 = w - bw
        if border2 == h - bh and border2 % 2 == 0 and 0 <= border2 <= 6:
            border = border2 // 2
            return (bx - border - SET_LABEL[0], by - border - SET_LABEL[1]), border
    return None


def expect_filled_box(image, main, name, rect, rgb, allow_text):
    """The inside of a sunken box is colour rgb and its border is drawn.

    A box with a caption is checked along the edge of its inside only, where no
    text reaches; an empty box everywhere inside.
    """
    x, y, w, h = main.inner(rect)
    if allow_text:
        ring = [(x, y, w, 1), (x, y + h - 1, w, 1), (x, y, 1, h), (x + w - 1, y, 1, h)]
    else:
        ring = [(x, y, w, h)]
    wrong = sum(image.count_other(rgb, r) for r in ring)
    if wrong:
        px = image.pixel(x, y)
        raise DriverError(f"{name}: {wrong} pixels inside the box at content {rect[:2]} "
                          f"(screen {x},{y}) are not {rgb}; its top-left inner pixel is {px}")
    ox, oy, ow, oh = main.rect(rect)
    outer = [(ox, oy, ow, 1), (ox, oy, 1, oh)]  # the shaded top and left of a sunken border
    if sum(image.count_other(rgb, r) for r in outer) == 0:
        raise DriverError(f"{name}: no border is drawn; the top and left edges are {rgb} too")


class Run:
    """Counts checks, prints each, and remembers failures."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, fn, *args):
        try:
            result = fn(*args)
        except (DriverError, AssertionError) as e:
            self.failed += 1
            print(f"FAIL {name}: {e}", flush=True)
            return None
        self.passed += 1
        print(f"ok   {name}", flush=True)
        return result

    def essential(self, name, fn, *args):
        """A check the rest depends on: a failure ends the run."""
        try:
            result = fn(*args)
        except DriverError as e:
            self.failed += 1
            print(f"FAIL {name}: {e}", flush=True)
            raise
        self.passed += 1
        print(f"ok   {name}", flush=True)
        return result


def start_and_find_main_window(desktop, program, out_dir):
    window = desktop.wait_window(MAIN_TITLE, timeout=60, process=program)
    shot = os.path.join(out_dir, "main-window.png")

    def drawn(image):
        if program.poll() is not None:
            raise DriverError(f"the program exited with status {program.returncode}")
        return locate_main_window(image)

    image, (origin, border) = desktop.wait_screen(
        drawn, shot, timeout=30, what="the yellow set number label to be drawn")
    print(f"     main window {window:#x} titled '{desktop.title(window)}', content origin "
          f"{origin} on the screen; screenshot {shot}", flush=True)
    return MainWindow(desktop, window, origin, border), image


def check_border(main):
    if main.border != SUNKEN_BORDER:
        raise DriverError(f"the set number label's sunken border is {main.border} px, "
                          f"not {SUNKEN_BORDER}")


def answer_exit_question_yes(desktop, program, out_dir):
    """Closes the main window through its close box and answers Yes to "Exit..."."""
    box = desktop.wait_window(EXIT_TITLE, timeout=15, process=program)
    desktop.screenshot(os.path.join(out_dir, "exit-question.png"))
    desktop.focus(box)
    desktop.key("alt+y")
    try:
        desktop.wait_gone(box, timeout=5)
    except DriverError:
        raise DriverError("Alt+Y did not answer the \"Exit...\" question; "
                          "see exit-question.png")
    return box


def expect_exit_status_zero(program, timeout=20):
    try:
        status = program.wait(timeout=timeout)
    except Exception:
        raise DriverError(f"the program did not exit within {timeout} s after Yes")
    if status != 0:
        raise DriverError(f"the program exited with status {status}, not 0")


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    binary = os.path.abspath(argv[1])
    if not os.access(binary, os.X_OK):
        print(f"FAIL: {binary} is not an executable program")
        return 1
    out_dir = os.path.join(os.getcwd(), "e2e-output")
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.endswith(".png"):
            os.remove(os.path.join(out_dir, old))
    log_path = os.path.join(out_dir, "program-output.txt")

    run = Run()
    server = desktop = program = None
    try:
        server = run.essential("start Xvfb", xdriver.start_xvfb)
        print(f"     display {server.display}", flush=True)
        desktop = xdriver.Desktop(server)
        desktop.keyboard_repeat_off()
        program = desktop.launch([binary], log_path, cwd=out_dir)

        main_window, image = run.essential(
            "main window opens and draws its set number label",
            start_and_find_main_window, desktop, program, out_dir)

        run.check("set number label has a 2-px sunken border", check_border, main_window)
        run.check("set number label is yellow", expect_filled_box, image, main_window,
                  "set number label", SET_LABEL, YELLOW, True)
        run.check("font number label is green", expect_filled_box, image, main_window,
                  "font number label", FONT_LABEL, GREEN, True)
        # The boxes are created white and black, but the first repaint gives them the
        # colours of the buttons' registers: LUM for the left, BAK for the right.
        for name, box, register, swatch, rgb in (
                ("LMB box", LMB_BOX, "LUM", LUM_SWATCH, LIGHT_GREY),
                ("RMB box", RMB_BOX, "BAK", BAK_SWATCH, BLACK)):
            run.check(f"{name} shows {register}'s colour {rgb}", expect_filled_box, image,
                      main_window, name, box, rgb, False)
            run.check(f"{register} swatch shows {rgb}", expect_filled_box, image,
                      main_window, f"{register} swatch", swatch, rgb, False)

        desktop.close_window(main_window.window)
        run.essential("close box asks \"Exit...\" and Yes closes it",
                      answer_exit_question_yes, desktop, program, out_dir)
        run.essential("program exits with status 0", expect_exit_status_zero, program)
    except DriverError:
        pass
    except Exception:
        run.failed += 1
        print("FAIL: the test itself broke:", flush=True)
        traceback.print_exc()
    finally:
        if desktop is not None:
            try:
                desktop.close()
            except Exception as e:
                print(f"     (releasing input failed: {e})")
        if program is not None and program.poll() is None:
            print("     the program was still running; stopping it")
            xdriver.stop_process(program)
        if server is not None:
            server.stop()

    if run.failed and os.path.exists(log_path):
        with open(log_path, errors="replace") as f:
            tail = f.read()[-3000:]
        if tail.strip():
            print(f"--- program output ({log_path}) ---\n{tail}\n---")
    print(f"e2e: {run.passed} passed, {run.failed} failed", flush=True)
    return 1 if run.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
