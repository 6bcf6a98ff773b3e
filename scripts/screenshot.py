#!/usr/bin/env python3
"""Takes the README's picture of the main window from the real program.

Usage: screenshot.py PATH/TO/glyphwright OUTPUT.png

Starts the program on a virtual X server, builds a small scene as a user would (a set
framed with line-drawing glyphs, a glyph picked into the glyph editor), and saves the
main window alone, without the rest of the screen.
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import xdriver  # noqa: E402  (may restart this script under the system python3)
import run_e2e as ui  # noqa: E402

# The set, row by row, in glyph codes of the default font: a frame of line-drawing pieces
# around "ABC", three card suits and "123".
SCENE = (
    (81, 82, 82, 82, 69),
    (124, 33, 34, 35, 124),
    (124, 64, 96, 123, 124),
    (124, 17, 18, 19, 124),
    (90, 82, 82, 82, 67),
)
PICKED_GLYPH = 64  # the heart, shown large in the glyph editor


def overview_point(main, glyph, nudge=0):
    """A point on the glyph in the overview. Clicks on the same glyph in a row are nudged
    apart: a synchronous pointer move to where the pointer already is waits for a move
    that never comes."""
    return main.canvas(ui.FONT_OVERVIEW, ui.OVERVIEW_PITCH * (glyph % 32) + 6 + 4 * nudge,
                       ui.OVERVIEW_PITCH * (glyph // 32) + 8)


def build_scene(desktop, main):
    """Each row is filled by clicking its glyphs in the overview with the row's digit held."""
    desktop.focus(main.window)
    clicks = 0
    for row, glyphs in enumerate(SCENE):
        key = str(row + 1)
        desktop.key_down(key)
        try:
            for g in glyphs:
                desktop.click(*overview_point(main, g, clicks % 2))
                clicks += 1
        finally:
            desktop.key_up(key)
    desktop.click(*overview_point(main, PICKED_GLYPH, clicks % 2))


def scene_drawn(main):
    def mismatch(image):
        for cell in range(25):
            want = ui.overview_glyph(image, main, SCENE[cell // 5][cell % 5])
            if ui.set_cell_glyph(image, main, cell) != want:
                return f"set cell {cell} does not show its glyph yet"
        if ui.editor_glyph(image, main) != ui.overview_glyph(image, main, PICKED_GLYPH):
            return "the glyph editor does not show the picked glyph yet"
        return None
    return mismatch


def save_window(desktop, window, path):
    """The main window alone, without metadata that would change on every run."""
    raw = path + ".tmp.png"
    desktop.run(xdriver._tool("import"), "-window", str(window), raw, timeout=60)
    try:
        desktop.run(xdriver._tool("convert"), raw, "-strip",
                    "-define", "png:exclude-chunks=date,time", path)
    finally:
        os.remove(raw)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    program_path, output = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    server = xdriver.start_xvfb(width=1280, height=1024)
    desktop = program = None
    try:
        desktop = xdriver.Desktop(server)
        desktop.keyboard_repeat_off()
        with tempfile.TemporaryDirectory(prefix="gw-shot-") as home:
            program = desktop.launch([program_path], os.path.join(home, "program.log"),
                                     cwd=home, extra_env={"HOME": home})
            main_window, _ = ui.start_and_find_main_window(desktop, program, home)
            build_scene(desktop, main_window)
            ui.expect_screen(desktop, os.path.join(home, "scene.png"),
                             scene_drawn(main_window), "after building the scene", timeout=10)
            desktop.move(0, 0)  # no tooltip or hover highlight in the picture
            save_window(desktop, main_window.window, output)
            width, height = map(int, subprocess.check_output(
                [xdriver._tool("identify"), "-format", "%w %h", output]).split())
            print(f"screenshot: {output} ({width} x {height})")
    finally:
        if desktop:
            desktop.close()
        xdriver.stop_process(program)
        server.stop()


if __name__ == "__main__":
    main(sys.argv)
