"""Armory screen pictures: header, hangar panel, points capsule, upgrade frames and icons,
level pips and the screen's buttons."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402
import draw_ui as D  # noqa: E402


# ---------------------------------------------------------------- pictograms on buttons

def glyph_bar(ctx, cx, cy, ext, colour, vertical):
    """One rounded bar of a plus or minus sign, outlined."""
    half, thick = ext * 0.42, ext * 0.24
    for width, col in ((thick + 3, P.INK), (thick, colour)):
        ctx.set_line_width(width)
        ctx.set_source_rgb(*col)
        ctx.move_to(cx - half, cy)
        ctx.line_to(cx + half, cy)
        if vertical:
            ctx.move_to(cx, cy - half)
            ctx.line_to(cx, cy + half)
        ctx.stroke()


def plus_icon(ctx, cx, cy, ext, colour):
    glyph_bar(ctx, cx, cy, ext, colour, True)


def minus_icon(ctx, cx, cy, ext, colour):
    glyph_bar(ctx, cx, cy, ext, colour, False)


# ---------------------------------------------------------------- upgrade icons (48 x 48)

def shot(ctx, x, y, r, core=P.SHOT):
    ctx.arc(x, y, r * 1.7, 0, 2 * math.pi)
    ctx.set_source_rgba(*core, 0.35)
    ctx.fill()
    ctx.arc(x, y, r, 0, 2 * math.pi)
    D.fill_stroke(ctx, core, P.INK, 1.2)


def icon_clone(ctx):
    D.ship(ctx, 15, 27, 30, flame=True)
    D.ship(ctx, 33, 23, 30, flame=True)


def icon_rapidfire(ctx):
    D.ship(ctx, 24, 33, 24)
    for i, y in enumerate((18, 10, 3)):
        shot(ctx, 24, y + 1, 3.2 - i * 0.3)
    for s in (-1, 1):
        ctx.move_to(24 + s * 9, 6)
        ctx.line_to(24 + s * 9, 18)
        ctx.set_source_rgba(*P.ENGINE_GLOW, 0.9)
        ctx.set_line_width(2)
        ctx.stroke()


def icon_lightning(ctx):
    ctx.arc(24, 24, 19, 0, 2 * math.pi)
    ctx.set_source_rgba(*P.ICE, 0.35)
    ctx.fill()
    D.bolt(ctx, 24, 24, 40)
    D.fill_stroke(ctx, P.GOLD, P.INK, 2)
    for x, y in ((9, 14), (39, 32), (37, 10)):
        D.star(ctx, x, y, 3.5, 1, 4, 0)
        ctx.set_source_rgb(*P.WHITE)
        ctx.fill()


def icon_rotation(ctx):
    D.earth(ctx, 24, 24, 10, 1.5)
    a0, a1 = math.radians(-60), math.radians(230)
    for width, col in ((6.5, P.INK), (3.5, P.GOLD)):
        ctx.arc(24, 24, 18, a0, a1)
        ctx.set_line_width(width)
        ctx.set_source_rgb(*col)
        ctx.stroke()
    # arrow head at the end of the arc, pointing along the turn
    ex, ey = 24 + 18 * math.cos(a1), 24 + 18 * math.sin(a1)
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    ctx.move_to(ex + tx * 7, ey + ty * 7)
    ctx.line_to(ex + nx * 6, ey + ny * 6)
    ctx.line_to(ex - nx * 6, ey - ny * 6)
    ctx.close_path()
    D.fill_stroke(ctx, P.GOLD, P.INK, 1.5)
    D.ship(ctx, 24 + 18 * math.cos(a0), 24 + 18 * math.sin(a0), 13, flame=False)


def icon_sprayer(ctx):
    D.ship(ctx, 24, 34, 24)
    for ang in (-50, -25, 0, 25, 50):
        a = math.radians(ang - 90)
        for d, r in ((13, 2.2), (21, 2.0)):
            shot(ctx, 24 + d * math.cos(a), 24 + d * math.sin(a) + 1, r, P.PRESSED_LIGHT)


def icon_firepower(ctx):
    D.star(ctx, 24, 24, 21, 10, 8, 0.2)
    D.fill_stroke(ctx, P.FIRE_ORANGE, P.INK, 1.8)
    D.star(ctx, 24, 24, 13, 7, 8, 0.6)
    D.fill_stroke(ctx, P.SHOT, None)
    ctx.arc(24, 24, 6, 0, 2 * math.pi)
    D.fill_stroke(ctx, P.WHITE, P.INK, 1.5)


def icon_locked(ctx):
    for width, col in ((8, P.INK), (4.5, P.LOCKED)):
        ctx.arc(24, 20, 9, math.pi, 2 * math.pi)
        ctx.line_to(33, 24)
        ctx.move_to(15, 24)
        ctx.line_to(15, 20)
        ctx.set_line_width(width)
        ctx.set_source_rgb(*col)
        ctx.stroke()
    D.rounded_rect(ctx, 10, 22, 28, 21, 4)
    D.fill_stroke(ctx, D.shade(P.GOLD, 0.9), P.INK, 2)
    ctx.arc(24, 30, 3, 0, 2 * math.pi)
    ctx.move_to(22.5, 31)
    ctx.line_to(21.5, 38)
    ctx.line_to(26.5, 38)
    ctx.line_to(25.5, 31)
    ctx.close_path()
    ctx.set_source_rgb(*P.INK)
    ctx.fill()


ICONS = [
    ("icon_clone.png", icon_clone, "armory line 1 icon: more ships (two ships)"),
    ("icon_rapidfire.png", icon_rapidfire, "armory line 2 icon: faster volleys"),
    ("icon_lightning.png", icon_lightning, "armory line 3 icon: lightning weapon"),
    ("icon_rotation.png", icon_rotation, "armory line 4 icon: faster turning around the Earth"),
    ("icon_sprayer.png", icon_sprayer, "armory line 5 icon: sprayer side bullets"),
    ("icon_firepower.png", icon_firepower, "armory line 6 icon: bullet damage"),
    ("icon_locked.png", icon_locked, "armory icon of a locked line (padlock)"),
]


# ---------------------------------------------------------------- other armory pieces

def frame(locked):
    """The 64 x 64 frame each upgrade icon sits in; grey while the line is locked."""
    surf, ctx = D.canvas(64, 64)
    edge = P.LOCKED if locked else P.BUTTON
    inner = D.shade(P.LOCKED, 0.45) if locked else P.PANEL
    D.rounded_rect(ctx, 2, 2, 60, 60, 12)
    D.fill_stroke(ctx, edge, P.INK, 2.5)
    D.rounded_rect(ctx, 4, 4, 56, 8, 4)
    ctx.set_source_rgb(*(D.shade(P.LOCKED, 1.3) if locked else P.BUTTON_LIGHT))
    ctx.fill()
    D.rounded_rect(ctx, 7, 7, 50, 50, 8)
    D.fill_stroke(ctx, inner, P.INK, 2)
    return surf


def level_pips(lit):
    surf, ctx = D.canvas(48, 10)
    for i in range(3):
        D.rounded_rect(ctx, 2.5 + i * 15.5, 1.5, 12, 7, 3.5)
        D.fill_stroke(ctx, P.GOLD if i < lit else D.shade(P.PANEL, 1.15), P.INK, 1.5)
        if i < lit:
            D.rounded_rect(ctx, 5 + i * 15.5, 3, 6, 1.8, 0.9)
            ctx.set_source_rgb(*P.CREAM)
            ctx.fill()
    return surf


def capsule():
    surf, ctx = D.canvas(52, 26)
    D.rounded_rect(ctx, 1.5, 1.5, 49, 23, 11.5)
    D.fill_stroke(ctx, P.GOLD, P.INK, 2)
    D.rounded_rect(ctx, 5, 5, 42, 16, 8)
    D.fill_stroke(ctx, P.NIGHT, P.INK, 1.2)
    return surf


def header():
    surf, ctx = D.canvas(140, 36)
    D.rounded_rect(ctx, 1.5, 1.5, 137, 33, 12)
    D.fill_stroke(ctx, P.PANEL, P.PANEL_EDGE, 2.5)
    for x in (10, 130):
        D.star(ctx, x, 18, 5, 2)
        D.fill_stroke(ctx, P.GOLD, None)
    D.text(ctx, "ARMORY", 70, 18, 22, P.GOLD, P.INK, 2.2, max_w=104)
    return surf


def hangar():
    """The hangar window behind the ship and the points capsule."""
    surf, ctx = D.panel(150, 130, corner=16)
    r = D.rng("bg_ship.png")
    ctx.save()
    D.rounded_rect(ctx, 8, 8, 134, 114, 10)
    ctx.clip()
    ctx.set_source_rgb(*P.NIGHT)
    ctx.paint()
    for _ in range(30):
        ctx.arc(r.uniform(8, 142), r.uniform(8, 80), r.choice([0.6, 0.9, 1.2]), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, r.uniform(0.4, 0.9))
        ctx.fill()
    # launch pad under the ship, and the floor with its hazard stripes
    ctx.save()
    ctx.translate(75, 92)
    ctx.scale(1, 0.32)
    ctx.arc(0, 0, 40, 0, 2 * math.pi)
    ctx.restore()
    D.fill_stroke(ctx, D.shade(P.PANEL_EDGE, 0.6), P.PANEL_EDGE, 1.5)
    ctx.rectangle(0, 108, 150, 22)
    ctx.set_source_rgb(*D.shade(P.PANEL, 1.25))
    ctx.fill()
    for i in range(-2, 16):
        x = i * 12
        ctx.move_to(x, 108)
        ctx.line_to(x + 6, 108)
        ctx.line_to(x + 12, 114)
        ctx.line_to(x + 6, 114)
        ctx.close_path()
        ctx.set_source_rgb(*P.GOLD)
        ctx.fill()
    ctx.restore()
    for x, y in ((14, 14), (136, 14), (14, 116), (136, 116)):
        ctx.arc(x, y, 2.2, 0, 2 * math.pi)
        D.fill_stroke(ctx, P.PANEL_EDGE, P.INK, 1)
    return surf


def generate(out_dir):
    out = []
    w = lambda name, surf, purpose: out.append(D.write(out_dir, name, surf, purpose))  # noqa: E731
    w("header_armory.png", header(), "armory title plate 'ARMORY'")
    w("bg_ship.png", hangar(), "armory hangar panel behind the ship and the points capsule")
    w("wp_capsule.png", capsule(), "armory capsule holding the unspent weapon points")
    w("button_icon.png", frame(False), "armory frame around an upgrade icon")
    w("button_icon_gray.png", frame(True), "armory frame of a locked upgrade line")
    w("button_shadows.png", D.soft_shadow(70, 70, 6, 3, 12), "soft shadow under an armory frame")
    for sign, glyph in (("minus", minus_icon), ("plus", plus_icon)):
        for suffix, state in (("", "plain"), ("_gray", "locked")):
            w(f"button_{sign}{suffix}.png", D.button(36, 36, state, shape="circle", icon=glyph),
              f"armory {sign} button" + (" of a locked line" if state == "locked" else ""))
    for name, draw, purpose in ICONS:
        surf, ctx = D.canvas(48, 48)
        draw(ctx)
        w(name, surf, purpose)
    for n in range(4):
        w(f"wp_dot_{n}.png", level_pips(n), f"armory upgrade level pips, {n} of 3 lit")
    for name, label in (("continue", "CONTINUE"), ("menu", "MENU")):
        for suffix, state in (("", "plain"), ("_green", "pressed")):
            w(f"button_{name}{suffix}.png", D.button(116, 40, state, label, size=17),
              f"armory '{label}' button" + (", pressed" if suffix else ""))
    w("button_help.png", D.button(40, 40, "plain", "?", shape="circle", size=22),
      "help icon '?' (armory, top right)")
    return out


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for e in generate(os.path.join(here, "..", "..", "Resources")):
        print(e["file"], e["width"], e["height"])
