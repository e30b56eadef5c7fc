"""The play scene's Earth, gun ship, satellite and meteors, drawn at their sprite sizes so the
play-field sprites, the help pages, the launch picture, the menu and the armory all show the very
same things (place them elsewhere with kit.placed)."""

import math

import cairo

import palette as P
from kit import (blob_points, circle, dark, ellipse, fill_stroke, glow, light, mix, placed, rgba,
                 rng, rounded_rect, shine, smooth_closed)


# ---- the Earth ------------------------------------------------------------

EARTH_R = 62.0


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


def earth_map():
    """The continents (outline points) and clouds (x, y, size, tilt): the same on every call."""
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
    return continents, clouds


def earth(ctx, burns=0):
    """The Earth centred on (64, 64), EARTH_R round, showing the first `burns` of its 16 burns."""
    continents, clouds = earth_map()
    marks = earth_damage_marks()[:burns]
    hurt = burns / 16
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
    for x, y, s, fire, seed in marks:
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
    for x, y, s, fire, seed in marks:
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


def earth_at(ctx, cx, cy, r, burns=0):
    with placed(ctx, cx, cy, r / EARTH_R, (64, 64)):
        earth(ctx, burns)


# ---- the gun ship ---------------------------------------------------------

SHIP_CENTRE = (20, 22)   # middle of the hull and fins in the 40 x 196 sprite
FLAMES = (7, 10, 8, 11)  # engine flame length in each of the four light frames


def hull(ctx, cx):
    ctx.move_to(cx, 7)
    ctx.curve_to(cx + 8, 11, cx + 8.5, 22, cx + 7, 35)
    ctx.line_to(cx - 7, 35)
    ctx.curve_to(cx - 8.5, 22, cx - 8, 11, cx, 7)


def ship(ctx, k):
    cx = 20
    flame_len = FLAMES[k]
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
    # hull, then its shaded side and highlight clipped to it
    ctx.new_path()
    hull(ctx, cx)
    ctx.close_path()
    fill_stroke(ctx, P.HULL, 1.5)
    ctx.save()
    hull(ctx, cx)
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


def ship_at(ctx, cx, cy, h, angle=0.0, k=0):
    """Light frame k of the ship, 40 sprite pixels scaled to h, its middle at (cx, cy)."""
    with placed(ctx, cx, cy, h / 40.0, SHIP_CENTRE, angle):
        ship(ctx, k)


# ---- satellite and meteors -----------------------------------------------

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


def meteor(ctx, name, size):
    """The rock of the meteor picture `name`, filling a size x size square at the origin."""
    r = rng(name)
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
