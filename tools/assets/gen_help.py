"""Full-screen pictures: the two help pages and the launch picture (Default.png)."""
import math
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402
import draw_ui as D  # noqa: E402
from gen_frontend import logo  # noqa: E402

W, H = 480, 320


def screen(name):
    surf, ctx = D.canvas(W, H)
    D.starfield(ctx, W, H, name, 160)
    return surf, ctx


def box(ctx, x, y, w, h, tint, alpha=0.22):
    D.rounded_rect(ctx, x, y, w, h, 12)
    ctx.set_source_rgba(*tint, alpha)
    ctx.fill_preserve()
    ctx.set_source_rgba(*tint, 0.8)
    ctx.set_line_width(1.5)
    ctx.stroke()


def turn_arrow(ctx, cx, cy, r, a0, a1, colour):
    """An arc from angle a0 to a1 (degrees, screen y down) with its head at a1."""
    a0, a1 = math.radians(a0), math.radians(a1)
    clockwise = a1 > a0
    for width, col in ((7, P.INK), (4, colour)):
        ctx.new_path()
        (ctx.arc if clockwise else ctx.arc_negative)(cx, cy, r, a0, a1)
        ctx.set_line_width(width)
        ctx.set_source_rgb(*col)
        ctx.stroke()
    ex, ey = cx + r * math.cos(a1), cy + r * math.sin(a1)
    sgn = 1 if clockwise else -1
    tx, ty = -math.sin(a1) * sgn, math.cos(a1) * sgn
    nx, ny = math.cos(a1), math.sin(a1)
    ctx.move_to(ex + tx * 9, ey + ty * 9)
    ctx.line_to(ex + nx * 7, ey + ny * 7)
    ctx.line_to(ex - nx * 7, ey - ny * 7)
    ctx.close_path()
    D.fill_stroke(ctx, colour, P.INK, 1.5)


def touch_mark(ctx, cx, cy, colour):
    for r, a in ((18, 0.25), (12, 0.5)):
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.set_source_rgba(*colour, a)
        ctx.set_line_width(2.5)
        ctx.stroke()
    ctx.arc(cx, cy, 6, 0, 2 * math.pi)
    D.fill_stroke(ctx, P.CREAM, P.INK, 1.5)


def earth_with_ships(ctx, cx, cy, r, ships=4, ship_h=24, turn=0.0):
    D.earth(ctx, cx, cy, r, 2)
    for i in range(ships):
        a = turn + i * 2 * math.pi / ships
        ctx.save()
        ctx.translate(cx + (r + ship_h * 0.55) * math.sin(a), cy - (r + ship_h * 0.55) * math.cos(a))
        ctx.rotate(a)
        D.ship(ctx, 0, 0, ship_h)
        ctx.restore()


def status_bar(ctx, x, y):
    """A small sketch of the status strip (bombs, BFL, score window, Earth health)."""
    D.rounded_rect(ctx, x, y, 166, 50, 10)
    D.fill_stroke(ctx, P.PANEL, P.PANEL_EDGE, 2)
    bomb(ctx, x + 20, y + 22, 11)
    bfl_part(ctx, x + 58, y + 22, 12)
    D.rounded_rect(ctx, x + 86, y + 16, 64, 22, 6)
    D.fill_stroke(ctx, P.NIGHT, P.INK, 1.5)
    D.text(ctx, "0042", x + 118, y + 27, 14, P.GOLD, P.INK, 1.2)
    D.rounded_rect(ctx, x + 84, y + 5, 68, 6, 3)
    D.fill_stroke(ctx, P.HEALTH, P.INK, 1)
    for i, tx in enumerate((x + 20, x + 58)):
        D.text(ctx, "0%d" % (2 - i), tx, y + 42, 8, P.CREAM, P.INK, 1)


# ---------------------------------------------------------------- item pictograms

def snowflake(ctx, cx, cy, r):
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    D.fill_stroke(ctx, P.ICE, P.INK, 1.5)
    for i in range(3):
        a = i * math.pi / 3
        ctx.move_to(cx - r * 0.7 * math.cos(a), cy - r * 0.7 * math.sin(a))
        ctx.line_to(cx + r * 0.7 * math.cos(a), cy + r * 0.7 * math.sin(a))
    ctx.set_source_rgb(*P.WHITE)
    ctx.set_line_width(2)
    ctx.stroke()


def weapon_point(ctx, cx, cy, r):
    D.star(ctx, cx, cy, r, r * 0.45)
    D.fill_stroke(ctx, P.GOLD, P.INK, 1.5)


def heart(ctx, cx, cy, r):
    ctx.move_to(cx, cy + r * 0.9)
    ctx.curve_to(cx - r * 1.4, cy, cx - r * 0.7, cy - r * 1.2, cx, cy - r * 0.4)
    ctx.curve_to(cx + r * 0.7, cy - r * 1.2, cx + r * 1.4, cy, cx, cy + r * 0.9)
    D.fill_stroke(ctx, P.HEALTH, P.INK, 1.5)


def bomb(ctx, cx, cy, r):
    ctx.move_to(cx + r * 0.5, cy - r * 0.6)
    ctx.curve_to(cx + r * 0.8, cy - r * 1.2, cx + r * 1.1, cy - r * 0.9, cx + r, cy - r * 1.2)
    ctx.set_source_rgb(*P.ROCK)
    ctx.set_line_width(2)
    ctx.stroke()
    D.star(ctx, cx + r, cy - r * 1.2, r * 0.4, r * 0.15, 6, 0)
    D.fill_stroke(ctx, P.FIRE_ORANGE, None)
    ctx.arc(cx, cy, r * 0.85, 0, 2 * math.pi)
    D.fill_stroke(ctx, P.INK, P.HULL_DARK, 1.5)
    ctx.arc(cx - r * 0.3, cy - r * 0.3, r * 0.2, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()


def bfl_part(ctx, cx, cy, r):
    D.rounded_rect(ctx, cx - r * 0.6, cy - r, r * 1.2, r * 2, 3)
    D.fill_stroke(ctx, P.BEAM, P.INK, 1.5)
    D.bolt(ctx, cx, cy, r * 1.5)
    D.fill_stroke(ctx, P.WHITE, None)


def necktie(ctx, cx, cy, r):
    ctx.move_to(cx - r * 0.35, cy - r)
    ctx.line_to(cx + r * 0.35, cy - r)
    ctx.line_to(cx + r * 0.2, cy - r * 0.6)
    ctx.line_to(cx + r * 0.5, cy + r * 0.6)
    ctx.line_to(cx, cy + r)
    ctx.line_to(cx - r * 0.5, cy + r * 0.6)
    ctx.line_to(cx - r * 0.2, cy - r * 0.6)
    ctx.close_path()
    D.fill_stroke(ctx, P.ALIEN_RED, P.INK, 1.5)


def meteor(ctx, cx, cy, r):
    for i in range(9):
        a = i * 2 * math.pi / 9
        rr = r * (1 if i % 2 else 0.82)
        (ctx.move_to if i == 0 else ctx.line_to)(cx + rr * math.cos(a), cy + rr * math.sin(a))
    ctx.close_path()
    D.fill_stroke(ctx, P.ROCK, P.INK, 1.5)
    ctx.arc(cx + r * 0.2, cy + r * 0.1, r * 0.25, 0, 2 * math.pi)
    ctx.set_source_rgb(*P.ROCK_DARK)
    ctx.fill()


def satellite(ctx, cx, cy, r):
    for s in (-1, 1):
        ctx.rectangle(cx + s * r * 0.45 - (r * 0.6 if s < 0 else 0), cy - r * 0.3, r * 0.6, r * 0.6)
        D.fill_stroke(ctx, P.OCEAN, P.INK, 1.2)
    D.rounded_rect(ctx, cx - r * 0.4, cy - r * 0.45, r * 0.8, r * 0.9, 2)
    D.fill_stroke(ctx, P.HULL, P.INK, 1.5)
    ctx.arc(cx, cy - r * 0.7, r * 0.15, 0, 2 * math.pi)
    D.fill_stroke(ctx, P.HEALTH, None)


ENEMIES = [
    (lambda c, x, y: (D.alien(c, x - 8, y + 2, 7, P.ALIEN_BLUE), D.alien(c, x + 9, y + 2, 7, P.ALIEN_GREEN)),
     "Aliens fly at the Earth:", "zap them before they land!"),
    (lambda c, x, y: D.alien(c, x, y + 3, 10, P.ALIEN_RED, eyes=1),
     "Big red aliens", "take a few more hits."),
    (lambda c, x, y: D.alien(c, x, y + 3, 11, P.BOSS_PURPLE, blink=True),
     "Bosses are tough.", "Asleep, they drain points!"),
    (lambda c, x, y: (meteor(c, x - 8, y, 7), satellite(c, x + 10, y, 10)),
     "Meteors give points.", "Satellites drop items!"),
]

ITEMS = [
    (snowflake, "Freeze bomb: everything stops"),
    (weapon_point, "Weapon point: use it in the armory"),
    (heart, "Earth life: heals the Earth"),
    (bomb, "Smart bomb: tap the Earth to use"),
    (bfl_part, "BFL part: 3 parts charge the beam"),
    (necktie, "Necktie: a rare lucky find!"),
]


def help_controls():
    name = "bg_help.png"
    surf, ctx = screen(name)
    D.text(ctx, "HOW TO PLAY", 240, 22, 24, P.GOLD, P.INK, 2.5)
    box(ctx, 8, 42, 228, 214, P.BUTTON_LIGHT)
    box(ctx, 244, 42, 228, 214, P.ICE)
    D.text(ctx, "HOLD LEFT", 70, 64, 17, P.CREAM, P.INK, 2)
    D.text(ctx, "HOLD RIGHT", 410, 64, 17, P.CREAM, P.INK, 2)
    touch_mark(ctx, 60, 112, P.BUTTON_LIGHT)
    touch_mark(ctx, 420, 112, P.ICE)
    earth_with_ships(ctx, 240, 152, 34, 4, 24, 0.4)
    turn_arrow(ctx, 240, 152, 80, 235, 125, P.BUTTON_LIGHT)
    turn_arrow(ctx, 240, 152, 80, -55, 55, P.ICE)
    D.lines(ctx, ["Ships turn", "counter-", "clockwise"], 60, 168, 14, 18, P.CREAM, P.INK, 1.5, True, "center")
    D.lines(ctx, ["Ships turn", "clockwise"], 420, 177, 14, 18, P.CREAM, P.INK, 1.5, True, "center")
    box(ctx, 8, 262, 464, 52, P.GOLD, 0.15)
    D.alien(ctx, 36, 290, 11, P.ALIEN_GREEN, wave=True)
    D.lines(ctx, [("Your ships fire on their own!", P.CREAM),
                  ("Tap the status bar to open the ARMORY.", P.GOLD)],
            64, 279, 15, 21, outline=P.INK, ow=1.5, bold=True)
    D.text(ctx, "1/2  tap", 466, 302, 10, P.ICE, None, 0, align="right")
    return surf


def help_world():
    name = "bg_help02.png"
    surf, ctx = screen(name)
    D.text(ctx, "ENEMIES, ITEMS & STATUS BAR", 240, 20, 20, P.GOLD, P.INK, 2.2, max_w=460)
    box(ctx, 6, 36, 222, 196, P.ALIEN_RED, 0.15)
    box(ctx, 234, 36, 240, 196, P.ALIEN_GREEN, 0.15)
    D.text(ctx, "ENEMIES", 117, 50, 14, P.CREAM, P.INK, 1.5)
    D.text(ctx, "ITEMS", 354, 50, 14, P.CREAM, P.INK, 1.5)
    for i, (draw, l1, l2) in enumerate(ENEMIES):
        y = 84 + i * 40
        draw(ctx, 30, y)
        D.lines(ctx, [(l1, P.CREAM), (l2, P.ICE)], 54, y - 7, 11, 15, bold=True)
    for i, (draw, label) in enumerate(ITEMS):
        y = 76 + i * 27
        draw(ctx, 254, y, 9)
        D.text(ctx, label, 272, y, 11, P.CREAM, None, 0, align="left", max_w=196)
    box(ctx, 6, 238, 468, 78, P.GOLD, 0.12)
    status_bar(ctx, 14, 252)
    D.lines(ctx, [("STATUS BAR", P.GOLD),
                  ("Tap the bomb or BFL icon to use them.", P.CREAM),
                  ("Score in the middle, Earth health on top.", P.CREAM),
                  ("Tap anywhere else on it: ARMORY.", P.ICE)],
            192, 252, 11, 16, bold=True)
    return surf


def launch_picture():
    """The 480 x 320 launch scene; stored turned 90 degrees clockwise for the portrait screen."""
    name = "Default.png"
    surf, ctx = screen(name)
    ctx.arc(240, 430, 170, 0, 2 * math.pi)
    ctx.set_source_rgba(*P.ENGINE_GLOW, 0.12)
    ctx.fill()
    earth_with_ships(ctx, 240, 330, 110, 6, 30, 0.0)
    logo(ctx, 240, 40, 78)
    for x, y, r, col in ((70, 150, 16, P.ALIEN_BLUE), (410, 140, 16, P.ALIEN_GREEN), (445, 215, 11, P.ALIEN_RED)):
        D.alien(ctx, x, y, r, col, wave=True)
    D.text(ctx, "Loading...", 240, 176, 16, P.CREAM, P.INK, 1.5)
    return surf


def generate(out_dir):
    out = [D.write(out_dir, "bg_help.png", help_controls(),
                   "help page 1: controls (hold left/right halves to turn, auto fire, tap the bar)", "RGB"),
           D.write(out_dir, "bg_help02.png", help_world(),
                   "help page 2: enemies, items and the status bar", "RGB")]
    img = D.to_image(launch_picture(), "RGB").transpose(Image.Transpose.ROTATE_270)
    out.append(D.write(out_dir, "Default.png", img,
                       "launch picture, 480x320 scene stored turned 90 degrees clockwise (portrait)"))
    return out


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for e in generate(os.path.join(here, "..", "..", "Resources")):
        print(e["file"], e["width"], e["height"], e["mode"])
