"""The menu, armory and help screens' own pieces: the one button painter used for every button
state, panels, a soft drop shadow, the turning arrow, and the starry backdrop of the full-screen
pictures.

The low-level drawing (canvas, export, shapes, text, seeding) is in kit.py.
"""
import math

import cairo
import numpy as np

import palette as P
from kit import canvas, fill_stroke, np_rng, pixels, rounded_rect, shade, star, text


def blur_alpha(arr, radius):
    """Box blur (three passes) of a float image along both axes, edges clamped."""
    out = arr.astype(np.float64)
    k = 2 * radius + 1
    for _ in range(3):
        for axis in (0, 1):
            pad = [(0, 0), (0, 0)]
            pad[axis] = (radius + 1, radius)
            c = np.cumsum(np.pad(out, pad, mode="edge"), axis=axis)
            n = out.shape[axis]
            out = (np.take(c, range(k, k + n), axis=axis) - np.take(c, range(0, n), axis=axis)) / k
    return out


def soft_shadow(w, h, inset, radius, corner, alpha=0.55, colour=P.NIGHT):
    """A blurred rounded-rectangle shadow as an RGBA array."""
    surf, ctx = canvas(w, h)
    rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, corner)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    a = pixels(surf)[..., 3] / 255.0
    a = blur_alpha(a, radius) * alpha
    out = np.zeros((h, w, 4), np.uint8)
    out[..., :3] = [int(round(v * 255)) for v in colour]
    out[..., 3] = np.clip(np.round(a * 255), 0, 255).astype(np.uint8)
    return out


# ---------------------------------------------------------------- buttons and panels

STATES = {
    # state: body, highlight, lip (the raised edge), label fill
    "plain": (P.BUTTON, P.BUTTON_LIGHT, shade(P.BUTTON, 0.55), P.CREAM),
    "pressed": (P.PRESSED, P.PRESSED_LIGHT, shade(P.PRESSED, 0.5), P.WHITE),
    "locked": (P.LOCKED, shade(P.LOCKED, 1.3), shade(P.LOCKED, 0.6), shade(P.LOCKED, 1.45)),
}


def button(w, h, state="plain", label=None, shape="pill", icon=None, size=None):
    """Every button of the game, in every state, at a fixed picture size.

    Plain and locked buttons stand raised on a 3 px lip; the pressed state has the same outer
    size, sits down on the lip, has a shadow inside its top edge and its label lower, so it reads
    as pushed in. Flat fills only (some buttons become RGBA4444 textures).
    icon(ctx, cx, cy, extent, colour) draws a pictogram instead of or beside the label.
    """
    body, light, lip, ink = STATES[state]
    surf, ctx = canvas(w, h)
    pressed = state == "pressed"
    lip_h = 3
    x0, y0, bw, bh = 1.5, 1.5, w - 3, h - 3 - lip_h
    if shape == "circle":
        bw = bh
        x0 = (w - bw) / 2
    r = bh / 2 if shape in ("pill", "circle") else min(10, bh / 3)
    # lip under the whole button
    rounded_rect(ctx, x0, y0 + lip_h, bw, bh, r)
    fill_stroke(ctx, lip, 2.5)
    top = y0 + (lip_h if pressed else 0)
    rounded_rect(ctx, x0, top, bw, bh, r)
    fill_stroke(ctx, body, 2.5)
    # inner band: highlight on top when raised, shadow on top when pushed in
    ctx.save()
    rounded_rect(ctx, x0 + 1.5, top + 1.5, bw - 3, bh - 3, r - 1.5)
    ctx.clip()
    if pressed:
        ctx.rectangle(0, top, w, 3.5)
        ctx.set_source_rgb(*lip)
        ctx.fill()
    else:
        rounded_rect(ctx, x0 + 4, top + 3, bw - 8, bh * 0.36, min(r, bh * 0.18))
        ctx.set_source_rgb(*light)
        ctx.fill()
    ctx.restore()
    cx, cy = w / 2, top + bh / 2 + (1 if pressed else 0)
    if icon and label:
        ext = bh * 0.62
        icon(ctx, x0 + bh * 0.62, cy, ext, ink)
        text(ctx, label, (x0 + bh * 1.1 + x0 + bw - 6) / 2, cy, size or bh * 0.45, ink, P.INK, 4,
             max_w=bw - bh * 1.2 - 6)
    elif icon:
        icon(ctx, cx, cy, bh * 0.62, ink)
    elif label:
        room = bw * 0.8 if shape == "circle" else bw - r - 8
        text(ctx, label, cx, cy, size or bh * 0.45, ink, P.INK, 4, max_w=room)
    return surf


def panel(w, h, corner=18, fill=P.PANEL, edge=P.PANEL_EDGE, edge_w=3, inner=True):
    surf, ctx = canvas(w, h)
    m = edge_w / 2 + 0.5
    rounded_rect(ctx, m, m, w - 2 * m, h - 2 * m, corner)
    fill_stroke(ctx, fill, edge_w, edge)
    if inner:
        rounded_rect(ctx, m + 5, m + 5, w - 2 * m - 10, h - 2 * m - 10, max(corner - 5, 2))
        ctx.set_source_rgba(*edge, 0.35)
        ctx.set_line_width(1.5)
        ctx.stroke()
    return surf, ctx


# ---------------------------------------------------------------- pictograms

def turn_arrow(ctx, cx, cy, r, a0, a1, colour, width=4, head=7):
    """An outlined arc from angle a0 to a1 (degrees, screen y down) with its head at a1."""
    a0, a1 = math.radians(a0), math.radians(a1)
    clockwise = a1 > a0
    for lw, col in ((width + 3, P.INK), (width, colour)):
        ctx.new_path()
        (ctx.arc if clockwise else ctx.arc_negative)(cx, cy, r, a0, a1)
        ctx.set_line_width(lw)
        ctx.set_source_rgb(*col)
        ctx.stroke()
    ex, ey = cx + r * math.cos(a1), cy + r * math.sin(a1)
    sgn = 1 if clockwise else -1
    tx, ty = -math.sin(a1) * sgn, math.cos(a1) * sgn
    nx, ny = math.cos(a1), math.sin(a1)
    ctx.move_to(ex + tx * head * 1.3, ey + ty * head * 1.3)
    ctx.line_to(ex + nx * head, ey + ny * head)
    ctx.line_to(ex - nx * head, ey - ny * head)
    ctx.close_path()
    fill_stroke(ctx, colour, 1.5)


# ---------------------------------------------------------------- backdrop

def starfield(ctx, w, h, name, count, top=P.NIGHT, bottom=None):
    """Deep-space backdrop with seeded stars (used by full-screen pictures only)."""
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *(bottom or shade(P.PANEL, 0.9)))
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()
    r = np_rng(name)
    for _ in range(count):
        x, y = r.uniform(0, w), r.uniform(0, h)
        size = r.choice([0.6, 0.8, 1.0, 1.4])
        ctx.arc(x, y, size, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, r.uniform(0.4, 0.95))
        ctx.fill()
    for _ in range(count // 25):
        x, y = r.uniform(0, w), r.uniform(0, h)
        star(ctx, x, y, 4, 1.2, 4, 0)
        ctx.set_source_rgba(*P.CREAM, 0.9)
        ctx.fill()
