#!/usr/bin/env python3
"""End-to-end test of the real Glyphwright program under Xvfb.

Usage: run_e2e.py PATH/TO/glyphwright [PATH/TO/glyphwright-convert [PATH/TO/atari_screen]]

Starts a virtual X server, starts the program on it, finds the main window from
what it draws, checks some of its pixels, edits a glyph (pick, paint with a drag,
undo), fills a set row with a digit key held and saves the set through the file
dialog, pastes the primary selection into the source export's text and into the
view export's digit fields with middle clicks and saves both, with the converter given
loads a font and compares the editor's source export with the converter's, saves a view
region as an Atari program beside the converter's and runs it in a stand-in emulator,
with the test 6502 (atari_screen) given runs an imported screen picture at once with F9,
imports and saves a screen picture in the view editor beside the converter's reading and
writing of it, opens a font from a disk image the converter wrote and saves it into a new
one that the converter reads back, then closes it through the close box and the "Exit..." question, and expects
exit status 0; started once more without an emulator, F9 only shows its message. Screenshots
and the
program's output are kept in e2e-output/ under the working directory (ctest
runs it in build/tests).
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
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

# Canvases: (x, y, width, height) of the whole widget; the drawing area starts inside the
# sunken border.
FONT_OVERVIEW = (90, 450, 547, 139)
GLYPH_EDITOR = (565, 10, 244, 244)
SET_EDITOR = (150, 10, 404, 404)
SAVE_SET_BUTTON = (10, 160, 60, 20)
SAVE_SET_TITLE = r"^Save set \(\.set\)$"

OVERVIEW_PITCH = 17  # a 16 x 16 glyph and a one-pixel gap
OVERVIEW_INVERSE_Y = 68  # the inverse copies start this much lower
EDITOR_CELL = 30
SET_CELL = 80
SET_PIXEL = 10
EMPTY_SET_CELL = (48, 48, 48)

LUM, BAK = LIGHT_GREY, BLACK  # FONT mode: a set pixel and a clear one

# Glyphs of the default font, row by row, bit 7 the leftmost pixel.
DEFAULT_GLYPHS = {
    33: (0x00, 0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x00),  # A
    34: (0x00, 0x7C, 0x66, 0x7C, 0x66, 0x66, 0x7C, 0x00),  # B
    35: (0x00, 0x3C, 0x66, 0x60, 0x60, 0x66, 0x3C, 0x00),  # C
    36: (0x00, 0x78, 0x6C, 0x66, 0x66, 0x6C, 0x78, 0x00),  # D
}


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

    def canvas(self, widget, x, y):
        """Screen position of pixel (x, y) of a canvas's drawing area."""
        return self.at(widget[0] + SUNKEN_BORDER + x, widget[1] + SUNKEN_BORDER + y)

    def centre(self, widget):
        return self.at(widget[0] + widget[2] // 2, widget[1] + widget[3] // 2)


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

    def passes(self, name, fn, *args):
        """check() for a step that later steps build on: whether it passed."""
        failed = self.failed
        self.check(name, fn, *args)
        return self.failed == failed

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


# ---------------------------------------------------------------------------
# Reading glyphs off the screen

def glyph_text(rows):
    return " ".join(f"{r:02X}" for r in rows)


def read_glyph(image, main, canvas, left, top, scale, one=LUM, zero=BAK):
    """The 8 rows of a glyph drawn at (left, top) of a canvas's drawing area, scale screen
    pixels per glyph pixel. Each glyph pixel is read at the last pixel of its box, clear of
    the lines and dots the canvases draw over the first column and row of a box. Raises on
    a pixel that is neither colour."""
    rows = []
    for y in range(8):
        row = 0
        for x in range(8):
            sx, sy = main.canvas(canvas, left + scale * x + scale - 1, top + scale * y + scale - 1)
            rgb = image.pixel(sx, sy)
            if rgb not in (one, zero):
                raise DriverError(f"pixel ({x}, {y}) of the glyph at ({left}, {top}) of the "
                                  f"canvas at {canvas[:2]} is {rgb} (screen {sx},{sy}), "
                                  f"neither {one} nor {zero}")
            row = row << 1 | (rgb == one)
        rows.append(row)
    return tuple(rows)


def overview_glyph(image, main, glyph, inverse=False):
    """The glyph as the font overview shows it; the inverse copy is read back to the
    glyph's own pixels, so both should give the same rows."""
    left = OVERVIEW_PITCH * (glyph % 32)
    top = OVERVIEW_PITCH * (glyph // 32) + (OVERVIEW_INVERSE_Y if inverse else 0)
    if inverse:
        return read_glyph(image, main, FONT_OVERVIEW, left, top, 2, one=BAK, zero=LUM)
    return read_glyph(image, main, FONT_OVERVIEW, left, top, 2)


def editor_glyph(image, main):
    return read_glyph(image, main, GLYPH_EDITOR, 0, 0, EDITOR_CELL)


def set_cell_glyph(image, main, cell):
    """The glyph in set cell 0..24 of the set editor, or None when the cell is empty."""
    left, top = SET_CELL * (cell % 5), SET_CELL * (cell // 5)
    first = image.pixel(*main.canvas(SET_EDITOR, left + SET_PIXEL - 1, top + SET_PIXEL - 1))
    if first == EMPTY_SET_CELL:
        centres = [main.canvas(SET_EDITOR, left + SET_PIXEL * x + SET_PIXEL // 2,
                               top + SET_PIXEL * y + SET_PIXEL // 2)
                   for y in range(8) for x in range(8)]
        others = [p for p in centres if image.pixel(*p) != EMPTY_SET_CELL]
        if others:
            raise DriverError(f"set cell {cell} is partly {EMPTY_SET_CELL} (empty) and partly "
                              f"not, e.g. at screen {others[0]}: {image.pixel(*others[0])}")
        return None
    return read_glyph(image, main, SET_EDITOR, left, top, SET_PIXEL)


def expect_screen(desktop, path, mismatch, what, timeout=5):
    """Takes screenshots until mismatch(image) returns None; fails with its last answer.
    mismatch may raise DriverError while the screen is half drawn; that counts as a
    mismatch too."""
    last = ["no screenshot taken"]

    def settled(image):
        try:
            problem = mismatch(image)
        except DriverError as e:
            problem = str(e)
        last[0] = problem
        return problem is None

    try:
        image, _ = desktop.wait_screen(settled, path, timeout=timeout, what=what)
    except DriverError:
        raise DriverError(f"{what}: {last[0]}; screenshot {path}")
    return image


def glyph_shown(main, glyph, rows):
    """A mismatch function: the glyph editor and both copies in the overview show rows."""
    def mismatch(image):
        seen = {"glyph editor": editor_glyph(image, main),
                f"overview glyph {glyph}": overview_glyph(image, main, glyph),
                f"overview inverse glyph {glyph}": overview_glyph(image, main, glyph, True)}
        wrong = [f"{name} shows {glyph_text(r)}" for name, r in seen.items() if r != rows]
        return f"expected {glyph_text(rows)}, but " + "; ".join(wrong) if wrong else None
    return mismatch


# ---------------------------------------------------------------------------
# Glyph editing: pick, paint with a drag, undo

GLYPH = 33


def painted(rows, *cells):
    """rows with the pixels at (x, 0) for the given columns x set."""
    first = rows[0]
    for x in cells:
        first |= 0x80 >> x
    return (first,) + tuple(rows[1:])


def pick_glyph_in_overview(desktop, main, out_dir):
    """A left click on glyph 33 in the overview puts the "A" into the glyph editor."""
    rows = DEFAULT_GLYPHS[GLYPH]
    x = OVERVIEW_PITCH * (GLYPH % 32) + 8
    y = OVERVIEW_PITCH * (GLYPH // 32) + 8
    desktop.click(*main.canvas(FONT_OVERVIEW, x, y))
    expect_screen(desktop, os.path.join(out_dir, "glyph-picked.png"),
                  glyph_shown(main, GLYPH, rows), f"after a click on glyph {GLYPH}")


def editor_cell_centre(main, x, y):
    return main.canvas(GLYPH_EDITOR, EDITOR_CELL * x + EDITOR_CELL // 2,
                       EDITOR_CELL * y + EDITOR_CELL // 2)


def paint_two_cells_with_a_drag(desktop, main, out_dir):
    """Left press in cell (0, 0), one move into cell (1, 0), release: two painting events,
    so two undo levels. Both cells were clear in the "A"."""
    desktop.move(*editor_cell_centre(main, 0, 0))
    desktop.button_down(1)
    try:
        desktop.move(*editor_cell_centre(main, 1, 0))
    finally:
        desktop.button_up(1)
    expect_screen(desktop, os.path.join(out_dir, "glyph-painted.png"),
                  glyph_shown(main, GLYPH, painted(DEFAULT_GLYPHS[GLYPH], 0, 1)),
                  "after the drag over cells (0, 0) and (1, 0)")


def undo_the_drag(desktop, main, out_dir):
    """Each Ctrl+Z takes back one painting event, the last first."""
    rows = DEFAULT_GLYPHS[GLYPH]
    desktop.focus(main.window)  # shortcuts act only in the active window
    for count, expected, name in ((1, painted(rows, 0), "first"), (2, rows, "second")):
        desktop.key("ctrl+z")
        expect_screen(desktop, os.path.join(out_dir, f"glyph-undo-{count}.png"),
                      glyph_shown(main, GLYPH, expected), f"after the {name} Ctrl+Z")


# ---------------------------------------------------------------------------
# Sets: a row filled with key 3 held, saved through the file dialog

ROW_KEY = "3"
ROW_GLYPHS = (33, 34, 35, 36)
ROW_FIRST_CELL = 10  # key 3 fills row 2, cells 10..14


def expected_set_cells():
    cells = [None] * 25
    for i, g in enumerate(ROW_GLYPHS):
        cells[ROW_FIRST_CELL + i] = g
    return cells


def fill_set_row_with_key_held(desktop, main, out_dir):
    """With 3 held, clicks on four glyphs fill cells 10..13 of the set from the left; cell
    14 and the other rows stay empty, and every cell shows its glyph as the font has it."""
    desktop.focus(main.window)
    desktop.key_down(ROW_KEY)
    try:
        for g in ROW_GLYPHS:
            desktop.click(*main.canvas(FONT_OVERVIEW, OVERVIEW_PITCH * (g % 32) + 8,
                                       OVERVIEW_PITCH * (g // 32) + 8))
    finally:
        desktop.key_up(ROW_KEY)

    def mismatch(image):
        wrong = []
        for cell, g in enumerate(expected_set_cells()):
            seen = set_cell_glyph(image, main, cell)
            want = None if g is None else overview_glyph(image, main, g)
            if seen != want:
                wrong.append(f"cell {cell} shows {'empty' if seen is None else glyph_text(seen)}"
                             f", not {'empty' if g is None else f'glyph {g} ' + glyph_text(want)}")
        for g in ROW_GLYPHS:
            # The glyph edited before is left to the glyph steps to judge.
            if g != GLYPH and overview_glyph(image, main, g) != DEFAULT_GLYPHS[g]:
                wrong.append(f"overview glyph {g} is not {glyph_text(DEFAULT_GLYPHS[g])}")
        return "; ".join(wrong) or None

    expect_screen(desktop, os.path.join(out_dir, "set-row-filled.png"), mismatch,
                  f"after four clicks with {ROW_KEY} held")


def save_set_through_dialog(desktop, main, program, out_dir, folder):
    """"Save SET", a name without extension typed into the dialog, Enter: the file gets
    .set appended and holds the magic and the 25 cells."""
    desktop.click(*main.centre(SAVE_SET_BUTTON))
    dialog = desktop.wait_window(SAVE_SET_TITLE, timeout=15, process=program)
    desktop.focus(dialog)
    typed = os.path.join(folder, "level1")
    desktop.type_text(typed)
    desktop.screenshot(os.path.join(out_dir, "save-set-dialog.png"))
    desktop.key("Return")
    try:
        desktop.wait_gone(dialog, timeout=5)
    except DriverError:
        desktop.screenshot(os.path.join(out_dir, "save-set-dialog-stuck.png"))
        raise DriverError(f"Enter after typing {typed} did not close the dialog; "
                          "see save-set-dialog-stuck.png")
    path = typed + ".set"
    try:
        xdriver.wait_until(lambda: os.path.exists(path), 5, what=f"{path} to appear")
    except DriverError:
        raise DriverError(f"{path} was not written; the folder holds {sorted(os.listdir(folder))}")
    with open(path, "rb") as f:
        data = f.read()
    expected = b"GWRS" + bytes(0xFF if g is None else g for g in expected_set_cells())
    if data != expected:
        raise DriverError(f"{path} holds {len(data)} bytes {data.hex(' ')}, "
                          f"not {len(expected)} bytes {expected.hex(' ')}")


# The source export in the real window, beside the converter's file of the same font

LOAD_FNT_BUTTON = (675, 450, 90, 20)
EXPORT_AS_BUTTON = (785, 480, 90, 20)
LOAD_FONT_TITLE = r"^Load font \(\.fnt\)$"
SOURCE_EXPORT_TITLE = r"^Export font as\.\.\.$"
SAVE_TEXT_TITLE = r"^Save export font \(\.txt\)$"
# Widgets of the export window, in its content area.
FORMAT_LIST = (70, 10, 340, 20)
SAVE_TEXT_BUTTON = (230, 550, 80, 20)
CANCEL_EXPORT_BUTTON = (340, 550, 70, 20)
SOURCE_TEXT = (10, 40, 400, 500)


def type_into_dialog(desktop, program, title, path, out_dir, shot, over_offered=False):
    """Types a path into the file dialog titled /title/ and presses Enter; over_offered
    first selects the name the dialog offers, so that the path replaces it."""
    dialog = desktop.wait_window(title, timeout=15, process=program)
    desktop.focus(dialog)
    if over_offered:
        desktop.key("ctrl+a")
    desktop.type_text(path)
    desktop.key("Return")
    try:
        desktop.wait_gone(dialog, timeout=5)
    except DriverError:
        desktop.screenshot(os.path.join(out_dir, f"{shot}-stuck.png"))
        raise DriverError(f"Enter after typing {path} did not close /{title}/; "
                          f"see {shot}-stuck.png")


def saved_and_converted(saved, converter, args, converted):
    """The bytes of the editor's file, and those glyphwright-convert writes with args."""
    done = subprocess.run([converter, *args, "-o", converted], capture_output=True, text=True)
    if done.returncode != 0:
        raise DriverError(f"glyphwright-convert failed ({done.returncode}): {done.stderr}")
    with open(saved, "rb") as f:
        editor = f.read()
    with open(converted, "rb") as f:
        return editor, f.read()


def export_matches_converter(desktop, main, program, converter, out_dir, folder):
    """"Load FNT" a font in which every byte value occurs, "Export As...", the last format
    of the list (MADS, labelled after the font's name), "Save": the saved text is byte for
    byte what glyphwright-convert writes for the same font."""
    font = os.path.join(folder, "e2e-font.fnt")
    with open(font, "wb") as f:
        f.write(bytes((i * 37) % 256 for i in range(1024)))
    desktop.click(*main.centre(LOAD_FNT_BUTTON))
    type_into_dialog(desktop, program, LOAD_FONT_TITLE, font, out_dir, "load-font-dialog")

    # A click that comes while the main window takes the focus back from the dialog can be
    # lost; the window disabled under the export drops any later one.
    export = None
    for _ in range(3):
        desktop.click(*main.centre(EXPORT_AS_BUTTON))
        try:
            export = desktop.wait_window(SOURCE_EXPORT_TITLE, timeout=5, process=program)
            break
        except DriverError:
            pass
    if export is None:
        desktop.screenshot(os.path.join(out_dir, "source-export-missing.png"))
        raise DriverError("three clicks on \"Export As...\" opened no export window; "
                          "see source-export-missing.png")
    x, y, _, _ = desktop.geometry(export)
    centre = lambda r: (x + r[0] + r[2] // 2, y + r[1] + r[3] // 2)  # noqa: E731
    desktop.focus(export)
    # The list opens on a click; End and Enter choose its last entry.
    desktop.click(*centre(FORMAT_LIST))
    time.sleep(0.5)
    desktop.key("End")
    desktop.key("Return")
    time.sleep(0.5)
    desktop.screenshot(os.path.join(out_dir, "source-export-mads.png"))
    desktop.click(*centre(SAVE_TEXT_BUTTON))
    typed = os.path.join(folder, "editor-mads")
    type_into_dialog(desktop, program, SAVE_TEXT_TITLE, typed, out_dir, "save-text-dialog")
    saved = typed + ".txt"
    xdriver.wait_until(lambda: os.path.exists(saved), 5, what=f"{saved} to appear")
    desktop.click(*centre(CANCEL_EXPORT_BUTTON))
    desktop.wait_gone(export, timeout=5)

    editor, wanted = saved_and_converted(
        saved, converter, [font, "-f", "mads"], os.path.join(folder, "converted.asm"))
    if not editor.startswith(b"e2e_font\r\n    dta $00,$25,"):
        raise DriverError(f"the editor saved {editor[:40]!r}, not the MADS text under the "
                          "label e2e_font; see source-export-mads.png")
    if editor != wanted:
        raise DriverError(f"the editor saved {len(editor)} bytes starting "
                          f"{editor[:40]!r}, the converter {len(wanted)} bytes starting "
                          f"{wanted[:40]!r}")


# The middle click in the source export's text pastes the primary selection

def middle_click_pastes_selection_in_source_export(desktop, main, program, out_dir, folder):
    """"Export As...": a middle click in the text with no primary selection changes nothing;
    a double click on the first word "FONT" selects it, and a middle click past the end of the
    next line pastes it there. Saved, the file shows both; Cancel closes the window."""
    desktop.clear_primary_selection()
    desktop.click(*main.centre(EXPORT_AS_BUTTON))
    window = desktop.wait_window(SOURCE_EXPORT_TITLE, timeout=15, process=program)
    x0, y0, _, _ = desktop.geometry(window)

    def at(x, y):
        return x0 + SOURCE_TEXT[0] + x, y0 + SOURCE_TEXT[1] + y

    desktop.screenshot(os.path.join(out_dir, "source-export.png"))
    if desktop.primary_selection_owner():
        raise DriverError("the primary selection has an owner before the first middle click")

    def alive(after):
        if program.poll() is not None:
            raise DriverError(f"the program ended with status {program.returncode} after {after}")

    desktop.click(*at(8, 158), button=2)
    desktop.screenshot(os.path.join(out_dir, "source-export-middle-click.png"))
    alive("a middle click with no primary selection")
    desktop.double_click(*at(12, 10))  # "FONT", on the first line

    def selected():
        alive("a double click in the text")
        return desktop.primary_selection_owner()

    xdriver.wait_until(selected, 5, what="the double-clicked word to become the primary selection")
    desktop.click(*at(380, 24), button=2)  # past the end of the second line
    desktop.screenshot(os.path.join(out_dir, "source-export-pasted.png"))
    alive("a middle click that pastes")
    desktop.click(x0 + SAVE_TEXT_BUTTON[0] + 40, y0 + SAVE_TEXT_BUTTON[1] + 10)
    typed = os.path.join(folder, "font-source")
    type_into_dialog(desktop, program, SAVE_TEXT_TITLE, typed, out_dir, "source-save-dialog")
    path = typed + ".txt"
    xdriver.wait_until(lambda: os.path.exists(path), 5, what=f"{path} to appear")
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    if lines and lines[-1] == b"":  # the last line's end
        lines.pop()
    desktop.click(x0 + CANCEL_EXPORT_BUTTON[0] + 35, y0 + CANCEL_EXPORT_BUTTON[1] + 10)
    desktop.wait_gone(window, timeout=5)
    expected = [b"FONT", b"    .BYTE 0,0,0,0,0,0,0,0FONT"]
    if lines[:2] != expected or len(lines) != 129:
        raise DriverError(f"{path} has {len(lines)} lines beginning {lines[:3]}, not 129 "
                          f"beginning {expected}")


# ---------------------------------------------------------------------------
# View export: the middle click in its digit fields

VIEW_EDITOR_BUTTON = (810, 560, 120, 30)
VIEW_EDITOR_TITLE = r"^View Editor"
VIEW_EXPORT_TITLE = r"^Export View to bin or chars:$"
VIEW_CHARS_SAVE_TITLE = r"^Save to char \(\.char\)$"
# Fields and buttons of the view export window (no menu bar).
VIEW_START_X_FIELD = (60, 20, 30, 20)
VIEW_WIDTH_FIELD = (180, 20, 30, 20)
VIEW_HEIGHT_FIELD = (180, 50, 30, 20)
VIEW_SAVE_CHARS_BUTTON = (90, 90, 70, 20)
VIEW_CANCEL_BUTTON = (10, 90, 70, 20)


def choose_from_menu(desktop, program, title_at, *keys):
    """Clicks a menu's title, waits for the menu to open, walks it with keys and takes
    the item reached with Return."""
    def popups():
        if program.poll() is not None:
            raise DriverError(f"the program ended with status {program.returncode}")
        return [w for w in desktop.top_windows() if w[6] and w[3] > 10 and w[4] > 10]

    desktop.click(*title_at)
    xdriver.wait_until(popups, 5, what=f"a menu to open at {title_at}")
    desktop.key(*keys, "Return")
    xdriver.wait_until(lambda: not popups(), 5, what="the menu to close")


def middle_click_pastes_selection_in_view_export_fields(desktop, main, program, out_dir, folder):
    """In the view export opened from the view editor (whose view is filled with one glyph
    first), a middle click in Start X with no primary selection changes nothing; the Width
    "4" double-clicked and middle-clicked to the end of the Height "4" makes it 44, which the
    window holds to 39, so "Save chars" writes the 4 x 39 cells of the region."""
    desktop.click(*main.centre(VIEW_EDITOR_BUTTON))
    editor = desktop.wait_window(VIEW_EDITOR_TITLE, timeout=15, process=program)
    ex, ey, _, _ = desktop.geometry(editor)
    file_menu = (ex + 15, ey + 9)
    # Right opens Options with its first item chosen: one Down more is "Fill char".
    choose_from_menu(desktop, program, file_menu, "Right", "Down")
    choose_from_menu(desktop, program, file_menu, "Down", "Down", "Down")  # "Export View..."
    window = desktop.wait_window(VIEW_EXPORT_TITLE, timeout=15, process=program)
    x0, y0, _, _ = desktop.geometry(window)

    def field(rect, x):
        return x0 + rect[0] + x, y0 + rect[1] + rect[3] // 2

    def alive(after):
        if program.poll() is not None:
            raise DriverError(f"the program ended with status {program.returncode} after {after}")

    desktop.clear_primary_selection()
    desktop.click(*field(VIEW_START_X_FIELD, 20), button=2)
    desktop.screenshot(os.path.join(out_dir, "view-export-middle-click.png"))
    alive("a middle click in a digit field with no primary selection")
    desktop.double_click(*field(VIEW_WIDTH_FIELD, 8))

    def selected():
        alive("a double click in the Width field")
        return desktop.primary_selection_owner()

    xdriver.wait_until(selected, 5, what="the Width to become the primary selection")
    desktop.click(*field(VIEW_HEIGHT_FIELD, 26), button=2)
    desktop.screenshot(os.path.join(out_dir, "view-export-pasted.png"))
    alive("a middle click that pastes into a digit field")
    desktop.click(x0 + VIEW_SAVE_CHARS_BUTTON[0] + 35, y0 + VIEW_SAVE_CHARS_BUTTON[1] + 10)
    typed = os.path.join(folder, "region")
    type_into_dialog(desktop, program, VIEW_CHARS_SAVE_TITLE, typed, out_dir,
                     "view-chars-dialog")
    path = typed + ".char"
    xdriver.wait_until(lambda: os.path.exists(path), 5, what=f"{path} to appear")
    with open(path, "rb") as f:
        data = f.read()
    desktop.click(x0 + VIEW_CANCEL_BUTTON[0] + 35, y0 + VIEW_CANCEL_BUTTON[1] + 10)
    desktop.wait_gone(window, timeout=5)
    desktop.close_window(editor)
    desktop.wait_gone(editor, timeout=5)
    if len(data) != 4 * 39 or len(set(data)) != 1:
        raise DriverError(f"{path} holds {len(data)} bytes {data[:8].hex(' ')}..., not the "
                          f"{4 * 39} cells of one glyph of a 4 x 39 region")


# ---------------------------------------------------------------------------
# The view region as an Atari program: saved, beside the converter's, and run in an emulator

ATARI_SAVE_TITLE = r"^Save Atari program \(\.xex\)$"
VIEW_SAVE_TITLE = r"^Save View Editor data \(\.ved\)$"
RUN_MESSAGE_TITLE = r"^Run in Emulator$"


def write_emulator(folder):
    """A stand-in emulator: it notes the path it is given last and copies that file."""
    script = os.path.join(folder, "emulator.sh")
    with open(script, "w") as f:
        f.write("#!/bin/sh\n"
                "for last; do :; done\n"
                f"printf '%s\\n' \"$last\" > '{folder}/argument.txt'\n"
                f"cp \"$last\" '{folder}/copy.tmp' && mv '{folder}/copy.tmp' '{folder}/copy.xex'\n")
    os.chmod(script, 0o755)
    return script


def atari_program_matches_converter(desktop, main, program, converter, out_dir, folder,
                                    emulator_folder):
    """In the view editor: "Fill char", the export region set to 4 x 20 in the view export,
    "Save Atari Program..." and "Save View...". The program is byte for byte what
    glyphwright-convert makes of the saved view and the loaded font; F9 hands the same bytes
    to the emulator of GLYPHWRIGHT_EMULATOR."""
    desktop.click(*main.centre(VIEW_EDITOR_BUTTON))
    editor = desktop.wait_window(VIEW_EDITOR_TITLE, timeout=15, process=program)
    ex, ey, _, _ = desktop.geometry(editor)
    file_menu = (ex + 15, ey + 9)
    choose_from_menu(desktop, program, file_menu, "Right", "Down")  # "Fill char"
    choose_from_menu(desktop, program, file_menu, "Down", "Down", "Down")  # "Export View..."
    window = desktop.wait_window(VIEW_EXPORT_TITLE, timeout=15, process=program)
    x0, y0, _, _ = desktop.geometry(window)
    for rect, value in ((VIEW_START_X_FIELD, "0"), (VIEW_WIDTH_FIELD, "4"),
                        (VIEW_HEIGHT_FIELD, "20")):
        desktop.click(x0 + rect[0] + rect[2] // 2, y0 + rect[1] + rect[3] // 2)
        desktop.key("ctrl+a")
        desktop.type_text(value)
    desktop.screenshot(os.path.join(out_dir, "atari-region.png"))
    desktop.click(x0 + VIEW_CANCEL_BUTTON[0] + 35, y0 + VIEW_CANCEL_BUTTON[1] + 10)
    desktop.wait_gone(window, timeout=5)

    choose_from_menu(desktop, program, file_menu, *["Down"] * 4)  # "Save Atari Program..."
    typed = os.path.join(folder, "screen")
    type_into_dialog(desktop, program, ATARI_SAVE_TITLE, typed, out_dir, "atari-save-dialog")
    saved = typed + ".xex"
    xdriver.wait_until(lambda: os.path.exists(saved), 5, what=f"{saved} to appear")
    choose_from_menu(desktop, program, file_menu, "Down", "Down")  # "Save View..."
    view = os.path.join(folder, "screen")
    type_into_dialog(desktop, program, VIEW_SAVE_TITLE, view, out_dir, "atari-view-dialog")
    xdriver.wait_until(lambda: os.path.exists(view + ".ved"), 5, what=f"{view}.ved to appear")

    editor_bytes, wanted = saved_and_converted(
        saved, converter, [view + ".ved", "-f", "xex", "--font",
                           os.path.join(folder, "e2e-font.fnt"), "--region", "0,0,4,20",
                           "--mode", "font"], os.path.join(folder, "converted.xex"))
    if editor_bytes[:2] != b"\xff\xff" or editor_bytes != wanted:
        raise DriverError(f"the editor saved {len(editor_bytes)} bytes starting "
                          f"{editor_bytes[:8].hex(' ')}, the converter {len(wanted)} bytes "
                          f"starting {wanted[:8].hex(' ')}; see atari-region.png")

    desktop.focus(editor)
    desktop.key("F9")
    copy = os.path.join(emulator_folder, "copy.xex")
    try:
        xdriver.wait_until(lambda: os.path.exists(copy), 10, what="the emulator's copy")
    except DriverError:
        desktop.screenshot(os.path.join(out_dir, "atari-run-missing.png"))
        raise DriverError("F9 in the view editor started no emulator; see atari-run-missing.png")
    with open(copy, "rb") as f:
        run_bytes = f.read()
    if run_bytes != editor_bytes:
        raise DriverError(f"the emulator was given {len(run_bytes)} bytes, not the "
                          f"{len(editor_bytes)} of the saved program")
    if program.poll() is not None:
        raise DriverError(f"the program ended with status {program.returncode} after F9")
    desktop.close_window(editor)
    desktop.wait_gone(editor, timeout=5)


def temporary_program_is_gone(emulator_folder):
    """The file the emulator was given went when the program ended."""
    with open(os.path.join(emulator_folder, "argument.txt")) as f:
        path = f.read().strip()
    if not path.endswith(".xex"):
        raise DriverError(f"the emulator was given {path!r}, not a .xex file")
    if os.path.exists(path) or os.path.exists(os.path.dirname(path)):
        raise DriverError(f"{path} or its folder is still there after the program ended")


def no_emulator_only_says_so(desktop, binary, out_dir):
    """Started again without GLYPHWRIGHT_EMULATOR (blank) and with nothing on PATH: F9 in the
    view editor shows the message, writes no temporary file and opens nothing else; the
    program then exits as usual."""
    empty = tempfile.mkdtemp(prefix="gw-e2e-no-emulator-")
    temporary = tempfile.mkdtemp(prefix="gw-e2e-tmp-")
    program = desktop.launch([binary], os.path.join(out_dir, "no-emulator-output.txt"),
                             cwd=out_dir, extra_env={"GLYPHWRIGHT_EMULATOR": "",
                                                     "PATH": empty, "TMPDIR": temporary})
    try:
        main, _ = start_and_find_main_window(desktop, program, out_dir)
        desktop.click(*main.centre(VIEW_EDITOR_BUTTON))
        editor = desktop.wait_window(VIEW_EDITOR_TITLE, timeout=15, process=program)
        desktop.focus(editor)
        windows = len(desktop.search(".", pid=program.pid))
        desktop.key("F9")
        box = desktop.wait_window(RUN_MESSAGE_TITLE, timeout=10, process=program)
        desktop.screenshot(os.path.join(out_dir, "no-emulator-message.png"))
        if len(desktop.search(".", pid=program.pid)) != windows + 1:
            raise DriverError("F9 without an emulator opened more than its message; see "
                              "no-emulator-message.png")
        desktop.focus(box)
        desktop.key("Return")
        desktop.wait_gone(box, timeout=5)
        if os.listdir(temporary):
            raise DriverError(f"F9 without an emulator wrote {os.listdir(temporary)}")
        desktop.close_window(main.window)
        answer_exit_question_yes(desktop, program, out_dir)
        expect_exit_status_zero(program)
    finally:
        if program.poll() is None:
            xdriver.stop_process(program)
        shutil.rmtree(empty, ignore_errors=True)
        shutil.rmtree(temporary, ignore_errors=True)


# ---------------------------------------------------------------------------
# Screen pictures: imported and saved in the view editor, beside the converter

SCREEN_IMPORT_TITLE = r"^Import screen picture \(\.png, \.bmp\)$"
SCREEN_SAVE_TITLE = r"^Save screen picture \(\.png, \.bmp\)$"
SCREEN_QUESTION_TITLE = r"^Import Screen Picture\.\.\.$"
PROJECT_SAVE_TITLE = r"^Save project \(\.proj\)$"
VIEW_START_Y_FIELD = (60, 50, 30, 20)
SCREEN_CELLS = (12, 3)  # the picture's cells across and down
STATUS_BAR_HEIGHT = 20  # the bottom of the main window
STATUS_FONT_FIELD = (140, 390)  # inside the font field: its left and width in the window
# Parts of a project file: slot 1's font, the register values and display colours, the view,
# slot 1's own colours.
PROJECT_PARTS = {"font": (4, 1028), "colours": (12744, 12774), "view": (12774, 22374),
                 "slot colours": (22374, 22398)}


def view_file(cells):
    """A .ved file of the map with the given {(x, y): value} cells, every other empty."""
    data = bytearray(b"VEDT")
    for y in range(40):
        for x in range(60):
            data += cells.get((x, y), -1).to_bytes(4, "little", signed=True)
    return bytes(data)


def convert(converter, *args):
    done = subprocess.run([converter, *args], capture_output=True, text=True)
    if done.returncode != 0:
        raise DriverError(f"glyphwright-convert {' '.join(args)} failed ({done.returncode}): "
                          f"{done.stderr}")


def screen_pictures_match_converter(desktop, main, program, converter, out_dir, folder):
    """A screen picture the converter makes from a view of default-font letters (inverse cells
    among them) comes in through "Import Screen Picture..." and Yes as the same font, view and
    colours as the converter's -f proj of it (the editor's project saved with F5); with the
    export region set to the picture's cells, "Save Screen Picture..." under a name without an
    ending writes name.png, the same bytes as the converter writes for that state, which are
    the picture itself. The items are reached from the end of the File menu, so items added
    before them do not move them."""
    columns, rows = SCREEN_CELLS
    cells = {(x, 0): 33 + x for x in range(columns)}
    cells.update({(x, 1): 33 + x + 127 for x in range(0, columns, 2)})
    cells.update({(x, 2): 0 for x in range(columns)})
    ved = os.path.join(folder, "title.ved")
    with open(ved, "wb") as f:
        f.write(view_file(cells))
    picture = os.path.join(folder, "title.png")
    convert(converter, ved, "--region", f"0,0,{columns},{rows}", "-f", "png", "-o", picture)

    desktop.click(*main.centre(VIEW_EDITOR_BUTTON))
    editor = desktop.wait_window(VIEW_EDITOR_TITLE, timeout=15, process=program)
    ex, ey, _, _ = desktop.geometry(editor)
    file_menu = (ex + 15, ey + 9)
    choose_from_menu(desktop, program, file_menu, "Up", "Up")  # "Import Screen Picture..."
    type_into_dialog(desktop, program, SCREEN_IMPORT_TITLE, picture, out_dir,
                     "screen-import-dialog")
    question = desktop.wait_window(SCREEN_QUESTION_TITLE, timeout=15, process=program)
    desktop.screenshot(os.path.join(out_dir, "screen-import-question.png"))
    desktop.focus(question)
    desktop.key("alt+y")
    desktop.wait_gone(question, timeout=5)
    desktop.screenshot(os.path.join(out_dir, "screen-imported.png"))

    desktop.focus(main.window)
    desktop.key("F5")
    saved = os.path.join(folder, "editor.proj")
    type_into_dialog(desktop, program, PROJECT_SAVE_TITLE, saved, out_dir,
                     "project-save-dialog", over_offered=True)
    xdriver.wait_until(lambda: os.path.exists(saved), 5, what=f"{saved} to appear")
    editor_project, wanted = saved_and_converted(
        saved, converter, [picture, "--screen", "-f", "proj"],
        os.path.join(folder, "converted.proj"))
    for part, (start, end) in PROJECT_PARTS.items():
        if editor_project[start:end] != wanted[start:end]:
            raise DriverError(f"the {part} of the editor's project after the import differs "
                              f"from the converter's -f proj: {editor_project[start:start + 16].hex(' ')}"
                              f" ... against {wanted[start:start + 16].hex(' ')} ...; see "
                              "screen-imported.png")

    # The export region: the picture's cells.
    choose_from_menu(desktop, program, file_menu, "Down", "Down", "Down")  # "Export View..."
    window = desktop.wait_window(VIEW_EXPORT_TITLE, timeout=15, process=program)
    x0, y0, _, _ = desktop.geometry(window)
    for rect, value in ((VIEW_START_X_FIELD, 0), (VIEW_START_Y_FIELD, 0),
                        (VIEW_WIDTH_FIELD, columns), (VIEW_HEIGHT_FIELD, rows)):
        desktop.click(x0 + rect[0] + 15, y0 + rect[1] + rect[3] // 2)
        desktop.key("ctrl+a")
        desktop.type_text(str(value))
    desktop.screenshot(os.path.join(out_dir, "screen-region.png"))
    desktop.click(x0 + VIEW_CANCEL_BUTTON[0] + 35, y0 + VIEW_CANCEL_BUTTON[1] + 10)
    desktop.wait_gone(window, timeout=5)

    choose_from_menu(desktop, program, file_menu, "Up", "Up", "Up")  # "Save Screen Picture..."
    typed = os.path.join(folder, "shot")
    type_into_dialog(desktop, program, SCREEN_SAVE_TITLE, typed, out_dir, "screen-save-dialog")
    shot = typed + ".png"
    xdriver.wait_until(lambda: os.path.exists(shot), 5, what=f"{shot} to appear")
    desktop.close_window(editor)
    desktop.wait_gone(editor, timeout=5)
    editor_bytes, wanted = saved_and_converted(
        shot, converter, [saved, "--region", f"0,0,{columns},{rows}", "-f", "png"],
        os.path.join(folder, "expected.png"))
    if editor_bytes != wanted:
        raise DriverError(f"\"Save Screen Picture...\" wrote {len(editor_bytes)} bytes, the "
                          f"converter {len(wanted)} for the saved project; see "
                          "screen-region.png")
    with open(picture, "rb") as f:
        if editor_bytes != f.read():
            raise DriverError("the saved screen picture is not the imported one")


# ---------------------------------------------------------------------------
# The screen modes of the view: the "Screen" menu, the Atari preview and the program of a mode

VIEW_LOAD_TITLE = r"^Load View Editor data \(\.ved\)$"
PREVIEW_TITLE = r"^Atari Preview: "
MODE_CELLS = (8, 4)  # the export region compared, from the map's corner
# The "Screen" menu's items as Downs from its first item, which Right leaves highlighted, and
# the ANTIC mode each shows (the first follows the display mode, FONT: ANTIC 2).
SCREEN_ITEMS = ((1, 2), (2, 4), (3, 5), (4, 6), (5, 7), (0, 2))


def screen_modes_preview_and_program(desktop, main, program, converter, out_dir, folder):
    """A view of glyphs in all four inks of ANTIC 6 loaded with "Load View...", the export
    region set to its corner; F8 opens the Atari preview. Each item of the "Screen" menu
    (reached with Right from the File menu, past Options) names its mode in the
    preview's title; in ANTIC 6 the preview shows, pixel for pixel, what glyphwright-convert
    -f png --mode antic6 --scale 2 draws of the project saved with F5; in ANTIC 7 "Save Atari
    Program..." writes what the converter's -f xex --mode antic7 writes of it."""
    columns, rows = MODE_CELLS
    cells = {(x, y): [33, 33 + 64, 33 + 127, 33 + 64 + 127][y] + x for x in range(columns)
             for y in range(rows)}
    ved = os.path.join(folder, "inks.ved")
    with open(ved, "wb") as f:
        f.write(view_file(cells))
    # A font in which no glyph is blank, so that every cell shows its ink.
    font = os.path.join(folder, "inks.fnt")
    with open(font, "wb") as f:
        f.write(bytes((i * 37 + i // 256 + 1) % 256 | 0x81 for i in range(1024)))
    desktop.click(*main.centre(LOAD_FNT_BUTTON))
    type_into_dialog(desktop, program, LOAD_FONT_TITLE, font, out_dir, "mode-font-dialog")

    # A click while the main window takes the focus back from the dialog can be lost.
    editor = None
    for _ in range(3):
        desktop.click(*main.centre(VIEW_EDITOR_BUTTON))
        try:
            editor = desktop.wait_window(VIEW_EDITOR_TITLE, timeout=5, process=program)
            break
        except DriverError:
            continue
    if editor is None:
        raise DriverError("three clicks on \"View Editor >>>\" opened no view editor")
    ex, ey, _, _ = desktop.geometry(editor)
    file_menu = (ex + 15, ey + 9)
    choose_from_menu(desktop, program, file_menu, "Down")  # "Load View..."
    type_into_dialog(desktop, program, VIEW_LOAD_TITLE, ved, out_dir, "mode-load-dialog")
    choose_from_menu(desktop, program, file_menu, "Down", "Down", "Down")  # "Export View..."
    window = desktop.wait_window(VIEW_EXPORT_TITLE, timeout=15, process=program)
    x0, y0, _, _ = desktop.geometry(window)
    for rect, value in ((VIEW_START_X_FIELD, 0), (VIEW_START_Y_FIELD, 0),
                        (VIEW_WIDTH_FIELD, columns), (VIEW_HEIGHT_FIELD, rows)):
        desktop.click(x0 + rect[0] + 15, y0 + rect[1] + rect[3] // 2)
        desktop.key("ctrl+a")
        desktop.type_text(str(value))
    desktop.click(x0 + VIEW_CANCEL_BUTTON[0] + 35, y0 + VIEW_CANCEL_BUTTON[1] + 10)
    desktop.wait_gone(window, timeout=5)

    desktop.focus(editor)
    desktop.key("F8")
    preview = desktop.wait_window(PREVIEW_TITLE, timeout=15, process=program)
    px, py, _, _ = desktop.geometry(preview)
    region = f"0,0,{columns},{rows}"
    project = os.path.join(folder, "editor.proj")
    for down, antic in SCREEN_ITEMS:
        choose_from_menu(desktop, program, file_menu, "Right", "Right", *["Down"] * down)
        wanted = f"Atari Preview: ANTIC {antic}, {columns} x {rows}"
        try:
            xdriver.wait_until(lambda: desktop.title(preview) == wanted, 5,
                               what=f"the preview's title to read {wanted}")
        except DriverError:
            desktop.screenshot(os.path.join(out_dir, f"mode-{antic}-title.png"))
            raise DriverError(f"after item {down + 1} of the Screen menu the preview's title reads "
                              f"'{desktop.title(preview)}', not '{wanted}'")
        if antic == 6:  # the preview against the converter's picture
            desktop.focus(main.window)
            known = os.path.exists(project)
            desktop.key("F5")
            if not known:
                type_into_dialog(desktop, program, PROJECT_SAVE_TITLE, project, out_dir,
                                 "mode-project-dialog", over_offered=True)
            xdriver.wait_until(lambda: os.path.exists(project) and
                               b"GWX1" in open(project, "rb").read(), 5,
                               what=f"{project} to keep the screen mode")
            drawn = os.path.join(folder, "preview.png")
            convert(converter, project, "--mode", "antic6", "--region", region, "--scale", "2",
                    "-f", "png", "-o", drawn)
            picture = xdriver.read_picture(drawn)
            shot = os.path.join(out_dir, "mode-6-preview.png")
            inks = {picture.pixel(x, y) for y in range(picture.height)
                    for x in range(picture.width)}
            if len(inks) != 5:
                raise DriverError(f"the converter drew {len(inks)} colours, not BAK and four "
                                  f"inks; see {drawn}")

            def differing(image):
                return [(x, y) for y in range(picture.height) for x in range(picture.width)
                        if image.pixel(px + x, py + y) != picture.pixel(x, y)]

            try:
                desktop.wait_screen(lambda image: not differing(image), shot, timeout=5,
                                    what="the preview to show the converter's picture")
            except DriverError:
                bad = differing(xdriver.read_picture(shot))
                raise DriverError(f"the preview differs from the converter's -f png --mode "
                                  f"antic6 --scale 2 at {len(bad)} pixels, first {bad[:4]}; "
                                  f"see {shot} and {drawn}")
        if antic == 7:  # the Atari program against the converter's
            choose_from_menu(desktop, program, file_menu, *["Down"] * 4)  # "Save Atari Program..."
            typed = os.path.join(folder, "title7")
            type_into_dialog(desktop, program, ATARI_SAVE_TITLE, typed, out_dir,
                             "mode-atari-dialog")
            saved = typed + ".xex"
            xdriver.wait_until(lambda: os.path.exists(saved), 5, what=f"{saved} to appear")
            editor_bytes, wanted_bytes = saved_and_converted(
                saved, converter, [project, "--mode", "antic7", "--region", region, "-f", "xex"],
                os.path.join(folder, "converted7.xex"))
            if editor_bytes != wanted_bytes:
                raise DriverError(f"\"Save Atari Program...\" in ANTIC 7 wrote "
                                  f"{len(editor_bytes)} bytes, the converter's -f xex --mode "
                                  f"antic7 {len(wanted_bytes)}")
    desktop.close_window(editor)
    desktop.wait_gone(editor, timeout=5)
    desktop.wait_gone(preview, timeout=5)


# ---------------------------------------------------------------------------
# The view editor as a screen editor: typed text, undo and redo, a rectangle copied and pasted

SELECTION_FRAME = (255, 220, 0)  # the dashes of a framed rectangle
TYPED = "HELLO, Atari 800!"
TYPED_AT = (2, 3)
COMPARED_CELLS = (24, 8)  # the top-left of the map, as the converter draws it


def screen_codes(text):
    """The glyph codes typing gives: ATASCII $20-$5F become $00-$3F, $60-$7F stay."""
    return [ord(c) - 0x20 if ord(c) < 0x60 else ord(c) for c in text]


def find_view_canvas(desktop, editor, out_dir):
    """Frames a rectangle with a Shift drag and reads the canvas's origin on the screen off
    the frame's corner and the cell the title names at the drag's end."""
    ex, ey, _, _ = desktop.geometry(editor)
    start, end = (ex + 60, ey + 90), (ex + 120, ey + 130)
    desktop.key_down("shift")
    try:
        desktop.drag([start, end])
    finally:
        desktop.key_up("shift")
    shot = os.path.join(out_dir, "screen-edit-frame.png")

    def framed(image):
        return list(image.pixels_of(SELECTION_FRAME, (ex, ey, 560, 500))) or None

    _, frame = desktop.wait_screen(framed, shot, timeout=5, what="the frame of a Shift drag")
    match = re.search(r"\(X: (\d+), Y: (\d+)\)", desktop.title(editor))
    if not match:
        raise DriverError(f"the title after a drag reads '{desktop.title(editor)}'")
    bx, by = int(match.group(1)), int(match.group(2))
    xs, ys = [x for x, _ in frame], [y for _, y in frame]
    width, height = (max(xs) - min(xs) + 1) // 16, (max(ys) - min(ys) + 1) // 16
    if width < 2 or height < 2:
        raise DriverError(f"the frame is {max(xs) - min(xs) + 1} x {max(ys) - min(ys) + 1} "
                          f"pixels, not a rectangle of cells; see {shot}")
    origin = (min(xs) - 16 * (bx - width + 1), min(ys) - 16 * (by - height + 1))
    desktop.key("Escape")
    return origin


def view_canvas_shows(desktop, converter, origin, cells, folder, out_dir, name):
    """The top-left of the view canvas against the converter's drawing, at the canvas's scale,
    of a map holding the cells: the same pixels set (glyph ink) and clear (paper, empty)."""
    columns, rows = COMPARED_CELLS
    ved = os.path.join(folder, f"{name}.ved")
    with open(ved, "wb") as f:
        f.write(view_file(cells))
    drawn = os.path.join(folder, f"{name}.png")
    convert(converter, ved, "--region", f"0,0,{columns},{rows}", "--scale", "2", "-f", "png",
            "-o", drawn)
    wanted = xdriver.read_picture(drawn)
    if (wanted.width, wanted.height) != (16 * columns, 16 * rows):
        raise DriverError(f"the converter drew {wanted.width} x {wanted.height} pixels")
    shot = os.path.join(out_dir, f"{name}.png")

    def differing(image):
        bad = []
        for y in range(wanted.height):
            for x in range(wanted.width):
                ink = image.pixel(origin[0] + x, origin[1] + y) != BLACK
                if ink != (wanted.pixel(x, y) != BLACK):
                    bad.append((x // 16, y // 16))
        return bad

    try:
        desktop.wait_screen(lambda image: not differing(image), shot, timeout=5,
                            what=f"the view to show {name}")
    except DriverError:
        bad = sorted(set(differing(xdriver.read_picture(shot))))
        raise DriverError(f"the view canvas differs from the converter's drawing of {name} "
                          f"in cells {bad[:8]}{' ...' if len(bad) > 8 else ''}; see {shot} "
                          f"and {drawn}")


def view_editor_types_undoes_and_pastes(desktop, main, program, converter, out_dir, folder):
    """In the view editor, cleared and with the export region's frame out of the way: T over
    a cell types a line, which the canvas shows as the converter draws its screen codes; the
    Edit menu's Undo takes the whole line back and Ctrl+Y puts it back; a Shift drag frames
    the first word, Ctrl+C and Ctrl+V over another cell paste it there, and Ctrl+Z takes the
    paste back."""
    desktop.click(*main.centre(VIEW_EDITOR_BUTTON))
    editor = desktop.wait_window(VIEW_EDITOR_TITLE, timeout=15, process=program)
    ex, ey, _, _ = desktop.geometry(editor)
    file_menu = (ex + 15, ey + 9)
    choose_from_menu(desktop, program, file_menu, "Right")  # "Clear"
    choose_from_menu(desktop, program, file_menu, "Down", "Down", "Down")  # "Export View..."
    window = desktop.wait_window(VIEW_EXPORT_TITLE, timeout=15, process=program)
    x0, y0, _, _ = desktop.geometry(window)
    # Start X 59 leaves no room for a region, so no frame is drawn.
    desktop.click(x0 + VIEW_START_X_FIELD[0] + 15, y0 + VIEW_START_X_FIELD[1] + 10)
    desktop.key("ctrl+a")
    desktop.type_text("59")
    desktop.click(x0 + VIEW_CANCEL_BUTTON[0] + 35, y0 + VIEW_CANCEL_BUTTON[1] + 10)
    desktop.wait_gone(window, timeout=5)

    desktop.focus(editor)
    origin = find_view_canvas(desktop, editor, out_dir)

    def cell_centre(x, y):
        return origin[0] + 16 * x + 8, origin[1] + 16 * y + 8

    view_canvas_shows(desktop, converter, origin, {}, folder, out_dir, "screen-edit-empty")
    line = {(TYPED_AT[0] + i, TYPED_AT[1]): code for i, code in enumerate(screen_codes(TYPED))}
    desktop.move(*cell_centre(*TYPED_AT))
    desktop.key("t")
    desktop.type_text(TYPED)
    desktop.key("Escape")
    view_canvas_shows(desktop, converter, origin, line, folder, out_dir, "screen-edit-typed")

    # Undo from the Edit menu, the last (opened from File with Left: Undo is its first item).
    choose_from_menu(desktop, program, file_menu, "Left")
    view_canvas_shows(desktop, converter, origin, {}, folder, out_dir, "screen-edit-undone")
    desktop.focus(editor)
    desktop.key("ctrl+y")
    view_canvas_shows(desktop, converter, origin, line, folder, out_dir, "screen-edit-redone")

    word = 5  # "HELLO"
    desktop.key_down("shift")
    try:
        desktop.drag([cell_centre(*TYPED_AT), cell_centre(TYPED_AT[0] + word - 1, TYPED_AT[1])])
    finally:
        desktop.key_up("shift")
    desktop.key("ctrl+c")
    desktop.move(*cell_centre(4, 5))
    desktop.key("ctrl+v", "Escape")
    pasted = dict(line)
    pasted.update({(4 + i, 5): line[(TYPED_AT[0] + i, TYPED_AT[1])] for i in range(word)})
    view_canvas_shows(desktop, converter, origin, pasted, folder, out_dir, "screen-edit-pasted")
    desktop.key("ctrl+z")
    view_canvas_shows(desktop, converter, origin, line, folder, out_dir, "screen-edit-unpasted")
    desktop.close_window(editor)
    desktop.wait_gone(editor, timeout=5)


# ---------------------------------------------------------------------------
# A screen picture run at once: the import makes its cells the export frame

def status_font_field(desktop, main, path):
    """The inside of the main window's status bar field "Font: ...", from a screenshot."""
    x, y, _, height = desktop.geometry(main.window)
    left, width = STATUS_FONT_FIELD
    return desktop.screenshot(path).crop((x + left, y + height - STATUS_BAR_HEIGHT, width,
                                          STATUS_BAR_HEIGHT))


def shown_by_the_6502(atari_screen, xex):
    """What the program shows on the test 6502: rows of 320 register numbers (0 BAK)."""
    done = subprocess.run([atari_screen, xex], capture_output=True, text=True)
    if done.returncode != 0:
        raise DriverError(f"the program the emulator got does not run: {done.stderr.strip()}")
    words = done.stdout.split()
    width, height = int(words[1]), int(words[2])
    values = [int(w) for w in words[4:]]
    return [values[y * width:(y + 1) * width] for y in range(height)]


def imported_picture_runs_at_once(desktop, main, program, converter, atari_screen, out_dir,
                                  folder, emulator_folder):
    """A 320 x 192 picture (40 x 24 cells of default-font letters, inverse ones among them)
    through "Import Screen Picture..." and Yes, then F9 and nothing else: the program the
    emulator gets shows the picture on the test 6502, pixel for pixel, and the status bar
    names the slot's font after the picture. Returns the status bar's font field."""
    cells = {(x, y): 33 + (3 * x + 5 * y) % 58 for x in range(40) for y in range(24)}
    cells.update({(x, y): 161 + (x + y) % 26 for x in range(0, 40, 7) for y in range(24)})
    ved = os.path.join(folder, "letters.ved")
    with open(ved, "wb") as f:
        f.write(view_file(cells))
    picture = os.path.join(folder, "title.png")
    convert(converter, ved, "--region", "0,0,40,24", "-f", "png", "-o", picture)
    before = status_font_field(desktop, main, os.path.join(out_dir, "title-before.png"))

    desktop.click(*main.centre(VIEW_EDITOR_BUTTON))
    editor = desktop.wait_window(VIEW_EDITOR_TITLE, timeout=15, process=program)
    ex, ey, _, _ = desktop.geometry(editor)
    choose_from_menu(desktop, program, (ex + 15, ey + 9), "Up", "Up")  # "Import Screen..."
    type_into_dialog(desktop, program, SCREEN_IMPORT_TITLE, picture, out_dir,
                     "title-import-dialog")
    question = desktop.wait_window(SCREEN_QUESTION_TITLE, timeout=15, process=program)
    desktop.focus(question)
    desktop.key("alt+y")
    desktop.wait_gone(question, timeout=5)

    copy = os.path.join(emulator_folder, "copy.xex")
    if os.path.exists(copy):
        os.remove(copy)
    desktop.focus(editor)
    desktop.key("F9")
    try:
        xdriver.wait_until(lambda: os.path.exists(copy), 10, what="the emulator's copy")
    except DriverError:
        desktop.screenshot(os.path.join(out_dir, "title-run-missing.png"))
        raise DriverError("F9 after the import started no emulator; see title-run-missing.png")
    shown = shown_by_the_6502(atari_screen, copy)
    image = xdriver.read_picture(picture)
    counts = {}
    for y in range(image.height):
        for x in range(image.width):
            counts[image.pixel(x, y)] = counts.get(image.pixel(x, y), 0) + 1
    background = max(counts, key=counts.get)
    for y in range(192):
        for x in range(320):
            if (shown[y][x] != 0) != (image.pixel(x, y) != background):
                raise DriverError(f"the Atari shows register {shown[y][x]} at ({x}, {y}), the "
                                  f"picture {image.pixel(x, y)} on {background}")
    after = status_font_field(desktop, main, os.path.join(out_dir, "title-imported.png"))
    if after.data == before.data:
        raise DriverError("the status bar's font field did not change; see title-imported.png")
    desktop.close_window(editor)
    desktop.wait_gone(editor, timeout=5)
    return after


def status_bar_reads_title_fnt(desktop, binary, out_dir, folder, imported):
    """The program started on a font named title.fnt shows the same font field as the one
    after the import: "Font: title.fnt"."""
    font = os.path.join(folder, "title.fnt")
    with open(font, "wb") as f:
        f.write(bytes(1024))
    program = desktop.launch([binary, font], os.path.join(out_dir, "title-output.txt"),
                             cwd=out_dir)
    try:
        main, _ = start_and_find_main_window(desktop, program, out_dir)
        shown = status_font_field(desktop, main, os.path.join(out_dir, "title-loaded.png"))
        if shown.data != imported.data:
            raise DriverError("the font field after the import is not that of title.fnt; see "
                              "title-imported.png and title-loaded.png")
        desktop.close_window(main.window)
        answer_exit_question_yes(desktop, program, out_dir)
        expect_exit_status_zero(program)
    finally:
        if program.poll() is None:
            xdriver.stop_process(program)


# ---------------------------------------------------------------------------
# Disk images: a font opened from an image through its list, and saved into a new one

DISK_OPEN_DIALOG_TITLE = r"^Open from disk image \(\.atr, \.xfd\)$"
DISK_SAVE_DIALOG_TITLE = r"^Save font to disk image \(\.atr, \.xfd\)$"
DISK_LIST_TITLE = r"^Open from Disk Image\.\.\.$"
DISK_NAME_TITLE = r"^Save to Disk Image\.\.\.$"
# Widgets of the disk image window (no menu bar): the list of files, the name field and the
# buttons of its open and its save form.
DISK_FILES = (10, 35, 380, 22)
DISK_NAME_FIELD = (60, 65, 150, 24)
DISK_OPEN_BUTTON = (220, 70, 80, 22)
DISK_SAVE_BUTTON = (220, 100, 80, 22)


def font_menu(desktop, program, main, *keys):
    """Takes an item of the Font menu: the Project menu opened, Right to the Font menu (its
    first item chosen), then the keys. Up from the first item goes round to the last, so the
    disk image items are reached from the end of the menu."""
    mx, my, _, _ = desktop.geometry(main.window)
    choose_from_menu(desktop, program, (mx + 15, my + 9), "Right", *keys)


def disk_image_round_trip(desktop, main, program, converter, out_dir, folder):
    """The converter writes two fonts into a new image; "Open from Disk Image..." lists
    them and the second, chosen in the list, goes into the current slot, as the overview
    shows; "Save Font to Disk Image..." writes it under the name typed into a new image,
    which the converter's --list shows and whose disk.atr:NAME.FNT is the font byte for
    byte."""
    font = bytes((i * 53 + 7) % 256 for i in range(1024))
    other = bytes((i * 3) % 256 for i in range(1024))
    for name, data in (("first.fnt", other), ("second.fnt", font)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    fonts = os.path.join(folder, "fonts.atr")
    for name, inside in (("first.fnt", "FIRST.FNT"), ("second.fnt", "SECOND.FNT")):
        convert(converter, os.path.join(folder, name), "-f", "fnt", "-o", f"{fonts}:{inside}")

    font_menu(desktop, program, main, "Up", "Up", "Up")  # "Open from Disk Image..."
    type_into_dialog(desktop, program, DISK_OPEN_DIALOG_TITLE, fonts, out_dir,
                     "disk-open-dialog")
    window = desktop.wait_window(DISK_LIST_TITLE, timeout=15, process=program)
    x, y, _, _ = desktop.geometry(window)
    centre = lambda r: (x + r[0] + r[2] // 2, y + r[1] + r[3] // 2)  # noqa: E731
    desktop.focus(window)
    # The list opens on a click; End and Enter choose its last entry.
    desktop.click(*centre(DISK_FILES))
    time.sleep(0.5)
    desktop.key("End")
    desktop.key("Return")
    time.sleep(0.5)
    desktop.screenshot(os.path.join(out_dir, "disk-list.png"))
    desktop.click(*centre(DISK_OPEN_BUTTON))
    desktop.wait_gone(window, timeout=5)
    rows = tuple(font[8 * GLYPH:8 * GLYPH + 8])

    def loaded(image):
        seen = overview_glyph(image, main, GLYPH)
        return None if seen == rows else (f"overview glyph {GLYPH} shows {glyph_text(seen)}, "
                                          f"not {glyph_text(rows)}")

    expect_screen(desktop, os.path.join(out_dir, "disk-opened.png"), loaded,
                  "after SECOND.FNT was opened from the image")

    font_menu(desktop, program, main, "Up", "Up")  # "Save Font to Disk Image..."
    typed = os.path.join(folder, "saved")  # the first pattern adds .atr
    type_into_dialog(desktop, program, DISK_SAVE_DIALOG_TITLE, typed, out_dir,
                     "disk-save-dialog")
    window = desktop.wait_window(DISK_NAME_TITLE, timeout=15, process=program)
    x, y, _, _ = desktop.geometry(window)
    desktop.focus(window)
    desktop.click(*centre(DISK_NAME_FIELD))
    desktop.key("ctrl+a")
    desktop.type_text("copy.fnt")
    desktop.screenshot(os.path.join(out_dir, "disk-save-name.png"))
    desktop.click(*centre(DISK_SAVE_BUTTON))
    desktop.wait_gone(window, timeout=5)

    image = typed + ".atr"
    xdriver.wait_until(lambda: os.path.exists(image), 5, what=f"{image} to appear")
    done = subprocess.run([converter, image, "--list"], capture_output=True, text=True)
    listed = done.stdout
    wanted = "COPY.FNT        9 sectors    1024 bytes\n698 free sectors\n"
    if listed != wanted:
        raise DriverError(f"--list of {image} says {listed!r}, not {wanted!r}")
    back = os.path.join(folder, "back.fnt")
    convert(converter, f"{image}:COPY.FNT", "-f", "fnt", "-o", back)
    with open(back, "rb") as f:
        data = f.read()
    if data != font:
        raise DriverError(f"COPY.FNT of {image} holds {len(data)} bytes starting "
                          f"{data[:8].hex(' ')}, not the font starting {font[:8].hex(' ')}")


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
    if len(argv) not in (2, 3, 4):
        print(__doc__)
        return 2
    binary = os.path.abspath(argv[1])
    converter = os.path.abspath(argv[2]) if len(argv) >= 3 else None
    atari_screen = os.path.abspath(argv[3]) if len(argv) == 4 else None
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
    server = desktop = program = set_folder = export_folder = emulator_folder = None
    title_folder = title_field = None
    atari = False
    try:
        server = run.essential("start Xvfb", xdriver.start_xvfb)
        print(f"     display {server.display}", flush=True)
        desktop = xdriver.Desktop(server)
        desktop.keyboard_repeat_off()
        emulator_folder = tempfile.mkdtemp(prefix="gw-e2e-emulator-")
        program = desktop.launch([binary], log_path, cwd=out_dir, extra_env={
            "GLYPHWRIGHT_EMULATOR": f"'{write_emulator(emulator_folder)}' -run"})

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

        # Glyph editing: the steps build on each other, so a failure skips the rest.
        if run.passes(f"a click on glyph {GLYPH} in the overview shows it in the glyph editor",
                     pick_glyph_in_overview, desktop, main_window, out_dir):
            if run.passes("a left drag over two clear cells paints both, in the editor and "
                         "the overview", paint_two_cells_with_a_drag, desktop, main_window,
                         out_dir):
                run.check("two Ctrl+Z take back the drag's two painting events one by one",
                          undo_the_drag, desktop, main_window, out_dir)

        if run.passes(f"with {ROW_KEY} held, four overview clicks fill set cells 10..13",
                     fill_set_row_with_key_held, desktop, main_window, out_dir):
            set_folder = tempfile.mkdtemp(prefix="gw-e2e-sets-")
            run.check("\"Save SET\" writes level1.set with the magic and the row",
                      save_set_through_dialog, desktop, main_window, program, out_dir,
                      set_folder)

        set_folder = set_folder or tempfile.mkdtemp(prefix="gw-e2e-sets-")
        run.check("a middle click in the source export's text pastes the primary selection, "
                  "and nothing when there is none", middle_click_pastes_selection_in_source_export,
                  desktop, main_window, program, out_dir, set_folder)
        run.check("a middle click in a view export digit field pastes the primary selection, "
                  "and nothing when there is none",
                  middle_click_pastes_selection_in_view_export_fields, desktop, main_window,
                  program, out_dir, set_folder)

        if converter is not None:
            export_folder = tempfile.mkdtemp(prefix="gw-e2e-export-")
            run.check("the view editor types a line, undoes and redoes it, and copies and "
                      "pastes a rectangle, as the converter draws the maps",
                      view_editor_types_undoes_and_pastes, desktop, main_window, program,
                      converter, out_dir, export_folder)
            run.check("\"Export As...\" saves the MADS text of a loaded font byte for byte as "
                      "glyphwright-convert writes it", export_matches_converter, desktop,
                      main_window, program, converter, out_dir, export_folder)
            atari = run.passes("\"Save Atari Program...\" writes what glyphwright-convert -f "
                               "xex writes, and F9 gives the emulator the same bytes",
                               atari_program_matches_converter, desktop, main_window, program,
                               converter, out_dir, export_folder, emulator_folder)
            if atari and atari_screen is not None:
                title_folder = tempfile.mkdtemp(prefix="gw-e2e-title-")
                title_field = run.check(
                    "a 320 x 192 picture imported runs at once with F9: the program the emulator "
                    "gets shows it on the test 6502", imported_picture_runs_at_once, desktop,
                    main_window, program, converter, atari_screen, out_dir, title_folder,
                    emulator_folder)
            run.check("a font opened from a disk image through its list and saved into a "
                      "new image reads back with the converter's --list and IMAGE:NAME.FNT",
                      disk_image_round_trip, desktop, main_window, program, converter, out_dir,
                      export_folder)
            run.check("\"Import Screen Picture...\" gives the font, view and colours of the "
                      "converter's -f proj, and \"Save Screen Picture...\" writes what the "
                      "converter writes", screen_pictures_match_converter, desktop, main_window,
                      program, converter, out_dir, export_folder)
            run.check("each item of the \"Screen\" menu sets the view's mode; the Atari "
                      "preview shows ANTIC 6 as glyphwright-convert -f png --mode antic6 "
                      "--scale 2 does, and \"Save Atari Program...\" in ANTIC 7 writes its "
                      "-f xex --mode antic7", screen_modes_preview_and_program, desktop,
                      main_window, program, converter, out_dir, export_folder)

        desktop.close_window(main_window.window)
        run.essential("close box asks \"Exit...\" and Yes closes it",
                      answer_exit_question_yes, desktop, program, out_dir)
        run.essential("program exits with status 0", expect_exit_status_zero, program)
        if converter is not None and atari:
            run.check("the program given to the emulator is removed when the editor ends",
                      temporary_program_is_gone, emulator_folder)
        run.check("without an emulator F9 shows what to install or set, and nothing else",
                  no_emulator_only_says_so, desktop, binary, out_dir)
        if title_field is not None:
            run.check("after the import the status bar reads \"Font: title.fnt\", as after "
                      "opening title.fnt", status_bar_reads_title_fnt, desktop, binary, out_dir,
                      title_folder, title_field)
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
        if set_folder is not None:
            shutil.rmtree(set_folder, ignore_errors=True)
        if export_folder is not None:
            shutil.rmtree(export_folder, ignore_errors=True)
        if emulator_folder is not None:
            shutil.rmtree(emulator_folder, ignore_errors=True)
        if title_folder is not None:
            shutil.rmtree(title_folder, ignore_errors=True)

    if run.failed and os.path.exists(log_path):
        with open(log_path, errors="replace") as f:
            tail = f.read()[-3000:]
        if tail.strip():
            print(f"--- program output ({log_path}) ---\n{tail}\n---")
    print(f"e2e: {run.passed} passed, {run.failed} failed", flush=True)
    return 1 if run.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
