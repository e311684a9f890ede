"""The seven sound effects.

Each effect is a few synthesised layers placed on a short timeline, then
given a touch of room, a gentle fade at both ends and a fixed length.
"""

from soundkit import env_decay, note_freq, s, sec

import instruments as ins


def timeline(kit, length, layers, effects=(), tag='fxmix'):
    """Mix (start seconds, file, gain) layers into `length` seconds of mono.

    The gains of a timeline add up to at most 1, so nothing can clip before
    the final level is set.
    """
    n = sec(length)
    total = sum(g for _, _, g in layers)
    scale = 1.0 / max(1.0, total)
    placed = [(kit.place(f, sec(t), n), g * scale) for t, f, g in layers]
    return kit.mix(placed, list(effects) + ['trim', '0', s(n)], tag=tag)


def finish(kit, wav, length, fade_in=0.002, fade_out=0.05, reverb=None):
    """Optional room, then fades and an exact length."""
    n = sec(length)
    # exactly `length` seconds, so the reverb has room to ring and the fade
    # lands at the very end
    wav = kit.fx(wav, ['pad', '0', s(n), 'trim', '0', s(n)], tag='len')
    if reverb:
        wet = kit.fx(wav, ['reverb', '-w'] + [str(x) for x in reverb], tag='wet')
        wav = kit.mix([(wav, 0.6), (wet, 0.4)], tag='room')
    out = kit.fx(wav, ['trim', '0', s(n), 'fade', 'h', s(sec(fade_in)), s(n), s(sec(fade_out))],
                 tag='fin')
    if kit.samples(out) != n:
        raise ValueError('effect has %d samples, expected %d' % (kit.samples(out), n))
    return out


def _tail(n):
    # every layer dies away to nothing at its end, whatever its decay
    return ['fade', 'h', s(sec(0.0005)), s(n), s(int(n * 0.4))]


def tone(kit, length, wave, freq, decay, extra=()):
    n = sec(length)
    return kit.gen(n, ['synth', s(n), wave, freq] + env_decay(n, decay) + list(extra) + _tail(n),
                   tag='tone')


def noise(kit, length, colour, decay, extra=()):
    n = sec(length)
    return kit.gen(n, ['synth', s(n), colour, 'vol', '0.5'] + list(extra) + env_decay(n, decay)
                   + _tail(n), tag='noise')


# ---------------------------------------------------------------- click

def button(kit):
    """A short, soft click: a falling blip with a tiny tick on top."""
    blip = tone(kit, 0.05, 'sine', '1800/950', 550.0)
    body = tone(kit, 0.06, 'sine', '700/520', 450.0)
    tick = noise(kit, 0.012, 'whitenoise', 1200.0, ['bandpass', '4000', '1q'])
    mix = timeline(kit, 0.09, [(0.0, tick, 0.15), (0.0, blip, 0.55), (0.0, body, 0.3)])
    return finish(kit, mix, 0.09, fade_in=0.0005, fade_out=0.02)


# ---------------------------------------------------------------- knock

def _knock(kit):
    """One knuckle on a wooden panel: a few short, inharmonic plate modes and a
    burst of filtered noise, all gone within a tenth of a second."""
    modes = [(190.0, 0.30, 320.0), (410.0, 0.22, 450.0), (690.0, 0.13, 600.0),
             (1130.0, 0.07, 800.0)]
    layers = [(0.0, tone(kit, 0.16, 'sine', '%.1f/%.1f' % (f * 1.06, f), d), a)
              for f, a, d in modes]
    layers.append((0.0, noise(kit, 0.05, 'pinknoise', 600.0,
                              ['bandpass', '900', '0.8q', 'lowpass', '3500']), 0.2))
    layers.append((0.0, noise(kit, 0.12, 'brownnoise', 300.0, ['lowpass', '450']), 0.08))
    return timeline(kit, 0.18, layers, tag='knock')


def knock(kit):
    """Three knocks on a wooden door."""
    k = _knock(kit)
    mix = timeline(kit, 0.66, [(0.02, k, 0.36), (0.22, k, 0.30), (0.40, k, 0.34)])
    return finish(kit, mix, 0.66, reverb=(25, 60, 20, 50, 0, 0))


# ---------------------------------------------------------------- locked door

def _clank(kit, pitch, ring=1.0):
    """Metal striking metal: a noisy snap with a few short inharmonic partials.
    `ring` stretches how long the partials sound."""
    parts = [(1240.0, 0.30, 500.0), (2030.0, 0.22, 640.0), (3170.0, 0.16, 800.0),
             (4410.0, 0.10, 950.0)]
    layers = [(0.0, tone(kit, 0.12, 'sine', '%.1f' % (f * pitch), d / ring), a)
              for f, a, d in parts]
    layers.append((0.0, noise(kit, 0.03, 'whitenoise', 500.0,
                              ['bandpass', '%.0f' % (3500 * pitch), '1.5q']), 0.35))
    return timeline(kit, 0.12, layers, tag='clank')


def key(kit):
    """A locked door: the handle rattles against the latch, the door knocks in its frame."""
    hits = [(0.00, 1.00, 1.0), (0.055, 1.13, 0.7), (0.125, 0.91, 0.9), (0.165, 1.07, 0.6),
            (0.245, 0.96, 0.85), (0.305, 1.18, 0.55), (0.40, 0.94, 0.7)]
    layers = []
    for t, pitch, vel in hits:
        layers.append((t + 0.01, _clank(kit, pitch), 0.1 * vel))
    frame = tone(kit, 0.2, 'sine', '140/110', 90.0)
    wood = noise(kit, 0.05, 'pinknoise', 300.0, ['bandpass', '600', '1q'])
    for t in (0.01, 0.245):
        layers.append((t, frame, 0.12))
        layers.append((t, wood, 0.08))
    mix = timeline(kit, 0.62, layers)
    return finish(kit, mix, 0.62, reverb=(20, 50, 20, 50, 0, 0))


# ---------------------------------------------------------------- doors

def _creak(kit, length, rate, centre):
    """Stick-slip squeak: a train of narrow pulses (sox's `fmod` multiplies it
    by slow brown noise, so every slip has its own strength and sign) through
    the resonances of the hinge and the door."""
    n = sec(length)
    src = kit.gen(n, ['synth', s(n), 'brownnoise', 'vol', '0.7',
                      'synth', s(n), 'square', 'fmod', rate, '0', '0', '4',
                      'vol', '0.5'], tag='creaksrc')
    lo = kit.fx(src, ['bandpass', '%.0f' % centre, '6q'], tag='creaklo')
    hi = kit.fx(src, ['bandpass', '%.0f' % (centre * 2.1), '8q'], tag='creakhi')
    body = kit.fx(src, ['bandpass', '%.0f' % (centre * 0.5), '3q'], tag='creakbody')
    return kit.mix([(lo, 0.5), (hi, 0.3), (body, 0.2)],
                   ['fade', 'h', s(sec(0.12)), s(n), s(sec(0.3))], tag='creak')


def door(kit):
    """A door unlatches and swings open on a creaking hinge."""
    latch = _clank(kit, 0.6, ring=2.0)
    click = noise(kit, 0.03, 'whitenoise', 500.0, ['bandpass', '2500', '2q'])
    bump = tone(kit, 0.15, 'sine', '160/120', 120.0)
    creak1 = _creak(kit, 0.6, '38:75', 1050.0)
    creak2 = _creak(kit, 0.75, '70:48', 1150.0)
    mix = timeline(kit, 1.5, [(0.0, click, 0.12), (0.0, latch, 0.1), (0.0, bump, 0.18),
                              (0.12, creak1, 0.3), (0.62, creak2, 0.3)])
    return finish(kit, mix, 1.5, fade_out=0.15, reverb=(35, 60, 40, 50, 0, 0))


def door2(kit):
    """A heavy door slams: a deep boom, the clang of the bolt, a big room."""
    boom = tone(kit, 1.9, 'sine', '75/38', 26.0)
    thud = tone(kit, 0.6, 'sine', '200/110', 45.0)
    impact = noise(kit, 0.5, 'brownnoise', 60.0, ['lowpass', '1500'])
    crack = noise(kit, 0.06, 'pinknoise', 300.0, ['bandpass', '1800', '1q'])
    bolt = _clank(kit, 0.55, ring=2.5)
    rattle = _clank(kit, 0.5, ring=1.5)
    mix = timeline(kit, 2.2, [(0.0, crack, 0.12), (0.0, impact, 0.3), (0.0, boom, 0.45),
                              (0.0, thud, 0.3), (0.02, bolt, 0.12), (0.11, rattle, 0.06)])
    return finish(kit, mix, 2.2, fade_out=0.4, reverb=(80, 40, 100, 60, 10, 0))


# ---------------------------------------------------------------- laugh

# vowel /a/ of a large, low voice: (centre Hz, bandwidth Hz, gain)
FORMANTS = [(650.0, 110.0, 1.0), (1030.0, 130.0, 0.55), (2350.0, 200.0, 0.22),
            (3200.0, 250.0, 0.08)]

# syllables: (start s, voiced length s, pitch at start Hz, pitch at end Hz, loudness)
LAUGH = [(0.00, 0.13, 128.0, 112.0, 1.0), (0.23, 0.13, 122.0, 106.0, 0.92),
         (0.46, 0.13, 116.0, 100.0, 0.88), (0.69, 0.36, 110.0, 80.0, 0.95)]


def _syllable(kit, length, f0, f1):
    """One 'ha': breathy onset, then a voiced vowel whose pitch falls.

    (Sweeps of sox's non-sine waves use ':' (linear): its '/' sweep of a
    falling sawtooth degenerates into DC.)
    """
    n = sec(length)
    b = sec(0.07)
    breath = kit.gen(b, ['synth', s(b), 'pinknoise', 'vol', '0.5', 'lowpass', '4000',
                         'fade', 'h', s(sec(0.01)), s(b), s(sec(0.05))], tag='breath')
    shape = ['vol', '0.7', 'lowpass', '3500',
             'fade', 'h', s(sec(0.025)), s(n), s(int(n * 0.6))]
    # sawtooth glottal source, gliding down in pitch
    voice = kit.gen(n, ['synth', s(n), 'sawtooth', '%.1f:%.1f' % (f0, f1)] + shape,
                    tag='voiced')
    # an octave below, quietly: the rasp of a growling voice
    rasp = kit.gen(n, ['synth', s(n), 'sawtooth', '%.1f:%.1f' % (f0 / 2, f1 / 2)] + shape,
                   tag='rasp')
    return timeline(kit, length + 0.04, [(0.0, breath, 0.2), (0.035, voice, 0.6),
                                         (0.035, rasp, 0.2)], tag='ha')


def laugh(kit):
    """A low, mocking 'ha-ha-ha-haaa' with vowel formants."""
    layers = []
    for t, length, f0, f1, vol in LAUGH:
        layers.append((t, _syllable(kit, length, f0, f1), 0.25 * vol))
    src = timeline(kit, 1.25, layers, tag='laughsrc')
    bands = [(kit.fx(src, ['bandpass', '%.0f' % f, '%.0fh' % bw, 'vol', '0.9'], tag='formant'), g)
             for f, bw, g in FORMANTS]
    total = sum(g for _, g in bands)
    vowel = kit.mix([(b, g / total) for b, g in bands], ['highpass', '70'], tag='vowel')
    return finish(kit, vowel, 1.25, fade_out=0.12, reverb=(30, 50, 30, 50, 0, -4))


# ---------------------------------------------------------------- chime

def next_room(kit):
    """A bright rising glockenspiel chime."""
    notes = [(0.00, 'C6', 0.55), (0.07, 'E6', 0.5), (0.14, 'G6', 0.5), (0.21, 'C7', 0.6)]
    layers = []
    for t, name, vol in notes:
        f = note_freq(name)
        n = sec(1.35)
        parts = [(1.0, 1.0, 14.0), (2.76, 0.35, 28.0), (5.40, 0.12, 60.0), (8.93, 0.04, 90.0)]
        bar = ins.partials(kit, n, f, parts, attack=sec(0.001), release=sec(0.5))
        layers.append((t, bar, 0.25 * vol))
    mix = timeline(kit, 1.6, layers)
    return finish(kit, mix, 1.6, fade_out=0.3, reverb=(50, 50, 60, 60, 0, 0))


EFFECTS = {
    'sound_btn': button,
    'sound_knock': knock,
    'sound_key': key,
    'sound_door': door,
    'sound_door2': door2,
    'sound_ha': laugh,
    'sound_next': next_room,
}
