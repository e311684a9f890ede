#!/usr/bin/env python3
"""A monkey for the headless game: a long random replay script, played with every invariant
checked after each command.

    tools/monkey/monkey.py --seed 7 --size 200000 [--replay BIN] [--content DIR] [--keep FILE]

It mixes taps on the places where the game's buttons are (and anywhere else), touches held
across screen changes, taps during fades, storms of the back key, ad networks turning ready and
not, and save edits with extreme values. The same seed and size always make the same script.
Run it on the sanitizer build (the default --replay) to catch memory faults as well; it is a
long soak, not part of the timed test run. Exit code: the replay tool's (0 when all held).
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Where buttons are on the shell's screens: title, level select, popups, sequences, rooms.
HOT = [
    (640, 215), (660, 310), (660, 400),  # start, level select, credits
    (60, 420), (150, 420), (560, 420), (740, 420),  # title's small buttons and switches
    (700, 28), (400, 200),  # skip, a spot in the story
    (240, 240), (560, 240),  # confirm popup: continue, home (exit on the quit question)
    (400, 428), (200, 300),  # success and failure buttons
    (740, 50), (690, 80), (400, 420), (300, 420), (500, 420),  # hint button, memo buttons
    (700, 60), (400, 315),  # level select close, notice back
] + [(195 + 100 * c, 150 + 120 * r) for c in range(5) for r in range(3)]  # level buttons

EXTREMES = [-2147483648, -2147483647, -1000, -5, -1, 0, 1, 2, 7, 8, 9, 12, 30, 31, 32, 100, 2147483647]


def jitter(rng, p, d=12):
    return p[0] + rng.randint(-d, d), p[1] + rng.randint(-d, d)


def anywhere(rng):
    return rng.randint(-20, 820), rng.randint(-20, 500)


def place(rng):
    return jitter(rng, rng.choice(HOT)) if rng.random() < 0.7 else anywhere(rng)


def short_wait(rng):
    return rng.choice([0, 16, 17, 33, 50, 100, 150, 250, 400])


def generate(seed, size):
    rng = random.Random(seed)
    # Boot to the title with some rooms open, so the level select leads somewhere from the start.
    lines = ["wait 3000", "save stage %d" % rng.randint(1, 31)]
    down = False
    while len(lines) < size:
        r = rng.random()
        if down:
            # A held finger: moves, waits (the screen may change under it), the back key, then up.
            r2 = rng.random()
            if r2 < 0.35:
                lines.append("move %d %d" % place(rng))
            elif r2 < 0.6:
                lines.append("wait %d" % rng.choice([16, 100, 500, 1500, 3000]))
            elif r2 < 0.7:
                lines.append("back")
            else:
                lines.append("up %d %d" % place(rng))
                down = False
            continue
        if r < 0.40:
            lines.append("tap %d %d" % place(rng))
        elif r < 0.62:
            lines.append("wait %d" % (short_wait(rng) if rng.random() < 0.9 else rng.choice([1000, 2500, 4000])))
        elif r < 0.70:
            lines.append("down %d %d" % place(rng))
            down = True
        elif r < 0.74:
            x1, y1 = place(rng)
            x2, y2 = place(rng)
            lines.append("drag %d %d %d %d" % (x1, y1, x2, y2))
        elif r < 0.80:
            for _ in range(rng.randint(1, 8)):  # a storm of the back key, some with taps between
                lines.append("back")
                if rng.random() < 0.3:
                    lines.append("tap %d %d" % place(rng))
        elif r < 0.84:
            lines.append("ads %s %s" % (rng.choice(["first", "second"]), rng.choice(["ready", "none"])))
        elif r < 0.87:
            field = rng.choice(["stage", "stage", "ads"])
            value = rng.choice(EXTREMES) if rng.random() < 0.7 else rng.randint(-50, 50)
            lines.append("save %s %d" % (field, value))
        elif r < 0.88:
            lines.append("clear sounds")
        elif r < 0.94:
            # Into a room through the level select (a no-op off the title): rooms are where most
            # of the game's state lives.
            lines.append("tap %d %d" % jitter(rng, (660, 310), 8))
            lines.append("wait %d" % rng.choice([16, 100, 300]))
            lines.append("tap %d %d" % jitter(rng, (195 + 100 * rng.randrange(5), 150 + 120 * rng.randrange(3)), 20))
        else:
            # A tap right after a screen change, during its fades.
            lines.append("tap %d %d" % place(rng))
            lines.append("wait %d" % rng.choice([16, 33, 50]))
            lines.append("tap %d %d" % place(rng))
    if down:
        lines.append("up 400 240")
    return lines[:size] if not down else lines


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seed", type=int, required=True)
    ap.add_argument("--size", type=int, required=True, help="number of script commands")
    ap.add_argument("--replay", default=os.path.join(ROOT, "build/asan/thirty-rooms-replay"))
    ap.add_argument("--content", default=os.path.join(ROOT, "build/default/content"))
    ap.add_argument("--keep", help="write the script here (kept); by default it is kept only on failure")
    args = ap.parse_args()

    lines = generate(args.seed, args.size)
    fd, path = tempfile.mkstemp(prefix="monkey-%d-%d-" % (args.seed, args.size), suffix=".replay")
    with os.fdopen(fd, "w") as f:
        f.write("# monkey seed %d size %d\n" % (args.seed, args.size))
        f.write("\n".join(lines) + "\n")
    if args.keep:
        os.replace(path, args.keep)
        path = args.keep
    shots = tempfile.mkdtemp(prefix="monkey-shots-")
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    start = time.monotonic()
    proc = subprocess.run([args.replay, "--check-invariants", "--content", args.content, "--shots", shots, path],
                          env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    took = time.monotonic() - start
    # The game's own trace (asset names, atlas notes) is not the verdict; the tool's last lines are.
    tail = [l for l in proc.stderr.splitlines() if "invariant broken" in l or "ERROR" in l or "SUMMARY" in l
            or "expected" in l or "malformed" in l or "missing or broken" in l]
    print("monkey: seed %d, %d commands, %.1f s, exit %d" % (args.seed, len(lines), took, proc.returncode))
    for l in tail[:20]:
        print("  " + l)
    if proc.returncode != 0:
        print("monkey: the script is kept at %s" % path)
        sys.stderr.write(proc.stderr[-4000:])
    elif not args.keep:
        os.remove(path)
    os.rmdir(shots) if not os.listdir(shots) else None
    return proc.returncode


if __name__ == "__main__":
    sys.exit(main())
