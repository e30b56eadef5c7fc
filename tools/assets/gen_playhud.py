"""Draws the play scene's readable parts: item icons, help cards, speech balloons, health pips,
the status bar with its life bar and BFL icon, the mascot and the house banner."""

import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the generators

import numpy as np

import palette as P
import draw_critters as C
import draw_items as I
from draw_play import (canvas, dark, fill_stroke, fit_size, glow, light, rgba,
                       rounded_rect, shine, text, write, write_array)

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "..", "Resources")


def icons(out):
    for name, (_, _, purpose) in I.ICONS.items():
        surf, ctx = canvas(28, 28)
        I.icon(ctx, name, 0, 0, 28)
        yield write(out, name, surf, purpose)


HELP_CARDS = [
    ("help_freezebombs.png", "si_freezebomb.png", "FREEZE BOMB", ("Freezes every", "alien in the sky", "for a while!")),
    ("help_weaponpoint.png", "si_weaponpoint.png", "WEAPON POINT", ("Spend it on", "upgrades in", "the Armory!")),
    ("help_earthlife.png", "si_earthlife.png", "EARTH LIFE", ("Heals one hit", "on the Earth.",)),
    ("help_smartbombs.png", "si_smartbomb.png", "SMART BOMB", ("Tap the bomb", "in the bar to", "clear the sky!")),
    ("help_bfl.png", "si_bfl.png", "BFL PART", ("3 parts charge", "the BFL. Tap", "it to fire!")),
    ("help_pwnecktie.png", "item_necktie.png", "NECKTIE!", ("Hopplet's lost", "necktie:", "+3000 points!")),
]


def help_cards(out):
    for name, icon_name, title, lines in HELP_CARDS:
        surf, ctx = canvas(136, 90)
        rounded_rect(ctx, 1.5, 1.5, 133, 87, 12)
        fill_stroke(ctx, P.PANEL, 2.2, P.PANEL_EDGE)
        rounded_rect(ctx, 5, 4.5, 126, 19, 8)
        rgba(ctx, light(P.PANEL, 0.12))
        ctx.fill()
        size = fit_size(ctx, title, 120, 13)
        text(ctx, title, 68, 14, size, P.GOLD, outline=P.INK, olw=2.5)
        I.icon(ctx, icon_name, 7, 32, 40)
        n = len(lines)
        for k, line in enumerate(lines):
            y = 56 + (k - (n - 1) / 2) * 14
            size = fit_size(ctx, line, 80, 10.5)
            text(ctx, line, 51, y, size, P.CREAM, align="left")
        yield write(out, name, surf, "help card: %s" % title.lower().rstrip("!"))


DIALOGUES = ["Hello!", "Boo!", "Zap zap!", "Yummy!", "Hehe!"]


def balloon(ctx, w, h, tail_right, fill, edge, lw=1.6):
    """A rounded speech balloon over the top of a w x h picture, tail to a lower corner."""
    bh = h - 9
    x0, y0, x1, y1 = lw, lw, w - lw, bh
    r = min(10, bh / 2)
    tx = (x1 - 18) if tail_right else (x0 + 18)
    tip = (w - 4) if tail_right else 4
    ctx.new_path()
    ctx.move_to(x0 + r, y0)
    ctx.arc(x1 - r, y0 + r, r, -math.pi / 2, 0)
    ctx.arc(x1 - r, y1 - r, r, 0, math.pi / 2)
    # the bottom edge runs right to left; the tail leans out toward its corner
    ctx.line_to(tx + 5, y1)
    ctx.line_to(tip, h - lw)
    ctx.line_to(tx - 5, y1)
    ctx.arc(x0 + r, y1 - r, r, math.pi / 2, math.pi)
    ctx.arc(x0 + r, y0 + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()
    fill_stroke(ctx, fill, lw, edge)
    return (x0 + x1) / 2, (y0 + y1) / 2


def dialogues(out):
    for k, line in enumerate(DIALOGUES):
        for right in (False, True):
            name = "dialogue_%02d%s.png" % (k + 1, "_right" if right else "")
            surf, ctx = canvas(64, 36)
            cx, cy = balloon(ctx, 64, 36, not right, P.WHITE, P.INK)
            size = fit_size(ctx, line, 54, 12)
            text(ctx, line, cx, cy, size, P.INK)
            side = "lower left" if right else "lower right"
            yield write(out, name, surf, "alien speech balloon \"%s\", tail %s" % (line, side))


def bfl_ready(out):
    surf, ctx = canvas(96, 40)
    # the balloon rises from the BFL icon at its lower left
    cx, cy = balloon(ctx, 96, 40, False, light(P.BEAM, 0.8), dark(P.BEAM, 0.45), 1.8)
    text(ctx, "BFL ready!", cx, cy, fit_size(ctx, "BFL ready!", 84, 14), dark(P.BEAM, 0.55))
    yield write(out, "balloon_bflready.png", surf, "balloon \"BFL ready!\"")


def dots_five(out):
    # pixel-exact so any cut of width 3*hp + 1 ends on a border column
    arr = np.zeros((7, 31, 4), np.uint8)
    ink = [round(v * 255) for v in P.INK]
    arr[:, :, :3] = ink
    arr[:, :, 3] = 255
    arr[0, 0, 3] = arr[0, 30, 3] = arr[6, 0, 3] = arr[6, 30, 3] = 0
    hp = [round(v * 255) for v in P.HEALTH]
    top = [round(v * 255) for v in light(P.HEALTH, 0.55)]
    for k in range(10):
        x = 3 * k + 1
        arr[1:6, x:x + 2, :3] = hp
        arr[1, x:x + 2, :3] = top
    arr[arr[..., 3] == 0, :3] = 0
    yield write_array(out, "dots_five.png", arr, "ten health pips at a 3 px pitch")


def lifebar(out):
    # ten 5 px segments at a 7 px pitch: the bar is cut from the right as the Earth is hit
    arr = np.zeros((5, 68, 4), np.uint8)
    rows = [light(P.HEALTH, 0.55), P.HEALTH, P.HEALTH, P.HEALTH, dark(P.HEALTH, 0.3)]
    for k in range(10):
        x = 7 * k
        for y, c in enumerate(rows):
            arr[y, x:x + 5, :3] = [round(v * 255) for v in c]
            arr[y, x:x + 5, 3] = 255
    yield write_array(out, "lifebar.png", arr, "Earth health: ten segments, cut from the right")


def bfl_icon(out):
    surf, ctx = canvas(35, 35)
    ctx.translate(0.5, 0.5)
    ctx.scale(34 / 28.0, 34 / 28.0)
    I.bfl_badge(ctx, P.BEAM)
    yield write(out, "BFLicon.png", surf, "lit BFL icon, revealed from the bottom up")


def statbar(out):
    w, h = 166, 54
    surf, ctx = canvas(w, h)
    # the panel, with its top right corner rounded off
    ctx.new_path()
    ctx.move_to(1, 1)
    ctx.line_to(w - 14, 1)
    ctx.arc(w - 14, 14, 13, -math.pi / 2, 0)
    ctx.line_to(w - 1, h)
    ctx.line_to(1, h)
    ctx.close_path()
    fill_stroke(ctx, P.PANEL, 2.0, P.PANEL_EDGE)
    shine(ctx, 60, 4, 70, 6, 0.12)
    # smart bomb, painted in (x 3-38, rows 8-43)
    rounded_rect(ctx, 3, 8, 35, 35, 7)
    rgba(ctx, light(P.PANEL, 0.22))
    ctx.fill()
    glow(ctx, 20.5, 26, 16, P.WHITE, 0.35)
    I.icon(ctx, "si_smartbomb.png", 4.5, 9.5, 32, halo=False)
    # the empty BFL slot (x 41-76): a dim badge the lit icon fills from the bottom
    rounded_rect(ctx, 41, 8, 35, 35, 7)
    rgba(ctx, light(P.PANEL, 0.22))
    ctx.fill()
    ctx.save()
    ctx.translate(41.5, 8.5)
    ctx.scale(34 / 28.0, 34 / 28.0)
    I.bfl_badge(ctx, dark(P.LOCKED, 0.35), lit=False)
    ctx.restore()
    # pockets for the two counts under the icons (rows 43-53)
    for x in (6, 44):
        rounded_rect(ctx, x, 44, 29, 10, 3)
        rgba(ctx, dark(P.PANEL, 0.45))
        ctx.fill()
    # score window (x 85-150, rows 18-38)
    text(ctx, "SCORE", 117.5, 11, 8, P.CREAM)
    rounded_rect(ctx, 85, 18, 65, 20, 5)
    fill_stroke(ctx, P.NIGHT, 1.5, P.PANEL_EDGE)
    # health trough (x 83-151, rows 48-53) with a small heart beside it
    rounded_rect(ctx, 81.5, 46.5, 71, 8, 2)
    fill_stroke(ctx, P.NIGHT, 1.0, dark(P.PANEL_EDGE, 0.3))
    ctx.save()
    I.heart_path(ctx, 159, 48.5, 4)
    fill_stroke(ctx, P.HEALTH, 1.0)
    ctx.restore()
    yield write(out, "statbar.png", surf, "status bar: smart bomb, empty BFL slot, score window, "
                "health slot")


def mascot(out):
    surf, ctx = canvas(80, 100)
    C.mascot(ctx, 37, 55, 0)
    yield write(out, "char_zapnik.png", surf, "Zapnik the mascot alien, waving")


def sample_ad(out):
    w, h = 320, 48
    surf, ctx = canvas(w, h)
    rounded_rect(ctx, 1, 1, w - 2, h - 2, 8)
    fill_stroke(ctx, P.PANEL, 2.0, P.PANEL_EDGE)
    ctx.save()
    ctx.translate(6, 5)
    C.flapper(ctx, 23, 19, P.ALIEN_BLUE, math.pi / 2)
    ctx.restore()
    text(ctx, "ZAPNIK", 58, 16, 19, P.GOLD, outline=P.INK, olw=3, align="left")
    text(ctx, "Save the Earth from cute aliens!", 58, 35, 10, P.CREAM, align="left")
    rounded_rect(ctx, 246, 11, 64, 26, 13)
    fill_stroke(ctx, P.PRESSED, 1.6)
    shine(ctx, 268, 16, 16, 4, 0.5)
    text(ctx, "PLAY", 278, 24, 13, P.WHITE, outline=dark(P.PRESSED, 0.5), olw=2)
    yield write(out, "sample_ad.png", surf, "house banner for Zapnik")


def generate(out_dir):
    entries = []
    for part in (icons, help_cards, dialogues, bfl_ready, dots_five, lifebar, bfl_icon, statbar,
                 mascot, sample_ad):
        entries.extend(part(out_dir))
    return entries


if __name__ == "__main__":
    out_dir = sys.argv[1] if len(sys.argv) > 1 else RESOURCES
    os.makedirs(out_dir, exist_ok=True)
    for e in generate(out_dir):
        print(e["file"], e["width"], e["height"], e["mode"])
