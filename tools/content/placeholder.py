#!/usr/bin/env python3
"""Build-time placeholder for a manifest row that has no drawing yet.

    placeholder.py --stamp ROW_STAMP --svg OUT.svg --png OUT.png --rsvg RSVG_CONVERT
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atlaslib  # noqa: E402


def make_placeholder(a, stamp):
    svg = atlaslib.placeholder_svg(stamp["name"], stamp["width"], stamp["height"])
    atlaslib.write_if_changed(a.svg, svg)
    atlaslib.rasterise(a.rsvg, a.svg, a.png)


if __name__ == "__main__":
    atlaslib.run_row_step(make_placeholder)
