"""Shared helpers for the content tools: manifest reading, SVG sizes, shelf packing."""

import argparse
import re
import sys
import xml.etree.ElementTree as ET

PADDING = 2            # pixels between frames and around the edge of an atlas
MAX_ATLAS_WIDTH = 1024  # shelf width used when an atlas is sized automatically

MANIFEST_HEADER = ["name", "kind", "width", "height", "status", "note"]
KINDS = ("picture", "atlas", "framelist", "boot")
STATUSES = ("drawn", "placeholder")


class ContentError(Exception):
    pass


def read_manifest(path):
    """Returns a list of dicts, one per row, in file order. Raises ContentError on a malformed file."""
    rows = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if not lines or lines[0].rstrip("\r").split("\t") != MANIFEST_HEADER:
        raise ContentError(f"{path}: first line must be the header {' / '.join(MANIFEST_HEADER)}")
    seen = set()
    for no, line in enumerate(lines[1:], start=2):
        line = line.rstrip("\r")
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if len(cells) != 6:
            raise ContentError(f"{path}:{no}: expected 6 tab-separated cells, found {len(cells)}")
        name, kind, w, h, status, note = cells
        if kind not in KINDS:
            raise ContentError(f"{path}:{no}: {name}: unknown kind '{kind}'")
        if status not in STATUSES:
            raise ContentError(f"{path}:{no}: {name}: unknown status '{status}'")
        if name in seen:
            raise ContentError(f"{path}:{no}: {name}: listed twice")
        seen.add(name)
        if kind == "framelist":
            width = height = None
        else:
            try:
                width, height = int(w), int(h)
            except ValueError:
                raise ContentError(f"{path}:{no}: {name}: width/height must be integers") from None
            if width <= 0 or height <= 0:
                raise ContentError(f"{path}:{no}: {name}: width/height must be positive")
        rows.append({"name": name, "kind": kind, "width": width, "height": height,
                     "status": status, "note": note, "line": no})
    return rows


def note_frames(note):
    """Frames listed in a note as frames=a.png:WxH,b.png:WxH -> [(name, w, h)]; [] when none."""
    m = re.search(r"frames=(\S+)", note)
    if not m:
        return []
    out = []
    for item in m.group(1).rstrip(";,.").split(","):
        mm = re.fullmatch(r"([A-Za-z0-9_\-]+\.png):(\d+)x(\d+)", item.strip())
        if not mm:
            raise ContentError(f"malformed frame entry '{item}' (want name.png:WxH)")
        out.append((mm.group(1), int(mm.group(2)), int(mm.group(3))))
    return out


def atlas_frame_names(status, listed, drawn):
    """The frames an atlas is built with, in name order: one per frame SVG of its folder (drawn,
    names such as "tornado01.png"); a placeholder atlas also gets every frame its note lists
    (listed) and, with neither, the one frame "placeholder.png". The packer builds these and the
    game's start-up check holds the shipped frame list to the same names."""
    names = set(drawn)
    if status != "drawn":
        names |= set(listed)
        if not names:
            names = {"placeholder.png"}
    return sorted(names)


def atlas_xml_name(picture):
    """img_tornado -> xml_tornado"""
    if not picture.startswith("img_"):
        raise ContentError(f"atlas picture '{picture}' must start with img_")
    return "xml_" + picture[4:]


_LEN = re.compile(r"^\s*([0-9.]+)\s*(px)?\s*$")


def svg_size(path):
    """The root width/height of an SVG file as integers (only plain or px lengths are accepted)."""
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        raise ContentError(f"{path}: not well-formed XML: {e}") from None
    w, h = root.get("width"), root.get("height")
    if w is None or h is None:
        raise ContentError(f"{path}: root element needs width and height attributes")
    mw, mh = _LEN.match(w), _LEN.match(h)
    if not mw or not mh:
        raise ContentError(f"{path}: width/height must be plain pixel lengths, got '{w}' x '{h}'")
    fw, fh = float(mw.group(1)), float(mh.group(1))
    if fw != int(fw) or fh != int(fh):
        raise ContentError(f"{path}: width/height must be whole pixels, got '{w}' x '{h}'")
    return int(fw), int(fh)


def shelf_pack(frames, width=None, pad=PADDING):
    """Shelf-pack frames (list of (name, w, h)) in name order.

    Returns (placements, width, height) where placements maps name -> (x, y, w, h).
    With width None the shelf width is chosen from the frames (at most MAX_ATLAS_WIDTH, never
    narrower than the widest frame). Every frame keeps `pad` pixels from its neighbours and edges.
    """
    frames = sorted(frames, key=lambda f: f[0])
    if not frames:
        raise ContentError("an atlas needs at least one frame")
    widest = max(f[1] for f in frames)
    if width is None:
        total = sum(f[1] + pad for f in frames) + pad
        width = max(widest + 2 * pad, min(MAX_ATLAS_WIDTH, total))
    if widest + 2 * pad > width:
        raise ContentError(f"frame of width {widest} does not fit a {width} px wide atlas")
    placements = {}
    x = y = pad
    shelf_h = 0
    for name, w, h in frames:
        if x + w + pad > width:      # start a new shelf
            y += shelf_h + pad
            x, shelf_h = pad, 0
        placements[name] = (x, y, w, h)
        x += w + pad
        shelf_h = max(shelf_h, h)
    height = y + shelf_h + pad
    return placements, width, height


def die(msg):
    print(f"error: {msg}", file=sys.stderr)
    sys.exit(1)


# ---------------------------------------------------------------------------
# Stamp files: one small text file per manifest row, written at configure time only when the
# row changed, so that build steps can depend on "their" row and nothing else.

def write_if_changed(path, text):
    import os
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)
    return True


def stamp_text(row):
    lines = [f"name={row['name']}", f"kind={row['kind']}", f"status={row['status']}"]
    if row["kind"] != "framelist":
        lines.append(f"size={row['width']}x{row['height']}")
    if row["kind"] == "atlas":
        frames = note_frames(row["note"])
        lines.append("frames=" + ",".join(f"{n}:{w}x{h}" for n, w, h in frames))
    return "\n".join(lines) + "\n"


def read_stamp(path):
    stamp = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if "=" in line:
                k, v = line.split("=", 1)
                stamp[k] = v
    w, h = stamp["size"].split("x")
    stamp["width"], stamp["height"] = int(w), int(h)
    stamp["frame_list"] = note_frames("frames=" + stamp["frames"]) if stamp.get("frames") else []
    return stamp


def run_row_step(work):
    """The command line of the build steps that make one row's picture (raster.py, placeholder.py):
    --stamp ROW_STAMP --svg SVG --png PNG --rsvg RSVG_CONVERT. Calls work(args, stamp); a content
    error, a missing stamp key or a file error ends the step with its message."""
    ap = argparse.ArgumentParser()
    for flag in ("--stamp", "--svg", "--png", "--rsvg"):
        ap.add_argument(flag, required=True)
    a = ap.parse_args()
    try:
        work(a, read_stamp(a.stamp))
    except (ContentError, KeyError, OSError) as e:
        die(str(e))


# ---------------------------------------------------------------------------
# Placeholder art: a plain flat panel with a dark-plum outline showing its own name.

PLUM = "#2b1d2e"
PANEL = "#9d93b8"


def _xml_escape(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def placeholder_svg(label, width, height):
    stroke = 2 if min(width, height) >= 12 else 1
    inset = stroke / 2
    r = max(0, min(10, min(width, height) / 6))
    # Fit the label: about 0.62 em per character for this bold face, and at most 40% of the height.
    size = min(height * 0.4, (width - 6) / max(1, len(label)) / 0.62, 28)
    size = max(size, 4)
    text = ""
    if width >= 8 and height >= 8:
        text = (f'<text x="{width / 2:g}" y="{height / 2 + size * 0.36:.2f}" font-family="NanumGothic" '
                f'font-weight="bold" font-size="{size:.2f}" text-anchor="middle" fill="{PLUM}">'
                f'{_xml_escape(label)}</text>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">'
            f'<rect x="{inset:g}" y="{inset:g}" width="{width - 2 * inset:g}" height="{height - 2 * inset:g}" '
            f'rx="{r:g}" fill="{PANEL}" stroke="{PLUM}" stroke-width="{stroke}"/>{text}</svg>\n')


def rasterise(rsvg, svg_path, png_path):
    """rsvg-convert svg_path into png_path through a temporary file, so a failure leaves no PNG."""
    import os
    import subprocess
    tmp = png_path + ".tmp"
    os.makedirs(os.path.dirname(png_path) or ".", exist_ok=True)
    r = subprocess.run([rsvg, "-f", "png", "-o", tmp, svg_path], capture_output=True, text=True)
    if r.returncode != 0:
        try:
            os.remove(tmp)
        except FileNotFoundError:
            pass
        raise ContentError(f"rsvg-convert failed on {svg_path}: {r.stderr.strip()}")
    os.replace(tmp, png_path)


def png_size(path):
    """(width, height) from a PNG's IHDR chunk; raises ContentError when it is no PNG."""
    import struct
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ContentError(f"{path}: not a PNG file")
    return struct.unpack(">II", head[16:24])


def png_rgba(path):
    """(width, height, rows) of an 8-bit RGBA or RGB PNG, without interlacing (what rsvg-convert
    writes); rows[y] is a bytes object of width * 4 values, r g b a per pixel. Raises ContentError
    on any other kind of PNG."""
    import struct
    import zlib
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ContentError(f"{path}: not a PNG file")
    pos, idat, head = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if head is None:
        raise ContentError(f"{path}: no IHDR chunk")
    w, h, depth, colour, _, _, interlace = head
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ContentError(f"{path}: only 8-bit RGB/RGBA PNGs without interlacing are read")
    bpp = 4 if colour == 6 else 3
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        raise ContentError(f"{path}: broken image data: {e}")
    stride = w * bpp
    if len(raw) != h * (stride + 1):
        raise ContentError(f"{path}: image data is {len(raw)} bytes, expected {h * (stride + 1)}")
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif f == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif f == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif f != 0:
            raise ContentError(f"{path}: row {y} has unknown filter {f}")
        prev = line
        if bpp == 3:
            rgba = bytearray(w * 4)
            for x in range(w):
                rgba[4 * x:4 * x + 3] = line[3 * x:3 * x + 3]
                rgba[4 * x + 3] = 255
            rows.append(bytes(rgba))
        else:
            rows.append(bytes(line))
    return w, h, rows
