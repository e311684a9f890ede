"""Tests of the content tools (run by CTest as content_tools, or: python3 -m unittest discover -s tools/content)."""

import os
import shutil
import struct
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atlaslib  # noqa: E402
import check_content  # noqa: E402
import check_tile_seams  # noqa: E402
import make_tiles  # noqa: E402
import pack_atlas  # noqa: E402
import plan  # noqa: E402

RSVG = os.environ.get("CONTENT_RSVG_CONVERT") or shutil.which("rsvg-convert")


def write_png(path, w, h):
    """A tiny valid RGBA PNG of the given size."""
    os.makedirs(os.path.dirname(path), exist_ok=True)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + b"\x00" * (4 * w) for _ in range(h))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def write_frame_svg(folder, name, w, h):
    """A frame source: a flat red rectangle of w x h."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
                f'<rect width="{w}" height="{h}" fill="#d8433b"/></svg>')


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


class ShelfPackTest(unittest.TestCase):
    CASES = [
        # (frames, width, expected height or None for "just check invariants")
        ([("b.png", 10, 10), ("a.png", 20, 5)], 100, 2 + 10 + 2),
        ([("a.png", 40, 10), ("b.png", 40, 20), ("c.png", 40, 30)], 90, 2 + 20 + 2 + 30 + 2),
        ([("f%02d.png" % i, 13 + i, 7 + 2 * i) for i in range(20)], 128, None),
        ([("only.png", 96, 50)], 100, 54),
    ]

    def test_layout_invariants(self):
        for frames, width, want_h in self.CASES:
            with self.subTest(frames=frames[:3], width=width):
                places, w, h = atlaslib.shelf_pack(frames, width=width)
                self.assertEqual(w, width)
                if want_h is not None:
                    self.assertEqual(h, want_h)
                names = sorted(n for n, _, _ in frames)
                # name order: reading order (row, then x) equals name order
                order = sorted(places, key=lambda n: (places[n][1], places[n][0]))
                self.assertEqual(order, names)
                rects = list(places.values())
                for i, (x, y, fw, fh) in enumerate(rects):
                    self.assertGreaterEqual(x, 2)
                    self.assertGreaterEqual(y, 2)
                    self.assertLessEqual(x + fw + 2, w)
                    self.assertLessEqual(y + fh + 2, h)
                    for j in range(i + 1, len(rects)):
                        # grow one rectangle by the padding: still no overlap means >= 2 px apart
                        gx, gy, gw, gh = rects[j]
                        self.assertFalse(overlaps((x, y, fw + 2, fh + 2), (gx, gy, gw, gh)) or
                                         overlaps((gx, gy, gw + 2, gh + 2), (x, y, fw, fh)),
                                         f"frames {i} and {j} closer than the padding")

    def test_sizes_from_frames_when_no_width(self):
        places, w, h = atlaslib.shelf_pack([("a.png", 800, 480), ("b.png", 300, 290)])
        self.assertGreaterEqual(w, 804)
        self.assertEqual(places["a.png"], (2, 2, 800, 480))

    def test_errors(self):
        for frames, width in (([("a.png", 99, 10)], 100), ([], 100)):
            with self.subTest(frames=frames):
                with self.assertRaises(atlaslib.ContentError):
                    atlaslib.shelf_pack(frames, width=width)


class NoteFramesTest(unittest.TestCase):
    def test_table(self):
        cases = [
            ("who uses it", []),
            ("x; frames=a.png:10x20,b_2.png:3x4", [("a.png", 10, 20), ("b_2.png", 3, 4)]),
            ("frames=tornado01.png:160x200 then text", [("tornado01.png", 160, 200)]),
        ]
        for note, want in cases:
            with self.subTest(note=note):
                self.assertEqual(atlaslib.note_frames(note), want)
        for bad in ("frames=a.png", "frames=a:10x10", "frames=a.png:10by10"):
            with self.subTest(bad=bad):
                with self.assertRaises(atlaslib.ContentError):
                    atlaslib.note_frames(bad)


class PlaceholderTest(unittest.TestCase):
    def test_root_size_and_label(self):
        for name, w, h in (("btn_hint", 80, 80), ("img_back1", 800, 480), ("x", 4, 4), ("a_very_long_name_here", 30, 200)):
            with self.subTest(name=name):
                svg = atlaslib.placeholder_svg(name, w, h)
                root = ET.fromstring(svg)
                self.assertEqual((root.get("width"), root.get("height")), (str(w), str(h)))
                texts = [t.text for t in root.iter("{http://www.w3.org/2000/svg}text")]
                if w >= 8:
                    self.assertEqual(texts, [name])


MANIFEST = (
    "name\tkind\twidth\theight\tstatus\tnote\n"
    "img_a\tpicture\t40\t30\tdrawn\tplain\n"
    "rose1\tboot\t10\t10\tplaceholder\tboot\n"
    "img_tornado\tatlas\t100\t50\tplaceholder\tframes=tornado01.png:20x20,tornado02.png:20x20\n"
    "xml_tornado\tframelist\t-\t-\tplaceholder\tlist\n"
)
GOOD_XML = ('<TextureAtlas imagePath="img_tornado.png">'
            '<SubTexture name="tornado01.png" x="2" y="2" width="20" height="20"/>'
            '<SubTexture name="tornado02.png" x="24" y="2" width="20" height="20"/>'
            '</TextureAtlas>')


class CheckContentTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.content = os.path.join(self.dir, "content")
        self.manifest = os.path.join(self.dir, "manifest.tsv")
        with open(self.manifest, "w") as f:
            f.write(MANIFEST)
        write_png(os.path.join(self.content, "pictures", "img_a.png"), 40, 30)
        write_png(os.path.join(self.content, "boot", "rose1.png"), 10, 10)
        write_png(os.path.join(self.content, "pictures", "img_tornado.png"), 100, 50)
        self.write_xml(GOOD_XML)
        os.makedirs(os.path.join(self.content, "font"))
        open(os.path.join(self.content, "font", "NanumGothicBold.ttf"), "wb").close()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write_file(self, rel, text):
        path = os.path.join(self.content, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def write_xml(self, text):
        self.write_file(os.path.join("atlases", "xml_tornado.xml"), text)

    def test_complete_content_passes(self):
        self.assertEqual(check_content.check(self.content, self.manifest), [])

    def test_each_fault_is_named(self):
        sub = '<SubTexture name="{n}" x="{x}" y="{y}" width="{w}" height="{h}"/>'

        def atlas(*subs, image="img_tornado.png"):
            return f'<TextureAtlas imagePath="{image}">' + "".join(subs) + "</TextureAtlas>"
        t1 = sub.format(n="tornado01.png", x=2, y=2, w=20, h=20)
        t2 = sub.format(n="tornado02.png", x=24, y=2, w=20, h=20)
        cases = [
            ("missing picture", lambda: os.remove(os.path.join(self.content, "pictures", "img_a.png")), "img_a"),
            ("missing boot picture", lambda: os.remove(os.path.join(self.content, "boot", "rose1.png")), "rose1"),
            ("wrong size", lambda: write_png(os.path.join(self.content, "pictures", "img_a.png"), 41, 30), "41x30"),
            ("wrong atlas size", lambda: write_png(os.path.join(self.content, "pictures", "img_tornado.png"), 100, 40),
             "img_tornado"),
            ("not a png", lambda: self.write_file(os.path.join("pictures", "img_a.png"), "x"),
             "not a PNG"),
            ("missing frame list", lambda: os.remove(os.path.join(self.content, "atlases", "xml_tornado.xml")),
             "xml_tornado"),
            ("malformed xml", lambda: self.write_xml("<TextureAtlas>"), "well-formed"),
            ("wrong root", lambda: self.write_xml("<Atlas/>"), "TextureAtlas"),
            ("wrong imagePath", lambda: self.write_xml(atlas(t1, t2, image="other.png")), "imagePath"),
            ("outside picture", lambda: self.write_xml(atlas(t1, sub.format(n="tornado02.png", x=90, y=2, w=20, h=20))),
             "outside"),
            ("below picture", lambda: self.write_xml(atlas(t1, sub.format(n="tornado02.png", x=24, y=40, w=20, h=20))),
             "outside"),
            ("bad number", lambda: self.write_xml(atlas(t1, sub.format(n="tornado02.png", x="-3", y=2, w=20, h=20))),
             "non-negative"),
            ("empty rectangle", lambda: self.write_xml(atlas(t1, sub.format(n="tornado02.png", x=30, y=2, w=0, h=20))),
             "empty"),
            ("no png suffix", lambda: self.write_xml(atlas(t1, t2, sub.format(n="x", x=50, y=2, w=5, h=5))), ".png"),
            ("duplicate", lambda: self.write_xml(atlas(t1, t2, t2)), "twice"),
            ("overlap", lambda: self.write_xml(atlas(t1, sub.format(n="tornado02.png", x=10, y=2, w=20, h=20))),
             "overlaps"),
            ("needed frame missing", lambda: self.write_xml(atlas(t1)), "tornado02.png"),
            ("no frame", lambda: self.write_xml(atlas()), "no frame"),
            ("font missing", lambda: os.remove(os.path.join(self.content, "font", "NanumGothicBold.ttf")), "font"),
        ]
        for label, damage, expect in cases:
            with self.subTest(label):
                # Each case damages a fresh folder; the last one goes with the test's own tearDown.
                self.tearDown()
                self.setUp()
                damage()
                problems = check_content.check(self.content, self.manifest)
                self.assertTrue(any(expect in p for p in problems), f"{label}: {problems}")

    def test_malformed_manifest(self):
        for text in ("name\tkind\n", MANIFEST + "img_b\tpicture\t1\n", MANIFEST + "img_b\tsprite\t1\t1\tdrawn\tx\n",
                     MANIFEST + "img_a\tpicture\t1\t1\tdrawn\tagain\n"):
            with self.subTest(text=text[-30:]):
                with open(self.manifest, "w") as f:
                    f.write(text)
                self.assertNotEqual(check_content.check(self.content, self.manifest), [])


@unittest.skipUnless(RSVG, "rsvg-convert not available")
class PackAtlasTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def frame(self, folder, name, w, h):
        write_frame_svg(folder, name, w, h)

    def run_pack(self, stamp_text, frames_dir):
        stamp = os.path.join(self.dir, "stamp.txt")
        with open(stamp, "w") as f:
            f.write(stamp_text)
        png, xml = os.path.join(self.dir, "out", "img_x.png"), os.path.join(self.dir, "out", "xml_x.xml")
        s = atlaslib.read_stamp(stamp)
        svg, listing, size = pack_atlas.build(s, pack_atlas.collect_frames(s, frames_dir))
        combined = os.path.join(self.dir, "c.svg")
        with open(combined, "w") as f:
            f.write(svg)
        atlaslib.rasterise(RSVG, combined, png)
        os.makedirs(os.path.dirname(xml), exist_ok=True)
        with open(xml, "w") as f:
            f.write(listing)
        return png, xml, size

    def test_drawn_frames_are_packed_in_name_order_and_pixels_land_in_place(self):
        frames = os.path.join(self.dir, "img_x")
        self.frame(frames, "b", 30, 20)
        self.frame(frames, "a", 50, 40)
        png, xml, size = self.run_pack("name=img_x\nkind=atlas\nstatus=drawn\nsize=120x60\nframes=\n", frames)
        self.assertEqual(size, (120, 60))
        self.assertEqual(atlaslib.png_size(png), (120, 60))
        problems = []
        names = check_content.check_frame_list(xml, "img_x", (120, 60), ["a.png", "b.png"], "xml_x", problems)
        self.assertEqual(problems, [])
        self.assertEqual(names, ["a.png", "b.png"])
        subs = {s.get("name"): s for s in ET.parse(xml).getroot()}
        self.assertEqual((subs["a.png"].get("x"), subs["a.png"].get("y")), ("2", "2"))
        self.assertEqual(subs["b.png"].get("x"), "54")

    def test_placeholder_fills_listed_frames_and_drawn_status_requires_them(self):
        frames = os.path.join(self.dir, "img_x")
        self.frame(frames, "one", 20, 20)
        stamp = "name=img_x\nkind=atlas\nstatus={}\nsize=100x40\nframes=one.png:20x20,two.png:30x30\n"
        _, xml, _ = self.run_pack(stamp.format("placeholder"), frames)
        self.assertEqual([s.get("name") for s in ET.parse(xml).getroot()], ["one.png", "two.png"])
        with self.assertRaises(atlaslib.ContentError):
            self.run_pack(stamp.format("drawn"), frames)

    def test_frames_too_big_for_the_row_get_the_packers_size(self):
        frames = os.path.join(self.dir, "img_x")
        self.frame(frames, "big", 200, 100)
        _, xml, size = self.run_pack("name=img_x\nkind=atlas\nstatus=drawn\nsize=50x50\nframes=\n", frames)
        self.assertEqual(size, (204, 104))


@unittest.skipUnless(RSVG, "rsvg-convert not available")
class TileSeamsTest(unittest.TestCase):
    """The seam check on boards cut by make_tiles and rasterised by rsvg-convert, as in the build."""

    SKY, BAND = "#e98a6e", "#2b1d2e"

    def setUp(self):
        self.dir = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def rasterise(self, name, svg):
        path = os.path.join(self.dir, name + ".svg")
        with open(path, "w") as f:
            f.write(svg)
        png = os.path.join(self.dir, name + ".png")
        atlaslib.rasterise(RSVG, path, png)
        return png

    def cut(self, body):
        return [self.rasterise(f"t{k}", make_tiles.tile_svg(body, k)) for k in range(1, 16)]

    def test_pixels_are_read_as_drawn(self):
        # four flat quadrants and a transparent strip: every filter rsvg-convert picks decodes back
        png = self.rasterise("q", '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">'
                             '<rect width="20" height="15" fill="#d8433b"/><rect x="20" width="20" height="15" fill="#6bec62"/>'
                             '<rect y="15" width="20" height="12" fill="#efa320"/><rect x="20" y="15" width="20" height="12" fill="#2b1d2e"/>'
                             '</svg>')
        w, h, rows = atlaslib.png_rgba(png)
        self.assertEqual((w, h), (40, 30))
        for (x, y), want in (((0, 0), (0xd8, 0x43, 0x3b, 255)), ((39, 14), (0x6b, 0xec, 0x62, 255)),
                             ((5, 26), (0xef, 0xa3, 0x20, 255)), ((30, 20), (0x2b, 0x1d, 0x2e, 255))):
            self.assertEqual(tuple(rows[y][4 * x:4 * x + 4]), want, (x, y))
        self.assertEqual(rows[29][4 * 10 + 3], 0)

    def test_interchangeable_tiles_are_named_and_shared_shapes_pass(self):
        # a plain sky with one disc over the seam of tiles 1 and 2 and one over that of tiles 8
        # and 13: those four tiles each show a part of a disc, and the other eleven are all alike
        body = (f'<rect width="500" height="300" fill="{self.SKY}"/>'
                f'<circle cx="100" cy="50" r="30" fill="{self.BAND}"/>'
                f'<circle cx="250" cy="200" r="30" fill="{self.BAND}"/>')
        rises = check_tile_seams.board_rises(self.cut(body))
        alike = [set(range(1, 16)) - {1, 2, 8, 13}]
        for (i, j), rise in rises.items():
            with self.subTest(i=i, j=j):
                if any(i in group and j in group for group in alike):
                    self.assertLess(rise, check_tile_seams.MARGIN)
                else:
                    self.assertGreaterEqual(rise, check_tile_seams.MARGIN)
        # a band of its own colour down each column and along each row: every tile meets its neighbours
        # in colours no other place has, and no pair can trade places unseen
        columns = ("#d8433b", "#6bec62", "#efa320", "#4d79a8", "#f4efe6")
        rows = ("#2b1d2e", "#6d4f86", "#9a6a3e")
        bands = "".join(f'<rect x="{40 + 100 * c}" width="20" height="300" fill="{f}"/>' for c, f in enumerate(columns))
        bands += "".join(f'<rect y="{40 + 100 * r}" width="500" height="20" fill="{f}"/>' for r, f in enumerate(rows))
        rises = check_tile_seams.board_rises(self.cut(f'<rect width="500" height="300" fill="{self.SKY}"/>' + bands))
        self.assertGreaterEqual(min(rises.values()), check_tile_seams.MARGIN)


class FrameTableTest(unittest.TestCase):
    """The table of frames compiled into the game (its start-up check holds every shipped frame
    list to it) names exactly the frames the packer builds, drawn and placeholder atlases alike."""

    def test_table_names_the_packed_frames(self):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        rows = [("img_a", "atlas", "100", "60", "drawn", ""), ("xml_a", "framelist", "-", "-", "drawn", ""),
                ("img_b", "atlas", "100", "60", "placeholder", "frames=p.png:20x20,q.png:10x10"),
                ("xml_b", "framelist", "-", "-", "placeholder", ""),
                ("img_c", "atlas", "100", "60", "placeholder", ""), ("xml_c", "framelist", "-", "-", "placeholder", "")]
        os.makedirs(os.path.join(root, "assets"))
        with open(os.path.join(root, "assets", "manifest.tsv"), "w") as f:
            f.write("\t".join(atlaslib.MANIFEST_HEADER) + "\n" + "".join("\t".join(r) + "\n" for r in rows))
        for folder, name in (("img_a", "y"), ("img_a", "x"), ("img_b", "q"), ("img_b", "r")):
            write_frame_svg(os.path.join(root, "assets", "atlases", folder), name, 20, 20)
        work = os.path.join(root, "work")
        table = {}
        problems, _, _ = plan.plan(root, work, os.path.join(root, "content"), table)
        self.assertEqual(problems, [])
        self.assertEqual(table, {"xml_a": ["x.png", "y.png"], "xml_b": ["p.png", "q.png", "r.png"],
                                 "xml_c": ["placeholder.png"]})
        for picture in ("img_a", "img_b", "img_c"):
            stamp = atlaslib.read_stamp(os.path.join(work, "stamps", picture + ".txt"))
            packed = pack_atlas.collect_frames(stamp, os.path.join(root, "assets", "atlases", picture))
            self.assertEqual([n for n, _, _, _ in packed], table["xml_" + picture[4:]], picture)
        source = plan.frame_table_cpp(table)
        self.assertIn('{"xml_b", {"p.png", "q.png", "r.png"}},', source)


if __name__ == "__main__":
    unittest.main()
