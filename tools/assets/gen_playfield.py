"""Draws the moving things of the play scene: the alien sprite maps, the satellite, the boss,
the Earth, the gun ship, shots, meteors, particles, the BFL beam, twinkles and planets."""

import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the generators

import cairo
import numpy as np

import palette as P
import draw_critters as C
from draw_play import (canvas, circle, dark, ellipse, fill_stroke, glow, light, mix, rgba,
                       rng, rounded_rect, shine, smooth_closed, blob_points, write, write_array)

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "..", "Resources")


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

    surf, ctx = canvas(400, 49)
    frames = []
    for i in range(8):
        ctx.save()
        ctx.translate(50 * i, 0)
        ctx.rectangle(0, 0, 50, 49)
        ctx.clip()
        C.red_alien(ctx, 2 * math.pi * i / 8)
        ctx.restore()
        frames.append((50 * i, 0, 50, 49))
    yield write(out, "alien03_map.png", surf,
                "big red alien, 8 wiggling frames; body in the lower-left 46x38", frames)


def satellite(ctx, i):
    cx, cy = 25, 29
    t = 2 * math.pi * i / 8
    # struts and solar panels
    rgba(ctx, P.INK)
    ctx.set_line_width(2.4)
    ctx.move_to(4, cy)
    ctx.line_to(46, cy)
    ctx.stroke()
    for x0 in (1, 34):
        ctx.rectangle(x0 + 0.5, cy - 9.5, 14, 19)
        fill_stroke(ctx, mix(P.OCEAN, P.NIGHT, 0.25), 1.4)
        rgba(ctx, P.ENGINE_GLOW, 0.8)
        ctx.set_line_width(0.8)
        ctx.move_to(x0 + 7.5, cy - 9)
        ctx.line_to(x0 + 7.5, cy + 9)
        for k in (1, 2):
            ctx.move_to(x0 + 1, cy - 9.5 + 19 * k / 3)
            ctx.line_to(x0 + 14, cy - 9.5 + 19 * k / 3)
        ctx.stroke()
        shine(ctx, x0 + 5, cy - 6, 6, 4, 0.35)
    # dish on a mast, turning: its face narrows and widens
    rgba(ctx, P.INK)
    ctx.set_line_width(1.8)
    ctx.move_to(cx, cy - 10)
    ctx.line_to(cx, cy - 19)
    ctx.stroke()
    w = 9.5 * abs(math.cos(t)) + 2.5
    ellipse(ctx, cx, cy - 21, w, 5)
    fill_stroke(ctx, P.HULL if math.cos(t) >= 0 else P.HULL_DARK, 1.4)
    circle(ctx, cx + 0.3 * w * math.sin(t), cy - 21, 1.6)
    rgba(ctx, P.GOLD)
    ctx.fill()
    # body with a round window, like a single curious eye
    rounded_rect(ctx, cx - 9, cy - 11, 18, 22, 5)
    fill_stroke(ctx, P.GOLD, 1.6)
    shine(ctx, cx - 3.5, cy - 6, 5, 5, 0.6)
    circle(ctx, cx, cy + 1, 4.4)
    fill_stroke(ctx, P.ENGINE_GLOW, 1.3)
    circle(ctx, cx - 1.3, cy - 0.3, 1.4)
    rgba(ctx, P.WHITE)
    ctx.fill()
    # blinking lights on the panel tips: red and green take turns
    on_red = i % 4 < 2
    for x, col, lit in ((3, P.HEALTH, on_red), (47, P.ALIEN_GREEN, not on_red)):
        if lit:
            glow(ctx, x, cy - 12, 4.5, col, 0.9)
        circle(ctx, x, cy - 12, 1.8)
        fill_stroke(ctx, col if lit else dark(col, 0.5), 0.8)


def sat_map(out):
    surf, ctx = canvas(400, 49)
    frames = []
    for i in range(8):
        ctx.save()
        ctx.translate(50 * i, 0)
        ctx.rectangle(0, 0, 50, 49)
        ctx.clip()
        satellite(ctx, i)
        ctx.restore()
        frames.append((50 * i, 0, 50, 49))
    yield write(out, "sat_map.png", surf,
                "alien satellite, 8 frames: turning dish and blinking lights", frames)


def zzz(ctx, frame):
    # letters drift up and right and grow; each frame shows a different stage of the rise
    for k in range(3):
        s = (frame + k * 4 / 3) % 4 / 4
        x, y = 50 + 14 * s, 24 - 20 * s
        size = 6 + 6 * s
        alpha = 1.0 if s < 0.8 else (1 - s) * 5
        ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(size)
        ctx.move_to(x - size * 0.3, y + size * 0.35)
        ctx.text_path("z")
        rgba(ctx, P.INK, alpha)
        ctx.set_line_width(2.0)
        ctx.stroke_preserve()
        rgba(ctx, P.WHITE, alpha)
        ctx.fill()


BOSS_FRAMES = [("alien04a.png", 0, False), ("alien04b.png", 1, False), ("alien04c.png", 2, False),
               ("alien04a_special.png", 0, True), ("alien04b_special.png", 1, True),
               ("alien04c_special.png", 2, True), ("alien04d_special.png", 3, True)]


def draw_boss(ctx, frame, asleep):
    C.boss(ctx, frame, asleep)
    if asleep:
        zzz(ctx, frame)


def bosses(out):
    for name, frame, asleep in BOSS_FRAMES:
        surf, ctx = canvas(70, 64)
        draw_boss(ctx, frame, asleep)
        yield write(out, name, surf, "boss, %s frame %d" % ("asleep (Zzz)" if asleep else "awake",
                                                             frame + 1))
    surf, ctx = canvas(70 * len(BOSS_FRAMES), 64)
    frames = []
    for k, (name, frame, asleep) in enumerate(BOSS_FRAMES):
        ctx.save()
        ctx.translate(70 * k, 0)
        draw_boss(ctx, frame, asleep)
        ctx.restore()
        frames.append((70 * k, 0, 70, 64))
    yield write(out, "alien04_map.png", surf, "strip of the seven boss frames", frames)


# ---- the Earth ------------------------------------------------------------

EARTH_R = 62.0
DAMAGE_STAGES = {"earth01.png": 0, "earth02.png": 4, "earth03.png": 9, "earth04.png": 16}


def earth_damage_marks():
    """One list of burn marks; each later stage shows more of it, so the cross-fades match."""
    r = rng("earth_damage")
    marks = []
    for k in range(16):
        a = r.uniform(0, 2 * math.pi)
        d = math.sqrt(r.uniform(0.02, 0.78)) * EARTH_R
        marks.append((64 + d * math.cos(a), 64 + d * math.sin(a), r.uniform(5, 10), k % 2 == 0,
                      r.randrange(1 << 30)))
    return marks


def flame(ctx, x, y, size):
    # pointing away from the centre so it looks right at every turn of the planet
    ang = math.atan2(y - 64, x - 64) + math.pi / 2
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(ang)
    for scale, col in ((1.0, P.FIRE_ORANGE), (0.55, P.SHOT)):
        s = size * scale
        ctx.new_path()
        ctx.move_to(0, -s * 1.5)
        ctx.curve_to(s * 0.9, -s * 0.4, s * 0.8, s * 0.6, 0, s * 0.6)
        ctx.curve_to(-s * 0.8, s * 0.6, -s * 0.9, -s * 0.4, 0, -s * 1.5)
        ctx.close_path()
        if scale == 1.0:
            fill_stroke(ctx, col, 1.0)
        else:
            rgba(ctx, col)
            ctx.fill()
    ctx.restore()


def earth(out):
    base = rng("earth")
    continents = []
    # five separate continents, each a few overlapping lumps
    for k in range(5):
        a = 2 * math.pi * k / 5 + base.uniform(-0.25, 0.25)
        d = base.uniform(28, 42)
        x, y = 64 + d * math.cos(a), 64 + d * math.sin(a)
        for _ in range(3):
            continents.append(blob_points(base, x, y, base.uniform(6, 10), 10, 0.35))
            x += base.uniform(-8, 8)
            y += base.uniform(-8, 8)
    continents.append(blob_points(base, 64, 64, 7, 9, 0.3))
    clouds = [(base.uniform(20, 108), base.uniform(20, 108), base.uniform(5, 10),
               base.uniform(-0.6, 0.6)) for _ in range(6)]
    marks = earth_damage_marks()
    for name, n in DAMAGE_STAGES.items():
        surf, ctx = canvas(128, 128)
        hurt = n / 16
        circle(ctx, 64, 64, EARTH_R)
        rgba(ctx, mix(P.OCEAN, P.SCORCH, 0.3 * hurt))
        ctx.fill()
        ctx.save()
        circle(ctx, 64, 64, EARTH_R)
        ctx.clip()
        # outline every continent first, then fill them all, so touching ones merge
        for pts in continents:
            smooth_closed(ctx, pts)
        rgba(ctx, dark(P.LAND, 0.4))
        ctx.set_line_width(2.4)
        ctx.stroke()
        for pts in continents:
            smooth_closed(ctx, pts)
        rgba(ctx, mix(P.LAND, P.SCORCH, 0.45 * hurt))
        ctx.fill()
        for x, y, s, fire, seed in marks[:n]:
            pts = blob_points(rng("scorch%d" % seed), x, y, s, 9, 0.4)
            smooth_closed(ctx, pts)
            rgba(ctx, P.SCORCH, 0.9)
            ctx.fill()
            circle(ctx, x, y, s * 0.45)
            rgba(ctx, dark(P.SCORCH, 0.45), 0.9)
            ctx.fill()
        for x, y, s, a in clouds:
            for j in range(3):
                ellipse(ctx, x + (j - 1) * s * 0.8 * math.cos(a), y + (j - 1) * s * 0.8 * math.sin(a),
                        s * (0.8 if j != 1 else 1.0), s * 0.55, a)
            rgba(ctx, mix(P.CLOUD, (0.5, 0.5, 0.5), 0.5 * hurt), 0.85)
            ctx.fill()
        # rim shade and centre glow are round, so no side looks lit while it turns
        g = cairo.RadialGradient(64, 64, EARTH_R * 0.55, 64, 64, EARTH_R)
        g.add_color_stop_rgba(0, 0, 0, 0.1, 0)
        g.add_color_stop_rgba(1, 0.0, 0.03, 0.2, 0.45)
        ctx.set_source(g)
        ctx.paint()
        g = cairo.RadialGradient(64, 64, 0, 64, 64, EARTH_R * 0.7)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.22)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        ctx.paint()
        ctx.restore()
        for x, y, s, fire, seed in marks[:n]:
            if fire:
                flame(ctx, x, y, s * 0.5)
        circle(ctx, 64, 64, EARTH_R)
        rgba(ctx, P.INK)
        ctx.set_line_width(2.0)
        ctx.stroke()
        circle(ctx, 64, 64, EARTH_R + 1.5)
        rgba(ctx, P.ENGINE_GLOW, 0.35)
        ctx.set_line_width(1.2)
        ctx.stroke()
        stage = ("healthy", "lightly damaged", "damaged", "badly damaged")[list(DAMAGE_STAGES).index(name)]
        yield write(out, name, surf, "the Earth, %s, centred" % stage)


# ---- the gun ship ---------------------------------------------------------

SHIP_FRAMES = ["ship01.png", "ship01a.png", "ship01b.png", "ship01c.png"]


def ship(ctx, k):
    cx = 20
    flame_len = (7, 10, 8, 11)[k]
    # engine flame pointing down at the Earth
    g = cairo.LinearGradient(0, 36, 0, 36 + flame_len)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.4, *P.ENGINE_GLOW, 0.9)
    g.add_color_stop_rgba(1, *P.ENGINE_GLOW, 0)
    ctx.new_path()
    ctx.move_to(cx - 5, 35)
    ctx.curve_to(cx - 4, 38, cx - 1.5, 36 + flame_len * 0.8, cx, 36 + flame_len)
    ctx.curve_to(cx + 1.5, 36 + flame_len * 0.8, cx + 4, 38, cx + 5, 35)
    ctx.close_path()
    ctx.set_source(g)
    ctx.fill()
    # swept fins
    for side in (-1, 1):
        ctx.new_path()
        ctx.move_to(cx + side * 6, 20)
        ctx.curve_to(cx + side * 14, 25, cx + side * 17, 30, cx + side * 17, 37)
        ctx.line_to(cx + side * 6, 33)
        ctx.close_path()
        fill_stroke(ctx, P.BUTTON, 1.4)
    # gun barrel at the nose
    rounded_rect(ctx, cx - 2.2, 2.5, 4.4, 10, 1.5)
    fill_stroke(ctx, P.HULL_DARK, 1.2)
    # hull
    ctx.new_path()
    ctx.move_to(cx, 7)
    ctx.curve_to(cx + 8, 11, cx + 8.5, 22, cx + 7, 35)
    ctx.line_to(cx - 7, 35)
    ctx.curve_to(cx - 8.5, 22, cx - 8, 11, cx, 7)
    ctx.close_path()
    fill_stroke(ctx, P.HULL, 1.5)
    ctx.save()
    ctx.move_to(cx, 7)
    ctx.curve_to(cx + 8, 11, cx + 8.5, 22, cx + 7, 35)
    ctx.line_to(cx - 7, 35)
    ctx.curve_to(cx - 8.5, 22, cx - 8, 11, cx, 7)
    ctx.clip()
    ctx.rectangle(cx + 3, 8, 6, 28)
    rgba(ctx, P.HULL_DARK, 0.35)
    ctx.fill()
    shine(ctx, cx - 3, 16, 2.5, 8, 0.7)
    ctx.restore()
    # middle stripe and porthole
    ctx.rectangle(cx - 7.5, 27, 15, 3)
    rgba(ctx, P.BUTTON)
    ctx.fill()
    circle(ctx, cx, 19, 3.8)
    fill_stroke(ctx, P.ENGINE_GLOW, 1.3)
    circle(ctx, cx - 1.2, 18, 1.2)
    rgba(ctx, P.WHITE)
    ctx.fill()
    # light flicker: nose light and fin tips take turns
    nose_on = k in (0, 2)
    if nose_on:
        glow(ctx, cx, 3, 4, P.SHOT, 0.9)
    circle(ctx, cx, 3, 1.3)
    rgba(ctx, P.SHOT if nose_on else P.HULL_DARK)
    ctx.fill()
    for side, on in ((-1, k in (1, 2)), (1, k in (1, 3))):
        x = cx + side * 16
        if on:
            glow(ctx, x, 36, 3.5, P.HEALTH, 0.9)
        circle(ctx, x, 36, 1.2)
        rgba(ctx, P.HEALTH if on else dark(P.HEALTH, 0.5))
        ctx.fill()


def ships(out):
    for k, name in enumerate(SHIP_FRAMES):
        surf, ctx = canvas(40, 196)
        ship(ctx, k)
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
        r = rng(name)
        surf, ctx = canvas(size, size)
        c = size / 2
        rad = size * 0.44
        pts = blob_points(r, c, c, rad, 11, 0.12)
        smooth_closed(ctx, pts)
        fill_stroke(ctx, P.ROCK, 1.6)
        ctx.save()
        smooth_closed(ctx, pts)
        ctx.clip()
        circle(ctx, c + rad * 0.35, c + rad * 0.35, rad * 0.9)
        rgba(ctx, P.ROCK_DARK, 0.35)
        ctx.fill()
        for _ in range(3 + size // 16):
            a = r.uniform(0, 2 * math.pi)
            d = r.uniform(0, rad * 0.6)
            cr = r.uniform(size * 0.06, size * 0.13)
            x, y = c + d * math.cos(a), c + d * math.sin(a)
            circle(ctx, x, y, cr)
            fill_stroke(ctx, P.ROCK_DARK, 1.0, dark(P.ROCK_DARK, 0.3))
            ctx.new_path()
            ctx.arc(x, y, cr - 0.6, math.radians(200), math.radians(320))
            rgba(ctx, light(P.ROCK, 0.3))
            ctx.set_line_width(1.0)
            ctx.stroke()
        shine(ctx, c - rad * 0.35, c - rad * 0.4, rad * 0.5, rad * 0.35, 0.35)
        ctx.restore()
        yield write(out, name, surf, "meteor, %d px" % size)


def fire(out):
    n = 32
    y, x = np.mgrid[0:n, 0:n] + 0.5
    d = np.hypot(x - n / 2, y - n / 2) / (n / 2)
    a = np.clip(np.exp(-3.2 * d * d) - np.exp(-3.2), 0, None) / (1 - np.exp(-3.2))
    arr = np.zeros((n, n, 4), np.uint8)
    arr[..., :3] = 255
    arr[..., 3] = np.rint(np.clip(a, 0, 1) * 255).astype(np.uint8)
    yield write_array(out, "fire.png", arr, "soft white blob: the particle texture, tinted")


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
    yield write_array(out, "bfl.png", arr, "horizontal BFL beam: white core, magenta glow")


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
    for part in (alien_maps, sat_map, bosses, earth, ships, bullets, meteors, fire, bfl_beam,
                 stars, planets):
        entries.extend(part(out_dir))
    return entries


if __name__ == "__main__":
    out_dir = sys.argv[1] if len(sys.argv) > 1 else RESOURCES
    os.makedirs(out_dir, exist_ok=True)
    for e in generate(out_dir):
        print(e["file"], e["width"], e["height"], e["mode"])
