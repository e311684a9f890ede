#!/usr/bin/env python3
"""Check that each tile board of rooms 5 and 11 looks finished in exactly one arrangement.

    check_tile_seams.py CONTENT_DIR [--report]

Reads the built tile pictures (CONTENT_DIR/pictures/btn_block<set>_<k>.png, the PNGs the game
loads) and lays them on the 5 x 3 board. A seam is the meeting line of two neighbouring slots; its
cost is the colour difference (|dr| + |dg| + |db|, 0 to 765 per pixel) between the pixels that
face each other across it, summed along the seam. The board's cost is the sum over its 22 seams.

For every pair of tiles, the board with the two swapped must cost at least MARGIN more than the
finished board: somewhere along a seam the picture breaks. A pair below the margin is a pair a
player can trade and still see a whole picture, and the check fails naming it. --report prints
every pair's rise, lowest first.
"""

import argparse
import itertools
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atlaslib  # noqa: E402
import make_tiles  # noqa: E402

TILE = make_tiles.TILE
COLS, ROWS = make_tiles.COLS, make_tiles.ROWS
SLOTS = COLS * ROWS

# make_tiles draws a soft 1.5 px edge inside every tile; the seam compares the pixels just inside
# it (column 97 of the left tile against column 2 of the right one, and so on), so the edge every
# tile shares does not count, and leaves out the same strip at both ends of the seam.
INSET = 2

# How much a swap must raise the board's cost before a person sees a break. Measured on the boards
# whose sky tiles each held their own thing on plain sky: the nine pairs a player could trade and
# still see a whole picture (seaside cloud, balloon and kite; night moon, constellation, shooting
# star and planet) rose by -380 to 1,306, from a star tip or a wisp of smoke a few pixels wide at
# an edge. The faintest break a person did see on those boards, the pale lighthouse beam cut off
# at the edge of the seaside geese tile, rose by 3,804; every other visible break by 6,500 or
# more. 2,500 lies between the two: a shape as faint as that beam (about 135 of 765 per pixel
# against the sky) cut off along some nine pixels of seam, at each of the two places the swap
# touches.
MARGIN = 2500


def seam_cost(a, b):
    """Summed colour difference of two equally long lists of (r, g, b)."""
    return sum(abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) for p, q in zip(a, b))


def tile_edges(path):
    """The four pixel lines just inside a tile's edge: {'left', 'right', 'top', 'bottom'}."""
    w, h, rows = atlaslib.png_rgba(path)
    if (w, h) != (TILE, TILE):
        raise atlaslib.ContentError(f"{path} is {w}x{h}, a tile is {TILE}x{TILE}")

    def px(x, y):
        r = rows[y]
        if r[4 * x + 3] != 255:
            raise atlaslib.ContentError(f"{path}: pixel ({x}, {y}) is not opaque; the frame would show through")
        return r[4 * x], r[4 * x + 1], r[4 * x + 2]
    along = range(INSET, TILE - INSET)
    far = TILE - 1 - INSET
    return {
        "left": [px(INSET, i) for i in along],
        "right": [px(far, i) for i in along],
        "top": [px(i, INSET) for i in along],
        "bottom": [px(i, far) for i in along],
    }


def seams():
    """(slot, slot, side) for every pair of neighbouring slots, 1-based, row by row."""
    for s in range(1, SLOTS + 1):
        col, row = (s - 1) % COLS, (s - 1) // COLS
        if col + 1 < COLS:
            yield s, s + 1, "h"
        if row + 1 < ROWS:
            yield s, s + COLS, "v"


def board_cost(edges, on):
    """Cost of the board where slot s shows tile on[s]."""
    total = 0
    for a, b, side in seams():
        ea, eb = edges[on[a]], edges[on[b]]
        if side == "h":
            total += seam_cost(ea["right"], eb["left"])
        else:
            total += seam_cost(ea["bottom"], eb["top"])
    return total


def swap_rises(edges):
    """{(i, j): how much the board's cost rises when tiles i and j trade places}."""
    home = {s: s for s in range(1, SLOTS + 1)}
    finished = board_cost(edges, home)
    rises = {}
    for i, j in itertools.combinations(range(1, SLOTS + 1), 2):
        on = dict(home)
        on[i], on[j] = j, i
        rises[(i, j)] = board_cost(edges, on) - finished
    return rises


def board_rises(tile_paths):
    """{(i, j): rise} for the board whose tile k is the picture tile_paths[k - 1]."""
    return swap_rises({k: tile_edges(path) for k, path in enumerate(tile_paths, 1)})


def check(content_dir, report=False):
    problems = []
    for master, prefix, _ in make_tiles.SETS:
        label = master.replace(".svg", "")
        paths = [os.path.join(content_dir, "pictures", f"{prefix}{k}.png") for k in range(1, SLOTS + 1)]
        try:
            rises = board_rises(paths)
        except (atlaslib.ContentError, OSError) as e:
            problems.append(f"{label}: {e}")
            continue
        if report:
            print(f"{label}:")
            for (i, j), r in sorted(rises.items(), key=lambda kv: kv[1]):
                print(f"  tiles {i:2} and {j:2}: +{r}")
        for (i, j), r in sorted(rises.items()):
            if r < MARGIN:
                problems.append(f"{label}: tiles {i} and {j} trade places with a seam rise of {r} "
                                f"(a visible break needs {MARGIN})")
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("content_dir")
    ap.add_argument("--report", action="store_true", help="print every pair's rise")
    args = ap.parse_args()
    problems = check(args.content_dir, args.report)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
