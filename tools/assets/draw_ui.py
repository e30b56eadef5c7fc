"""Shared drawing for the armory, front-end and help pictures: canvas and PNG export, outlined
text, the one button painter used for every button state, panels, and the few cartoon figures
(alien, ship, Earth, icons) these screens draw again and again.

Everything here is deterministic: no clock, and random choices come from rng(name).
"""
import math
import os
import zlib

import cairo
import numpy as np
from PIL import Image

import palette as P

FACE = P.FONT_FACE


# ---------------------------------------------------------------- canvas and export

def canvas(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surf)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(fo)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surf, ctx


def rgba_array(surf):
    """Straight-alpha RGBA uint8 array from cairo's premultiplied native-endian BGRA."""
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    raw = np.frombuffer(surf.get_data(), np.uint8).reshape(h, stride // 4, 4)[:, :w]
    b, g, r, a = (raw[..., i].astype(np.uint32) for i in range(4))
    out = np.zeros((h, w, 4), np.uint8)
    safe = np.maximum(a, 1)
    for i, c in enumerate((r, g, b)):
        v = (c * 255 + safe // 2) // safe
        out[..., i] = np.where(a > 0, np.minimum(v, 255), 0)
    out[..., 3] = a
    return out


def to_image(surf, mode="RGBA"):
    img = Image.fromarray(rgba_array(surf), "RGBA")
    return img.convert("RGB") if mode == "RGB" else img


def save(img, out_dir, name):
    os.makedirs(out_dir, exist_ok=True)
    img.save(os.path.join(out_dir, name), format="PNG")


def png_entry(name, img, purpose, frames=None):
    e = {"file": name, "kind": "png", "width": img.width, "height": img.height,
         "mode": img.mode, "purpose": purpose}
    if frames is not None:
        e["frames"] = frames
    return e


def write(out_dir, name, surf_or_img, purpose, mode="RGBA", frames=None):
    """Export, save and return the manifest entry of one picture."""
    img = surf_or_img if isinstance(surf_or_img, Image.Image) else to_image(surf_or_img, mode)
    save(img, out_dir, name)
    return png_entry(name, img, purpose, frames)


def rng(name):
    return np.random.default_rng(zlib.crc32(name.encode()))


def shade(c, k):
    """Darker (k < 1) or lighter (k > 1, towards white) version of a colour."""
    if k <= 1:
        return tuple(v * k for v in c)
    t = min(k - 1, 1)
    return tuple(v + (1 - v) * t for v in c)


# ---------------------------------------------------------------- shapes

def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def fill_stroke(ctx, fill, stroke=P.INK, width=2.0, alpha=1.0):
    ctx.set_source_rgba(*fill, alpha)
    if stroke is None:
        ctx.fill()
        return
    ctx.fill_preserve()
    ctx.set_source_rgb(*stroke)
    ctx.set_line_width(width)
    ctx.stroke()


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
    """A blurred rounded-rectangle shadow as a cairo surface."""
    surf, ctx = canvas(w, h)
    rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, corner)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    a = rgba_array(surf)[..., 3] / 255.0
    a = blur_alpha(a, radius) * alpha
    out = np.zeros((h, w, 4), np.uint8)
    out[..., :3] = [int(round(v * 255)) for v in colour]
    out[..., 3] = np.clip(np.round(a * 255), 0, 255).astype(np.uint8)
    return Image.fromarray(out, "RGBA")


# ---------------------------------------------------------------- text

def set_font(ctx, size, bold=True):
    ctx.select_font_face(FACE, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def cap_height(ctx):
    return -ctx.text_extents("H").y_bearing


def fit_size(ctx, s, size, max_w, bold=True):
    """Largest size up to `size` at which `s` is no wider than max_w."""
    while size > 6:
        set_font(ctx, size, bold)
        if ctx.text_extents(s).x_advance <= max_w:
            break
        size -= 0.5
    return size


def text(ctx, s, cx, cy, size, fill=P.CREAM, outline=P.INK, ow=2.0, bold=True,
         align="center", shadow=None, max_w=None):
    """Outlined text whose cap height is centred on cy; align centre/left/right on cx."""
    if max_w:
        size = fit_size(ctx, s, size, max_w, bold)
    set_font(ctx, size, bold)
    ext = ctx.text_extents(s)
    if align == "center":
        x = cx - ext.x_advance / 2
    elif align == "right":
        x = cx - ext.x_advance
    else:
        x = cx
    y = cy + cap_height(ctx) / 2
    layers = []
    if shadow:
        layers.append((shadow, 2))
    layers.append((0, 0))
    for off in layers:
        d = off[1]
        ctx.new_path()
        ctx.move_to(x + d * 0.5, y + d)
        ctx.text_path(s)
        if d:
            ctx.set_source_rgba(*off[0], 0.6)
            ctx.set_line_width(ow * 2)
            ctx.stroke_preserve()
            ctx.fill()
            continue
        if outline is not None and ow > 0:
            ctx.set_source_rgb(*outline)
            ctx.set_line_width(ow * 2)
            ctx.stroke_preserve()
        ctx.set_source_rgb(*fill)
        ctx.fill()
    return size


def lines(ctx, rows, x, y, size, step, fill=P.CREAM, outline=None, ow=0, bold=False, align="left"):
    """Several text rows; a row may be a string or (string, colour)."""
    for i, row in enumerate(rows):
        s, col = (row, fill) if isinstance(row, str) else row
        text(ctx, s, x, y + i * step, size, col, outline, ow, bold, align)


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
    fill_stroke(ctx, lip, P.INK, 2.5)
    top = y0 + (lip_h if pressed else 0)
    rounded_rect(ctx, x0, top, bw, bh, r)
    fill_stroke(ctx, body, P.INK, 2.5)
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
        text(ctx, label, (x0 + bh * 1.1 + x0 + bw - 6) / 2, cy, size or bh * 0.45, ink, P.INK, 2,
             max_w=bw - bh * 1.2 - 6)
    elif icon:
        icon(ctx, cx, cy, bh * 0.62, ink)
    elif label:
        room = bw * 0.8 if shape == "circle" else bw - r - 8
        text(ctx, label, cx, cy, size or bh * 0.45, ink, P.INK, 2, max_w=room)
    return surf


def panel(w, h, corner=18, fill=P.PANEL, edge=P.PANEL_EDGE, edge_w=3, inner=True):
    surf, ctx = canvas(w, h)
    m = edge_w / 2 + 0.5
    rounded_rect(ctx, m, m, w - 2 * m, h - 2 * m, corner)
    fill_stroke(ctx, fill, edge, edge_w)
    if inner:
        rounded_rect(ctx, m + 5, m + 5, w - 2 * m - 10, h - 2 * m - 10, max(corner - 5, 2))
        ctx.set_source_rgba(*edge, 0.35)
        ctx.set_line_width(1.5)
        ctx.stroke()
    return surf, ctx


def paste(surf, img, x, y):
    """Draw a PIL RGBA image onto a cairo surface at (x, y)."""
    arr = np.asarray(img.convert("RGBA")).astype(np.uint32)
    a = arr[..., 3]
    pre = np.empty(arr.shape, np.uint8)
    for i, src in enumerate((2, 1, 0)):
        pre[..., i] = (arr[..., src] * a + 127) // 255
    pre[..., 3] = a
    h, w = a.shape
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_ARGB32, w)
    buf = np.zeros((h, stride // 4, 4), np.uint8)
    buf[:, :w] = pre
    src = cairo.ImageSurface.create_for_data(bytearray(buf.tobytes()), cairo.FORMAT_ARGB32, w, h, stride)
    ctx = cairo.Context(surf)
    ctx.set_source_surface(src, x, y)
    ctx.paint()


# ---------------------------------------------------------------- figures

def alien(ctx, cx, cy, r, body=P.ALIEN_GREEN, wave=False, eyes=2, blink=False):
    """The cute round alien: antennae, big eyes, cheeks and a smile; r is the body radius."""
    ctx.save()
    ctx.translate(cx, cy)
    lw = max(1.2, r * 0.09)
    # antennae
    for s in (-1, 1):
        ctx.move_to(s * r * 0.35, -r * 0.8)
        ctx.curve_to(s * r * 0.45, -r * 1.2, s * r * 0.7, -r * 1.3, s * r * 0.75, -r * 1.45)
        ctx.set_source_rgb(*P.INK)
        ctx.set_line_width(lw * 1.2)
        ctx.stroke()
        ctx.arc(s * r * 0.75, -r * 1.45, r * 0.16, 0, 2 * math.pi)
        fill_stroke(ctx, P.GOLD, P.INK, lw)
    # arms
    for s in (-1, 1):
        up = wave and s == 1
        ctx.move_to(s * r * 0.8, r * 0.1)
        ctx.line_to(s * r * 1.25, -r * 0.45 if up else r * 0.45)
        ctx.set_source_rgb(*P.INK)
        ctx.set_line_width(r * 0.28)
        ctx.stroke()
        ctx.move_to(s * r * 0.8, r * 0.1)
        ctx.line_to(s * r * 1.25, -r * 0.45 if up else r * 0.45)
        ctx.set_source_rgb(*body)
        ctx.set_line_width(r * 0.28 - lw * 2)
        ctx.stroke()
    # body
    ctx.save()
    ctx.scale(1.0, 0.92)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.restore()
    fill_stroke(ctx, body, P.INK, lw)
    ctx.save()
    ctx.scale(1.0, 0.92)
    ctx.arc(-r * 0.3, -r * 0.45, r * 0.28, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    # eyes
    spots = [(-r * 0.35, -r * 0.15), (r * 0.35, -r * 0.15)] if eyes == 2 else [(0, -r * 0.18)]
    er = r * (0.27 if eyes == 2 else 0.4)
    for ex, ey in spots:
        if blink:
            ctx.move_to(ex - er, ey)
            ctx.curve_to(ex - er / 2, ey + er * 0.6, ex + er / 2, ey + er * 0.6, ex + er, ey)
            ctx.set_source_rgb(*P.INK)
            ctx.set_line_width(lw)
            ctx.stroke()
            continue
        ctx.arc(ex, ey, er, 0, 2 * math.pi)
        fill_stroke(ctx, P.EYE_WHITE, P.INK, lw * 0.8)
        ctx.arc(ex + er * 0.15, ey + er * 0.1, er * 0.55, 0, 2 * math.pi)
        ctx.set_source_rgb(*P.PUPIL)
        ctx.fill()
        ctx.arc(ex - er * 0.05, ey - er * 0.15, er * 0.2, 0, 2 * math.pi)
        ctx.set_source_rgb(*P.WHITE)
        ctx.fill()
    # cheeks and smile
    for s in (-1, 1):
        ctx.arc(s * r * 0.62, r * 0.22, r * 0.13, 0, 2 * math.pi)
        ctx.set_source_rgba(*P.CHEEK, 0.9)
        ctx.fill()
    ctx.arc(0, r * 0.18, r * 0.3, 0.15 * math.pi, 0.85 * math.pi)
    ctx.set_source_rgb(*P.INK)
    ctx.set_line_width(lw)
    ctx.stroke()
    ctx.restore()


def ship(ctx, cx, cy, h, hull=P.HULL, flame=True):
    """A little gun ship pointing up, centred on (cx, cy), h tall."""
    ctx.save()
    ctx.translate(cx, cy)
    s = h / 40.0
    ctx.scale(s, s)
    if flame:
        ctx.move_to(-4, 14)
        ctx.curve_to(-3, 20, -1, 22, 0, 24)
        ctx.curve_to(1, 22, 3, 20, 4, 14)
        ctx.close_path()
        fill_stroke(ctx, P.FIRE_ORANGE, None)
        ctx.move_to(-2, 14)
        ctx.curve_to(-1, 18, 0, 19, 0, 20)
        ctx.curve_to(0, 19, 1, 18, 2, 14)
        fill_stroke(ctx, P.SHOT, None)
    # fins
    for sgn in (-1, 1):
        ctx.move_to(sgn * 5, 0)
        ctx.line_to(sgn * 13, 10)
        ctx.line_to(sgn * 12, 15)
        ctx.line_to(sgn * 5, 11)
        ctx.close_path()
        fill_stroke(ctx, P.ALIEN_RED, P.INK, 1.6)
    # hull
    ctx.move_to(0, -20)
    ctx.curve_to(6, -14, 7, -4, 6, 14)
    ctx.line_to(-6, 14)
    ctx.curve_to(-7, -4, -6, -14, 0, -20)
    ctx.close_path()
    fill_stroke(ctx, hull, P.INK, 1.6)
    ctx.arc(0, -5, 3.2, 0, 2 * math.pi)
    fill_stroke(ctx, P.ENGINE_GLOW, P.INK, 1.2)
    ctx.restore()


LAND_BLOBS = [(-0.35, -0.3, 0.32), (0.3, 0.25, 0.38), (-0.25, 0.45, 0.2), (0.45, -0.45, 0.18)]


def earth(ctx, cx, cy, r, lw=1.5):
    ctx.save()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*P.OCEAN)
    ctx.fill_preserve()
    ctx.clip()
    for bx, by, br in LAND_BLOBS:
        ctx.arc(cx + bx * r, cy + by * r, br * r, 0, 2 * math.pi)
        ctx.set_source_rgb(*P.LAND)
        ctx.fill()
    ctx.arc(cx - r * 0.35, cy - r * 0.4, r * 0.3, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.fill()
    ctx.restore()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*P.INK)
    ctx.set_line_width(lw)
    ctx.stroke()


def star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        rr = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + rr * math.cos(a), cy + rr * math.sin(a))
    ctx.close_path()


def bolt(ctx, cx, cy, h):
    """A lightning bolt centred on (cx, cy), h tall (path only)."""
    pts = [(0.1, -0.5), (-0.3, 0.05), (-0.02, 0.05), (-0.15, 0.5), (0.3, -0.1), (0.02, -0.1), (0.2, -0.5)]
    for i, (x, y) in enumerate(pts):
        (ctx.move_to if i == 0 else ctx.line_to)(cx + x * h, cy + y * h)
    ctx.close_path()


def starfield(ctx, w, h, name, count, top=P.NIGHT, bottom=None):
    """Deep-space backdrop with seeded stars (used by full-screen pictures only)."""
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *(bottom or shade(P.PANEL, 0.9)))
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()
    r = rng(name)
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
