"""The low-level kit every generator shares: seeded randomness, cairo canvases, export to straight
RGBA PNG with its manifest entry, colour mixing, outlined shapes and DejaVu text.

Nothing here reads the clock: random choices come from seed(name), so a re-run gives the same bytes.
"""

import collections
import contextlib
import math
import os
import random
import sys
import zlib

import cairo
import numpy as np
from PIL import Image

import palette as P


# ---- seeding --------------------------------------------------------------

def seed(name):
    """The seed of everything random in one output file: its name's CRC."""
    return zlib.crc32(name.encode("utf-8"))


def rng(name):
    return random.Random(seed(name))


def np_rng(name):
    return np.random.default_rng(seed(name))


def np_legacy_rng(name):
    """numpy's older generator: the play backdrops' noise was painted with it."""
    return np.random.RandomState(seed(name))


# ---- running one generator ------------------------------------------------

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources")


def run_alone(generate):
    """`python3 gen_x.py [out_dir]`: one generator alone; only build_all.py writes the manifest."""
    out_dir = sys.argv[1] if len(sys.argv) > 1 else RESOURCES
    os.makedirs(out_dir, exist_ok=True)
    for e in generate(out_dir):
        print(e["file"], *(e[key] for key in ("width", "height", "mode") if key in e))


# ---- canvas and export ----------------------------------------------------

def canvas(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surf)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surf, ctx


# How a family of pictures is exported. The play-scene pictures were first written with
# round-half-even unpremultiplying and zlib level 9, the menu, armory, help and font pictures
# with round-half-up and zlib's default level; each family keeps its own so that regenerating
# leaves the committed bytes alone.
Export = collections.namedtuple("Export", "half_even level")
PLAY = Export(True, 9)
UI = Export(False, 6)


def pixels(surf, half_even=True):
    """Straight-alpha RGBA uint8 array from cairo's premultiplied native-endian ARGB."""
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    raw = np.frombuffer(surf.get_data(), np.uint8).reshape(h, stride)[:, :w * 4]
    px = raw.reshape(h, w, 4).astype(np.int64)
    order = (2, 1, 0, 3) if sys.byteorder == "little" else (1, 2, 3, 0)
    r, g, b, a = (px[..., i] for i in order)
    safe = np.maximum(a, 1)
    out = np.zeros((h, w, 4), np.uint8)
    for i, ch in enumerate((r, g, b)):
        q, rem = np.divmod(ch * 255, safe)
        tie = 2 * rem == safe
        up = (2 * rem > safe) | (tie & (q % 2 == 1) if half_even else tie)
        out[..., i] = np.where(a > 0, np.minimum(q + up, 255), 0)
    out[..., 3] = a
    return out


def write(out_dir, name, picture, purpose, frames=None, opaque=False, style=PLAY):
    """Save a cairo surface or an RGB(A) array as out_dir/name; return its manifest entry."""
    arr = picture if isinstance(picture, np.ndarray) else pixels(picture, style.half_even)
    if opaque:
        arr = arr[..., :3]
    mode = "RGBA" if arr.shape[2] == 4 else "RGB"
    os.makedirs(out_dir, exist_ok=True)
    Image.fromarray(np.ascontiguousarray(arr), mode).save(
        os.path.join(out_dir, name), format="PNG", compress_level=style.level)
    e = {"file": name, "kind": "png", "width": arr.shape[1], "height": arr.shape[0], "mode": mode,
         "purpose": purpose}
    if frames is not None:
        e["frames"] = [list(f) for f in frames]
    return e


# ---- colour ---------------------------------------------------------------

def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def light(c, t=0.45):
    return mix(c, P.WHITE, t)


def dark(c, t=0.35):
    return mix(c, P.INK, t)


def shade(c, k):
    """Darker towards black (k < 1) or lighter towards white (k > 1) version of a colour."""
    if k <= 1:
        return tuple(v * k for v in c)
    return light(c, min(k - 1, 1))


def rgba(ctx, c, alpha=1.0):
    ctx.set_source_rgba(c[0], c[1], c[2], alpha)


# ---- paths and fills ------------------------------------------------------

@contextlib.contextmanager
def placed(ctx, x, y, scale=1.0, origin=(0, 0), angle=0.0):
    """Draw a figure made at sprite size with its point `origin` at (x, y), scaled and turned."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(scale, scale)
    ctx.translate(-origin[0], -origin[1])
    try:
        yield
    finally:
        ctx.restore()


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


def polygon(ctx, pts):
    for i, (x, y) in enumerate(pts):
        (ctx.move_to if i == 0 else ctx.line_to)(x, y)
    ctx.close_path()


def star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        rr = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + rr * math.cos(a), cy + rr * math.sin(a))
    ctx.close_path()


def bolt(ctx, cx, cy, h):
    """A lightning bolt centred on (cx, cy), h tall (path only)."""
    pts = [(0.1, -0.5), (-0.3, 0.05), (-0.02, 0.05), (-0.15, 0.5), (0.3, -0.1), (0.02, -0.1),
           (0.2, -0.5)]
    polygon(ctx, [(cx + x * h, cy + y * h) for x, y in pts])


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


def fill_stroke(ctx, fill, lw=1.5, edge=P.INK, alpha=1.0):
    """Fill the current path, then outline it lw wide in `edge` (None: no outline)."""
    rgba(ctx, fill, alpha)
    if edge is None:
        ctx.fill()
        return
    ctx.fill_preserve()
    rgba(ctx, edge)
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

def set_font(ctx, size, bold=True):
    ctx.select_font_face(P.FONT_FACE, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    # unhinted outlines and metrics: glyphs land where the layout says, at any size
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(fo)


def cap_height(ctx):
    return -ctx.text_extents("H").y_bearing


def fit_size(ctx, s, size, max_w, bold=True):
    """Largest size up to `size`, in half points, at which `s` is no wider than max_w."""
    while size > 6:
        set_font(ctx, size, bold)
        if ctx.text_extents(s).x_advance <= max_w:
            break
        size -= 0.5
    return size


def text(ctx, s, x, y, size, fill=P.CREAM, outline=None, lw=2.0, bold=True, align="center",
         shadow=None, max_w=None):
    """Draw s with its capital height centred on y; align is left, center or right of x.

    outline is stroked lw wide under the fill; shadow is a colour offset down and right.
    Returns the size used (smaller than asked when max_w made it fit)."""
    if max_w:
        size = fit_size(ctx, s, size, max_w, bold)
    set_font(ctx, size, bold)
    ext = ctx.text_extents(s)
    if align == "center":
        x0 = x - ext.x_advance / 2
    elif align == "right":
        x0 = x - ext.x_advance
    else:
        x0 = x
    y0 = y + cap_height(ctx) / 2
    if shadow:
        ctx.new_path()
        ctx.move_to(x0 + 1, y0 + 2)
        ctx.text_path(s)
        rgba(ctx, shadow, 0.6)
        ctx.set_line_width(lw)
        ctx.stroke_preserve()
        ctx.fill()
    ctx.new_path()
    ctx.move_to(x0, y0)
    ctx.text_path(s)
    if outline is not None and lw > 0:
        rgba(ctx, outline)
        ctx.set_line_width(lw)
        ctx.stroke_preserve()
    rgba(ctx, fill)
    ctx.fill()
    return size


def lines(ctx, rows, x, y, size, step, fill=P.CREAM, outline=None, lw=0, bold=False, align="left"):
    """Several text rows; a row may be a string or (string, colour)."""
    for i, row in enumerate(rows):
        s, col = (row, fill) if isinstance(row, str) else row
        text(ctx, s, x, y + i * step, size, col, outline, lw, bold, align)
