"""The game's music loop: a bouncy chiptune-flavoured tune sequenced and synthesised in numpy.

Five eight-bar sections (theme, answer, a lighter breakdown, theme again, answer again) over
simple major-key chords, with bass, arpeggio, pad, lead and light drums. Notes that ring past
the last bar are wrapped onto the first, so the end flows straight into the start with no seam.
The tempo makes a sixteenth note exactly 5250 samples, so every note starts on a whole sample.
The mix is rendered to WAV in a temporary folder and encoded with lame (128 kbps CBR); lame's
info frame keeps the encoder delay and padding so gapless decoders loop it exactly.
"""

import os
import subprocess
import sys
import tempfile

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synth as s  # noqa: E402

NAME = "Zapnik.mp3"
SIXTEENTH = 5250                  # samples: 126 beats per minute
BAR = 16 * SIXTEENTH
SCALE = [0, 2, 4, 5, 7, 9, 11]    # C major

# Chords as (root MIDI note, quality); one per bar.
C, G, AM, F, EM, DM = (48, "maj"), (43, "maj"), (45, "min"), (41, "maj"), (40, "min"), (38, "min")
SECTIONS = [
    # (name, chords, lead motif id, drums full?)
    ("theme", [C, G, AM, F, C, G, F, G], 0, True),
    ("answer", [AM, F, C, G, AM, F, DM, G], 1, True),
    ("breakdown", [F, G, EM, AM, F, G, DM, G], 2, False),
    ("theme", [C, G, AM, F, C, G, F, G], 0, True),
    ("answer", [AM, F, C, G, AM, F, DM, G], 1, True),
]


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def chord_notes(chord):
    """The triad voiced with its root between C3 and B3, whatever octave it was written in."""
    root, quality = chord
    root = 48 + root % 12
    return [root, root + (3 if quality == "min" else 4), root + 7]


class Mix:
    """A stereo buffer with room for tails; fold() wraps the tails onto the start."""

    def __init__(self, bars):
        self.length = bars * BAR
        self.buf = np.zeros((self.length + 4 * BAR, 2))

    def add(self, sound, at, pan=0.0, gain=1.0):
        left, right = np.cos((pan + 1) * np.pi / 4), np.sin((pan + 1) * np.pi / 4)
        end = at + len(sound)
        self.buf[at:end, 0] += sound * gain * left * np.sqrt(2)
        self.buf[at:end, 1] += sound * gain * right * np.sqrt(2)

    def fold(self):
        out = self.buf[: self.length].copy()
        tail = self.buf[self.length:]
        for i in range(0, len(tail), self.length):
            chunk = tail[i: i + self.length]
            out[: len(chunk)] += chunk
        return out


# ---- instruments: each returns a mono note of n samples -------------------------------

def pluck(freq, n, tau, shape="triangle", harmonics=12):
    return s.osc(shape, freq, n, harmonics) * s.decay(n, tau) * s.attack_release(n, 0.003, 0.01)


def lead_note(freq, n):
    t = np.arange(n) / s.RATE
    vib = 1 + 0.006 * np.sin(2 * np.pi * 5.5 * t) * np.clip((t - 0.12) / 0.1, 0, 1)
    f = freq * vib
    tone = 0.6 * s.osc("square", f, harmonics=9) + 0.5 * s.osc("sine", f) + 0.12 * s.osc("sine", 2 * f)
    env = (0.55 + 0.45 * s.decay(n, 0.12)) * s.attack_release(n, 0.006, 0.04)
    return tone * env


def pad_note(freq, n, detune):
    f = freq * (1 + detune)
    tone = s.osc("saw", f, n, harmonics=6) * 0.5 + s.osc("sine", f, n)
    return tone * s.attack_release(n, 0.25, 0.3)


def kick(rng):
    n = s.samples(0.22)
    return s.osc("sine", s.glide(150.0, 45.0, n)) * s.decay(n, 0.07) * s.attack_release(n, 0.001, 0.02)


def snare(rng):
    n = s.samples(0.18)
    body = s.osc("triangle", s.glide(260.0, 180.0, n)) * s.decay(n, 0.04)
    hiss = s.band(s.noise(rng, n), lo=1200.0, hi=9000.0) * s.decay(n, 0.06)
    return (0.5 * body + 0.8 * hiss) * s.attack_release(n, 0.001, 0.02)


def hat(rng, open_=False):
    n = s.samples(0.16 if open_ else 0.05)
    return s.band(s.noise(rng, n), lo=7000.0) * s.decay(n, 0.05 if open_ else 0.012) * \
        s.attack_release(n, 0.001, 0.01)


# ---- melody ---------------------------------------------------------------------------

def make_motif(rng):
    """A one-bar rhythm (onsets on eighth-note slots) and a melodic contour in scale steps."""
    rhythms = [
        [1, 0, 1, 1, 0, 1, 1, 0],
        [1, 1, 0, 1, 1, 0, 1, 1],
        [1, 0, 1, 0, 1, 1, 1, 0],
        [1, 1, 1, 0, 1, 0, 1, 0],
    ]
    rhythm = rhythms[rng.integers(len(rhythms))]
    contour = np.cumsum(rng.choice([-2, -1, 1, 1, 2], 8))
    contour -= int(round(contour.mean()))
    return rhythm, contour


def snap(midi, allowed):
    """The nearest MIDI note whose pitch class is in allowed (ties go up)."""
    for d in (0, 1, -1, 2, -2, 3, -3):
        if (midi + d) % 12 in allowed:
            return midi + d
    return midi


def scale_note(centre, steps):
    octave, idx = divmod(SCALE.index(centre % 12) + int(steps), 7)
    return centre - centre % 12 + 12 * octave + SCALE[idx]


def melody(chords, motif, centre):
    """(slot, length in eighths, MIDI) notes for a section: the motif re-fitted to each chord,
    with a held note closing every four-bar phrase."""
    rhythm, contour = motif
    notes = []
    for bar, chord in enumerate(chords):
        tones = {n % 12 for n in chord_notes(chord)}
        shift = [0, 1, -1, 0, 0, 2, -1, 0][bar]
        if bar % 4 == 3:
            onsets = [0, 2, 4]
        else:
            onsets = [i for i, on in enumerate(rhythm) if on]
        for k, slot in enumerate(onsets):
            nxt = onsets[k + 1] if k + 1 < len(onsets) else 8
            pitch = scale_note(centre, contour[slot] + shift)
            if slot % 2 == 0:
                pitch = snap(pitch, tones)
            if notes and pitch == notes[-1][2]:
                # A repeated note goes flat in a tune this simple: step to a neighbouring tone.
                step = 1 if contour[slot] >= contour[slot - 1] else -1
                pitch = scale_note(centre, contour[slot] + shift + 2 * step)
                if slot % 2 == 0:
                    pitch = snap(pitch, tones)
            notes.append((bar * 8 + slot, nxt - slot, pitch))
    return notes


# ---- arrangement ----------------------------------------------------------------------

def render():
    rng = s.rng_for(NAME)
    motifs = [make_motif(rng) for _ in range(3)]
    centres = [72, 76, 79]        # the breakdown's lead sits higher and lighter
    bars = sum(len(sec[1]) for sec in SECTIONS)
    mix = Mix(bars)
    drums = {"kick": kick(rng), "snare": snare(rng), "hat": hat(rng), "open": hat(rng, True)}

    bar0 = 0
    for _, chords, motif_id, full in SECTIONS:
        for b, chord in enumerate(chords):
            at = (bar0 + b) * BAR
            notes = chord_notes(chord)
            # Pad: the chord held for the bar, detuned apart in the two channels.
            for m in notes:
                for pan, det in ((-0.7, -0.003), (0.7, 0.003)):
                    mix.add(pad_note(hz(m), BAR + s.samples(0.2), det), at, pan, 0.05)
            # Bass: eighth notes on the root, jumping an octave on the off-beats.
            for e in range(8):
                m = notes[0] - 12 + (12 if e % 2 else 0)
                if full or e % 4 == 0:
                    mix.add(pluck(hz(m), int(SIXTEENTH * 2.2), 0.12, "triangle"), at + e * 2 * SIXTEENTH,
                            0.0, 0.42)
            # Arpeggio: sixteenths up and down the chord, bouncing gently between the speakers.
            root, third, fifth = notes
            arp = [root, third, fifth, root + 12, fifth + 12, root + 12, fifth, third]
            for i in range(16):
                m = arp[i % 8] + 12
                mix.add(pluck(hz(m), SIXTEENTH * 3, 0.07, "square", 6), at + i * SIXTEENTH,
                        -0.45 if i % 2 == 0 else 0.45, 0.13)
            # Drums.
            last_bar = b == len(chords) - 1
            kicks = (0, 8, 10) if b % 2 else (0, 8)
            for i in range(16):
                when = at + i * SIXTEENTH
                if full and i in kicks:
                    mix.add(drums["kick"], when, 0.0, 0.85)
                if i in (4, 12) and (full or b >= 4):
                    mix.add(drums["snare"], when, 0.1, 0.45)
                if last_bar and full and i >= 12:
                    mix.add(drums["snare"], when, -0.1, 0.25 + 0.05 * (i - 12))
                if i % 2 == 0:
                    mix.add(drums["open"] if i == 14 else drums["hat"], when, 0.3, 0.16 if i % 4 else 0.1)
        # Lead.
        for slot, length, pitch in melody(chords, motifs[motif_id], centres[motif_id]):
            n = int(length * 2 * SIXTEENTH * 0.92)
            mix.add(lead_note(hz(pitch), n), bar0 * BAR + slot * 2 * SIXTEENTH, -0.1, 0.30)
        bar0 += len(chords)

    out = mix.fold()
    return s.normalize(out - out.mean(axis=0), -3.0)


def generate(out_dir):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "zapnik_loop.wav")
        s.write_wav(wav, render())
        subprocess.run(["lame", "--quiet", "-b", "128", "--cbr", "-q", "2", "--noreplaygain",
                        "-m", "j", wav, os.path.join(out_dir, NAME)], check=True)
    return [{"file": NAME, "kind": "mp3", "rate": s.RATE, "channels": 2, "min_seconds": 60,
             "max_seconds": 120, "purpose": "the music loop, played throughout"}]


if __name__ == "__main__":
    generate(sys.argv[1] if len(sys.argv) > 1 else "Resources")
