#!/usr/bin/env python3
"""Times programs from launch to their first painted window and to a settled screen, and
reads their resident memory once settled, as a user sees them: each program is started on
an X display (with a window manager), its window found through _NET_WM_PID, and dumps of
that window (xwd) taken until it is no longer blank and then until it stops changing.
Programs are run alternately, so a load on the machine falls on all of them alike.

  startup_measure.py [--runs N] [--quiet-ms MS] NAME=COMMAND ...

Reports, per program, the median over the runs (and the range) of: first painted window
(ms from launch), settled (ms from launch, the moment of the last change), settled after
first paint, and VmRSS in MiB once settled. Needs DISPLAY, xdotool, xwd and painted.py
(PAINTED, default /work/shared/peers/painted.py)."""
import argparse, hashlib, os, shlex, statistics, subprocess, sys, tempfile, time

PAINTED = os.environ.get("PAINTED", "/work/shared/peers/painted.py")


def now_ms():
    return time.monotonic() * 1000


def window_of(pid):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                         capture_output=True, text=True).stdout.split()
    return out[-1] if out else None


def dump(window):
    return subprocess.run(["xwd", "-id", window, "-silent"], capture_output=True).stdout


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


def measure(command, env, quiet_ms, timeout_ms=20000):
    start = now_ms()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = None
        while window is None:
            if now_ms() - start > timeout_ms or proc.poll() is not None:
                raise RuntimeError("no window")
            window = window_of(proc.pid)
        while True:
            image = dump(window)
            taken = now_ms()
            if painted(image):
                first = taken - start
                break
            if taken - start > timeout_ms:
                raise RuntimeError("window stays blank")
        last_hash, last_change = hashlib.sha1(image).digest(), taken
        while now_ms() - last_change < quiet_ms:
            image = dump(window)
            taken = now_ms()
            h = hashlib.sha1(image).digest()
            if h != last_hash:
                last_hash, last_change = h, taken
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
    parser.add_argument("programs", nargs="+", metavar="NAME=COMMAND")
    args = parser.parse_args()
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
                first, settled, rss = measure(shlex.split(command), env, args.quiet_ms)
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
