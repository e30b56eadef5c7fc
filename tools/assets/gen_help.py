"""Full-screen pictures: the two help pages and the launch picture (Default.png)."""
import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402
import draw_critters as C  # noqa: E402
import draw_items as I  # noqa: E402
import draw_scene as S  # noqa: E402
import draw_ui as D  # noqa: E402
import kit as K  # noqa: E402
from gen_frontend import logo  # noqa: E402

W, H = 480, 320


def screen(name):
    surf, ctx = K.canvas(W, H)
    D.starfield(ctx, W, H, name, 160)
    return surf, ctx


def box(ctx, x, y, w, h, tint, alpha=0.22):
    K.rounded_rect(ctx, x, y, w, h, 12)
    ctx.set_source_rgba(*tint, alpha)
    ctx.fill_preserve()
    ctx.set_source_rgba(*tint, 0.8)
    ctx.set_line_width(1.5)
    ctx.stroke()


def touch_mark(ctx, cx, cy, colour):
    for r, a in ((18, 0.25), (12, 0.5)):
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.set_source_rgba(*colour, a)
        ctx.set_line_width(2.5)
        ctx.stroke()
    ctx.arc(cx, cy, 6, 0, 2 * math.pi)
    K.fill_stroke(ctx, P.CREAM, 1.5)


def earth_with_ships(ctx, cx, cy, r, ships=4, ship_h=24, turn=0.0):
    S.earth_at(ctx, cx, cy, r)
    for i in range(ships):
        a = turn + i * 2 * math.pi / ships
        d = r + ship_h * 0.55
        S.ship_at(ctx, cx + d * math.sin(a), cy - d * math.cos(a), ship_h, a, i % len(S.FLAMES))


def status_bar(ctx, x, y):
    """The play scene's status bar as it looks in a game: items counted, score, health."""
    with K.placed(ctx, x, y):
        I.statbar(ctx)
        # one BFL part of three: the lit badge shows from the bottom up
        ctx.save()
        ctx.rectangle(41, 32, 35, 12)
        ctx.clip()
        I.icon(ctx, "si_bfl.png", 41.5, 8.5, 34, halo=False)
        ctx.restore()
        K.text(ctx, "0042", 117.5, 28, 14, P.GOLD, P.INK, 2.4)
        for cx, count in ((20.5, "02"), (58.5, "01")):
            K.text(ctx, count, cx, 49, 8, P.CREAM, P.INK, 2)
        for k in range(8):  # two hits taken: two of the ten health segments are gone
            ctx.rectangle(83 + 7 * k, 48, 5, 5)
        ctx.set_source_rgb(*P.HEALTH)
        ctx.fill()


def aliens(ctx, x, y):
    for dx, colour, one_eye in ((-12, P.ALIEN_BLUE, False), (11, P.ALIEN_GREEN, True)):
        with K.placed(ctx, x + dx, y + 1, 0.6):
            C.flapper(ctx, 0, 0, colour, math.pi / 2, one_eye)


def red_alien(ctx, x, y):
    with K.placed(ctx, x, y + 1, 0.7, (23, 26)):
        C.red_alien(ctx, 0.0)


def sleeping_boss(ctx, x, y):
    with K.placed(ctx, x, y, 0.55, (37, 36)):
        C.boss(ctx, 1, True)


def meteor_and_satellite(ctx, x, y):
    with K.placed(ctx, x - 12, y, 0.5, (16, 16)):
        S.meteor(ctx, "meteor02.png", 32)
    with K.placed(ctx, x + 11, y + 1, 0.48, (25, 26)):
        S.satellite(ctx, 0)


ENEMIES = [
    (aliens, "Aliens fly at the Earth:", "zap them before they land!"),
    (red_alien, "Big red aliens", "take a few more hits."),
    (sleeping_boss, "Bosses are tough.", "Asleep, they drain points!"),
    (meteor_and_satellite, "Meteors give points.", "Satellites drop items!"),
]

ITEMS = [
    ("si_freezebomb.png", "Freeze bomb: everything stops"),
    ("si_weaponpoint.png", "Weapon point: use it in the armory"),
    ("si_earthlife.png", "Earth life: heals the Earth"),
    ("si_smartbomb.png", "Smart bomb: tap the Earth to use"),
    ("si_bfl.png", "BFL part: 3 parts charge the beam"),
    ("item_necktie.png", "Necktie: a rare lucky find!"),
]


def help_controls():
    name = "bg_help.png"
    surf, ctx = screen(name)
    K.text(ctx, "HOW TO PLAY", 240, 22, 24, P.GOLD, P.INK, 5.0)
    box(ctx, 8, 42, 228, 214, P.BUTTON_LIGHT)
    box(ctx, 244, 42, 228, 214, P.ICE)
    K.text(ctx, "HOLD LEFT", 70, 64, 17, P.CREAM, P.INK, 4)
    K.text(ctx, "HOLD RIGHT", 410, 64, 17, P.CREAM, P.INK, 4)
    touch_mark(ctx, 60, 112, P.BUTTON_LIGHT)
    touch_mark(ctx, 420, 112, P.ICE)
    earth_with_ships(ctx, 240, 152, 34, 4, 24, 0.4)
    D.turn_arrow(ctx, 240, 152, 80, 235, 125, P.BUTTON_LIGHT)
    D.turn_arrow(ctx, 240, 152, 80, -55, 55, P.ICE)
    for x, y, rows in ((60, 168, ["Ships turn", "counter-", "clockwise"]),
                       (420, 177, ["Ships turn", "clockwise"])):
        K.lines(ctx, rows, x, y, 14, 18, outline=P.INK, lw=3.0, bold=True, align="center")
    box(ctx, 8, 262, 464, 52, P.GOLD, 0.15)
    with K.placed(ctx, 36, 288, 0.45, (40, 52)):
        C.mascot(ctx, 37, 55, 0)
    K.lines(ctx, [("Your ships fire on their own!", P.CREAM),
                  ("Tap the status bar to open the ARMORY.", P.GOLD)],
            64, 279, 15, 21, outline=P.INK, lw=3.0, bold=True)
    K.text(ctx, "1/2  tap", 466, 302, 10, P.ICE, align="right")
    return surf


def help_world():
    name = "bg_help02.png"
    surf, ctx = screen(name)
    K.text(ctx, "ENEMIES, ITEMS & STATUS BAR", 240, 20, 20, P.GOLD, P.INK, 4.4, max_w=460)
    box(ctx, 6, 36, 222, 196, P.ALIEN_RED, 0.15)
    box(ctx, 234, 36, 240, 196, P.ALIEN_GREEN, 0.15)
    K.text(ctx, "ENEMIES", 117, 50, 14, P.CREAM, P.INK, 3.0)
    K.text(ctx, "ITEMS", 354, 50, 14, P.CREAM, P.INK, 3.0)
    for i, (draw, l1, l2) in enumerate(ENEMIES):
        y = 84 + i * 40
        draw(ctx, 30, y)
        K.lines(ctx, [(l1, P.CREAM), (l2, P.ICE)], 54, y - 7, 11, 15, bold=True)
    for i, (item, label) in enumerate(ITEMS):
        y = 76 + i * 27
        I.icon(ctx, item, 243, y - 11, 22)
        K.text(ctx, label, 272, y, 11, P.CREAM, align="left", max_w=196)
    box(ctx, 6, 238, 468, 78, P.GOLD, 0.12)
    status_bar(ctx, 14, 250)
    K.lines(ctx, [("STATUS BAR", P.GOLD),
                  ("Tap the bomb or BFL icon to use them.", P.CREAM),
                  ("Score in the middle, Earth health below.", P.CREAM),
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
    for x, y, scale, colour, one_eye, phase in ((70, 150, 1.3, P.ALIEN_BLUE, False, 1.0),
                                                (410, 140, 1.3, P.ALIEN_GREEN, True, 2.5)):
        with K.placed(ctx, x, y, scale):
            C.flapper(ctx, 0, 0, colour, phase, one_eye)
    with K.placed(ctx, 445, 215, 0.8, (23, 26)):
        C.red_alien(ctx, 1.5)
    K.text(ctx, "Loading...", 240, 176, 16, P.CREAM, P.INK, 3.0)
    return surf


def generate(out_dir):
    out = [K.write(out_dir, "bg_help.png", help_controls(),
                   "help page 1: controls (hold left/right halves to turn, auto fire, tap the bar)",
                   opaque=True, style=K.UI),
           K.write(out_dir, "bg_help02.png", help_world(),
                   "help page 2: enemies, items and the status bar", opaque=True, style=K.UI)]
    scene = K.pixels(launch_picture(), K.UI.half_even)[..., :3]
    out.append(K.write(out_dir, "Default.png", np.rot90(scene, -1),
                       "launch picture, 480x320 scene stored turned 90 degrees clockwise (portrait)",
                       style=K.UI))
    return out


if __name__ == "__main__":
    K.run_alone(generate)
