"""Shared drawing helpers for the play-scene pictures: canvases, deterministic PNG output,
outlined shapes and DejaVu text, so every picture gets the same line weight and finish."""

import math
import os
import random
import sys
import zlib

import cairo
import numpy as np
from PIL import Image

import palette as P


def rng(name):
    """A random source seeded from the file name, so a re-run draws the same picture."""
    return random.Random(zlib.crc32(name.encode("utf-8")))


def np_rng(name):
    return np.random.RandomState(zlib.crc32(name.encode("utf-8")))


def canvas(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surf)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surf, ctx


def to_rgba(surf):
    """Cairo keeps premultiplied native-endian ARGB; the game wants straight RGBA bytes."""
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    raw = np.frombuffer(surf.get_data(), np.uint8).reshape(h, stride)[:, :w * 4]
    px = raw.reshape(h, w, 4).astype(np.float64)
    if sys.byteorder == "little":
        b, g, r, a = px[..., 0], px[..., 1], px[..., 2], px[..., 3]
    else:
        a, r, g, b = px[..., 0], px[..., 1], px[..., 2], px[..., 3]
    safe = np.where(a > 0, a, 1.0)
    out = np.zeros((h, w, 4), np.uint8)
    for i, ch in enumerate((r, g, b)):
        out[..., i] = np.where(a > 0, np.clip(np.rint(ch * 255.0 / safe), 0, 255), 0)
    out[..., 3] = a.astype(np.uint8)
    return out


def save_array(arr, path):
    mode = "RGBA" if arr.shape[2] == 4 else "RGB"
    Image.fromarray(np.ascontiguousarray(arr), mode).save(path, format="PNG", compress_level=9)
    return mode


def save(surf, path, opaque=False):
    arr = to_rgba(surf)
    if opaque:
        arr = arr[..., :3]
    return save_array(arr, path)


def entry(name, w, h, mode, purpose, frames=None):
    e = {"file": name, "kind": "png", "width": w, "height": h, "mode": mode}
    if frames is not None:
        e["frames"] = [list(f) for f in frames]
    e["purpose"] = purpose
    return e


def write(out_dir, name, surf, purpose, frames=None, opaque=False):
    """Save a cairo surface and return its manifest entry."""
    mode = save(surf, os.path.join(out_dir, name), opaque)
    return entry(name, surf.get_width(), surf.get_height(), mode, purpose, frames)


def write_array(out_dir, name, arr, purpose):
    mode = save_array(arr, os.path.join(out_dir, name))
    return entry(name, arr.shape[1], arr.shape[0], mode, purpose)


# ---- colour ---------------------------------------------------------------

def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def light(c, t=0.45):
    return mix(c, P.WHITE, t)


def dark(c, t=0.35):
    return mix(c, P.INK, t)


def rgba(ctx, c, alpha=1.0):
    ctx.set_source_rgba(c[0], c[1], c[2], alpha)


# ---- paths and fills ------------------------------------------------------

def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def smooth_closed(ctx, pts):
    """A closed Catmull-Rom curve through the points: organic blobs, rocks, continents."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def blob_points(r, cx, cy, radius, n=10, rough=0.25, squash=1.0):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = radius * (1 + r.uniform(-rough, rough))
        pts.append((cx + k * math.cos(a), cy + k * math.sin(a) * squash))
    return pts


def fill_stroke(ctx, fill, lw=1.5, stroke=None, alpha=1.0):
    rgba(ctx, fill, alpha)
    ctx.fill_preserve()
    rgba(ctx, stroke or P.INK)
    ctx.set_line_width(lw)
    ctx.stroke()


def shine(ctx, cx, cy, rx, ry, alpha=0.5):
    """The soft highlight every flat fill gets: a white radial fade in the upper left."""
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 1, 1, 1, alpha)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def glow(ctx, cx, cy, r, colour, alpha=1.0, core=None):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    if core:
        g.add_color_stop_rgba(0, core[0], core[1], core[2], alpha)
        g.add_color_stop_rgba(0.3, colour[0], colour[1], colour[2], alpha * 0.8)
    else:
        g.add_color_stop_rgba(0, colour[0], colour[1], colour[2], alpha)
    g.add_color_stop_rgba(1, colour[0], colour[1], colour[2], 0)
    ctx.set_source(g)
    circle(ctx, cx, cy, r)
    ctx.fill()


# ---- text -----------------------------------------------------------------

def _font(ctx, size, bold):
    ctx.select_font_face(P.FONT_FACE, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(fo)


def text_width(ctx, s, size, bold=True):
    _font(ctx, size, bold)
    return ctx.text_extents(s).x_advance


def text(ctx, s, x, y, size, colour, bold=True, align="center", outline=None, olw=2.0):
    """Draw s with its visual middle at height y; align is left, center or right of x."""
    _font(ctx, size, bold)
    ext = ctx.text_extents(s)
    if align == "center":
        x0 = x - ext.x_advance / 2
    elif align == "right":
        x0 = x - ext.x_advance
    else:
        x0 = x
    cap = ctx.text_extents("H")  # centre on the capital height so lines sit evenly
    y0 = y - (cap.y_bearing + cap.height / 2)
    ctx.new_path()
    ctx.move_to(x0, y0)
    ctx.text_path(s)
    if outline:
        rgba(ctx, outline)
        ctx.set_line_width(olw)
        ctx.stroke_preserve()
    rgba(ctx, colour)
    ctx.fill()
    ctx.new_path()


def fit_size(ctx, s, max_w, size, bold=True):
    while size > 6 and text_width(ctx, s, size, bold) > max_w:
        size -= 0.5
    return size
