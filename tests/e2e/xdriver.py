"""Drives a real X11 program under Xvfb the way a user would.

Small helpers for the end-to-end tests: start a virtual X server, start a program
on it, wait for its windows, read the screen as RGB pixels, find things by colour,
and press mouse buttons and keys through XTEST (xdotool). Every button and key
pressed through a Desktop is remembered, so release_all() can let go of them even
when a step fails half-way.

Needs: Xvfb, xdotool, xset, ImageMagick (import, convert) and python3-xlib.
"""

import atexit
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time


def _ensure_xlib():
    """Makes python3-xlib importable.

    The Debian package installs into the system interpreter's dist-packages; when
    this script runs under another python3 (a pyenv or venv one), start it again
    with the system interpreter, which has it.
    """
    try:
        import Xlib  # noqa: F401
        return
    except ImportError:
        pass
    system_python = "/usr/bin/python3"
    if (os.path.exists(system_python)
            and os.path.realpath(system_python) != os.path.realpath(sys.executable)
            and not os.environ.get("GW_E2E_REEXEC")):
        os.environ["GW_E2E_REEXEC"] = "1"
        sys.stdout.flush()
        sys.stderr.flush()
        os.execv(system_python, [system_python] + sys.argv)
    sys.exit("xdriver: python3-xlib is missing; run scripts/install-deps.sh")


_ensure_xlib()

from Xlib import X, XK, display as xdisplay, error as xerror  # noqa: E402
from Xlib.ext import xtest  # noqa: E402
from Xlib.protocol import event as xevent  # noqa: E402


class DriverError(Exception):
    """A step of driving the program failed; the message says what was expected."""


def _tool(name):
    """The real ImageMagick tools live in /usr/bin; prefer them over look-alikes on PATH."""
    path = os.path.join("/usr/bin", name)
    if os.path.exists(path):
        return path
    found = shutil.which(name)
    if not found:
        raise DriverError(f"{name} is not installed; run scripts/install-deps.sh")
    return found


_SUPPRESSIONS = []


def _leak_suppressions():
    """A copy of tests/lsan_suppressions.txt that every user may read, for a sanitizer build
    of the program (the tests may run it as another user): leaks inside the system libraries
    listed there do not fail it at exit; the program's own leaks are still reported."""
    if not _SUPPRESSIONS:
        folder = tempfile.mkdtemp(prefix="gw-lsan-")
        atexit.register(shutil.rmtree, folder, True)
        os.chmod(folder, 0o755)
        path = os.path.join(folder, "lsan.supp")
        shutil.copyfile(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                                     "lsan_suppressions.txt"), path)
        os.chmod(path, 0o644)
        _SUPPRESSIONS.append(path)
    return _SUPPRESSIONS[0]


def wait_until(predicate, timeout, interval=0.05, what="condition"):
    """Polls predicate() until it returns something truthy and returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise DriverError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


# ---------------------------------------------------------------------------
# The X server

class Xvfb:
    """A virtual X server on a display number that it picks itself."""

    def __init__(self, width=1280, height=1024, depth=24, timeout=20):
        self.width, self.height = width, height
        read_end, write_end = os.pipe()
        try:
            # -displayfd: the server takes the first free display and writes its number
            # to the pipe once it accepts connections, so there is nothing to guess.
            self.proc = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{width}x{height}x{depth}", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        except FileNotFoundError:
            os.close(read_end)
            os.close(write_end)
            raise DriverError("Xvfb is not installed; run scripts/install-deps.sh")
        os.close(write_end)
        try:
            number = self._read_display_number(read_end, timeout)
        finally:
            os.close(read_end)
        self.display = f":{number}"
        self.env = dict(os.environ)
        for var in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY", "SESSION_MANAGER"):
            self.env.pop(var, None)
        self.env["DISPLAY"] = self.display
        self.env["QT_QPA_PLATFORM"] = "xcb"
        # A private runtime folder keeps Qt quiet and leaves the user's own alone.
        self.runtime_dir = tempfile.mkdtemp(prefix="gw-e2e-runtime-")
        self.env["XDG_RUNTIME_DIR"] = self.runtime_dir
        # So does a state folder of its own: the program keeps its recovery copies there,
        # and a copy left by another run must not greet this one with a question.
        self.state_dir = tempfile.mkdtemp(prefix="gw-e2e-state-")
        self.env["XDG_STATE_HOME"] = self.state_dir

    def _read_display_number(self, fd, timeout):
        deadline = time.monotonic() + timeout
        text = b""
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or self.proc.poll() is not None:
                err = self._stderr_text()
                self.stop()
                raise DriverError(f"Xvfb did not start: {err.strip() or 'no message'}")
            ready, _, _ = select.select([fd], [], [], min(left, 0.2))
            if ready:
                chunk = os.read(fd, 64)
                if not chunk:
                    continue
                text += chunk
        return int(text.strip())

    def _stderr_text(self):
        if self.proc.stderr and self.proc.poll() is not None:
            return self.proc.stderr.read().decode(errors="replace")
        return ""

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.proc.stderr:
            self.proc.stderr.close()
        if getattr(self, "runtime_dir", None):
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
        if getattr(self, "state_dir", None):
            shutil.rmtree(self.state_dir, ignore_errors=True)


def start_xvfb(width=1280, height=1024, depth=24, timeout=20):
    """Starts Xvfb on a free display and returns it (see Xvfb.display and Xvfb.env)."""
    return Xvfb(width, height, depth, timeout)


# ---------------------------------------------------------------------------
# Pictures

class Image:
    """An RGB picture: width, height and 3 bytes per pixel, row by row."""

    def __init__(self, width, height, data, path=None):
        self.width, self.height, self.data, self.path = width, height, data, path

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise DriverError(f"pixel ({x}, {y}) is off the {self.width}x{self.height} picture")
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def pixels_of(self, rgb, rect=None):
        """Yields (x, y) of every pixel of exactly colour rgb, within rect (x, y, w, h) if given."""
        x0, y0, w, h = rect if rect else (0, 0, self.width, self.height)
        x0, y0 = max(0, x0), max(0, y0)
        x1, y1 = min(self.width, x0 + w), min(self.height, y0 + h)
        target = bytes(rgb)
        stride = self.width * 3
        for y in range(y0, y1):
            row = self.data[y * stride + x0 * 3:y * stride + x1 * 3]
            i = row.find(target)
            while i != -1:
                if i % 3 == 0:
                    yield x0 + i // 3, y
                    i = row.find(target, i + 3)
                else:
                    i = row.find(target, i + 1)

    def colour_blocks(self, rgb, rect=None):
        """Bounding boxes (x, y, w, h) of the 4-connected areas of exactly colour rgb,
        the largest first. Text drawn inside an area does not split it."""
        todo = set(self.pixels_of(rgb, rect))
        blocks = []
        while todo:
            seed = todo.pop()
            stack = [seed]
            xmin = xmax = seed[0]
            ymin = ymax = seed[1]
            while stack:
                x, y = stack.pop()
                xmin, xmax = min(xmin, x), max(xmax, x)
                ymin, ymax = min(ymin, y), max(ymax, y)
                for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if n in todo:
                        todo.remove(n)
                        stack.append(n)
            blocks.append((xmin, ymin, xmax - xmin + 1, ymax - ymin + 1))
        blocks.sort(key=lambda b: b[2] * b[3], reverse=True)
        return blocks

    def count_other(self, rgb, rect):
        """How many pixels of rect (x, y, w, h) are not colour rgb."""
        x, y, w, h = rect
        same = sum(1 for _ in self.pixels_of(rgb, rect))
        return w * h - same

    def crop(self, rect):
        x, y, w, h = rect
        stride = self.width * 3
        rows = [self.data[(y + r) * stride + x * 3:(y + r) * stride + (x + w) * 3] for r in range(h)]
        return Image(w, h, b"".join(rows))


def find_colour_block(image, rgb, width, height, tolerance=0, rect=None):
    """The top-left (x, y) of the area of colour rgb whose bounding box is width x height
    (each within tolerance pixels), or None."""
    for x, y, w, h in image.colour_blocks(rgb, rect):
        if abs(w - width) <= tolerance and abs(h - height) <= tolerance:
            return x, y
    return None


def read_picture(path):
    """Reads any picture ImageMagick knows into an Image (through binary PPM)."""
    result = subprocess.run([_tool("convert"), path, "-depth", "8", "ppm:-"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    if result.returncode != 0:
        raise DriverError(f"convert could not read {path}: {result.stderr.decode(errors='replace')}")
    return _parse_ppm(result.stdout, path)


def _parse_ppm(data, path=None):
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise DriverError(f"unexpected picture format from convert: {fields!r}")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    if len(pixels) != width * height * 3:
        raise DriverError("picture data is short")
    return Image(width, height, pixels, path)


# ---------------------------------------------------------------------------
# The desktop: windows, screen, mouse and keyboard

class Desktop:
    """One X display: windows, screenshots and input. Input goes through XTEST, as
    from a real mouse and keyboard, so it reaches the window under the pointer or
    the one holding the keyboard focus."""

    def __init__(self, server):
        self.server = server
        self.env = server.env
        self.held_buttons = set()
        self.held_keys = []
        self._x = xdisplay.Display(server.display)

    def close(self):
        try:
            self.release_all()
        finally:
            self._x.close()

    # -- running tools and programs

    def xdotool(self, *args, check=True, timeout=20):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        if check and result.returncode != 0:
            raise DriverError(f"xdotool {' '.join(map(str, args))} failed: "
                              f"{result.stderr.decode(errors='replace').strip()}")
        return result

    def run(self, *args, timeout=20):
        """Runs a command on this display and returns its output; fails on a non-zero status."""
        result = subprocess.run(list(args), env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=timeout)
        if result.returncode != 0:
            raise DriverError(f"{' '.join(args)} failed: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode(errors="replace")

    def launch(self, argv, log_path, cwd=None, extra_env=None):
        """Starts a program on this display, its output going to log_path."""
        env = dict(self.env)
        env["LSAN_OPTIONS"] = f"suppressions={_leak_suppressions()}"
        env.update(extra_env or {})
        log = open(log_path, "wb")
        try:
            return subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                                    stdout=log, stderr=subprocess.STDOUT)
        finally:
            log.close()

    def keyboard_repeat_off(self):
        """Stops key auto-repeat, so that a key held down stays one press."""
        self.run("xset", "r", "off")

    # -- windows

    def search(self, name_regex, pid=None, visible=True):
        """Ids of the windows whose title matches name_regex."""
        args = ["search"]
        if visible:
            args.append("--onlyvisible")
        if pid is not None:
            args += ["--pid", pid]
        args += ["--name", name_regex]
        result = self.xdotool(*args, check=False)
        return [int(w) for w in result.stdout.split()]

    def wait_window(self, name_regex, timeout=30, pid=None, process=None):
        """Waits until a window whose title matches name_regex is mapped; returns its id.
        If process is given, fails at once when that process ends."""
        def found():
            if process is not None and process.poll() is not None:
                raise DriverError(f"the program exited with status {process.returncode} "
                                  f"before a window titled /{name_regex}/ appeared")
            ids = self.search(name_regex, pid=pid)
            return ids[-1] if ids else None
        return wait_until(found, timeout, interval=0.1, what=f"a window titled /{name_regex}/")

    def wait_gone(self, window, timeout=10):
        """Waits until the window is no longer mapped (or no longer exists)."""
        wait_until(lambda: not self.is_viewable(window), timeout, interval=0.1,
                   what=f"window {window:#x} to close")

    def is_viewable(self, window):
        try:
            attrs = self._x.create_resource_object("window", window).get_attributes()
            return attrs.map_state == X.IsViewable
        except Exception:  # BadWindow: it is gone
            return False

    def title(self, window):
        return self.xdotool("getwindowname", window).stdout.decode(errors="replace").strip()

    def geometry(self, window):
        """(x, y, width, height) of the window on the screen, as X reports it."""
        values = {}
        out = self.xdotool("getwindowgeometry", "--shell", window).stdout.decode()
        for line in out.split():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.lstrip("-").isdigit() else value
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def focus(self, window):
        """Gives the window the keyboard focus (there is no window manager to do it)."""
        self.xdotool("windowfocus", window)

    def close_window(self, window):
        """Asks the window to close as a close box does: a WM_DELETE_WINDOW client message."""
        win = self._x.create_resource_object("window", window)
        protocols = self._x.intern_atom("WM_PROTOCOLS")
        delete = self._x.intern_atom("WM_DELETE_WINDOW")
        message = xevent.ClientMessage(window=win, client_type=protocols,
                                       data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        win.send_event(message, event_mask=X.NoEventMask)
        self._x.flush()

    def top_windows(self):
        """The mapped top-level windows, bottom of the stack first, each as
        (id, x, y, width, height, title, popup): popup for a menu, list or tooltip that
        places itself (override-redirect). Windows that vanish meanwhile are left out."""
        found = []
        net_name = self._x.intern_atom("_NET_WM_NAME")
        utf8 = self._x.intern_atom("UTF8_STRING")
        for win in self._x.screen().root.query_tree().children:
            try:
                attrs = win.get_attributes()
                if attrs.map_state != X.IsViewable:
                    continue
                g = win.get_geometry()
                prop = win.get_full_property(net_name, utf8)
                title = prop.value.decode(errors="replace") if prop else ""
            except xerror.XError:
                continue
            found.append((win.id, g.x, g.y, g.width, g.height, title,
                          bool(attrs.override_redirect)))
        return found

    def clear_primary_selection(self):
        """Leaves the X11 primary selection without an owner, so a middle click has
        nothing to paste."""
        primary = self._x.intern_atom("PRIMARY")
        nobody = self._x.create_resource_object("window", X.NONE)
        nobody.set_selection_owner(primary, X.CurrentTime)
        self._x.sync()

    def primary_selection_owner(self):
        """The window owning the primary selection, 0 when nobody does."""
        owner = self._x.get_selection_owner(self._x.intern_atom("PRIMARY"))
        return getattr(owner, "id", owner) or 0

    # -- screen

    def screenshot(self, path):
        """Saves the whole screen to path (PNG) and returns it as an Image."""
        result = subprocess.run([_tool("import"), "-window", "root", path], env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        if result.returncode != 0:
            raise DriverError(f"import could not take a screenshot: "
                              f"{result.stderr.decode(errors='replace').strip()}")
        return read_picture(path)

    def wait_screen(self, predicate, path, timeout=10, what="the screen to change"):
        """Takes screenshots into path until predicate(image) is truthy; returns
        (image, value). The last screenshot stays in path for a look after a failure."""
        def shot():
            image = self.screenshot(path)
            value = predicate(image)
            return (image, value) if value else None
        try:
            return wait_until(shot, timeout, interval=0.1, what=what)
        except DriverError as e:
            raise DriverError(f"{e}; last screenshot {path}")

    # -- mouse

    def move(self, x, y):
        self.xdotool("mousemove", "--sync", x, y)

    def button_down(self, button=1):
        self.held_buttons.add(button)
        self.xdotool("mousedown", button)

    def button_up(self, button=1):
        self.xdotool("mouseup", button)
        self.held_buttons.discard(button)

    def click(self, x, y, button=1):
        """Moves to (x, y) on the screen and clicks: button 1 left, 2 middle, 3 right."""
        self.move(x, y)
        self.button_down(button)
        self.button_up(button)

    def double_click(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", "--repeat", 2, "--delay", 80, button)

    def drag(self, points, button=1, step=1):
        """Presses the button at the first point, moves through the others in steps of
        at most `step` pixels (so every pixel on the way sees a move), and releases
        at the last."""
        points = list(points)
        self.move(*points[0])
        self.button_down(button)
        try:
            for (x0, y0), (x1, y1) in zip(points, points[1:]):
                n = max(1, (max(abs(x1 - x0), abs(y1 - y0)) + step - 1) // step)
                for i in range(1, n + 1):
                    self.move(x0 + (x1 - x0) * i // n, y0 + (y1 - y0) * i // n)
        finally:
            self.button_up(button)

    # -- keyboard (X key names as xdotool takes them: "Return", "alt+y", "Next", "1")

    def key(self, *keys):
        """Presses and releases each key or chord in turn."""
        self.xdotool("key", *keys)

    def key_down(self, key):
        self.held_keys.append(key)
        self.xdotool("keydown", key)

    def key_up(self, key):
        self.xdotool("keyup", key)
        if key in self.held_keys:
            self.held_keys.remove(key)

    def type_text(self, text):
        """Types text as key presses, e.g. a file name into a file dialog."""
        self.xdotool("type", "--delay", "20", "--", text)

    def release_all(self):
        """Lets go of every key and button pressed through this Desktop."""
        for key in reversed(list(self.held_keys)):
            self.xdotool("keyup", key, check=False)
        self.held_keys.clear()
        for button in sorted(self.held_buttons):
            self.xdotool("mouseup", button, check=False)
        self.held_buttons.clear()


class FastInput:
    """Mouse and keyboard through XTEST straight from this process, without a tool per
    action: for long runs of input. Remembers what it holds, so release_all() lets go."""

    MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}

    def __init__(self, desktop):
        self._x = desktop._x
        self.held_buttons, self.held_keys = set(), []

    def sync(self):
        self._x.sync()

    def move(self, x, y):
        xtest.fake_input(self._x, X.MotionNotify, x=int(x), y=int(y))
        self._x.sync()

    def button(self, button, down):
        xtest.fake_input(self._x, X.ButtonPress if down else X.ButtonRelease, button)
        (self.held_buttons.add if down else self.held_buttons.discard)(button)
        self._x.sync()

    def focus(self, window):
        self._x.set_input_focus(window, X.RevertToParent, X.CurrentTime)
        self._x.sync()

    def keycode(self, name):
        code = self._x.keysym_to_keycode(XK.string_to_keysym(name))
        if not code:
            raise DriverError(f"no key {name!r} on this display")
        return code

    def key(self, chord):
        """Presses and releases a key or chord in X key names: "a", "Return", "ctrl+z"."""
        names = chord.split("+")
        codes = [self.keycode(self.MODIFIERS.get(n, n)) for n in names]
        for c in codes:
            xtest.fake_input(self._x, X.KeyPress, c)
            self.held_keys.append(c)
        for c in reversed(codes):
            xtest.fake_input(self._x, X.KeyRelease, c)
            self.held_keys.remove(c)
        self._x.sync()

    def release_all(self):
        for c in reversed(self.held_keys):
            xtest.fake_input(self._x, X.KeyRelease, c)
        for b in sorted(self.held_buttons):
            xtest.fake_input(self._x, X.ButtonRelease, b)
        self.held_keys, self.held_buttons = [], set()
        self._x.sync()


def _cpu_state(pid):
    """(nanoseconds run, state letter) of a process's main thread, or None when it is gone."""
    try:
        with open(f"/proc/{pid}/schedstat") as f:
            ran = int(f.read().split()[0])
        with open(f"/proc/{pid}/stat") as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
    except (OSError, ValueError, IndexError):
        return None
    return ran, state


def wait_idle(pids, quiet=0.003, timeout=10):
    """Waits until every process of pids sleeps and has not run for `quiet` seconds: the
    program has dealt with the input sent so far and the X server has drawn it. Returns
    False after the timeout."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        states = [_cpu_state(pid) for pid in pids]
        if last == states and all(s is None or s[1] == "S" for s in states):
            return True
        last = states
        time.sleep(quiet)
    return False


def child_pid(pid, timeout=10):
    """The pid of the one child of process pid (a program started through runuser)."""
    def child():
        try:
            with open(f"/proc/{pid}/task/{pid}/children") as f:
                found = f.read().split()
        except OSError:
            return None
        return int(found[0]) if found else None
    return wait_until(child, timeout, what=f"a child of process {pid}")


def stop_process(proc, timeout=5):
    """Ends a process that is still running: terminate, then kill. Returns its status."""
    if proc is None:
        return None
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return proc.returncode
