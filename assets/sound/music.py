"""The three music loops: title, room and ending.

Each tune is written on a grid of bars and beats whose lengths are whole
numbers of samples, so the loop is exactly a whole number of bars.  The last
beat of every tune leaves space (no new melody or bass notes, pads already
released), the ringing tail is folded back onto the head, and the file starts
a few tens of milliseconds before the first downbeat: the seam sits in a quiet
spot, and a player that loops with a few milliseconds of silence or none at
all sounds the same.
"""

import math

import instruments as ins
from soundkit import RATE, note_freq, sec

CHORDS = {
    # close voicings around middle C, bass root an octave or two below
    'F': ('F2', ['A3', 'C4', 'F4']),
    'Dm': ('D2', ['A3', 'D4', 'F4']),
    'Gm': ('G2', ['Bb3', 'D4', 'G4']),
    'C7': ('C2', ['Bb3', 'C4', 'E4']),
    'Bb': ('Bb1', ['Bb3', 'D4', 'F4']),
    'Am': ('A1', ['A3', 'C4', 'E4']),
    'E': ('E2', ['G#3', 'B3', 'E4']),
    'E7': ('E2', ['G#3', 'D4', 'E4']),
}


class Song:
    def __init__(self, kit, bpm, beats_per_bar, bars, tail_sec, lead_ms=40, fade_ms=30):
        beat = RATE * 60.0 / bpm
        if abs(beat - round(beat)) > 1e-9:
            raise ValueError('a beat at %g bpm is not a whole number of samples' % bpm)
        self.kit = kit
        self.beat = int(round(beat))
        self.bar = self.beat * beats_per_bar
        self.bars = bars
        self.loop_len = self.bar * bars
        self.total = self.loop_len + sec(tail_sec)
        self.lead = sec(lead_ms / 1000.0)
        self.fade_ms = fade_ms
        # where the loop's closing fade begins: nothing should be struck after it
        self.quiet_at = self.loop_len - self.lead - sec(fade_ms / 1000.0)
        self.tracks = []  # (stereo file, gain, reverb send)

    def at(self, bar, beat=0.0):
        """Sample position of a beat (bars and beats counted from 0)."""
        pos = bar * self.bar + beat * self.beat
        if abs(pos - round(pos)) > 1e-6:
            raise ValueError('off-grid position bar %s beat %s' % (bar, beat))
        return int(round(pos))

    def line(self, text, unit, start_bar=0):
        """Parse 'A4/2 C5/1 r/1 ...' (lengths in `unit` beats) into events."""
        events = []
        pos = start_bar * self.bar
        for tok in text.split():
            name, _, length = tok.partition('/')
            n = int(round(float(length or 1) * unit * self.beat))
            if name != 'r':
                events.append((pos, n, name))
            pos += n
        return events, pos

    def track(self, events, render, params, gain=1.0, pan=0.0, send=0.2, effects=(),
              ring=0):
        """Render a line of notes; `params(name, length)` gives note params.

        With `ring` = k, the notes are dealt in turn to k voices and each one
        sounds on until that voice's next note (for struck and plucked sounds
        that simply die away, like tines of a music box), but never into the
        quiet spot at the end of the loop.
        """
        if ring:
            lines = [sorted(events)[i::ring] for i in range(ring)]
            for i, line in enumerate(lines):
                rung = []
                for j, (start, n, name) in enumerate(line):
                    end = line[j + 1][0] if j + 1 < len(line) else self.quiet_at
                    rung.append((start, max(n, end - start), name))
                lines[i] = [(st, min(n, self.quiet_at - st), nm) for st, n, nm in rung]
        else:
            lines = [events]
        monos = []
        for line in lines:
            evs = [(start, n, params(name, n)) for start, n, name in line]
            monos.append((self.kit.voice(evs, self.total, render), 1.0 / len(lines)))
        mono = self.kit.mix(monos) if len(monos) > 1 else monos[0][0]
        if effects:
            mono = self.kit.fx(mono, list(effects) + ['trim', '0', '%ds' % self.total])
        theta = (pan + 1.0) * math.pi / 4.0
        st = self.kit.fx(mono, ['remix', '1v%.4f' % math.cos(theta), '1v%.4f' % math.sin(theta)],
                         channels=2, tag='pan')
        self.tracks.append((st, gain * len(lines), send))

    def render(self, reverb):
        """Mix the tracks, add the reverb bus and fold the result into a loop."""
        # Sums are scaled so that no stage can clip; the level is set at the end.
        scale = 1.0 / sum(g for _, g, _ in self.tracks)
        dry = self.kit.mix([(f, g * scale) for f, g, _ in self.tracks], tag='dry')
        sends = [(f, g * r * scale) for f, g, r in self.tracks if r > 0]
        parts = [(dry, 0.5)]
        if sends:
            bus = self.kit.mix(sends, tag='send')
            wet = self.kit.fx(bus, ['reverb', '-w'] + [str(x) for x in reverb], tag='wet')
            parts.append((wet, 0.5))
        full = self.kit.mix(parts, ['trim', '0', '%ds' % self.total], tag='full')
        return self.kit.fold_loop(full, self.loop_len, self.lead, self.fade_ms)


def chord_tracks(song, bars, pattern, render, params, gains, pans, send):
    """Accompaniment: for each bar a chord name, played on the beats in `pattern`
    (a list of (beat, length in beats)); one voice per chord note."""
    voices = [[], [], []]
    for b, name in enumerate(bars):
        if name is None:
            continue
        _, notes = CHORDS[name]
        for beat, length in pattern(b):
            for v, note in enumerate(notes):
                voices[v].append((song.at(b, beat), int(length * song.beat), note))
    for v in range(3):
        song.track(voices[v], render, params, gain=gains[v], pan=pans[v], send=send)


# ---------------------------------------------------------------- title

TITLE_BARS = ['F', 'Dm', 'Gm', 'C7', 'F', 'Dm', 'Gm', 'C7',
              'Bb', 'F', 'Gm', 'C7', 'Dm', 'Bb', 'C7', 'F']

TITLE_MELODY = ' '.join([
    'A4/2 C5/2 F5/2', 'E5/1 F5/1 D5/2 A4/2', 'Bb4/2 D5/2 G5/2', 'F5/1 E5/1 D5/2 C5/2',
    'A4/2 C5/2 F5/2', 'A5/2 G5/1 F5/1 D5/2', 'G5/2 F5/1 E5/1 D5/1 Bb4/1', 'C5/2 E5/2 G5/2',
    'F5/3 D5/1 Bb4/2', 'C5/3 A4/1 F4/2', 'G4/1 A4/1 Bb4/1 C5/1 D5/2', 'Bb5/2 A5/1 G5/1 E5/2',
    'F5/3 E5/1 D5/2', 'D5/1 C5/1 Bb4/2 D5/2', 'G5/2 Bb4/1 C5/1 E5/2', 'F5/4 r/2',
])

# a lower music-box line that answers in the second half
TITLE_COUNTER = ' '.join([
    'r/6', 'r/6', 'r/6', 'r/6', 'r/6', 'r/6', 'r/6', 'r/6',
    'D4/6', 'A3/6', 'Bb3/6', 'G3/3 Bb3/3', 'A3/6', 'F3/6', 'E3/3 G3/3', 'A3/4 r/2',
])


def title(kit):
    """Light waltz for the title: music box over plucked oom-pah-pah."""
    song = Song(kit, bpm=120, beats_per_bar=3, bars=16, tail_sec=3.0)
    mel, end = song.line(TITLE_MELODY, unit=0.5)
    assert end == song.loop_len
    song.track(mel, ins.musicbox, lambda nm, n: (note_freq(nm) * 2, 0.9),
               gain=0.55, pan=0.1, send=0.35, ring=2)
    counter, end = song.line(TITLE_COUNTER, unit=0.5)
    assert end == song.loop_len
    song.track(counter, ins.musicbox, lambda nm, n: (note_freq(nm) * 2, 0.5),
               gain=0.45, pan=-0.35, send=0.4, ring=1)

    bass = []
    for b, name in enumerate(TITLE_BARS):
        bass.append((song.at(b), song.beat, CHORDS[name][0]))
    song.track(bass, ins.pluck, lambda nm, n: (note_freq(nm) * 2, 0.9, 7.0, 1200),
               gain=0.7, pan=0.0, send=0.1)

    def oompah(b):
        return [(1, 0.6)] if b == len(TITLE_BARS) - 1 else [(1, 0.6), (2, 0.6)]

    chord_tracks(song, TITLE_BARS, oompah, ins.pluck,
                 lambda nm, n: (note_freq(nm), 0.8, 14.0, 2500),
                 gains=[0.32, 0.32, 0.32], pans=[-0.4, 0.0, 0.4], send=0.2)

    # a quiet organ pad, one chord a bar, released before the bar ends
    pads = [[], [], []]
    for b, name in enumerate(TITLE_BARS):
        length = song.bar if b < len(TITLE_BARS) - 1 else 2 * song.beat
        for v, note in enumerate(CHORDS[name][1]):
            pads[v].append((song.at(b), length, note))
    for v in range(3):
        song.track(pads[v], ins.organ, lambda nm, n: (note_freq(nm), 0.5, 0.25, 0.5),
                   gain=0.16, pan=(v - 1) * 0.5, send=0.4)
    return song.render(reverb=(45, 60, 60, 80, 8, -2))


# ---------------------------------------------------------------- room

STAGE_BARS = ['Am', 'Am', 'F', 'E', 'Am', 'Am', 'Dm', 'E7',
              'F', 'Dm', 'Bb', 'E']

STAGE_MOTIF = ' '.join([
    'A4/1 C5/1 E5/2 D5/1 C5/1 B4/2', 'C5/2 A4/2 r/4',
    'A4/1 C5/1 F5/2 E5/1 D5/1 C5/2', 'B4/2 G#4/2 E4/4',
    'A4/1 C5/1 E5/2 D5/1 C5/1 B4/2', 'C5/2 E5/2 A5/4',
    'F5/2 E5/1 D5/1 A4/4', 'G#4/2 B4/2 D5/2 B4/2',
    'A5/4 G5/2 F5/2', 'E5/4 D5/2 F5/2', 'D5/4 F5/2 Bb4/2', 'G#4/3 B4/1 E5/2 r/2',
])


def stage(kit):
    """Tense loop for the rooms: ticking clock, pulsing bass, a wary motif."""
    song = Song(kit, bpm=90, beats_per_bar=4, bars=12, tail_sec=3.0)
    nbars = len(STAGE_BARS)

    # pulsing eighth-note bass: root, root, octave, root, root, root, fifth, root
    steps = [0, 0, 12, 0, 0, 0, 7, 0]
    roots = {'Am': 'A2', 'F': 'F2', 'E': 'E2', 'E7': 'E2', 'Dm': 'D2', 'Bb': 'Bb2'}
    bass = []
    for b, name in enumerate(STAGE_BARS):
        root = roots[name]
        count = 6 if b == nbars - 1 else 8
        for i in range(count):
            f = note_freq(root) * 2 ** (steps[i] / 12.0)
            bass.append((song.at(b, i * 0.5), int(song.beat * 0.5), '%.4f' % f))
    song.track(bass, ins.synbass, lambda f, n: (float(f), 0.9, 24.0),
               gain=0.75, pan=0.0, send=0.05)

    # clock: tick on beats 1 and 3, a lower tock on beats 2 and 4
    ticks = []
    for b in range(nbars):
        for k in range(4):
            ticks.append((song.at(b, k), sec(0.06), 'hi' if k % 2 == 0 else 'lo'))
    song.track(ticks, ins.tick, lambda t, n: (1900.0 if t == 'hi' else 1500.0, 0.8),
               gain=0.35, pan=0.25, send=0.15)

    # low drum on the first beat of each bar from bar 5 on
    drum = [(song.at(b), sec(0.5), 'd') for b in range(4, nbars)]
    song.track(drum, ins.thump, lambda t, n: (55.0, 0.9, 22.0), gain=0.55, pan=0.0, send=0.1)

    # motif on a plucked string with a dotted-eighth echo
    mel, end = song.line(STAGE_MOTIF, unit=0.5)
    assert end == song.loop_len
    echo_ms = 1000.0 * song.beat * 0.75 / RATE
    song.track(mel, ins.pluck, lambda nm, n: (note_freq(nm), 0.9, 6.0, 3500),
               gain=0.5, pan=-0.2, send=0.3, ring=2,
               effects=['echo', '0.8', '0.9', '%.3f' % echo_ms, '0.3',
                        '%.3f' % (2 * echo_ms), '0.12'])

    # dark string pad, one chord a bar, last bar released a beat early
    pads = [[], [], []]
    for b, name in enumerate(STAGE_BARS):
        length = song.bar if b < nbars - 1 else 3 * song.beat
        for v, note in enumerate(CHORDS[name][1]):
            pads[v].append((song.at(b), length, note))
    for v in range(3):
        song.track(pads[v], ins.pad, lambda nm, n: (note_freq(nm), 0.6, 0.5, 0.6, 1100),
                   gain=0.25, pan=(v - 1) * 0.6, send=0.4)
    return song.render(reverb=(40, 50, 50, 70, 5, -3))


# ---------------------------------------------------------------- ending

DIE_BARS = [  # (bass, pad notes)
    ('D2', ['D3', 'F3', 'A3']),
    ('C#2', ['C#3', 'E3', 'A3']),
    ('C2', ['D3', 'F3', 'A3']),
    ('B1', ['B2', 'D3', 'G3']),
    ('Bb1', ['Bb2', 'D3', 'G3']),
    ('A1', ['A2', 'D3', 'F3']),
    ('G1', ['G2', 'Bb2', 'D3']),
    ('A1', ['A2', 'C#3', 'E3']),
]

DIE_MELODY = ' '.join([
    'A4/2 D5/1 F5/1', 'E5/2 C#5/1 A4/1', 'D5/3 C5/1', 'B4/2 G4/1 D5/1',
    'D5/2 Bb4/1 G4/1', 'A4/3 F4/1', 'G4/1 Bb4/1 D5/1 E5/1', 'C#5/3 r/1',
])


def die(kit):
    """Slow, dark loop for the ending: falling lament bass under string pads,
    a slow celesta tune, a tolling bell and a heartbeat."""
    song = Song(kit, bpm=60, beats_per_bar=4, bars=8, tail_sec=5.0)
    nbars = len(DIE_BARS)

    # pads overlap the next bar: odd and even bars go to separate voices
    overlap = sec(1.2)
    for parity in (0, 1):
        voices = [[], [], [], []]
        for b in range(parity, nbars, 2):
            bass, notes = DIE_BARS[b]
            length = song.bar + overlap if b < nbars - 1 else song.bar - song.beat
            for v, note in enumerate(notes + [bass]):
                voices[v].append((song.at(b), length, note))
        for v in range(3):
            song.track(voices[v], ins.pad, lambda nm, n: (note_freq(nm), 0.6, 1.0, 1.6, 700),
                       gain=0.35, pan=(v - 1) * 0.6, send=0.45)
        song.track(voices[3], ins.organ, lambda nm, n: (note_freq(nm), 0.9, 0.4, 1.6),
                   gain=0.3, pan=0.0, send=0.2)

    mel, end = song.line(DIE_MELODY, unit=1.0)
    assert end == song.loop_len
    song.track(mel, ins.celesta, lambda nm, n: (note_freq(nm), 0.9),
               gain=0.45, pan=0.2, send=0.6, ring=2)

    tolls = [(song.at(b), song.bar * 2, 'D3') for b in (0, 4)]
    song.track(tolls, ins.toll, lambda nm, n: (note_freq(nm), 0.9), gain=1.2, pan=-0.25, send=0.5)

    # slow heartbeat: a soft double thump on beat 3 of every bar but the last
    beats = []
    for b in range(nbars - 1):
        beats.append((song.at(b, 2), sec(0.25), 'lub'))
        beats.append((song.at(b, 2.25), sec(0.35), 'dub'))
    song.track(beats, ins.thump, lambda t, n: (62.0 if t == 'lub' else 55.0,
                                                0.9 if t == 'lub' else 0.65, 18.0),
               gain=0.6, pan=0.0, send=0.1)
    return song.render(reverb=(70, 60, 90, 80, 15, -1))


TUNES = {
    'bgm_title': title,
    'bgm_stage2': stage,
    'bgm_die': die,
}
