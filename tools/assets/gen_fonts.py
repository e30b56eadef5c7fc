"""The four bitmap fonts (.fnt text + one PNG page each).

Colours are baked in because the labels are never tinted. Fills are flat (three pages are
loaded as RGBA4444). All glyphs of a font share one cell height and one yoffset, so digits sit
on a common line; the vertical numbers below put them where the screens expect them:

- ArmoryFont_Small: label centred at (239, 132) over the capsule centred at (240, 134); glyph
  centre lands at y 132 + L/2 - yoffset - H/2 = 134, and one pixel right.
- StatBar_Small_Font: label centred at y 2; glyphs at the top of an 18 px line show at y 1..11,
  under the 35 px icons.
- StatBar_Timer_Font: label centred at (117, 26) in the score window (y 16..36); advance 13.
- Statbar_AddPoints: "+3000" is 5 x 13 = 65 px wide.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402
import draw_ui as D  # noqa: E402

# name, required chars, digit ink height, outline, cell height H, line height L, yoffset,
# advance, x shift, fill, outline colour, purpose
FONTS = [
    ("ArmoryFont_Small", "0123456789- ", 10.5, 1.5, 14, 20, 1, 9, 1, P.GOLD, P.INK,
     "unspent weapon points in the armory capsule"),
    ("StatBar_Small_Font", "0123456789", 7.6, 1.0, 10, 18, 0, 7, 0, P.CREAM, P.INK,
     "status bar smart-bomb and BFL-part counts (%02i)"),
    ("StatBar_Timer_Font", "0123456789-", 13.0, 1.5, 17, 20, 1, 13, 0, P.GOLD, P.INK,
     "status bar score (%04d)"),
    ("Statbar_AddPoints", "+-0123456789", 12.0, 1.5, 16, 20, 2, 13, 0, P.PRESSED_LIGHT, P.INK,
     "floating points won or lost (+%d / %d)"),
]

RENDERED_EXTRA = " "   # every font also gets a space glyph


def pow2(n):
    return 1 << max(0, math.ceil(math.log2(n)))


def build(name, chars, ink_h, ow, cell_h, line_h, yoff, adv, xshift, fill, edge):
    """Render the page; return (page surface, .fnt text)."""
    glyph_set = sorted(set(chars + RENDERED_EXTRA), key=ord)
    _, probe = D.canvas(4, 4)
    D.set_font(probe, 100)
    zero = probe.text_extents("0")
    size = 100 * ink_h / zero.height
    D.set_font(probe, size)
    zero = probe.text_extents("0")
    baseline = cell_h / 2 - (zero.y_bearing + zero.height / 2)
    cells = []
    for ch in glyph_set:
        e = probe.text_extents(ch)
        if ch == " " or e.width == 0:
            cells.append((ch, None, 0))
            continue
        left = math.floor(e.x_bearing - ow - 0.5)
        right = math.ceil(e.x_bearing + e.width + ow + 0.5)
        cells.append((ch, left, right - left))
    page_w = pow2(1 + sum(w + 1 for _, l, w in cells if l is not None))
    page_h = pow2(cell_h + 2)
    surf, ctx = D.canvas(page_w, page_h)
    D.set_font(ctx, size)
    rows, x = [], 1
    for ch, left, w in cells:
        if left is None:
            rows.append((ord(ch), 0, 0, 0, 0, 0, yoff, adv))
            continue
        ctx.save()
        ctx.rectangle(x, 1, w, cell_h)
        ctx.clip()
        ctx.move_to(x - left, 1 + baseline)
        ctx.text_path(ch)
        ctx.set_source_rgb(*edge)
        ctx.set_line_width(ow * 2)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*fill)
        ctx.fill()
        ctx.restore()
        a = adv if ch.isdigit() else round(adv * 0.8)   # signs sit closer to their number
        xo = round((a - w) / 2) + xshift
        rows.append((ord(ch), x, 1, w, cell_h, xo, yoff, a))
        x += w + 1
    base = yoff + round(baseline)
    out = [f'info face="{P.FONT_FACE} Bold" size={round(size)} bold=1 italic=0 charset="" '
           f'unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1',
           f"common lineHeight={line_h} base={base} scaleW={page_w} scaleH={page_h} pages=1 packed=0",
           f'page id=0 file="{name}.png"',
           f"chars count={len(rows)}"]
    for cid, gx, gy, gw, gh, xo, yo, xa in rows:
        out.append(f"char id={cid:<4} x={gx:<5} y={gy:<5} width={gw:<5} height={gh:<5} "
                   f"xoffset={xo:<5} yoffset={yo:<5} xadvance={xa:<5} page=0  chnl=0")
    return surf, "\n".join(out) + "\n"


def generate(out_dir):
    entries = []
    for name, chars, ink_h, ow, cell_h, line_h, yoff, adv, xshift, fill, edge, purpose in FONTS:
        surf, fnt = build(name, chars, ink_h, ow, cell_h, line_h, yoff, adv, xshift, fill, edge)
        entries.append(D.write(out_dir, name + ".png", surf, f"page of {name}.fnt: {purpose}"))
        with open(os.path.join(out_dir, name + ".fnt"), "w", newline="\n") as f:
            f.write(fnt)
        entries.append({"file": name + ".fnt", "kind": "fnt", "page": name + ".png",
                        "chars": chars, "purpose": purpose})
    return entries


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for e in generate(os.path.join(here, "..", "..", "Resources")):
        print(e["file"], e.get("width", ""), e.get("height", ""))
