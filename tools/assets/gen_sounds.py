"""The game's sound effects: one recipe per file, built from the shared synthesis kit.

Each recipe is a small function of (sample count, seeded rng); the table below gives its length,
its peak level and the duration window the manifest demands. Peaks sit near -9 dBFS; the
explosion is quieter because ten may overlap, and the upgrade blip is soft because it can repeat
every second for a whole game.
"""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synth as s  # noqa: E402


def laser(n, rng):
    # A bright "pew": a falling square with a quick decay and a little sine body.
    f = s.glide(1900.0, 320.0, n)
    body = 0.55 * s.osc("square", f, harmonics=10) + 0.45 * s.osc("sine", f * 0.5)
    return body * s.decay(n, 0.055)


def explode(n, rng):
    # Noise whose brightness falls away, over a low thump that drops in pitch.
    t = np.arange(n) / s.RATE
    rumble = s.band(s.noise(rng, n), hi=2400.0)
    dark = s.band(s.noise(rng, n), hi=380.0) * 2.5
    noise = rumble * np.exp(-t / 0.06) + dark * np.exp(-t / 0.22)
    thump = s.osc("sine", s.glide(110.0, 38.0, n)) * np.exp(-t / 0.12)
    return 0.8 * noise + 1.0 * thump


def lightning(n, rng):
    # Crackle: sharp clicks in bursts, over a fizzing band of noise that stutters on and off.
    t = np.arange(n) / s.RATE
    fizz = s.band(s.noise(rng, n), lo=1500.0, hi=7000.0)
    gate = np.repeat(rng.random(n // 441 + 1) < 0.55, 441)[:n].astype(float)
    gate = np.convolve(gate, np.ones(40) / 40, mode="same")
    clicks = np.zeros(n)
    for at in rng.integers(0, n - 200, 70):
        clicks[at: at + 60] += rng.choice([-1.0, 1.0]) * np.exp(-np.arange(60) / 9.0)
    buzz = s.osc("saw", 60.0 + 8 * np.sin(2 * np.pi * 7 * t), harmonics=40) * 0.25
    return (0.7 * fizz * gate + 0.9 * clicks + buzz * gate) * np.exp(-t / 0.35)


def grab_item(n, rng):
    # A rising four-note sparkle (C6 E6 G6 C7) with a thin shimmer of glitter on top.
    out = np.zeros(n)
    notes = [1046.5, 1318.5, 1568.0, 2093.0]
    step = s.samples(0.065)
    for i, f in enumerate(notes):
        m = n - i * step
        tone = s.osc("triangle", f, m) + 0.3 * s.osc("sine", 2 * f, m)
        s.place(out, tone * s.decay(m, 0.09 if i < 3 else 0.14), i * step)
    glitter = s.band(s.noise(rng, n), lo=6000.0) * s.decay(n, 0.12) * 0.12
    return out + glitter


def freezebomb(n, rng):
    # Icy shimmer: detuned high partials with slow tremolo, random bell pings, a cold whoosh.
    t = np.arange(n) / s.RATE
    out = np.zeros(n)
    for f in (1760.0, 2217.0, 2637.0, 3520.0):
        detune = 1.0 + 0.003 * np.sin(2 * np.pi * rng.uniform(3, 6) * t + rng.uniform(0, 6))
        out += s.osc("sine", f * detune) * (0.6 + 0.4 * np.sin(2 * np.pi * rng.uniform(5, 9) * t))
    out *= 0.25
    for at in np.sort(rng.integers(0, int(n * 0.7), 14)):
        f = rng.choice([2093.0, 2637.0, 3136.0, 4186.0])
        m = n - at
        s.place(out, 0.35 * s.osc("sine", f, m) * s.decay(m, 0.08), int(at))
    whoosh = s.band(s.noise(rng, n), lo=3000.0, hi=9000.0) * 0.35
    env = s.attack_release(n, 0.04, 0.9) * np.exp(-t / 0.9)
    return (out + whoosh) * env


def bfl_start(n, rng):
    # A charge that whines upward for 0.75 s, then the beam's blast.
    t = np.arange(n) / s.RATE
    charge_n = s.samples(0.75)
    ct = t[:charge_n]
    f = s.glide(180.0, 1400.0, charge_n) * (1 + 0.02 * ct * np.sin(2 * np.pi * 14 * ct))
    charge = (s.osc("saw", f, harmonics=8) * 0.4 + s.osc("sine", f)) * np.linspace(0.15, 1.0, charge_n)
    out = np.zeros(n)
    s.place(out, charge * s.attack_release(charge_n, 0.02, 0.01), 0)
    m = n - charge_n
    bt = np.arange(m) / s.RATE
    blast = s.band(s.noise(rng, m), hi=3500.0) * np.exp(-bt / 0.15) * 1.2
    blast += s.osc("saw", s.glide(220.0, 55.0, m), harmonics=24) * np.exp(-bt / 0.3) * 0.8
    blast += s.osc("sine", s.glide(90.0, 40.0, m)) * np.exp(-bt / 0.25) * 1.2
    return s.place(out, blast, charge_n)


def sprayer(n, rng):
    # A soft buzz pulse; played every 0.13 s the overlapping tails blend into a hum.
    t = np.arange(n) / s.RATE
    buzz = s.osc("saw", 146.8 * (1 + 0.01 * np.sin(2 * np.pi * 30 * t)), harmonics=12)
    buzz = s.onepole(buzz, 1800.0) + 0.4 * s.osc("sine", 293.6, n)
    return buzz * s.attack_release(n, 0.02, 0.09)


def upgrade_downgrade(n, rng):
    # Two gentle sine notes a fifth apart: present but easy to ignore.
    out = np.zeros(n)
    half = n // 2
    for i, f in enumerate((987.8, 1318.5)):
        m = n - i * half
        tone = s.osc("sine", f, m) + 0.15 * s.osc("sine", 2 * f, m)
        s.place(out, tone * s.attack_release(m, 0.006, 0.0) * s.decay(m, 0.05), i * half)
    return out


def button(n, rng):
    # A dry click: a tick of bright noise and a short wooden knock.
    noise = s.band(s.noise(rng, n), lo=2500.0) * s.decay(n, 0.004)
    knock = s.osc("sine", s.glide(1400.0, 900.0, n)) * s.decay(n, 0.012)
    return 0.6 * noise + knock


def error(n, rng):
    # A low, slightly sour double buzz.
    t = np.arange(n) / s.RATE
    tone = s.osc("square", 98.0, n, harmonics=14) + s.osc("square", 103.8, n, harmonics=14)
    gate = np.where(t < 0.11, 1.0, np.where(t < 0.135, 0.0, 1.0))
    gate = np.convolve(gate, np.ones(200) / 200, mode="same")
    return s.onepole(tone, 1400.0) * gate


def gameover(n, rng):
    # A falling jingle G5 E5 C5 A4 F4 ... ending on a long, drooping low C with vibrato.
    t = np.arange(n) / s.RATE
    out = np.zeros(n)
    notes = [(0.00, 784.0), (0.18, 659.3), (0.36, 523.3), (0.54, 440.0), (0.72, 349.2),
             (0.90, 293.7), (1.08, 261.6)]
    for i, (at, f) in enumerate(notes):
        start = s.samples(at)
        m = n - start
        nt = t[:m]
        last = i == len(notes) - 1
        freq = np.full(m, f)
        if last:
            freq *= (1 + 0.012 * np.sin(2 * np.pi * 5.5 * nt)) * np.exp(-0.08 * nt)
        tone = s.osc("triangle", freq) + 0.25 * s.osc("sine", freq * 2)
        env = s.attack_release(m, 0.008, 0.0) * s.decay(m, 0.9 if last else 0.16)
        s.place(out, tone * env, start)
    return out


def zapnik_boss12(n, rng):
    # A cartoon snore: a rattling in-breath, then a whistling out-breath that slides down.
    t = np.arange(n) / s.RATE
    split = s.samples(0.85)
    it = t[:split]
    rattle = s.osc("saw", 70.0 + 10 * it, harmonics=30) * (0.55 + 0.45 * np.sin(2 * np.pi * 22 * it))
    breath = s.band(s.noise(rng, split), lo=200.0, hi=1500.0) * 0.6
    snore = s.onepole(rattle, 900.0) * 1.4 + breath
    out = np.zeros(n)
    s.place(out, snore * s.attack_release(split, 0.25, 0.15), 0)
    m = n - split
    wt = t[:m]
    f = np.interp(wt, [0.0, 0.2, m / s.RATE], [900.0, 1250.0, 620.0])
    whistle = s.osc("sine", f) * s.attack_release(m, 0.08, 0.3) * 0.7
    air = s.band(s.noise(rng, m), lo=1000.0, hi=4000.0) * s.attack_release(m, 0.1, 0.4) * 0.15
    return s.place(out, whistle + air, split)


def zapnik_boss(n, rng):
    # A curious little "bloop?" that rises at the end.
    f = np.interp(np.arange(n), [0, n * 0.5, n], [330.0, 260.0, 520.0])
    return (s.osc("triangle", f) + 0.3 * s.osc("sine", 2 * f)) * s.attack_release(n, 0.01, 0.08)


# file: (seconds, peak dBFS, min seconds, max seconds, recipe, purpose)
EFFECTS = {
    "laser.wav": (0.16, -9, 0.12, 0.2, laser, "the ships' shot, every volley"),
    "explode.wav": (0.6, -14, 0.4, 0.7, explode, "an alien or rock blown up; played at pitches 0.8-1.1"),
    "lightning.wav": (0.5, -9, 0.4, 0.6, lightning, "the lightning weapon's crackle"),
    "grab_item.wav": (0.4, -9, 0.3, 0.5, grab_item, "an item collected"),
    "freezebomb.wav": (1.3, -9, 1.0, 1.5, freezebomb, "the freeze bomb's icy shimmer"),
    "bfl_start.wav": (1.3, -9, 1.0, 1.5, bfl_start, "the BFL charging and firing"),
    "sprayer.wav": (0.18, -9, 0.1, 0.2, sprayer, "the sprayer's buzz, repeated every 0.13 s"),
    "upgrade_downgrade.wav": (0.2, -13, 0.15, 0.25, upgrade_downgrade,
                              "weapon upgrade or downgrade blip; may repeat every second"),
    "button.wav": (0.06, -9, 0.02, 0.1, button, "a button press"),
    "error.wav": (0.25, -9, 0.2, 0.3, error, "a refused action"),
    "gameover.wav": (2.5, -9, 2.0, 3.0, gameover, "the game-over jingle"),
    "zapnik_boss12.wav": (1.6, -9, 1.0, 2.0, zapnik_boss12, "a boss falling asleep (snore)"),
    "zapnik_boss.wav": (0.3, -9, 0.1, 1.0, zapnik_boss, "boss sound, preloaded only"),
}


def render(name):
    seconds, peak_db, _, _, recipe, _ = EFFECTS[name]
    n = s.samples(seconds)
    x = recipe(n, s.rng_for(name))
    x = x - np.mean(x)  # no DC offset, so the fades really end on zero
    return s.normalize(s.fade_ends(x), peak_db)


def generate(out_dir):
    entries = []
    for name, (_, _, lo, hi, _, purpose) in EFFECTS.items():
        s.write_wav(os.path.join(out_dir, name), render(name))
        entries.append({"file": name, "kind": "wav", "channels": 1, "rate": s.RATE, "bits": 16,
                        "min_seconds": lo, "max_seconds": hi, "purpose": purpose})
    return entries


if __name__ == "__main__":
    for e in generate(sys.argv[1] if len(sys.argv) > 1 else "Resources"):
        print(e["file"])
