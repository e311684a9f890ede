#!/usr/bin/env python3
"""Pack the frames of one atlas into a single picture and write its frame list.

    pack_atlas.py --stamp ROW_STAMP --frames-dir assets/atlases/<picture> --svg OUT.svg
                  --png OUT.png --xml OUT.xml --rsvg RSVG_CONVERT

Frames are the SVG files of the frames folder, "tornado01.svg" becoming the frame "tornado01.png".
A placeholder atlas also gets generated frames for every frame its manifest note lists and the
folder does not hold (or one "placeholder.png" frame when it has neither). Frames are placed in
name order on shelves as wide as the atlas row, 2 px apart and 2 px from the edges (when they
do not fit the row's size the packer chooses the size itself and warns); the combined
SVG embeds each frame as an <image> and is rasterised by one rsvg-convert call.
"""

import argparse
import base64
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atlaslib  # noqa: E402

FRAME_NAME = re.compile(r"^[A-Za-z0-9_\-]+$")


def collect_frames(stamp, frames_dir):
    """Returns [(frame name, w, h, svg text)] in name order."""
    drawn = {}
    if os.path.isdir(frames_dir):
        for fn in sorted(os.listdir(frames_dir)):
            if not fn.endswith(".svg"):
                continue
            stem = fn[:-4]
            if not FRAME_NAME.match(stem):
                raise atlaslib.ContentError(f"{frames_dir}/{fn}: frame file names may use only letters, digits, _ and -")
            path = os.path.join(frames_dir, fn)
            w, h = atlaslib.svg_size(path)
            with open(path, encoding="utf-8") as f:
                drawn[stem + ".png"] = (w, h, f.read())
    listed = stamp["frame_list"]
    frames = dict(drawn)
    missing = [n for n, _, _ in listed if n not in drawn]
    if stamp["status"] == "drawn":
        if missing:
            raise atlaslib.ContentError(
                f"atlas {stamp['name']} is marked drawn but {frames_dir} has no SVG for: {', '.join(missing)}")
        if not drawn:
            raise atlaslib.ContentError(f"atlas {stamp['name']} is marked drawn but {frames_dir} holds no frame SVG")
    sizes = {n: (w, h) for n, w, h in listed}
    for n in atlaslib.atlas_frame_names(stamp["status"], sizes, drawn):
        if n in frames:
            continue
        if n in sizes:
            w, h = sizes[n]
            frames[n] = (w, h, atlaslib.placeholder_svg(n[:-4], w, h))
        else:  # the one frame of a placeholder atlas that names none
            w = stamp["width"] - 2 * atlaslib.PADDING
            h = stamp["height"] - 2 * atlaslib.PADDING
            frames[n] = (w, h, atlaslib.placeholder_svg(stamp["name"], w, h))
    return [(n, w, h, svg) for n, (w, h, svg) in sorted(frames.items())]


def build(stamp, frames):
    """Returns (combined svg, frame list xml, (width, height)).

    The atlas keeps the size of its manifest row when its frames fit in it. When they do not, it
    takes the packer's own size and says which size the row should have: the build goes on and
    the content_manifest test reports the stale row.
    """
    W, H = stamp["width"], stamp["height"]
    boxes = [(n, w, h) for n, w, h, _ in frames]
    try:
        placements, _, used_h = atlaslib.shelf_pack(boxes, width=W)
    except atlaslib.ContentError:
        used_h = None
    if used_h is None or used_h > H:
        placements, W, H = atlaslib.shelf_pack(boxes)
        print(f"warning: atlas {stamp['name']}: its frames do not fit the manifest size "
              f"{stamp['width']}x{stamp['height']}; packed at {W}x{H}: set the row to {W}x{H}", file=sys.stderr)
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{W}" height="{H}" viewBox="0 0 {W} {H}">']
    xml = [f'<TextureAtlas imagePath="{stamp["name"]}.png">']
    for name, w, h, text in frames:
        x, y, _, _ = placements[name]
        data = base64.b64encode(text.encode("utf-8")).decode("ascii")
        svg.append(f'<image x="{x}" y="{y}" width="{w}" height="{h}" preserveAspectRatio="none" '
                   f'xlink:href="data:image/svg+xml;base64,{data}"/>')
        xml.append(f'  <SubTexture name="{name}" x="{x}" y="{y}" width="{w}" height="{h}"/>')
    svg.append("</svg>")
    xml.append("</TextureAtlas>")
    return "\n".join(svg) + "\n", "\n".join(xml) + "\n", (W, H)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--stamp", required=True)
    ap.add_argument("--frames-dir", required=True)
    ap.add_argument("--svg", required=True)
    ap.add_argument("--png", required=True)
    ap.add_argument("--xml", required=True)
    ap.add_argument("--rsvg", required=True)
    a = ap.parse_args()
    try:
        stamp = atlaslib.read_stamp(a.stamp)
        frames = collect_frames(stamp, a.frames_dir)
        svg, xml, _ = build(stamp, frames)
        atlaslib.write_if_changed(a.svg, svg)
        atlaslib.rasterise(a.rsvg, a.svg, a.png)
        os.makedirs(os.path.dirname(a.xml) or ".", exist_ok=True)
        tmp = a.xml + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(xml)
        os.replace(tmp, a.xml)
    except (atlaslib.ContentError, KeyError, OSError) as e:
        atlaslib.die(str(e))


if __name__ == "__main__":
    main()
