#!/usr/bin/env python3
"""Rasterise one drawn SVG, warning when its root size is not the size its manifest row asks for.

    raster.py --stamp ROW_STAMP --svg SOURCE.svg --png OUT.png --rsvg RSVG_CONVERT
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atlaslib  # noqa: E402


def rasterise_drawn(a, stamp):
    w, h = atlaslib.svg_size(a.svg)
    if (w, h) != (stamp["width"], stamp["height"]):
        # Reported, not fatal: the content_manifest test fails on it, and one stale row must not
        # stop everybody else's build.
        print(f"warning: {a.svg} is {w}x{h} but the manifest row '{stamp['name']}' says "
              f"{stamp['width']}x{stamp['height']}: fix the SVG root size or the row", file=sys.stderr)
    atlaslib.rasterise(a.rsvg, a.svg, a.png)


if __name__ == "__main__":
    atlaslib.run_row_step(rasterise_drawn)
