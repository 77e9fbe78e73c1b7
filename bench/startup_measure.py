#!/usr/bin/env python3
"""Times programs from launch to their first painted window and to a settled screen, and
reads their resident memory once settled, as a user sees them: each program is started on
an X display (with a window manager), its window found through _NET_WM_PID, and dumps of
that window taken until it is no longer blank and then until it stops changing.
Programs are run alternately, so a load on the machine falls on all of them alike.

  startup_measure.py [--runs N] [--quiet-ms MS] [--poller x11|xwd] NAME=COMMAND ...

Two pollers read the window. `xwd` starts `xdotool search` until the window shows and
then `xwd` for every dump: each dump is a new process, which on a small machine takes
processor time from the program being measured. `x11` (the default) does the same from
one X connection held by this process: the window through the window manager's
_NET_CLIENT_LIST and _NET_WM_PID, only once it is viewable (as `xdotool --onlyvisible`),
and the dump with XGetImage in ZPixmap, the request `xwd` makes. A dump of a 1400 x 900
window costs tens of milliseconds of processor time, so the x11 poller looks only when
the X server's DAMAGE extension reports that the window was drawn on (libXdamage), or
every 2 ms where that library is missing; and until the first paint it first reads 16
rows spread over the window, a millisecond's work, and takes the full dump only once they
show drawing. Both pollers judge a dump with the same painted.py, the x11 poller's dump
wrapped in an xwd header without colours. The first paint is when the x11 poller's rows
showed the drawing that its next dump found painted (the dump's own transfer would add
tens of milliseconds), and the end of the dump that was found painted for the xwd poller.

Reports, per program, the median over the runs (and the range) of: first painted window
(ms from launch), settled (ms from launch, the moment of the last change), settled after
first paint, and VmRSS in MiB once settled. Needs DISPLAY, xdotool, xwd and painted.py
(PAINTED, default /work/shared/peers/painted.py); the x11 poller needs libX11 only."""
import argparse, ctypes, hashlib, math, os, select, shlex, statistics, struct, subprocess, sys, tempfile, time

PAINTED = os.environ.get("PAINTED", "/work/shared/peers/painted.py")


def now_ms():
    return time.monotonic() * 1000


class XwdPoller:
    def watch(self, window):
        pass

    def wait(self, timeout_s):
        """Returns whether the window may have changed; starting a process is pause enough."""
        return True

    def window_of(self, pid):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True).stdout.split()
        return out[-1] if out else None

    def drawing_seen_at(self, window):
        """Only a dump shows the window: its end is when the window was seen painted."""
        return math.inf

    def change_seen_at(self, asked, answered):
        return answered

    def dump(self, window):
        return subprocess.run(["xwd", "-id", window, "-silent"], capture_output=True).stdout


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class X11Poller:
    PAUSE_S = 0.002  # between requests, so that the X server is not kept busy
    DAMAGE_REPORT_NON_EMPTY = 3
    IS_VIEWABLE, Z_PIXMAP, ALL_PLANES, XA_CARDINAL, XA_WINDOW = 2, 2, 0xFFFFFFFF, 6, 33
    _ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

    def __init__(self):
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                         ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                         ctypes.POINTER(ctypes.c_void_p)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_XWindowAttributes)]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x = x
        self.display = x.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")
        # A window may go between two requests; such an error is a blank dump, not an exit.
        self._on_error = self._ERROR_HANDLER(lambda display, event: 0)
        x.XSetErrorHandler(self._on_error)
        self.root = x.XDefaultRootWindow(self.display)
        self.client_list = x.XInternAtom(self.display, b"_NET_CLIENT_LIST", 0)
        self.wm_pid = x.XInternAtom(self.display, b"_NET_WM_PID", 0)
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.fd = x.XConnectionNumber(self.display)
        self.damage_lib, self.damage_event, self.damage = None, None, 0
        try:
            d = ctypes.CDLL("libXdamage.so.1")
        except OSError:
            print("startup_measure.py: libXdamage.so.1 is missing; polling every 2 ms", file=sys.stderr)
        else:
            d.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                ctypes.POINTER(ctypes.c_int)]
            d.XDamageCreate.restype = ctypes.c_ulong
            d.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
            d.XDamageDestroy.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
            d.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
            event_base, error_base = ctypes.c_int(), ctypes.c_int()
            if d.XDamageQueryExtension(self.display, ctypes.byref(event_base), ctypes.byref(error_base)):
                self.damage_lib, self.damage_event = d, event_base.value  # DamageNotify is the first event
        self.event = ctypes.create_string_buffer(256)

    def watch(self, window):
        if not self.damage_lib:
            return
        if self.damage:
            self.damage_lib.XDamageDestroy(self.display, self.damage)
        self.damage = self.damage_lib.XDamageCreate(self.display, window, self.DAMAGE_REPORT_NON_EMPTY)
        self.x.XSync(self.display, 0)

    def wait(self, timeout_s):
        """Waits until the window is drawn on, at most timeout_s; returns whether it was."""
        if not self.damage:
            time.sleep(self.PAUSE_S)
            return True
        deadline = time.monotonic() + timeout_s
        drawn = False
        while not drawn:
            if not self.x.XPending(self.display):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                    return False
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, self.event)
                if struct.unpack_from("i", self.event.raw)[0] == self.damage_event:
                    drawn = True
        self.damage_lib.XDamageSubtract(self.display, self.damage, 0, 0)
        return True

    def _longs(self, window, atom, kind):
        actual, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if self.x.XGetWindowProperty(self.display, window, atom, 0, 4096, 0, kind, ctypes.byref(actual),
                                     ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(after),
                                     ctypes.byref(data)) != 0 or not data.value:
            return []
        try:
            return list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value]) if fmt.value == 32 else []
        finally:
            self.x.XFree(data)

    def _attributes(self, window):
        attributes = _XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return None
        return attributes

    def window_of(self, pid):
        for window in reversed(self._longs(self.root, self.client_list, self.XA_WINDOW)):
            if self._longs(window, self.wm_pid, self.XA_CARDINAL) == [pid]:
                attributes = self._attributes(window)
                if attributes and attributes.map_state == self.IS_VIEWABLE:
                    return window
        time.sleep(self.PAUSE_S)
        return None

    PROBE_ROWS = 16

    def drawing_seen_at(self, window):
        """When drawing was seen on any of PROBE_ROWS rows spread over the window (now_ms() as
        the reply came), or None while all of them are blank. A window blank on all of them
        cannot be mostly painted, and a full dump of it would hold the X server, and so the
        program's own drawing, for tens of milliseconds. The rows cost a millisecond, so the
        moment they show drawing is the moment the window was drawn on, while the full dump
        that then judges the window takes tens of milliseconds to arrive."""
        attributes = self._attributes(window)
        if not attributes or attributes.map_state != self.IS_VIEWABLE:
            return None
        for i in range(self.PROBE_ROWS):
            y = (2 * i + 1) * attributes.height // (2 * self.PROBE_ROWS)
            image = self.x.XGetImage(self.display, window, 0, y, attributes.width, 1, self.ALL_PLANES,
                                     self.Z_PIXMAP)
            if not image:
                return None
            try:
                row = ctypes.string_at(image.contents.data, image.contents.bytes_per_line)
            finally:
                self.x.XDestroyImage(image)
            if row.count(0) < len(row):
                return now_ms()
        return None

    def change_seen_at(self, asked, answered):
        """A dump is asked for once the window has been drawn on: what it shows was there
        when it was asked for (polling every 2 ms, within those)."""
        return asked

    def dump(self, window):
        attributes = self._attributes(window)
        if not attributes or attributes.map_state != self.IS_VIEWABLE:
            return b""
        image = self.x.XGetImage(self.display, window, 0, 0, attributes.width, attributes.height,
                                 self.ALL_PLANES, self.Z_PIXMAP)
        self.x.XSync(self.display, 0)
        if not image:
            return b""
        try:
            pixels = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * image.contents.height)
        finally:
            self.x.XDestroyImage(image)
        # An xwd header of 100 bytes with no colours, which is all painted.py reads.
        header = bytearray(100)
        struct.pack_into(">I", header, 0, 100)
        return bytes(header) + pixels


with open(PAINTED) as f:
    PAINTED_CODE = compile(f.read(), PAINTED, "exec")


class _Stdin:
    def __init__(self, data):
        self.buffer = self
        self._data = data

    def read(self):
        return self._data


def painted(image):
    """painted.py's verdict on a dump, run in this process so that a poll costs no start-up."""
    saved = sys.stdin
    sys.stdin = _Stdin(image)
    try:
        exec(PAINTED_CODE, {"__name__": "__main__"})
        return True
    except SystemExit as e:
        return e.code in (0, None)
    finally:
        sys.stdin = saved


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def measure(poller, command, env, quiet_ms, timeout_ms=20000):
    start = now_ms()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = None
        while window is None:
            if now_ms() - start > timeout_ms or proc.poll() is not None:
                raise RuntimeError("no window")
            window = poller.window_of(proc.pid)
        # Watched before the first dump, so that no drawing falls between the two.
        poller.watch(window)
        while True:
            seen = poller.drawing_seen_at(window)
            image = poller.dump(window) if seen is not None else b""
            taken = now_ms()
            if painted(image):
                first = min(seen, taken) - start
                break
            if taken - start > timeout_ms:
                raise RuntimeError("window stays blank")
            poller.wait(0.05)
        last_hash, last_change = hashlib.sha1(image).digest(), first + start
        while now_ms() - last_change < quiet_ms:
            if not poller.wait((quiet_ms - (now_ms() - last_change)) / 1000):
                continue
            asked = now_ms()
            image = poller.dump(window)
            h = hashlib.sha1(image).digest()
            if h != last_hash:
                last_hash, last_change = h, poller.change_seen_at(asked, now_ms())
        settled = last_change - start
        return first, settled, rss_mib(proc.pid)
    finally:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--quiet-ms", type=int, default=1500,
                        help="the screen counts as settled once it has not changed for this long")
    parser.add_argument("--poller", choices=["x11", "xwd"], default="x11",
                        help="read the window from one X connection, or by starting xdotool and xwd")
    parser.add_argument("programs", nargs="+", metavar="NAME=COMMAND")
    args = parser.parse_args()
    poller = X11Poller() if args.poller == "x11" else XwdPoller()
    programs = [p.split("=", 1) for p in args.programs]
    homes = {}
    for name, _ in programs:
        homes[name] = tempfile.mkdtemp(prefix="startup-home-")
    seed = os.environ.get("STARTUP_HOME_SEED")  # per-program settings folders: NAME:DIR,...
    if seed:
        for item in seed.split(","):
            name, folder = item.split(":", 1)
            if name in homes:
                subprocess.run(["cp", "-a", folder + "/.", homes[name]], check=True)
    results = {name: [] for name, _ in programs}
    # One warm-up run each, not counted: libraries into the page cache, settings written.
    for run in range(args.runs + 1):
        for name, command in programs:
            env = dict(os.environ, HOME=homes[name], XDG_CONFIG_HOME=os.path.join(homes[name], ".config"))
            try:
                first, settled, rss = measure(poller, shlex.split(command), env, args.quiet_ms)
            except RuntimeError as e:
                print(f"{name}: run {run}: {e}", file=sys.stderr)
                continue
            if run > 0:
                results[name].append((first, settled, rss))
            time.sleep(0.5)
    print(f"{'program':<24} {'first paint ms':>18} {'settled ms':>18} {'settled-first ms':>18} {'VmRSS MiB':>16}")
    for name, _ in programs:
        rows = results[name]
        if not rows:
            print(f"{name:<24} no result")
            continue
        def cell(values, fmt):
            return f"{fmt.format(statistics.median(values))} ({fmt.format(min(values))}-{fmt.format(max(values))})"
        print(f"{name:<24} {cell([r[0] for r in rows], '{:.0f}'):>18} {cell([r[1] for r in rows], '{:.0f}'):>18} "
              f"{cell([r[1] - r[0] for r in rows], '{:.0f}'):>18} {cell([r[2] for r in rows], '{:.1f}'):>16}")


if __name__ == "__main__":
    main()
