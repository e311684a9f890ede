#!/usr/bin/env python3
"""Build-time placeholder for a manifest row that has no drawing yet.

    placeholder.py --stamp ROW_STAMP --svg OUT.svg --png OUT.png --rsvg RSVG_CONVERT
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atlaslib  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--stamp", required=True)
    ap.add_argument("--svg", required=True)
    ap.add_argument("--png", required=True)
    ap.add_argument("--rsvg", required=True)
    a = ap.parse_args()
    try:
        stamp = atlaslib.read_stamp(a.stamp)
        svg = atlaslib.placeholder_svg(stamp["name"], stamp["width"], stamp["height"])
        atlaslib.write_if_changed(a.svg, svg)
        atlaslib.rasterise(a.rsvg, a.svg, a.png)
    except (atlaslib.ContentError, KeyError, OSError) as e:
        atlaslib.die(str(e))


if __name__ == "__main__":
    main()
