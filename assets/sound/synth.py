#!/usr/bin/env python3
"""Synthesise the game's sounds as MP3 files.

    synth.py [--sox PATH] [--lame PATH] OUTDIR [NAME ...]

Writes OUTDIR/NAME.mp3 for each NAME (all ten sounds when none is given).
Only sox and lame are used; the output is the same on every run.
"""

import argparse
import os
import shutil
import sys
import tempfile

# the build must not write into the source tree
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
from soundkit import Kit  # noqa: E402

# Peak level of the finished files, as decoded (dBFS).
PEAK_DB = -1.0

SOUNDS = {}
for name, fn in music.TUNES.items():
    SOUNDS[name] = (fn, 2, 128)
for name, fn in effects.EFFECTS.items():
    SOUNDS[name] = (fn, 1, 96)


def build(kit, name, outdir):
    fn, channels, kbps = SOUNDS[name]
    wav = fn(kit)
    kit.finish(wav, os.path.join(outdir, name + '.mp3'), PEAK_DB, channels, kbps)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    ap.add_argument('--sox', default=shutil.which('sox') or 'sox')
    ap.add_argument('--lame', default=shutil.which('lame') or 'lame')
    ap.add_argument('--keep', help='keep intermediate files in this folder')
    ap.add_argument('outdir')
    ap.add_argument('names', nargs='*')
    args = ap.parse_args(argv)

    names = args.names or sorted(SOUNDS)
    unknown = [n for n in names if n not in SOUNDS]
    if unknown:
        ap.error('unknown sound(s): %s (known: %s)' % (', '.join(unknown), ', '.join(sorted(SOUNDS))))
    os.makedirs(args.outdir, exist_ok=True)
    for name in names:
        if args.keep:
            work = os.path.join(args.keep, name)
            shutil.rmtree(work, ignore_errors=True)
            os.makedirs(work)
            build(Kit(args.sox, args.lame, work), name, args.outdir)
        else:
            with tempfile.TemporaryDirectory(prefix='snd_' + name + '_') as work:
                build(Kit(args.sox, args.lame, work), name, args.outdir)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
