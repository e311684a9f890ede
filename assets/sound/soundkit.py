"""Small toolkit for building the game's sounds with sox and lame.

Every sound is made from sox's own generators (synth) and effects; Python only
keeps the score and the plumbing.  Intermediate files are 32-bit float WAV in a
private work folder; the finished sound is 16-bit PCM handed to lame.

Everything is repeatable: sox runs with -R (fixed seeds for noise and dither)
and no step depends on the clock or on the order files are listed by the OS.
"""

import math
import os
import re
import subprocess

RATE = 44100

FLOAT = ['-e', 'floating-point', '-b', '32']

NOTE_INDEX = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}


def note_freq(name):
    """Equal-tempered frequency of a note name such as 'A4', 'C#5' or 'Bb2'."""
    m = re.fullmatch(r'([A-G])([#b]?)(-?\d)', name)
    if not m:
        raise ValueError('bad note name %r' % name)
    semis = NOTE_INDEX[m.group(1)] + {'': 0, '#': 1, 'b': -1}[m.group(2)]
    semis += (int(m.group(3)) - 4) * 12
    return 440.0 * 2.0 ** (semis / 12.0)


def s(n):
    """sox time argument for a whole number of samples."""
    return '%ds' % int(n)


def sec(t):
    """Seconds to samples, rounded."""
    return int(round(t * RATE))


def env_decay(n, db_per_sec):
    """synth stage multiplying everything before it by an exponential decay.

    sox's `exp` wave with its rise set to 0% starts at its peak and falls by
    2*p2 dB over one period; one period is stretched over the whole note so it
    never repeats.  The decay rate is then 2 * p2 * freq dB per second.
    """
    length = n / RATE
    freq = 1.0 / (length * 1.001)
    p2 = db_per_sec / (2.0 * freq)
    # sox caps p2 at 100 (200 dB); steeper decays chain several stages
    stages = max(1, int(math.ceil(p2 / 100.0)))
    return ['synth', s(n), 'exp', 'amod', '%.6f' % freq, '0', '0', '0',
            '%.4f' % (p2 / stages)] * stages


class SoxError(RuntimeError):
    pass


class Kit:
    """Runs sox in a work folder and names the files it makes."""

    def __init__(self, sox, lame, work):
        self.sox = sox
        self.lame = lame
        self.work = work
        self.count = 0
        self.cache = {}

    # -- plumbing ---------------------------------------------------------

    def new(self, tag='t'):
        self.count += 1
        return os.path.join(self.work, '%04d_%s.wav' % (self.count, tag))

    def run(self, args):
        """Run sox; a clipped sample anywhere is treated as a build error."""
        cmd = [self.sox, '-R', '-V2'] + [str(a) for a in args]
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           universal_newlines=True)
        if p.returncode != 0:
            raise SoxError('sox failed (%d): %s\n%s' % (p.returncode, ' '.join(cmd), p.stderr))
        if 'clipped' in p.stderr:
            raise SoxError('sox clipped samples: %s\n%s' % (' '.join(cmd), p.stderr))
        return p

    def gen(self, n, effects, channels=1, tag='gen'):
        """Render `n` samples of silence through `effects` (usually synth first)."""
        out = self.new(tag)
        self.run(['-r', RATE, '-c', channels, '-n'] + FLOAT + [out] + list(effects)
                 + ['trim', '0', s(n)])
        return out

    def fx(self, src, effects, channels=None, tag='fx'):
        out = self.new(tag)
        ch = ['-c', channels] if channels else []
        self.run([src] + FLOAT + ch + [out] + list(effects))
        return out

    def silence(self, n, channels=1):
        key = ('silence', n, channels)
        if key not in self.cache:
            self.cache[key] = self.gen(n, [], channels, tag='sil')
        return self.cache[key]

    def mix(self, parts, effects=(), tag='mix'):
        """Sum (file, gain) pairs; shorter files are padded with silence."""
        if len(parts) == 1:
            path, vol = parts[0]
            return self.fx(path, ['vol', '%.6f' % vol] + list(effects), tag=tag)
        out = self.new(tag)
        args = ['-m']
        for path, vol in parts:
            args += ['-v', '%.6f' % vol, path]
        self.run(args + FLOAT + [out] + list(effects))
        return out

    def cat(self, paths, effects=(), tag='cat'):
        out = self.new(tag)
        # Many short notes: concatenate in chunks to keep command lines short.
        paths = list(paths)
        while len(paths) > 200:
            paths = [self.cat(paths[i:i + 200]) for i in range(0, len(paths), 200)]
        self.run(paths + FLOAT + [out] + list(effects))
        return out

    def place(self, path, start, total):
        """`path` delayed to sample `start` inside exactly `total` samples."""
        return self.fx(path, ['pad', s(start), s(total), 'trim', '0', s(total)], tag='place')

    def samples(self, path):
        p = subprocess.run([self.sox, '--i', '-s', path], stdout=subprocess.PIPE,
                           universal_newlines=True, check=True)
        return int(p.stdout.strip())

    # -- voices -----------------------------------------------------------

    def voice(self, events, total, render):
        """A monophonic line: `events` are (start, length, params) in samples.

        Each note is rendered by `render(kit, length, params)` at exactly `length`
        samples (cut short, with a short fade, where the next note begins) and
        the line is built by concatenating notes and rests.
        """
        events = sorted(events, key=lambda e: e[0])
        pieces = []
        pos = 0
        for i, (start, length, params) in enumerate(events):
            if start < pos:
                raise ValueError('overlapping notes in one voice at sample %d' % start)
            if start > pos:
                pieces.append(self.silence(start - pos))
            nxt = events[i + 1][0] if i + 1 < len(events) else total
            length = min(length, nxt - start, total - start)
            key = (render.__name__, length, params)
            if key not in self.cache:
                self.cache[key] = render(self, length, params)
            pieces.append(self.cache[key])
            pos = start + length
        if pos < total:
            pieces.append(self.silence(total - pos))
        return self.cat(pieces, tag='voice')

    # -- finishing --------------------------------------------------------

    def fold_loop(self, path, loop_len, lead, fade_ms):
        """Turn a render with a ringing tail into a seamless loop.

        `path` holds the music from the loop start and at least the tail after
        `loop_len` samples.  The tail is added back onto the head, so notes
        that ring over the seam continue when the loop restarts.  The loop is
        then turned by `lead` samples (the file begins that far before the
        first downbeat, in the quiet end of the last bar) and both ends get a
        short fade, so a decoder that adds a little silence at the seam only
        stretches a near-silent moment.
        """
        head = self.fx(path, ['trim', '0', s(loop_len)], tag='head')
        tail = self.fx(path, ['trim', s(loop_len)], tag='tail')
        folded = self.mix([(head, 1.0), (tail, 1.0)], ['trim', '0', s(loop_len)], tag='fold')
        pre = self.fx(folded, ['trim', s(loop_len - lead)], tag='pre')
        body = self.fx(folded, ['trim', '0', s(loop_len - lead)], tag='body')
        f = sec(fade_ms / 1000.0)
        out = self.cat([pre, body], ['fade', 'h', s(f), s(loop_len), s(f)], tag='loop')
        got = self.samples(out)
        if got != loop_len:
            raise SoxError('loop has %d samples, expected %d' % (got, loop_len))
        return out

    def peak_db(self, path, kind=None):
        """Peak level of a file in dBFS, as sox's stats effect reports it."""
        p = self.run((['-t', kind] if kind else []) + [path, '-n', 'stats'])
        for line in p.stderr.splitlines():
            if line.startswith('Pk lev dB'):
                return float(line.split()[3])
        raise SoxError('no peak level for %s' % path)

    def encode(self, pcm, dest, channels, kbps):
        mode = 'm' if channels == 1 else 'j'
        cmd = [self.lame, '--quiet', '--noreplaygain', '-q', '2', '--cbr', '-b', str(kbps),
               '-m', mode, '--resample', '44.1', pcm, dest]
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           universal_newlines=True)
        if p.returncode != 0:
            raise SoxError('lame failed: %s\n%s' % (' '.join(cmd), p.stderr))

    def finish(self, path, dest, peak_db, channels, kbps):
        """Write `dest` as MP3 whose decoded peak is close to `peak_db` dBFS.

        The encoder moves peaks by a few tenths of a dB, so the level is set,
        the file encoded and decoded, and the level corrected once more.
        """
        tmp = dest + '.part'
        target = peak_db
        for _ in range(3):
            pcm = self.new('pcm')
            self.run([path, '-b', '16', '-e', 'signed-integer', '-c', channels, pcm,
                      'gain', '-n', '%.2f' % target])
            self.encode(pcm, tmp, channels, kbps)
            error = peak_db - self.peak_db(tmp, 'mp3')
            if abs(error) < 0.1:
                break
            target = min(target + error, -0.2)
        os.replace(tmp, dest)
