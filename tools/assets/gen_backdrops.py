"""Draws the full-screen play pictures: three space backdrops and the white and black overlays.
The backdrops are light, near-grey paintings because the game tints each one with a random
colour; dark or saturated paint would leave the tint nothing to work with."""

import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the generators

import numpy as np
from PIL import Image

from draw_play import np_rng, write_array

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "..", "Resources")
W, H = 480, 320


def noise(rs, octaves=5, base=4):
    """Smooth value noise in 0..1, from random grids scaled up with bicubic filtering."""
    total = np.zeros((H, W))
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        n = base * 2 ** o
        grid = rs.rand(n + 3, int(n * W / H) + 3).astype(np.float32)
        img = Image.fromarray(grid, "F").resize((W + 2 * W // n, H + 2 * H // n), Image.BICUBIC)
        a = np.asarray(img)[H // n:H // n + H, W // n:W // n + W]
        total += amp * a
        norm += amp
        amp *= 0.5
    total /= norm
    return np.clip((total - total.min()) / (total.max() - total.min()), 0, 1)


def sprinkle(img, rs, count, bright=1.0):
    """Small soft stars, a few with a cross glint."""
    yy, xx = np.mgrid[0:H, 0:W]
    for _ in range(count):
        x, y = rs.uniform(0, W), rs.uniform(0, H)
        r = rs.choice([0.5, 0.6, 0.8, 1.1])
        x0, x1 = int(max(0, x - 6)), int(min(W, x + 7))
        y0, y1 = int(max(0, y - 6)), int(min(H, y + 7))
        dx, dy = xx[y0:y1, x0:x1] - x, yy[y0:y1, x0:x1] - y
        a = np.exp(-(dx * dx + dy * dy) / (2 * r * r))
        if r > 1.0:
            a = np.maximum(a, 0.5 * np.exp(-np.abs(dx) / 1.6 - dy * dy * 2))
            a = np.maximum(a, 0.5 * np.exp(-np.abs(dy) / 1.6 - dx * dx * 2))
        patch = img[y0:y1, x0:x1]
        patch += (bright - patch) * a[..., None]


def finish(v, tint=(0.97, 0.98, 1.0)):
    rgb = v[..., None] * np.array(tint)[None, None, :]
    return rgb


def to_bytes(rgb):
    return np.rint(np.clip(rgb, 0, 1) * 255).astype(np.uint8)


def bg_nebula(name):
    rs = np_rng(name)
    n1, n2 = noise(rs), noise(rs, 4, 3)
    clouds = np.clip((n1 - 0.45) * 2.2, 0, 1) ** 1.5
    v = 0.62 + 0.12 * n2 + 0.22 * clouds
    rgb = finish(v)
    sprinkle(rgb, rs, 140)
    return rgb


def bg_band(name):
    rs = np_rng(name)
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float64)
    # a soft milky band from lower left to upper right
    d = (yy - (H * 0.8 - xx * 0.45)) / 70.0
    n = noise(rs)
    band = np.exp(-d * d) * (0.6 + 0.5 * n)
    v = 0.60 + 0.08 * noise(rs, 3, 3) + 0.30 * np.clip(band, 0, 1)
    rgb = finish(v, (0.98, 0.97, 1.0))
    sprinkle(rgb, rs, 90)
    # denser, fainter dust inside the band
    dust = (rs.rand(H, W) < 0.02 * np.exp(-d * d)).astype(np.float64) * 0.25
    rgb += dust[..., None]
    return rgb


def bg_horizon(name):
    rs = np_rng(name)
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float64)
    v = 0.60 + 0.10 * noise(rs, 4, 3) + 0.10 * np.clip((noise(rs) - 0.5) * 2, 0, 1)
    # a big banded planet rising in the lower right corner
    cx, cy, r = 450.0, 490.0, 260.0
    dist = np.hypot(xx - cx, yy - cy)
    inside = np.clip(r - dist + 0.5, 0, 1)
    bands = 0.84 + 0.07 * np.sin((yy + 0.35 * xx) / 11.0) + 0.06 * noise(rs, 3, 6)
    bands *= 1 - 0.18 * (dist / r) ** 6
    rim = np.clip(1 - np.abs(dist - r - 2) / 5.0, 0, 1) * 0.15
    sky = finish(v, (0.98, 0.98, 1.0))
    sprinkle(sky, rs, 110)
    # the planet goes over the stars
    k = inside[..., None]
    return sky * (1 - k) + finish(bands, (0.98, 0.98, 1.0)) * k + rim[..., None]


def generate(out_dir):
    entries = []
    for name, paint, what in (("bg_game.png", bg_nebula, "soft nebula clouds"),
                              ("bg_game02.png", bg_band, "a milky star band"),
                              ("bg_game03.png", bg_horizon, "a big planet on the horizon")):
        entries.append(write_array(out_dir, name, to_bytes(paint(name)),
                                   "light near-grey space backdrop (tinted in game): " + what))
    entries.append(write_array(out_dir, "whitebg.png", np.full((H, W, 3), 255, np.uint8),
                               "white full-screen flash"))
    entries.append(write_array(out_dir, "blackbg.png", np.zeros((H, W, 3), np.uint8),
                               "black full-screen overlay"))
    return entries


if __name__ == "__main__":
    out_dir = sys.argv[1] if len(sys.argv) > 1 else RESOURCES
    os.makedirs(out_dir, exist_ok=True)
    for e in generate(out_dir):
        print(e["file"], e["width"], e["height"], e["mode"])
