"""The item icons, drawn on a 28-unit grid and scaled, so the floating items, the help cards
and the status bar all show the very same symbols."""

import math

import palette as P
from draw_play import (circle, dark, ellipse, fill_stroke, glow, light, rgba, rounded_rect,
                       shine, text)


def _bomb(ctx, colour, fuse_spark=True):
    # cap and fuse first so the round body sits over them
    ctx.new_path()
    ctx.move_to(19, 7.5)
    ctx.curve_to(21, 4.5, 23, 4.5, 24, 3.5)
    rgba(ctx, P.INK)
    ctx.set_line_width(1.6)
    ctx.stroke()
    ctx.save()
    ctx.translate(18.7, 8.2)
    ctx.rotate(math.radians(40))
    ctx.translate(-18.7, -8.2)
    rounded_rect(ctx, 15.7, 6.0, 6, 4.5, 1.2)
    fill_stroke(ctx, P.HULL_DARK, 1.2)
    ctx.restore()
    circle(ctx, 13, 16.5, 9.5)
    fill_stroke(ctx, colour, 1.5)
    shine(ctx, 10, 13, 4.5, 3.5, 0.6)
    if fuse_spark:
        glow(ctx, 24.2, 3.6, 3.6, P.GOLD, 1.0, core=P.WHITE)


def freezebomb(ctx):
    _bomb(ctx, P.ICE)
    rgba(ctx, P.WHITE)
    ctx.set_line_width(1.3)
    cx, cy = 13, 16.5
    for k in range(3):
        a = k * math.pi / 3
        dx, dy = 5.5 * math.cos(a), 5.5 * math.sin(a)
        ctx.move_to(cx - dx, cy - dy)
        ctx.line_to(cx + dx, cy + dy)
    ctx.stroke()
    rgba(ctx, P.OCEAN)
    circle(ctx, cx, cy, 1.3)
    ctx.fill()


def smartbomb(ctx):
    _bomb(ctx, (0.22, 0.22, 0.36))
    # a red band with a white lightning mark: it clears the sky
    ctx.save()
    circle(ctx, 13, 16.5, 8.8)
    ctx.clip()
    ctx.rectangle(2, 15, 22, 4)
    rgba(ctx, P.HEALTH)
    ctx.fill()
    ctx.restore()
    circle(ctx, 13, 17, 2)
    rgba(ctx, P.WHITE)
    ctx.fill()


def star_path(ctx, cx, cy, r_out, r_in, n=5):
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = -math.pi / 2 + k * math.pi / n
        (ctx.move_to if k == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def weaponpoint(ctx):
    star_path(ctx, 14, 14.8, 12.5, 6.0)
    fill_stroke(ctx, P.GOLD, 1.5)
    shine(ctx, 11, 11, 4, 3, 0.6)
    # one outline around the whole plus sign
    a, b, cx, cy = 1.5, 4.3, 14, 14.8
    pts = [(-a, -b), (a, -b), (a, -a), (b, -a), (b, a), (a, a), (a, b), (-a, b), (-a, a),
           (-b, a), (-b, -a), (-a, -a)]
    for k, (x, y) in enumerate(pts):
        (ctx.move_to if k == 0 else ctx.line_to)(cx + x, cy + y)
    ctx.close_path()
    rgba(ctx, P.WHITE)
    ctx.fill_preserve()
    rgba(ctx, dark(P.GOLD, 0.4))
    ctx.set_line_width(0.8)
    ctx.stroke()


def heart_path(ctx, cx, cy, s):
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.5, cy - s * 0.1, cx - s * 0.8, cy - s * 1.3, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.8, cy - s * 1.3, cx + s * 1.5, cy - s * 0.1, cx, cy + s * 0.9)
    ctx.close_path()


def earthlife(ctx):
    circle(ctx, 12.5, 12.5, 10)
    fill_stroke(ctx, P.OCEAN, 1.5)
    ctx.save()
    circle(ctx, 12.5, 12.5, 9.3)
    ctx.clip()
    for x, y, rx, ry in ((8, 9, 4.5, 3.5), (16, 15, 4, 5), (7, 17, 2.5, 2)):
        ellipse(ctx, x, y, rx, ry)
        rgba(ctx, P.LAND)
        ctx.fill()
    shine(ctx, 9, 8, 4, 3, 0.5)
    ctx.restore()
    heart_path(ctx, 20, 20.5, 6)
    fill_stroke(ctx, P.HEALTH, 1.4)
    shine(ctx, 18, 18, 2, 1.5, 0.7)


def bfl_badge(ctx, colour, lit=True):
    circle(ctx, 14, 14, 12.5)
    fill_stroke(ctx, colour, 1.5)
    if lit:
        shine(ctx, 10, 9, 6, 4, 0.5)
    # a beam across the badge
    rounded_rect(ctx, 2.5, 18.5, 23, 3.2, 1.6)
    rgba(ctx, P.WHITE if lit else light(colour, 0.4), 0.9)
    ctx.fill()
    text(ctx, "BFL", 14, 11.5, 9.5, P.WHITE if lit else light(colour, 0.55))


def bfl(ctx):
    bfl_badge(ctx, P.BEAM)


def necktie(ctx):
    # knot
    ctx.new_path()
    ctx.move_to(10.5, 3)
    ctx.line_to(17.5, 3)
    ctx.line_to(16.2, 8)
    ctx.line_to(11.8, 8)
    ctx.close_path()
    fill_stroke(ctx, dark(P.HEALTH, 0.15), 1.3)
    # blade
    ctx.new_path()
    ctx.move_to(11.8, 8)
    ctx.line_to(16.2, 8)
    ctx.line_to(20, 21)
    ctx.line_to(14, 26)
    ctx.line_to(8, 21)
    ctx.close_path()
    ctx.save()
    fill_stroke(ctx, P.HEALTH, 1.3)
    ctx.move_to(11.8, 8)
    ctx.line_to(16.2, 8)
    ctx.line_to(20, 21)
    ctx.line_to(14, 26)
    ctx.line_to(8, 21)
    ctx.close_path()
    ctx.clip()
    rgba(ctx, P.GOLD)
    ctx.set_line_width(1.8)
    for k in range(3):
        y = 12 + k * 5
        ctx.move_to(6, y + 3)
        ctx.line_to(22, y - 3)
    ctx.stroke()
    ctx.restore()
    # collar wings
    for side in (-1, 1):
        ctx.new_path()
        ctx.move_to(14 + side * 3.5, 3)
        ctx.line_to(14 + side * 9, 1.5)
        ctx.line_to(14 + side * 7, 7)
        ctx.close_path()
        fill_stroke(ctx, P.WHITE, 1.1)


ICONS = {
    "si_freezebomb.png": (freezebomb, P.ICE, "freeze bomb item"),
    "si_weaponpoint.png": (weaponpoint, P.GOLD, "weapon point item"),
    "si_earthlife.png": (earthlife, P.HEALTH, "Earth life item"),
    "si_smartbomb.png": (smartbomb, P.HEALTH, "smart bomb item"),
    "si_bfl.png": (bfl, P.BEAM, "BFL part item"),
    "item_necktie.png": (necktie, P.GOLD, "the rare necktie collectible"),
}


def icon(ctx, name, x, y, size, halo=True):
    """Draw icon `name` in the square at (x, y) of side `size`."""
    draw, halo_col, _ = ICONS[name]
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(size / 28.0, size / 28.0)
    if halo:
        glow(ctx, 14, 14, 14, halo_col, 0.45)
    draw(ctx)
    ctx.restore()
