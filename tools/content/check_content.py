#!/usr/bin/env python3
"""Check a built content folder against assets/manifest.tsv.

    check_content.py CONTENT_DIR MANIFEST

Fails (exit 1, one line per problem) when a manifest member is missing from the build, when a
PNG's size differs from its row, or when an atlas's frame list is malformed, names a frame outside
its picture, overlaps frames, or lacks a frame the row's note says the game needs.
"""

import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atlaslib  # noqa: E402

INT = re.compile(r"^(0|[1-9][0-9]*)$")


def check_png(path, want, label, problems):
    if not os.path.isfile(path):
        problems.append(f"{label}: {path} is missing")
        return None
    try:
        size = atlaslib.png_size(path)
    except (atlaslib.ContentError, OSError) as e:
        problems.append(f"{label}: {e}")
        return None
    if tuple(size) != tuple(want):
        problems.append(f"{label}: {path} is {size[0]}x{size[1]}, the manifest says {want[0]}x{want[1]}")
    return size


def check_frame_list(xml_path, picture, size, needed, label, problems):
    """Validates one frame list; returns the frame names found."""
    try:
        root = ET.parse(xml_path).getroot()
    except ET.ParseError as e:
        problems.append(f"{label}: {xml_path} is not well-formed XML: {e}")
        return []
    except OSError as e:
        problems.append(f"{label}: cannot read {xml_path}: {e}")
        return []
    if root.tag != "TextureAtlas":
        problems.append(f"{label}: root element is <{root.tag}>, expected <TextureAtlas>")
        return []
    if root.get("imagePath") != picture + ".png":
        problems.append(f"{label}: imagePath is '{root.get('imagePath')}', expected '{picture}.png'")
    names, rects = [], []
    for i, sub in enumerate(root):
        where = f"{label}: frame #{i + 1}"
        if sub.tag != "SubTexture":
            problems.append(f"{where}: unexpected element <{sub.tag}>")
            continue
        name = sub.get("name")
        if not name or not name.endswith(".png"):
            problems.append(f"{where}: name '{name}' must end with .png")
            continue
        where = f"{label}: frame {name}"
        if name in names:
            problems.append(f"{where}: listed twice")
            continue
        names.append(name)
        vals = {}
        for attr in ("x", "y", "width", "height"):
            v = sub.get(attr)
            if v is None or not INT.match(v):
                problems.append(f"{where}: {attr}='{v}' is not a non-negative integer")
            else:
                vals[attr] = int(v)
        if len(vals) != 4:
            continue
        x, y, w, h = vals["x"], vals["y"], vals["width"], vals["height"]
        if w == 0 or h == 0:
            problems.append(f"{where}: empty rectangle {w}x{h}")
            continue
        if size and (x + w > size[0] or y + h > size[1]):
            problems.append(f"{where}: rectangle ({x},{y}) {w}x{h} reaches outside the {size[0]}x{size[1]} picture")
        for other, (ox, oy, ow, oh) in rects:
            if x < ox + ow and ox < x + w and y < oy + oh and oy < y + h:
                problems.append(f"{where}: overlaps frame {other}")
        rects.append((name, (x, y, w, h)))
    if not names:
        problems.append(f"{label}: the frame list holds no frame")
    for n in needed:
        if n not in names:
            problems.append(f"{label}: frame {n} (named in the manifest note) is missing")
    return names


def check(content_dir, manifest):
    problems = []
    try:
        rows = atlaslib.read_manifest(manifest)
    except (atlaslib.ContentError, OSError) as e:
        return [str(e)]
    by_name = {r["name"]: r for r in rows}
    for r in rows:
        name, kind = r["name"], r["kind"]
        if kind == "picture":
            check_png(os.path.join(content_dir, "pictures", name + ".png"), (r["width"], r["height"]), name, problems)
        elif kind == "boot":
            check_png(os.path.join(content_dir, "boot", name + ".png"), (r["width"], r["height"]), name, problems)
        elif kind == "atlas":
            size = check_png(os.path.join(content_dir, "pictures", name + ".png"), (r["width"], r["height"]),
                             name, problems)
            try:
                xml_name = atlaslib.atlas_xml_name(name)
                needed = [n for n, _, _ in atlaslib.note_frames(r["note"])]
            except atlaslib.ContentError as e:
                problems.append(f"{name}: {e}")
                continue
            if by_name.get(xml_name, {}).get("kind") != "framelist":
                problems.append(f"{name}: the manifest has no framelist row {xml_name}")
            xml_path = os.path.join(content_dir, "atlases", xml_name + ".xml")
            if not os.path.isfile(xml_path):
                problems.append(f"{xml_name}: {xml_path} is missing")
                continue
            frames = check_frame_list(xml_path, name, size, needed, xml_name, problems)
            if name == "img_tornado" and frames and not any(f.startswith("tornado") for f in frames):
                problems.append(f"{xml_name}: no frame whose name begins with 'tornado'")
        elif kind == "framelist":
            atlas = "img_" + name[4:] if name.startswith("xml_") else None
            if not atlas or by_name.get(atlas, {}).get("kind") != "atlas":
                problems.append(f"{name}: the manifest has no atlas row for this frame list")
    font = os.path.join(content_dir, "font", "NanumGothicBold.ttf")
    if not os.path.isfile(font):
        problems.append(f"font: {font} is missing")
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    problems = check(sys.argv[1], sys.argv[2])
    for p in problems:
        print(f"content problem: {p}")
    if problems:
        print(f"{len(problems)} content problem(s)")
        sys.exit(1)
    print("content matches the manifest")


if __name__ == "__main__":
    main()
