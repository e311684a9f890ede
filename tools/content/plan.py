#!/usr/bin/env python3
"""Configure-time planner of the content build.

Reads assets/manifest.tsv, looks at which sources exist, writes one stamp file per row (only when
the row changed, so only that row's build step reruns) and a CMake file that declares one build
step per picture and per atlas.

    plan.py --root SOURCE_ROOT --work WORK_DIR --content CONTENT_DIR --out PLAN.cmake
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atlaslib  # noqa: E402


def q(s):
    """A CMake bracket argument, safe for any path."""
    return "[==[" + s + "]==]"


def plan(root, work, content):
    manifest = os.path.join(root, "assets", "manifest.tsv")
    rows = atlaslib.read_manifest(manifest)
    by_name = {r["name"]: r for r in rows}
    problems, warnings, lines = [], [], []
    art = os.path.join(root, "assets", "art")
    boot = os.path.join(art, "boot")
    atlases = os.path.join(root, "assets", "atlases")

    for r in rows:
        name, kind = r["name"], r["kind"]
        stamp = os.path.join(work, "stamps", name + ".txt")
        if kind == "framelist":
            if not name.startswith("xml_"):
                problems.append(f"{name}: a frame list's name must start with xml_")
            elif by_name.get("img_" + name[4:], {}).get("kind") != "atlas":
                problems.append(f"{name}: no atlas row img_{name[4:]} for this frame list")
            continue
        try:
            text = atlaslib.stamp_text(r)
        except atlaslib.ContentError as e:
            problems.append(f"{name}: {e}")
            continue
        if kind in ("picture", "boot"):
            src = os.path.join(art if kind == "picture" else boot, name + ".svg")
            out = os.path.join(content, "pictures" if kind == "picture" else "boot", name + ".png")
            # The stamp names where the picture comes from, so that switching between a drawing and
            # a placeholder rebuilds the PNG with every generator, not only with those that track
            # command lines.
            if os.path.isfile(src):
                atlaslib.write_if_changed(stamp, text + f"source={src}\n")
                lines.append(f"_content_drawn({name} {q(src)} {q(stamp)} {q(out)})")
            elif r["status"] == "drawn":
                problems.append(f"{name}: marked drawn but {os.path.relpath(src, root)} does not exist")
            else:
                atlaslib.write_if_changed(stamp, text + "source=placeholder\n")
                gen = os.path.join(work, "placeholders", name + ".svg")
                lines.append(f"_content_placeholder({name} {q(stamp)} {q(gen)} {q(out)})")
        elif kind == "atlas":
            try:
                xml_name = atlaslib.atlas_xml_name(name)
            except atlaslib.ContentError as e:
                problems.append(str(e))
                continue
            if by_name.get(xml_name, {}).get("kind") != "framelist":
                problems.append(f"{name}: no framelist row {xml_name} for this atlas")
            frames_dir = os.path.join(atlases, name)
            frame_svgs = []
            if os.path.isdir(frames_dir):
                frame_svgs = sorted(os.path.join(frames_dir, f) for f in os.listdir(frames_dir) if f.endswith(".svg"))
            atlaslib.write_if_changed(stamp, text + "source=" + ",".join(os.path.basename(f) for f in frame_svgs) + "\n")
            if r["status"] == "drawn" and not frame_svgs:
                problems.append(f"{name}: marked drawn but {os.path.relpath(frames_dir, root)}/ holds no frame SVG")
            gen = os.path.join(work, "atlases", name + ".svg")
            png = os.path.join(content, "pictures", name + ".png")
            xml = os.path.join(content, "atlases", xml_name + ".xml")
            deps = " ".join(q(f) for f in frame_svgs)
            lines.append(f"_content_atlas({name} {q(frames_dir)} {q(stamp)} {q(gen)} {q(png)} {q(xml)} {deps})".rstrip())

    # Sources that no row asks for are most likely a typo in a file name.
    for folder, kinds in ((art, ("picture",)), (boot, ("boot",))):
        if os.path.isdir(folder):
            for f in sorted(os.listdir(folder)):
                if f.endswith(".svg") and by_name.get(f[:-4], {}).get("kind") not in kinds:
                    warnings.append(f"{os.path.relpath(os.path.join(folder, f), root)} has no matching manifest row")
    if os.path.isdir(atlases):
        for d in sorted(os.listdir(atlases)):
            if os.path.isdir(os.path.join(atlases, d)) and by_name.get(d, {}).get("kind") != "atlas":
                warnings.append(f"assets/atlases/{d}/ has no matching atlas row")
    return problems, warnings, lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--content", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    try:
        problems, warnings, lines = plan(a.root, a.work, a.content)
    except (atlaslib.ContentError, OSError) as e:
        atlaslib.die(str(e))
    for w in warnings:
        print(f"content warning: {w}", file=sys.stderr)
    if problems:
        for p in problems:
            print(f"content error: {p}", file=sys.stderr)
        sys.exit(1)
    atlaslib.write_if_changed(a.out, "# Generated by tools/content/plan.py; do not edit.\n" + "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
