"""Small numpy synthesis kit shared by the sound-effect and music generators.

Signals are float64 arrays in -1..1 at RATE samples per second; stereo is shape (n, 2).
Everything random comes from rng_for(name), so a file's bytes depend only on its name.
"""

import wave
import zlib

import numpy as np

RATE = 44100


def rng_for(name):
    return np.random.default_rng(zlib.crc32(name.encode("utf-8")))


def samples(seconds):
    return int(round(seconds * RATE))


def timeline(seconds):
    return np.arange(samples(seconds)) / RATE


def glide(f0, f1, n, curve="exp"):
    """A per-sample frequency moving from f0 to f1 (exponential sounds even to the ear)."""
    x = np.linspace(0.0, 1.0, n, endpoint=False)
    if curve == "exp":
        return f0 * (f1 / f0) ** x
    return f0 + (f1 - f0) * x


def phase_of(freq, n=None):
    """Running phase (radians) of a constant or per-sample frequency."""
    if np.isscalar(freq):
        return 2 * np.pi * freq * np.arange(n) / RATE
    return 2 * np.pi * np.cumsum(freq) / RATE


def osc(shape, freq, n=None, harmonics=16):
    """Band-limited oscillator: 'sine', 'triangle', 'square' or 'saw' (additive, no aliasing)."""
    ph = phase_of(freq, n)
    if shape == "sine":
        return np.sin(ph)
    f = np.full(len(ph), float(freq)) if np.isscalar(freq) else np.asarray(freq)
    out = np.zeros(len(ph))
    for k in range(1, harmonics + 1):
        if shape == "saw":
            amp = 1.0 / k
        elif shape == "square":
            amp = 1.0 / k if k % 2 else 0.0
        elif shape == "triangle":
            amp = ((-1) ** ((k - 1) // 2)) / (k * k) if k % 2 else 0.0
        else:
            raise ValueError(shape)
        if amp:
            out += amp * np.sin(k * ph) * (k * f < 0.45 * RATE)
    return out


def noise(rng, n):
    return rng.uniform(-1.0, 1.0, n)


def band(x, lo=None, hi=None, order=2):
    """Zero-phase Butterworth-like band shaping done in the frequency domain.

    Meant for noise before an envelope is applied, where the circular wrap cannot be heard.
    """
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    gain = np.ones(len(f))
    if hi is not None:
        gain /= np.sqrt(1.0 + (f / hi) ** (2 * order))
    if lo is not None:
        with np.errstate(divide="ignore"):
            gain /= np.sqrt(1.0 + (lo / np.maximum(f, 1e-9)) ** (2 * order))
    return np.fft.irfft(spec * gain, len(x))


def onepole(x, cutoff):
    """One-pole low-pass with a constant or per-sample cutoff (Hz), for sweeping tones."""
    c = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    a = 1.0 - np.exp(-2 * np.pi * c / RATE)
    out = np.empty_like(x)
    y = 0.0
    for i in range(len(x)):
        y += a[i] * (x[i] - y)
        out[i] = y
    return out


def decay(n, tau):
    """Exponential decay with time constant tau seconds."""
    return np.exp(-np.arange(n) / RATE / tau)


def attack_release(n, attack, release):
    """Linear rise over attack seconds, flat, then a linear fall over release seconds."""
    env = np.ones(n)
    a, r = max(1, samples(attack)), max(1, samples(release))
    env[:a] = np.linspace(0.0, 1.0, a, endpoint=False)[: min(a, n)]
    env[-r:] *= np.linspace(1.0, 0.0, r)[-min(r, n):]
    return env


def place(dest, src, at):
    """Mix src into dest starting at sample index at (clipped to dest's length)."""
    end = min(len(dest), at + len(src))
    if end > at:
        dest[at:end] += src[: end - at]
    return dest


def fade_ends(x, fade_in=0.003, fade_out=0.012):
    """Raised-cosine fades so a sound starts and stops on silence (no clicks)."""
    x = x.copy()
    for seconds, head in ((fade_in, True), (fade_out, False)):
        m = min(len(x), max(1, samples(seconds)))
        ramp = 0.5 - 0.5 * np.cos(np.linspace(0.0, np.pi, m))
        if x.ndim == 2:
            ramp = ramp[:, None]
        if head:
            x[:m] *= ramp
        else:
            x[-m:] *= ramp[::-1]
    return x


def normalize(x, peak_db):
    peak = np.max(np.abs(x))
    return x * (10 ** (peak_db / 20.0) / peak) if peak > 0 else x


def write_wav(path, x):
    """16-bit little-endian PCM; mono for 1-D input, interleaved stereo for (n, 2)."""
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1 if pcm.ndim == 1 else pcm.shape[1])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
