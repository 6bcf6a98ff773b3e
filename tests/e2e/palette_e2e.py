#!/usr/bin/env python3
"""End-to-end test of the palettes: the palette picker of the real program in each palette.

Usage: palette_e2e.py PATH/TO/glyphwright PATH/TO/glyphwright-convert

For the built-in palette (no option), --palette pal, --palette ntsc and --palette with a
772-byte palette file made here, starts the program on its own Xvfb, checks that PF2's swatch
shows the palette's colour of $86, opens the picker with PF2's "<" button, finds the picture
on the screen by its grid lines and checks every one of its 128 cells, pixel by pixel, against
the palette the converter writes with `-f pal` for the same choice; then closes the picker and
the program through their close boxes and the "Exit..." question and expects exit status 0.
Screenshots stay in e2e-output/ under the working directory.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xdriver  # noqa: E402  (may restart this script under the system python3)
from xdriver import DriverError  # noqa: E402
import run_e2e  # noqa: E402

PF2_SWATCH = (750, 370, 30, 20)
PF2_PICKER_BUTTON = (780, 370, 20, 20)
PICKER_TITLE = r"^ATARI palette\.\.\. $"
GRID_LINE = (1, 1, 1)
GRID_SIZE = (129, 257)  # the lines from picture point (16, 16) to (144, 272)
CELL = 16


def colour_file(folder):
    """A colour file of the start values whose display colours are of no palette."""
    data = b"GWRC" + bytes([0x0E, 0x00, 0x18, 0xB8, 0x86, 0x44]) + bytes(24)
    path = os.path.join(folder, "start.col")
    with open(path, "wb") as f:
        f.write(data)
    return path


def palette_file(folder):
    """A palette file with the 4-byte trailer some tools add; one cell the grid's colour."""
    data = bytearray()
    for v in range(256):
        data += bytes([(v * 37) & 0xFF, (v * 11 + 40) & 0xFF, (255 - v * 5) & 0xFF])
    data[3 * 0x22:3 * 0x22 + 3] = bytes(GRID_LINE)
    data += bytes([1, 0, 0xFF, 0xFF])
    path = os.path.join(folder, "test.act")
    with open(path, "wb") as f:
        f.write(data)
    return path


def converted_palette(converter, col, choice):
    result = subprocess.run([converter, col, "--palette", choice, "-f", "pal", "-o", "-"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
    if result.returncode != 0 or len(result.stdout) != 768:
        raise DriverError(f"the converter's -f pal --palette {choice} failed: "
                          f"{result.stderr.decode(errors='replace').strip()}")
    d = result.stdout
    return [tuple(d[3 * v:3 * v + 3]) for v in range(256)]


def find_grid(image):
    """Screen position of picture point (16, 16), the grid's top-left corner, or None."""
    for x, y, w, h in image.colour_blocks(GRID_LINE):
        if (w, h) == GRID_SIZE:
            return x, y
    return None


def picker_shows_palette(desktop, main, program, expected, out_dir, name):
    x, y = main.centre(PF2_SWATCH)
    swatch = desktop.screenshot(os.path.join(out_dir, f"palette-{name}-main.png")).pixel(x, y)
    if swatch != expected[0x86]:
        raise DriverError(f"PF2's swatch shows {swatch}, not the palette's $86 {expected[0x86]}")
    desktop.click(*main.centre(PF2_PICKER_BUTTON))
    window = desktop.wait_window(PICKER_TITLE, timeout=15, process=program)
    shot = os.path.join(out_dir, f"palette-{name}-picker.png")
    image, (gx, gy) = desktop.wait_screen(find_grid, shot, timeout=10,
                                          what="the palette picker's grid to be drawn")
    wrong = []
    for hue in range(16):
        for lum in range(8):
            value = hue * 16 + lum * 2
            for dx, dy in ((1, 1), (8, 8), (15, 15)):
                px = image.pixel(gx + CELL * lum + dx, gy + CELL * hue + dy)
                if px != expected[value]:
                    wrong.append(f"${value:02X} at ({dx},{dy}) shows {px}, not {expected[value]}")
    desktop.close_window(window)
    desktop.wait_gone(window, timeout=10)
    if wrong:
        raise DriverError(f"{len(wrong)} cell pixels differ ({shot}): " + "; ".join(wrong[:6]))


def one_palette(binary, converter, folder, out_dir, name, args, choice):
    run = run_e2e.Run()
    server = desktop = program = None
    log_path = os.path.join(out_dir, f"palette-{name}-output.txt")
    try:
        server = run.essential(f"{name}: start Xvfb", xdriver.start_xvfb)
        desktop = xdriver.Desktop(server)
        expected = run.essential(f"{name}: the converter writes the palette",
                                 converted_palette, converter, colour_file(folder), choice)
        home = os.path.join(folder, f"home-{name}")
        os.makedirs(home, exist_ok=True)
        program = desktop.launch([binary] + args, log_path, cwd=folder,
                                 extra_env={"HOME": home, "XDG_STATE_HOME": home})
        main, _ = run.essential(f"{name}: main window opens",
                                run_e2e.start_and_find_main_window, desktop, program, out_dir)
        run.check(f"{name}: PF2's swatch and the picker's 128 cells are the palette's colours",
                  picker_shows_palette, desktop, main, program, expected, out_dir, name)
        desktop.close_window(main.window)
        run.check(f"{name}: the close box asks, Yes ends", run_e2e.answer_exit_question_yes,
                  desktop, program, out_dir)
        run.check(f"{name}: exit status 0", run_e2e.expect_exit_status_zero, program)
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
            xdriver.stop_process(program)
        if server is not None:
            server.stop()
    if run.failed and os.path.exists(log_path):
        with open(log_path, errors="replace") as f:
            print(f"--- program output ---\n{f.read()[-2000:]}\n---")
    return run


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    binary, converter = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    out_dir = os.path.join(os.getcwd(), "e2e-output")
    os.makedirs(out_dir, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="gw-e2e-palettes-")
    passed = failed = 0
    try:
        act = palette_file(folder)
        for name, args, choice in (("builtin", [], "builtin"),
                                   ("pal", ["--palette", "pal"], "pal"),
                                   ("ntsc", ["--palette=ntsc"], "ntsc"),
                                   ("file", ["--palette", act], act)):
            run = one_palette(binary, converter, folder, out_dir, name, args, choice)
            passed += run.passed
            failed += run.failed
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(f"palette e2e: {passed} passed, {failed} failed", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
