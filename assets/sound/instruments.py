"""Note renderers for the music: each takes (kit, samples, params) and returns
a mono float WAV of exactly that many samples.

params are plain tuples so that identical notes are rendered once and reused.
The renderers shape every note with a short attack and a short release fade,
so notes that are cut where the next one begins never click.
"""

from soundkit import env_decay, s, sec

ATTACK = sec(0.003)
RELEASE = sec(0.03)


def _edges(n, attack=ATTACK, release=RELEASE):
    release = min(release, n // 2)
    attack = min(attack, n // 2)
    return ['fade', 't', s(attack), s(n), s(release)]


def partials(kit, n, freq, parts, attack=ATTACK, release=RELEASE, extra=()):
    """Sum of sine partials: parts are (ratio, amplitude, decay dB/s)."""
    files = []
    total = sum(amp for _, amp, _ in parts)
    for ratio, amp, decay in parts:
        f = freq * ratio
        if f >= 18000:
            continue
        files.append((kit.gen(n, ['synth', s(n), 'sine', '%.4f' % f] + env_decay(n, decay),
                              tag='part'), 0.98 * amp / total))
    return kit.mix(files, list(extra) + _edges(n, attack, release), tag='note')


def pluck(kit, n, p):
    """Plucked string (sox's Karplus-Strong pluck) with a set decay."""
    freq, vol, decay, lowpass = p
    return kit.gen(n, ['synth', s(n), 'pluck', '%.4f' % freq, '0', '0', '40', '20', '90']
                   + env_decay(n, decay) + ['lowpass', str(lowpass)] + _edges(n)
                   + ['vol', '%.4f' % vol], tag='pluck')


def musicbox(kit, n, p):
    """Music-box tine: strong fundamental, quick metallic partials."""
    freq, vol = p
    parts = [(1.0, 1.0, 9.0), (2.0, 0.22, 22.0), (3.0, 0.10, 40.0), (5.4, 0.07, 90.0)]
    return partials(kit, n, freq, parts, extra=['vol', '%.4f' % (vol * 0.6)])


def celesta(kit, n, p):
    """Softer, darker bell for slow melodies."""
    freq, vol = p
    parts = [(1.0, 1.0, 5.0), (2.0, 0.30, 12.0), (3.0, 0.08, 25.0), (4.0, 0.05, 40.0)]
    return partials(kit, n, freq, parts, attack=sec(0.006),
                     extra=['lowpass', '3500', 'vol', '%.4f' % (vol * 0.6)])


def toll(kit, n, p):
    """Deep church-like bell: hum, prime, minor-third tierce, quint, nominal."""
    freq, vol = p
    parts = [(0.5, 0.55, 2.5), (1.0, 0.8, 3.5), (1.2, 0.45, 5.0), (1.5, 0.30, 6.0),
             (2.0, 0.50, 7.0), (2.5, 0.15, 12.0), (3.0, 0.12, 15.0), (4.2, 0.06, 25.0)]
    return partials(kit, n, freq, parts, attack=sec(0.004),
                     extra=['vol', '%.4f' % (vol * 0.35)])


def pad(kit, n, p):
    """Two detuned saw waves, low-passed, with slow swell and release."""
    freq, vol, attack, release, lowpass = p
    a = min(sec(attack), n // 2)
    r = min(sec(release), n - a)
    return kit.gen(n, ['synth', s(n), 'sawtooth', '%.4f' % (freq * 0.9975),
                       'synth', s(n), 'sawtooth', 'mix', '%.4f' % (freq * 1.0025),
                       'vol', '0.7', 'lowpass', str(lowpass), 'lowpass', str(lowpass),
                       'fade', 'h', s(a), s(n), s(r), 'vol', '%.4f' % (vol * 0.5)], tag='pad')


def organ(kit, n, p):
    """Soft triangle with an octave sine: a round, hollow sustained tone."""
    freq, vol, attack, release = p
    a = min(sec(attack), n // 2)
    r = min(sec(release), n - a)
    return kit.gen(n, ['synth', s(n), 'sine', '%.4f' % (freq * 2),
                       'synth', s(n), 'triangle', 'mix', '%.4f' % freq,
                       'lowpass', '2500',
                       'fade', 'h', s(a), s(n), s(r), 'vol', '%.4f' % (vol * 0.6)], tag='organ')


def synbass(kit, n, p):
    """Staccato low bass: saw through a low-pass with a quick decay."""
    freq, vol, decay = p
    return kit.gen(n, ['synth', s(n), 'sawtooth', '%.4f' % freq,
                       'synth', s(n), 'sine', 'mix', '%.4f' % freq, 'vol', '0.7']
                   + env_decay(n, decay) + ['lowpass', '420', 'lowpass', '900'] + _edges(n, sec(0.004))
                   + ['vol', '%.4f' % vol], tag='bass')


def tick(kit, n, p):
    """Clock tick: a tiny wooden click, pitched by `freq`."""
    freq, vol = p
    noise = kit.gen(n, ['synth', s(n), 'whitenoise', 'vol', '0.5', 'bandpass', '%.1f' % (freq * 2.2), '1.2q']
                    + env_decay(n, 600.0), tag='ticknoise')
    tone = kit.gen(n, ['synth', s(n), 'sine', '%.1f' % freq] + env_decay(n, 260.0), tag='ticktone')
    return kit.mix([(noise, 0.5), (tone, 0.45)], _edges(n, sec(0.0005), sec(0.005))
                   + ['vol', '%.4f' % vol], tag='tick')


def thump(kit, n, p):
    """Low drum thump: falling sine with a soft felt click."""
    freq, vol, decay = p
    body = kit.gen(n, ['synth', s(n), 'sine', '%.2f/%.2f' % (freq * 1.8, freq)]
                   + env_decay(n, decay), tag='thumpbody')
    felt = kit.gen(n, ['synth', s(n), 'brownnoise', 'lowpass', '400'] + env_decay(n, 120.0),
                   tag='thumpfelt')
    return kit.mix([(body, 0.75), (felt, 0.2)], _edges(n, sec(0.002), sec(0.02))
                   + ['vol', '%.4f' % vol], tag='thump')
