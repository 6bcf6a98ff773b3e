#!/usr/bin/env python3
"""End-to-end test of the recovery copy: unsaved work comes back after a kill.

Usage: recovery_e2e.py PATH/TO/glyphwright [SEED]

Runs the real program on its own Xvfb server, each start with a HOME and XDG_STATE_HOME
of its own, so nothing touches the user's home:

- as a table, answered Yes and No: work of every kind (a font slot stepped to, a glyph
  painted, a set row filled, a colour picked, GFX mode, the view filled, the export
  region's Start X typed), the project saved with F5 as a reference, 3 s of rest,
  kill -9, a new start. The question "Restore..." comes. Yes: the screen shows what it
  showed before the kill and the project saved again is byte for byte the reference.
  No: the start is the usual one, the copy lies in recovered-*.proj, which holds the
  reference's bytes and opens with "Open project";
- a second program started while the first runs asks nothing and keeps a copy of its own;
  leaving each through "Exit..." removes its copy;
- kills at random moments while glyph pixels are painted one after another: the copy on
  disk always pairs its side file with its project bytes, holds one of the states the
  glyph went through, at least all the painting done 2.5 s before the kill, and the next
  start brings that state back;
- a state folder that cannot be made, a read-only one and a full disk: editing goes on,
  no message comes, and a project saved elsewhere is written.

SEED (default 16) picks the kill moments. Screenshots and program output stay in
recovery-output/ under the working directory.
"""

import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xdriver  # noqa: E402  (may restart this script under the system python3)
from xdriver import DriverError  # noqa: E402
import run_e2e as e2e  # noqa: E402

RESTORE_TITLE = r"^Restore\.\.\.$"
ERROR_TITLE = r"^Error"
SAVE_PROJECT_TITLE = r"^Save project \(\.proj\)$"
OPEN_PROJECT_TITLE = r"^Open project \(\.proj\)$"
PALETTE_TITLE = r"^ATARI palette"

NEXT_FONT_BUTTON = (60, 570, 20, 20)
MODE_BUTTON = (820, 10, 110, 30)
PF0_PICKER = (780, 340, 20, 20)
COLOUR_FRAME = (690, 290, 240, 150)
LMB_RMB = (570, 260, 100, 110)
PALETTE_CANVAS = (10, 10)  # in the picker, which has no menu bar
PALETTE_OK = (140, 310, 100, 20)
PALETTE_CELL = 16

# What the screen must show alike before the kill and after the restore: the main window's
# canvases and labels but the glyph editor (the edited glyph is not kept), and the view
# editor's canvas with the export region's fields.
COMPARED = {
    "font overview": e2e.FONT_OVERVIEW,
    "set editor": e2e.SET_EDITOR,
    "font number": e2e.FONT_LABEL,
    "mode button": MODE_BUTTON,
    "colours": COLOUR_FRAME,
    "mouse button colours": LMB_RMB,
}
VIEW_CANVAS = (10, 30, 512, 384)  # in the view editor's content, below its menu bar
VIEW_FIELDS = (0, 0, 250, 80)  # the four numbers of the view export

# The project file: the current display colours, which an open takes from slot 1.
PROJECT_DISPLAY = (12750, 12774)
GLYPH = 1  # glyph 1 of slot 1, shown in the glyph editor at start-up
DEFAULT_GLYPH_1 = (0x00, 0x18, 0x18, 0x18, 0x18, 0x00, 0x18, 0x00)


class Place:
    """A HOME and state folder of their own, and a folder for the files a step saves."""

    def __init__(self, name):
        self.root = tempfile.mkdtemp(prefix=f"gw-recovery-{name}-")
        self.home = os.path.join(self.root, "home")
        self.state = os.path.join(self.root, "state")
        self.files = os.path.join(self.root, "files")
        for d in (self.home, self.state, self.files):
            os.makedirs(d)
        self.folder = os.path.join(self.state, "glyphwright")

    def env(self):
        return {"HOME": self.home, "XDG_STATE_HOME": self.state}

    def names(self):
        return sorted(os.listdir(self.folder)) if os.path.isdir(self.folder) else []

    def copies(self):
        """The side files of the copies there."""
        return [n for n in self.names() if n.startswith("copy-") and n.endswith(".side")]

    def recovered(self):
        return [n for n in self.names() if n.startswith("recovered-") and n.endswith(".proj")]

    def cleanup(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Programs:
    """Starts programs on the desktop, each with its own log, and stops those left."""

    def __init__(self, desktop, binary, out_dir):
        self.desktop, self.binary, self.out_dir = desktop, binary, out_dir
        self.started = []

    def start(self, place, name):
        log = os.path.join(self.out_dir, f"{len(self.started):02d}-{name}-output.txt")
        proc = self.desktop.launch([self.binary], log, cwd=place.files, extra_env=place.env())
        self.started.append(proc)
        return proc

    def stop_all(self):
        for proc in self.started:
            if proc.poll() is None:
                xdriver.stop_process(proc)


def shot(out_dir, name):
    return os.path.join(out_dir, f"{name}.png")


def find_main(desktop, program, out_dir, name):
    """The main window of this program, found from its own pixels as the main e2e does."""
    window = desktop.wait_window(e2e.MAIN_TITLE, timeout=60, process=program)

    def drawn(image):
        if program.poll() is not None:
            raise DriverError(f"the program exited with status {program.returncode}")
        return e2e.locate_main_window(image)

    _, (origin, border) = desktop.wait_screen(drawn, shot(out_dir, name), timeout=30,
                                              what="the main window to be drawn")
    return e2e.MainWindow(desktop, window, origin, border)


def no_window(desktop, title_regex, seconds, program):
    """No window with such a title comes within the time, and the program lives."""
    import re
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if program.poll() is not None:
            raise DriverError(f"the program ended with status {program.returncode}")
        titles = [w[5] for w in desktop.top_windows()]
        if any(re.search(title_regex, t) for t in titles):
            raise DriverError(f"a window titled /{title_regex}/ came: {titles}")
        time.sleep(0.2)


def answer(desktop, program, title, key, out_dir, name):
    box = desktop.wait_window(title, timeout=30, process=program)
    desktop.screenshot(shot(out_dir, name))
    desktop.focus(box)
    desktop.key(key)
    desktop.wait_gone(box, timeout=10)


def leave(desktop, program, main, out_dir):
    desktop.close_window(main.window)
    e2e.answer_exit_question_yes(desktop, program, out_dir)
    e2e.expect_exit_status_zero(program)


def save_project(desktop, program, main, path, out_dir):
    """F5 with no project file yet opens the save dialog."""
    desktop.focus(main.window)
    desktop.key("F5")
    return save_through_dialog(desktop, program, path)


def save_through_dialog(desktop, program, path):
    """The path typed over the name the project's save dialog offers; the bytes saved."""
    dialog = desktop.wait_window(SAVE_PROJECT_TITLE, timeout=15, process=program)
    desktop.focus(dialog)
    desktop.key("ctrl+a")
    desktop.type_text(path)
    desktop.key("Return")
    desktop.wait_gone(dialog, timeout=10)
    xdriver.wait_until(lambda: os.path.exists(path), 5, what=f"{path} to be written")
    with open(path, "rb") as f:
        return f.read()


def project_menu(desktop, main):
    x, y, _, _ = desktop.geometry(main.window)
    return x + 25, y + 9


def open_view_windows(desktop, program, main):
    """The view editor, and from its File menu the view export; their windows."""
    desktop.click(*main.centre(e2e.VIEW_EDITOR_BUTTON))
    editor = desktop.wait_window(e2e.VIEW_EDITOR_TITLE, timeout=15, process=program)
    ex, ey, _, _ = desktop.geometry(editor)
    e2e.choose_from_menu(desktop, program, (ex + 15, ey + 9), "Down", "Down", "Down")
    export = desktop.wait_window(e2e.VIEW_EXPORT_TITLE, timeout=15, process=program)
    return editor, export


def view_rects(desktop, editor, export):
    """Screen rectangles of the view editor's canvas and the view export's numbers."""
    ex, ey, ew, eh = desktop.geometry(editor)
    # The canvas ends 40 px above the content's bottom; the menu bar lies above the content.
    bar = eh - 470
    x0, y0, _, _ = desktop.geometry(export)
    return {"view editor canvas": (ex + VIEW_CANVAS[0], ey + bar + VIEW_CANVAS[1],
                                   VIEW_CANVAS[2], VIEW_CANVAS[3]),
            "view export numbers": (x0 + VIEW_FIELDS[0], y0 + VIEW_FIELDS[1],
                                    VIEW_FIELDS[2], VIEW_FIELDS[3])}


def do_work(desktop, program, main, out_dir, name):
    """Work of every kind a copy keeps, each through the program's own controls."""
    main.click(*centre_of(NEXT_FONT_BUTTON))  # slot 2
    # Glyph 33 of the empty slot 2, two of its pixels painted with a drag.
    desktop.click(*main.canvas(e2e.FONT_OVERVIEW, e2e.OVERVIEW_PITCH * (33 % 32) + 8,
                               e2e.OVERVIEW_PITCH * (33 // 32) + 8))
    time.sleep(0.3)
    desktop.move(*e2e.editor_cell_centre(main, 2, 2))
    desktop.button_down(1)
    try:
        desktop.move(*e2e.editor_cell_centre(main, 3, 3))
    finally:
        desktop.button_up(1)
    # A set row with key 3 held.
    desktop.focus(main.window)
    desktop.key_down("3")
    try:
        for g in (33, 34, 35):
            desktop.click(*main.canvas(e2e.FONT_OVERVIEW, e2e.OVERVIEW_PITCH * (g % 32) + 8,
                                       e2e.OVERVIEW_PITCH * (g // 32) + 8))
    finally:
        desktop.key_up("3")
    # PF0 from the palette.
    main.click(*centre_of(PF0_PICKER))
    picker = desktop.wait_window(PALETTE_TITLE, timeout=15, process=program)
    px, py, _, _ = desktop.geometry(picker)
    desktop.click(px + PALETTE_CANVAS[0] + 2 + PALETTE_CELL * 5 + 8,
                  py + PALETTE_CANVAS[1] + 2 + PALETTE_CELL * 9 + 8)
    desktop.click(px + PALETTE_OK[0] + 50, py + PALETTE_OK[1] + 10)
    desktop.wait_gone(picker, timeout=10)
    main.click(*centre_of(MODE_BUTTON))  # GFX
    # The view filled with the selected glyph, and Start X of the export region typed.
    desktop.click(*main.centre(e2e.VIEW_EDITOR_BUTTON))
    editor = desktop.wait_window(e2e.VIEW_EDITOR_TITLE, timeout=15, process=program)
    ex, ey, _, _ = desktop.geometry(editor)
    e2e.choose_from_menu(desktop, program, (ex + 15, ey + 9), "Right", "Down")  # Fill char
    e2e.choose_from_menu(desktop, program, (ex + 15, ey + 9), "Down", "Down", "Down")
    export = desktop.wait_window(e2e.VIEW_EXPORT_TITLE, timeout=15, process=program)
    x0, y0, _, _ = desktop.geometry(export)
    field = e2e.VIEW_START_X_FIELD
    desktop.double_click(x0 + field[0] + 8, y0 + field[1] + field[3] // 2)
    desktop.type_text("7")
    time.sleep(0.5)
    # With the main window active no field of the others shows its focus or cursor.
    desktop.focus(main.window)
    desktop.move(0, 0)
    time.sleep(0.5)
    image = desktop.screenshot(shot(out_dir, name))
    return image, editor, export


def centre_of(rect):
    return rect[0] + rect[2] // 2, rect[1] + rect[3] // 2


def differences(before, after, rects):
    wrong = []
    for what, rect in rects.items():
        if before.crop(rect).data != after.crop(rect).data:
            wrong.append(what)
    return wrong


def main_rects(main):
    return {what: main.rect(r) for what, r in COMPARED.items()}


def check_same_screen(desktop, main, before, rects, out_dir, name):
    def mismatch(image):
        wrong = differences(before, image, rects)
        return f"{', '.join(wrong)} differ from before the kill" if wrong else None
    desktop.focus(main.window)
    desktop.move(0, 0)
    e2e.expect_screen(desktop, shot(out_dir, name), mismatch, "after the restore", timeout=10)


def kill_after_rest(place, program):
    time.sleep(3)
    if len(place.copies()) != 1:
        raise DriverError(f"3 s after the work the state folder holds {place.names()}, "
                          "not one copy")
    program.kill()
    program.wait(timeout=10)


class Attempt:
    """The work of one program, its kill, and the next start answered: what each left."""

    def __init__(self, desktop, programs, place, key, out_dir, name):
        first = programs.start(place, f"{name}-work")
        main = find_main(desktop, first, out_dir, f"{name}-started")
        self.fresh = desktop.screenshot(shot(out_dir, f"{name}-fresh"))
        self.before, editor, export = do_work(desktop, first, main, out_dir,
                                              f"{name}-before-kill")
        self.rects = {**main_rects(main), **view_rects(desktop, editor, export)}
        self.reference = save_project(desktop, first, main,
                                      os.path.join(place.files, "before.proj"), out_dir)
        kill_after_rest(place, first)
        self.program = programs.start(place, f"{name}-next")
        answer(desktop, self.program, RESTORE_TITLE, key, out_dir, f"{name}-question")
        self.main = find_main(desktop, self.program, out_dir, f"{name}-next")


def restore_yes(desktop, programs, out_dir):
    """The work, the kill, Yes: the screen and the project are as they were."""
    place = Place("yes")
    try:
        attempt = Attempt(desktop, programs, place, "alt+y", out_dir, "yes")
        p2, main = attempt.program, attempt.main
        open_view_windows(desktop, p2, main)
        check_same_screen(desktop, main, attempt.before, attempt.rects, out_dir,
                          "yes-after-restore")
        again = save_project(desktop, p2, main, os.path.join(place.files, "after.proj"),
                             out_dir)
        reference = attempt.reference
        if again != reference:
            first = next((i for i, (a, b) in enumerate(zip(again, reference)) if a != b),
                         min(len(again), len(reference)))
            raise DriverError(f"the project saved after the restore ({len(again)} bytes) is "
                              f"not the one saved before the kill ({len(reference)} bytes); "
                              f"they differ from byte {first}")

        # A second program while this one runs: no question, a copy of its own.
        p3 = programs.start(place, "second")
        second = find_second_main(desktop, p3, main, out_dir)
        no_window(desktop, RESTORE_TITLE, 3, p3)
        desktop.click(*e2e.editor_cell_centre(second, 7, 7))
        xdriver.wait_until(lambda: len(place.copies()) == 2, 5,
                           what="the second program's own copy")
        leave(desktop, p3, second, out_dir)
        if len(place.copies()) != 1:
            raise DriverError(f"after the second program's end the folder holds {place.names()}")
        leave(desktop, p2, main, out_dir)
        left = [n for n in place.names() if n.startswith("copy-")]
        if left:
            raise DriverError(f"after \"Exit...\" Yes the copy is still there: {left}")
    finally:
        place.cleanup()


def find_second_main(desktop, program, first, out_dir):
    """The second program's main window opens where the first one is, over it."""
    def second():
        if program.poll() is not None:
            raise DriverError(f"the second program ended with status {program.returncode}")
        return [w[0] for w in desktop.top_windows()
                if w[5].startswith(e2e.MAIN_TITLE) and w[0] != first.window]
    window = xdriver.wait_until(second, 60, what="the second program's main window")[0]
    time.sleep(1)
    desktop.screenshot(shot(out_dir, "second-started"))
    return e2e.MainWindow(desktop, window, first.origin, first.border)


def restore_no(desktop, programs, out_dir):
    """The work, the kill, No: the usual start; recovered-*.proj holds the work."""
    place = Place("no")
    try:
        attempt = Attempt(desktop, programs, place, "alt+n", out_dir, "no")
        p2, main, reference = attempt.program, attempt.main, attempt.reference
        check_same_screen(desktop, main, attempt.fresh, main_rects(main), out_dir,
                          "no-usual-start")
        kept = place.recovered()
        if len(kept) != 1 or place.copies():
            raise DriverError(f"after No the state folder holds {place.names()}")
        path = os.path.join(place.folder, kept[0])
        with open(path, "rb") as f:
            if f.read() != reference:
                raise DriverError(f"{kept[0]} does not hold the project saved before the kill")
        e2e.choose_from_menu(desktop, p2, project_menu(desktop, main), "Down")  # Open...
        e2e.type_into_dialog(desktop, p2, OPEN_PROJECT_TITLE, path, out_dir, "open-recovered")
        time.sleep(0.5)
        e2e.choose_from_menu(desktop, p2, project_menu(desktop, main), "Down", "Down", "Down")
        opened = save_through_dialog(desktop, p2, os.path.join(place.files, "opened.proj"))
        a, b = PROJECT_DISPLAY
        if opened[:a] != reference[:a] or opened[b:] != reference[b:]:
            raise DriverError("the work opened from the recovered file and saved again is not "
                              "what was saved before the kill")
        leave(desktop, p2, main, out_dir)
    finally:
        place.cleanup()


# ---------------------------------------------------------------------------
# Kills at random moments

def fnv1a(data):
    h = 0xCBF29CE484222325
    for b in data:
        h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def copy_on_disk(place):
    """The glyph rows of the copy in the folder, or None when there is no side file yet;
    fails when the side file and the project bytes it names do not pair."""
    sides = place.copies()
    if not sides:
        return None
    if len(sides) != 1:
        raise DriverError(f"the folder holds {place.names()}")
    with open(os.path.join(place.folder, sides[0]), "rb") as f:
        side = f.read()
    if side[:4] != b"GWRC" or side[4] != 1:
        raise DriverError(f"{sides[0]} is not a side file: {side[:8].hex(' ')}")
    copy = side[5]
    size, = struct.unpack_from("<I", side, 12)
    digest, = struct.unpack_from("<Q", side, 16)
    project_name = sides[0][:-len(".side")] + f"-{copy}.proj"
    with open(os.path.join(place.folder, project_name), "rb") as f:
        project = f.read()
    if len(project) != size or fnv1a(project) != digest:
        raise DriverError(f"{sides[0]} names {project_name}, which is not the copy it was "
                          "written with")
    at = 4 + 8 * GLYPH
    return tuple(project[at:at + 8])


def rows_after(cells, count):
    rows = list(DEFAULT_GLYPH_1)
    for x, y in cells[:count]:
        rows[y] |= 0x80 >> x
    return tuple(rows)


def kills_at_random_moments(desktop, programs, out_dir, seed, rounds=6):
    rnd = random.Random(seed)
    place = Place("kills")
    cells = [(x, y) for y in range(8) for x in range(8) if not DEFAULT_GLYPH_1[y] & 0x80 >> x]
    painted = []  # times at which each cell was seen painted
    try:
        program = programs.start(place, "kills-0")
        main = find_main(desktop, program, out_dir, "kills-0")
        for n in range(rounds):
            for _ in range(rnd.randint(1, 3)):
                x, y = cells[len(painted)]
                desktop.click(*e2e.editor_cell_centre(main, x, y))
                want = rows_after(cells, len(painted) + 1)
                e2e.expect_screen(desktop, shot(out_dir, "kills-painted"),
                                  lambda image: None if e2e.editor_glyph(image, main) == want
                                  else "the glyph editor does not show the paint yet",
                                  f"cell {x},{y} painted")
                painted.append(time.monotonic())
                time.sleep(rnd.uniform(0.05, 0.6))
            time.sleep(rnd.uniform(0, 2.5))
            program.kill()
            killed = time.monotonic()
            program.wait(timeout=10)
            rows = copy_on_disk(place)
            # A kill between the first project copy and its first side file leaves a copy
            # without its side file, which the next start keeps aside with a message.
            unfinished = rows is None and any(n.startswith("copy-") and n.endswith(".proj")
                                              for n in place.names())
            states = [rows_after(cells, k) for k in range(len(painted) + 1)]
            done = sum(1 for t in painted if killed - t >= 2.5)
            if rows is None:
                if done:
                    raise DriverError(f"round {n}: no copy, though {done} paints were 2.5 s old")
                count = 0
            elif rows not in states:
                raise DriverError(f"round {n}: the copy holds glyph rows "
                                  f"{e2e.glyph_text(rows)}, a state the glyph never had")
            else:
                count = states.index(rows)
                if count < done:
                    raise DriverError(f"round {n}: the copy holds {count} paints, but {done} "
                                      "were 2.5 s old at the kill")
            print(f"     round {n}: killed {killed - painted[-1]:.2f} s after the last of "
                  f"{len(painted)} paints; the copy holds {count}", flush=True)
            del painted[count:]
            program = programs.start(place, f"kills-{n + 1}")
            if count:
                answer(desktop, program, RESTORE_TITLE, "alt+y", out_dir, "kills-question")
            elif unfinished:
                print(f"     round {n}: the kill came before the first side file", flush=True)
                answer(desktop, program, ERROR_TITLE, "Return", out_dir, "kills-unfinished")
            main = find_main(desktop, program, out_dir, f"kills-{n + 1}")
            want = rows_after(cells, count)
            e2e.expect_screen(desktop, shot(out_dir, "kills-restored"),
                              lambda image: None if e2e.editor_glyph(image, main) == want
                              else f"the glyph editor shows "
                                   f"{e2e.glyph_text(e2e.editor_glyph(image, main))}",
                              f"round {n}: the restored glyph {e2e.glyph_text(want)}")
            if count == 0:
                no_window(desktop, RESTORE_TITLE, 1, program)
        leave(desktop, program, main, out_dir)
    finally:
        place.cleanup()


# ---------------------------------------------------------------------------
# A state folder that takes no copy

def run_quiet(*argv):
    return subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


def blocked_folders():
    """(name, set up, undo) for each way the state folder can refuse copies here."""
    ways = []

    def file_in_the_way(place):
        with open(place.folder, "wb") as f:
            f.write(b"x")
    ways.append(("the state folder cannot be made", file_in_the_way, None))

    def read_only(place):
        os.makedirs(place.folder, mode=0o700)
        if os.geteuid() != 0:
            os.chmod(place.folder, 0o500)
            return
        if run_quiet("mount", "--bind", place.folder, place.folder) or run_quiet(
                "mount", "-o", "remount,bind,ro", place.folder):
            raise DriverError("skip: no read-only bind mount here")

    def undo_read_only(place):
        if os.geteuid() == 0:
            run_quiet("umount", "-l", place.folder)
        else:
            os.chmod(place.folder, 0o700)
    ways.append(("the state folder is read-only", read_only, undo_read_only))

    def full(place):
        if os.geteuid() != 0 or run_quiet("mount", "-t", "tmpfs", "-o", "size=16k", "tmpfs",
                                          place.state):
            raise DriverError("skip: no small file system can be mounted here")
        with open(os.path.join(place.state, "filler"), "wb") as f:
            try:
                f.write(b"\0" * 64 * 1024)
            except OSError:
                pass

    def undo_full(place):
        run_quiet("umount", "-l", place.state)
    ways.append(("the disk is full", full, undo_full))
    return ways


def no_copy_no_trouble(desktop, programs, out_dir):
    skipped = []
    for name, setup, undo in blocked_folders():
        place = Place("blocked")
        try:
            try:
                setup(place)
            except DriverError as e:
                if str(e).startswith("skip:"):
                    skipped.append(f"{name} ({e})")
                    continue
                raise
            program = programs.start(place, "blocked")
            main = find_main(desktop, program, out_dir, "blocked")
            desktop.click(*e2e.editor_cell_centre(main, 0, 0))
            no_window(desktop, ERROR_TITLE, 3, program)
            saved = save_project(desktop, program, main, os.path.join(place.files, "w.proj"),
                                 out_dir)
            if not saved.startswith(b"FPRJ"):
                raise DriverError(f"{name}: the saved project starts {saved[:8]!r}")
            desktop.click(*e2e.editor_cell_centre(main, 1, 1))
            no_window(desktop, ERROR_TITLE, 3, program)
            leave(desktop, program, main, out_dir)
            with open(os.path.join(place.files, "w.proj"), "rb") as f:
                if f.read() != saved:
                    raise DriverError(f"{name}: the saved project changed")
        except DriverError as e:
            raise DriverError(f"{name}: {e}")
        finally:
            if undo:
                undo(place)
            place.cleanup()
    if skipped:
        print(f"     skipped: {'; '.join(skipped)}", flush=True)


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    binary = os.path.abspath(argv[1])
    seed = int(argv[2]) if len(argv) == 3 else 16
    out_dir = os.path.join(os.getcwd(), "recovery-output")
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)

    run = e2e.Run()
    server = desktop = programs = None
    try:
        server = run.essential("start Xvfb", xdriver.start_xvfb)
        desktop = xdriver.Desktop(server)
        desktop.keyboard_repeat_off()
        programs = Programs(desktop, binary, out_dir)
        run.check("after a kill, Yes brings back every store and setting; a second program "
                  "keeps its own copy; a normal end removes each", restore_yes, desktop,
                  programs, out_dir)
        programs.stop_all()
        run.check("after a kill, No starts as usual and keeps the work in recovered-*.proj",
                  restore_no, desktop, programs, out_dir)
        programs.stop_all()
        run.check(f"kills at random moments (seed {seed}) never leave a copy of a state that "
                  "was not there", kills_at_random_moments, desktop, programs, out_dir, seed)
        programs.stop_all()
        run.check("a state folder that takes no copy disturbs nothing", no_copy_no_trouble,
                  desktop, programs, out_dir)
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
        if programs is not None:
            programs.stop_all()
        if server is not None:
            server.stop()
    print(f"recovery e2e: {run.passed} passed, {run.failed} failed", flush=True)
    return 1 if run.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
