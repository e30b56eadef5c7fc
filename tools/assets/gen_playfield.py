"""Draws the moving things of the play scene: the alien sprite maps, the satellite, the boss,
the Earth, the gun ship, shots, meteors, particles, the BFL beam, twinkles and planets."""

import math
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the generators

import numpy as np

import palette as P
import draw_critters as C
import draw_scene as S
from kit import (canvas, circle, dark, ellipse, fill_stroke, glow, light, mix, rgba, rng, run_alone,
                 shine, write)


def strip(count, w, h, draw, clip=True):
    """A sheet of `count` w x h frames side by side, draw(ctx, i) filling frame i."""
    surf, ctx = canvas(w * count, h)
    frames = []
    for i in range(count):
        ctx.save()
        ctx.translate(w * i, 0)
        if clip:
            ctx.rectangle(0, 0, w, h)
            ctx.clip()
        draw(ctx, i)
        ctx.restore()
        frames.append((w * i, 0, w, h))
    return surf, frames


def alien_maps(out):
    surf, ctx = canvas(368, 75)
    frames = []
    for row, (col, cyc) in enumerate(((P.ALIEN_BLUE, False), (P.ALIEN_GREEN, True))):
        for i in range(8):
            x, y = 46 * i, 38 * row
            ctx.save()
            ctx.rectangle(x, y, 46, 37)
            ctx.clip()
            C.flapper(ctx, x + 23, y + 20, col, 2 * math.pi * i / 8, cyc)
            ctx.restore()
            frames.append((x, y, 46, 37))
    yield write(out, "alien01and02_map.png", surf,
                "flying aliens: blue row (two eyes) and green row (one eye), 8 flapping frames",
                frames)

    surf, frames = strip(8, 50, 49, lambda ctx, i: C.red_alien(ctx, 2 * math.pi * i / 8))
    yield write(out, "alien03_map.png", surf,
                "big red alien, 8 wiggling frames; body in the lower-left 46x38", frames)


def sat_map(out):
    surf, frames = strip(8, 50, 49, S.satellite)
    yield write(out, "sat_map.png", surf,
                "alien satellite, 8 frames: turning dish and blinking lights", frames)


BOSS_FRAMES = [("alien04a.png", 0, False), ("alien04b.png", 1, False), ("alien04c.png", 2, False),
               ("alien04a_special.png", 0, True), ("alien04b_special.png", 1, True),
               ("alien04c_special.png", 2, True), ("alien04d_special.png", 3, True)]


def bosses(out):
    for name, frame, asleep in BOSS_FRAMES:
        surf, ctx = canvas(70, 64)
        C.boss(ctx, frame, asleep)
        yield write(out, name, surf, "boss, %s frame %d" % ("asleep (Zzz)" if asleep else "awake",
                                                             frame + 1))
    poses = [(frame, asleep) for _, frame, asleep in BOSS_FRAMES]
    surf, frames = strip(len(poses), 70, 64, lambda ctx, k: C.boss(ctx, *poses[k]), clip=False)
    yield write(out, "alien04_map.png", surf, "strip of the seven boss frames", frames)


# ---- the Earth and the gun ship -------------------------------------------

DAMAGE_STAGES = {"earth01.png": 0, "earth02.png": 4, "earth03.png": 9, "earth04.png": 16}
STAGE_WORDS = ("healthy", "lightly damaged", "damaged", "badly damaged")


def earths(out):
    for (name, burns), stage in zip(DAMAGE_STAGES.items(), STAGE_WORDS):
        surf, ctx = canvas(128, 128)
        S.earth(ctx, burns)
        yield write(out, name, surf, "the Earth, %s, centred" % stage)


SHIP_FRAMES = ["ship01.png", "ship01a.png", "ship01b.png", "ship01c.png"]


def ships(out):
    for k, name in enumerate(SHIP_FRAMES):
        surf, ctx = canvas(40, 196)
        S.ship(ctx, k)
        yield write(out, name, surf, "gun ship pointing up, nose 95 px above the centre, light "
                    "frame %d; lower part transparent" % (k + 1))


# ---- shots, rocks, particles, beam ----------------------------------------

def bullets(out):
    for name, size in (("glowing_bullet.png", 8), ("glowing_bullet_big.png", 12)):
        surf, ctx = canvas(size, size)
        c = size / 2
        glow(ctx, c, c, c, P.SHOT, 1.0, core=P.WHITE)
        circle(ctx, c, c, size * 0.16)
        rgba(ctx, P.WHITE)
        ctx.fill()
        yield write(out, name, surf, "glowing shot")


def meteors(out):
    for name, size in (("meteor01.png", 40), ("meteor02.png", 32), ("meteor03.png", 48)):
        surf, ctx = canvas(size, size)
        S.meteor(ctx, name, size)
        yield write(out, name, surf, "meteor, %d px" % size)


def fire(out):
    n = 32
    y, x = np.mgrid[0:n, 0:n] + 0.5
    d = np.hypot(x - n / 2, y - n / 2) / (n / 2)
    a = np.clip(np.exp(-3.2 * d * d) - np.exp(-3.2), 0, None) / (1 - np.exp(-3.2))
    arr = np.zeros((n, n, 4), np.uint8)
    arr[..., :3] = 255
    arr[..., 3] = np.rint(np.clip(a, 0, 1) * 255).astype(np.uint8)
    yield write(out, "fire.png", arr, "soft white blob: the particle texture, tinted")


def bfl_beam(out):
    w, h = 210, 24
    y, x = np.mgrid[0:h, 0:w] + 0.5
    dy = np.abs(y - h / 2) / (h / 2)
    # soft rounded ends: both ends alike, whichever one lands at the muzzle
    end = np.clip(np.minimum(x, w - x) / 10.0, 0, 1)
    ripple = 0.85 + 0.15 * np.sin(x * 2 * math.pi / 21.0)
    core = np.clip(1.0 - dy / (0.28 * end + 1e-3), 0, 1) ** 0.7
    halo = np.clip(1.0 - dy, 0, 1) ** 1.6 * end * ripple
    alpha = np.clip(np.maximum(core, halo), 0, 1)
    beam = np.array(P.BEAM)
    rgb = beam[None, None, :] * (1 - core[..., None]) + core[..., None]
    arr = np.zeros((h, w, 4), np.uint8)
    arr[..., :3] = np.rint(np.clip(rgb, 0, 1) * 255)
    arr[..., 3] = np.rint(alpha * 255)
    arr[arr[..., 3] == 0, :3] = 0
    yield write(out, "bfl.png", arr, "horizontal BFL beam: white core, magenta glow")


# ---- twinkles and planets -------------------------------------------------

def star_shape(ctx, c, kind):
    if kind == 0:      # four-point sparkle
        ctx.move_to(c, 0.5)
        for a in range(4):
            ang = a * math.pi / 2
            ctx.curve_to(c + 0.8 * math.cos(ang + 0.6), c - 0.8 * math.sin(ang + 0.6),
                         c + 0.8 * math.cos(ang + 1.0), c - 0.8 * math.sin(ang + 1.0),
                         c + (c - 0.5) * math.cos(ang + math.pi / 2),
                         c - (c - 0.5) * math.sin(ang + math.pi / 2))
        ctx.close_path()
    elif kind == 1:    # round dot
        circle(ctx, c, c, 2.6)
    elif kind == 2:    # five-point star
        for k in range(10):
            rr = (c - 0.8) if k % 2 == 0 else (c - 0.8) * 0.45
            a = -math.pi / 2 + k * math.pi / 5
            (ctx.move_to if k == 0 else ctx.line_to)(c + rr * math.cos(a), c + 0.5 + rr * math.sin(a))
        ctx.close_path()
    elif kind == 3:    # plus
        ctx.rectangle(c - 0.9, 1.5, 1.8, 2 * c - 3)
        ctx.rectangle(1.5, c - 0.9, 2 * c - 3, 1.8)
    elif kind == 4:    # small diamond
        ctx.move_to(c, 2)
        ctx.line_to(c + 3, c)
        ctx.line_to(c, 2 * c - 2)
        ctx.line_to(c - 3, c)
        ctx.close_path()
    else:              # long thin sparkle
        ctx.move_to(c, 0.3)
        ctx.line_to(c + 1.1, c - 1.1)
        ctx.line_to(2 * c - 2, c)
        ctx.line_to(c + 1.1, c + 1.1)
        ctx.line_to(c, 2 * c - 0.3)
        ctx.line_to(c - 1.1, c + 1.1)
        ctx.line_to(2, c)
        ctx.line_to(c - 1.1, c - 1.1)
        ctx.close_path()


def stars(out):
    tints = [P.WHITE, P.CREAM, light(P.ENGINE_GLOW, 0.5), light(P.SHOT, 0.3), P.WHITE, P.CREAM]
    for k in range(6):
        name = "stars%02d.png" % (k + 1)
        surf, ctx = canvas(12, 12)
        star_shape(ctx, 6.0, k)
        rgba(ctx, tints[k])
        ctx.fill()
        yield write(out, name, surf, "twinkling star, shape %d" % (k + 1))


def planets(out):
    # a ringed planet
    surf, ctx = canvas(88, 88)
    cx, cy, r = 44, 44, 24
    tilt = math.radians(-18)
    ring_col = light(P.GOLD, 0.3)

    def ring(half):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(tilt)
        ctx.scale(1, 0.3)
        ctx.new_path()
        a0, a1 = (math.pi, 2 * math.pi) if half == "back" else (0, math.pi)
        ctx.arc(0, 0, 41, a0, a1)
        ctx.arc_negative(0, 0, 31, a1, a0)
        ctx.close_path()
        ctx.restore()
        fill_stroke(ctx, ring_col, 1.4)

    ring("back")
    circle(ctx, cx, cy, r)
    fill_stroke(ctx, mix(P.FIRE_ORANGE, P.CHEEK, 0.5), 1.8)
    ctx.save()
    circle(ctx, cx, cy, r - 1)
    ctx.clip()
    for k, dy in enumerate((-12, -2, 9)):
        ellipse(ctx, cx, cy + dy, r * 1.3, 3.0, tilt)
        rgba(ctx, light(P.FIRE_ORANGE, 0.4) if k % 2 else dark(P.FIRE_ORANGE, 0.15), 0.7)
        ctx.fill()
    shine(ctx, cx - 8, cy - 9, 11, 8, 0.55)
    ctx.restore()
    ring("front")
    yield write(out, "planet01.png", surf, "ringed planet")

    surf, ctx = canvas(60, 60)
    r = rng("planet02.png")
    cx = cy = 30
    circle(ctx, cx, cy, 26)
    fill_stroke(ctx, mix(P.BOSS_PURPLE, P.ENGINE_GLOW, 0.35), 1.8)
    ctx.save()
    circle(ctx, cx, cy, 25)
    ctx.clip()
    for _ in range(5):
        x, y, s = r.uniform(12, 48), r.uniform(12, 48), r.uniform(2.5, 5.5)
        circle(ctx, x, y, s)
        fill_stroke(ctx, dark(mix(P.BOSS_PURPLE, P.ENGINE_GLOW, 0.35), 0.2), 1.0,
                    dark(P.BOSS_PURPLE, 0.5))
    shine(ctx, cx - 8, cy - 9, 12, 9, 0.5)
    ctx.restore()
    yield write(out, "planet02.png", surf, "small cratered planet")


def generate(out_dir):
    entries = []
    for part in (alien_maps, sat_map, bosses, earths, ships, bullets, meteors, fire, bfl_beam,
                 stars, planets):
        entries.extend(part(out_dir))
    return entries


if __name__ == "__main__":
    run_alone(generate)
