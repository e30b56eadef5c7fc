"""Front-end pictures: menu logo and buttons, game-over screen, credits, more-games banners and
the frame-rate digits."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402
import draw_ui as D  # noqa: E402

LOGO_COLOURS = [P.ALIEN_GREEN, P.ALIEN_BLUE, P.GOLD, P.ALIEN_RED, P.BOSS_PURPLE, P.ALIEN_GREEN]


def logo(ctx, cx, top, size, word="ZAPNIK"):
    """The bouncy multi-coloured game name; returns the bottom y of the letters."""
    D.set_font(ctx, size)
    widths = [ctx.text_extents(ch).x_advance for ch in word]
    gap = -size * 0.04
    total = sum(widths) + gap * (len(word) - 1)
    cap = D.cap_height(ctx)
    x = cx - total / 2
    for i, ch in enumerate(word):
        ctx.save()
        bob = (-1) ** i * size * 0.05
        ctx.translate(x + widths[i] / 2, top + cap / 2 + bob)
        ctx.rotate((-1) ** (i + 1) * 0.06)
        for dx, dy, col, lw in ((2, 4, P.NIGHT, size * 0.16), (0, 0, P.INK, size * 0.13)):
            ctx.move_to(-widths[i] / 2 + dx, cap / 2 + dy)
            ctx.text_path(ch)
            ctx.set_source_rgb(*col)
            ctx.set_line_width(lw)
            ctx.stroke_preserve()
            ctx.fill()
        ctx.move_to(-widths[i] / 2, cap / 2)
        ctx.text_path(ch)
        ctx.set_source_rgb(*LOGO_COLOURS[i % len(LOGO_COLOURS)])
        ctx.fill_preserve()
        ctx.save()
        ctx.clip()
        ctx.rectangle(-size, -cap / 2 - 2, 2 * size, cap * 0.3)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
        ctx.restore()
        ctx.new_path()
        ctx.restore()
        x += widths[i] + gap
    return top + cap


def title_zapnik():
    surf, ctx = D.canvas(320, 110)
    # orbit swoosh behind the letters
    ctx.save()
    ctx.translate(160, 44)
    ctx.rotate(-0.12)
    ctx.scale(1, 0.28)
    ctx.arc(0, 0, 150, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(*P.GOLD, 0.9)
    ctx.set_line_width(3)
    ctx.stroke()
    D.earth(ctx, 296, 22, 12, 1.5)
    bottom = logo(ctx, 160, 12, 62)
    D.rounded_rect(ctx, 70, bottom + 12, 180, 24, 12)
    D.fill_stroke(ctx, P.BUTTON, P.INK, 2)
    D.text(ctx, "Save the Earth!", 160, bottom + 24, 14, P.CREAM, P.INK, 1.5)
    D.alien(ctx, 34, 88, 12, P.ALIEN_BLUE, wave=True)
    return surf


def splash_alien():
    surf, ctx = D.canvas(50, 50)
    D.alien(ctx, 25, 30, 15, P.ALIEN_GREEN, wave=True)
    return surf


def speaker(on):
    def draw(ctx, cx, cy, ext, colour):
        s = ext / 2
        ctx.move_to(cx - s * 0.9, cy - s * 0.35)
        ctx.line_to(cx - s * 0.45, cy - s * 0.35)
        ctx.line_to(cx + s * 0.1, cy - s * 0.85)
        ctx.line_to(cx + s * 0.1, cy + s * 0.85)
        ctx.line_to(cx - s * 0.45, cy + s * 0.35)
        ctx.line_to(cx - s * 0.9, cy + s * 0.35)
        ctx.close_path()
        D.fill_stroke(ctx, colour, P.INK, 1.5)
        if on:
            for r in (0.45, 0.8):
                for width, col in ((4, P.INK), (2, colour)):
                    ctx.new_path()
                    ctx.arc(cx + s * 0.1, cy, s * r, -0.9, 0.9)
                    ctx.set_line_width(width)
                    ctx.set_source_rgb(*col)
                    ctx.stroke()
        else:
            for width, col in ((5, P.INK), (2.6, P.HEALTH)):
                ctx.move_to(cx + s * 0.4, cy - s * 0.4)
                ctx.line_to(cx + s * 1.0, cy + s * 0.4)
                ctx.move_to(cx + s * 1.0, cy - s * 0.4)
                ctx.line_to(cx + s * 0.4, cy + s * 0.4)
                ctx.set_line_width(width)
                ctx.set_source_rgb(*col)
                ctx.stroke()
    return draw


def title(w, h, s, size, fill=P.GOLD):
    surf, ctx = D.canvas(w, h)
    D.text(ctx, s, w / 2, h / 2, size, fill, P.INK, size * 0.09, shadow=P.NIGHT, max_w=w - 10)
    return surf


def tweet_balloon():
    surf, ctx = D.canvas(96, 72)
    D.rounded_rect(ctx, 2, 2, 92, 52, 18)
    ctx.move_to(18, 52)
    ctx.line_to(10, 70)
    ctx.line_to(36, 53)
    body = ctx.copy_path()
    ctx.new_path()
    ctx.append_path(body)
    ctx.set_source_rgb(*P.INK)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.append_path(body)
    ctx.set_source_rgb(*P.WHITE)
    ctx.fill()
    D.star(ctx, 16, 27, 7.5, 3.3)
    D.fill_stroke(ctx, P.GOLD, P.INK, 1.5)
    D.text(ctx, "Share!", 56, 27, 17, P.BUTTON, None, 0, max_w=62)
    return surf


def photo():
    """The makers: two cheerful cartoon developers in a snapshot frame."""
    surf, ctx = D.canvas(80, 80)
    D.rounded_rect(ctx, 1.5, 1.5, 77, 77, 6)
    D.fill_stroke(ctx, P.CREAM, P.INK, 2)
    ctx.save()
    ctx.rectangle(7, 7, 66, 56)
    ctx.clip()
    ctx.set_source_rgb(*P.ICE)
    ctx.paint()
    for cx, shirt, hair, skin in ((26, P.ALIEN_RED, (0.35, 0.22, 0.12), (0.98, 0.80, 0.65)),
                                  (54, P.ALIEN_BLUE, (0.15, 0.12, 0.10), (0.80, 0.58, 0.42))):
        ctx.arc(cx, 68, 16, math.pi, 2 * math.pi)
        D.fill_stroke(ctx, shirt, P.INK, 1.5)
        ctx.arc(cx, 36, 11, 0, 2 * math.pi)
        D.fill_stroke(ctx, skin, P.INK, 1.5)
        ctx.arc(cx, 33, 11.5, math.pi * 1.05, math.pi * 1.95)
        ctx.close_path()
        D.fill_stroke(ctx, hair, P.INK, 1.2)
        for ex in (-4, 4):
            ctx.arc(cx + ex, 37, 1.4, 0, 2 * math.pi)
            ctx.set_source_rgb(*P.INK)
            ctx.fill()
        ctx.arc(cx, 40, 4, 0.15 * math.pi, 0.85 * math.pi)
        ctx.set_line_width(1.3)
        ctx.stroke()
    D.alien(ctx, 40, 18, 5, P.ALIEN_GREEN)
    ctx.restore()
    ctx.rectangle(7, 7, 66, 56)
    ctx.set_source_rgb(*P.INK)
    ctx.set_line_width(1)
    ctx.stroke()
    D.text(ctx, "the makers", 40, 71, 9, P.INK, None, 0, bold=True)
    return surf


def engine_logo():
    surf, ctx = D.canvas(110, 50)
    D.rounded_rect(ctx, 1.5, 1.5, 107, 47, 10)
    D.fill_stroke(ctx, P.PANEL, P.PANEL_EDGE, 2)
    # a citrus slice: the engine's zest
    ctx.arc(24, 25, 15, 0, 2 * math.pi)
    D.fill_stroke(ctx, P.GOLD, P.INK, 1.8)
    ctx.arc(24, 25, 11.5, 0, 2 * math.pi)
    ctx.set_source_rgb(*D.shade(P.SHOT, 1.2))
    ctx.fill()
    for i in range(8):
        a = i * math.pi / 4
        ctx.move_to(24, 25)
        ctx.line_to(24 + 11.5 * math.cos(a), 25 + 11.5 * math.sin(a))
    ctx.set_source_rgb(*P.GOLD)
    ctx.set_line_width(1.4)
    ctx.stroke()
    D.text(ctx, "powered by", 72, 15, 9, P.ICE, None, 0, bold=False)
    D.text(ctx, "zest2d", 72, 31, 19, P.CREAM, P.INK, 1.5, max_w=64)
    return surf


# ---------------------------------------------------------------- other games' banners

def plix_icon(ctx, cx, cy):
    cols = [P.ALIEN_RED, P.GOLD, P.ALIEN_BLUE, P.ALIEN_GREEN, P.BOSS_PURPLE, P.FIRE_ORANGE]
    for i in range(9):
        x, y = cx - 30 + (i % 3) * 20, cy - 30 + (i // 3) * 20
        D.rounded_rect(ctx, x + 1, y + 1, 18, 18, 4)
        D.fill_stroke(ctx, cols[(i * 2 + i // 3) % len(cols)], P.INK, 1.5)


def gx_icon(ctx, cx, cy):
    for i, y in enumerate((-18, -6, 6, 18)):
        ctx.move_to(cx - 34, cy + y)
        ctx.line_to(cx - 8 - i * 3, cy + y)
        ctx.set_source_rgba(*P.ENGINE_GLOW, 0.8)
        ctx.set_line_width(3)
        ctx.stroke()
    ctx.move_to(cx + 32, cy)
    ctx.line_to(cx - 14, cy - 20)
    ctx.line_to(cx - 6, cy)
    ctx.line_to(cx - 14, cy + 20)
    ctx.close_path()
    D.fill_stroke(ctx, P.ALIEN_RED, P.INK, 2)
    ctx.move_to(cx + 14, cy)
    ctx.line_to(cx, cy - 6)
    ctx.line_to(cx, cy + 6)
    ctx.close_path()
    D.fill_stroke(ctx, P.ENGINE_GLOW, P.INK, 1.2)


def hopplet_icon(ctx, cx, cy):
    """A round hopping bunny in a necktie."""
    for s in (-1, 1):
        ctx.save()
        ctx.translate(cx + s * 9, cy - 22)
        ctx.rotate(s * 0.25)
        ctx.scale(0.45, 1)
        ctx.arc(0, 0, 14, 0, 2 * math.pi)
        ctx.restore()
        D.fill_stroke(ctx, P.CREAM, P.INK, 2)
    ctx.arc(cx, cy + 6, 22, 0, 2 * math.pi)
    D.fill_stroke(ctx, P.CREAM, P.INK, 2)
    for s in (-1, 1):
        ctx.arc(cx + s * 8, cy + 2, 3, 0, 2 * math.pi)
        ctx.set_source_rgb(*P.INK)
        ctx.fill()
        ctx.arc(cx + s * 14, cy + 9, 3, 0, 2 * math.pi)
        ctx.set_source_rgb(*P.CHEEK)
        ctx.fill()
    ctx.move_to(cx - 3, cy + 16)
    ctx.line_to(cx + 3, cy + 16)
    ctx.line_to(cx + 4, cy + 26)
    ctx.line_to(cx, cy + 30)
    ctx.line_to(cx - 4, cy + 26)
    ctx.close_path()
    D.fill_stroke(ctx, P.ALIEN_RED, P.INK, 1.5)


GAMES = [
    ("button_plix.png", "PLIX", "Match the pixels!", (0.46, 0.25, 0.62), plix_icon),
    ("button_gx.png", "GX", "Race through the stars", (0.10, 0.22, 0.45), gx_icon),
    ("button_hopplet.png", "Hopplet", "Hop, hop, hooray!", (0.20, 0.55, 0.30), hopplet_icon),
]


def banner(name, label, tagline, colour, icon):
    w, h = 360, 96
    surf, ctx = D.canvas(w, h)
    D.rounded_rect(ctx, 2, 4, w - 4, h - 6, 16)
    D.fill_stroke(ctx, D.shade(colour, 0.55), None)
    D.rounded_rect(ctx, 2, 2, w - 4, h - 8, 16)
    D.fill_stroke(ctx, colour, P.INK, 3)
    r = D.rng(name)
    for _ in range(18):
        ctx.arc(r.uniform(110, w - 10), r.uniform(10, h - 14), r.uniform(0.8, 2.2), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()
    D.rounded_rect(ctx, 12, 10, 76, 72, 14)
    D.fill_stroke(ctx, D.shade(colour, 1.55), P.INK, 2)
    ctx.save()
    D.rounded_rect(ctx, 13, 11, 74, 70, 13)
    ctx.clip()
    icon(ctx, 50, 46)
    ctx.restore()
    D.text(ctx, label, 104, 34, 34, P.CREAM, P.INK, 2.5, align="left", max_w=240)
    D.text(ctx, tagline, 105, 66, 15, P.GOLD, P.INK, 1.2, align="left", max_w=240)
    return surf


# ---------------------------------------------------------------- frame-rate digits

FPS_CHARS = "./0123456789"


def fps_digits():
    surf, ctx = D.canvas(16 * len(FPS_CHARS), 24)
    D.set_font(ctx, 21)
    cap = D.cap_height(ctx)
    for i, ch in enumerate(FPS_CHARS):
        e = ctx.text_extents(ch)
        ctx.save()
        ctx.rectangle(i * 16, 0, 16, 24)
        ctx.clip()
        ctx.move_to(i * 16 + 8 - (e.x_bearing + e.width / 2), 12 + cap / 2)
        ctx.text_path(ch)
        ctx.set_source_rgb(*P.INK)
        ctx.set_line_width(2.5)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*P.WHITE)
        ctx.fill()
        ctx.restore()
    return surf


BUTTONS = [("scores", "SCORES"), ("credits", "CREDITS"), ("moregames", "MORE GAMES"), ("play", "PLAY")]


def generate(out_dir):
    out = []
    w = lambda name, surf, purpose, **kw: out.append(D.write(out_dir, name, surf, purpose, **kw))  # noqa: E731
    w("title_zapnik.png", title_zapnik(), "menu logo 'ZAPNIK' (bobs up and down)")
    w("splash_zapnik.png", splash_alien(), "cute waving alien jumping on the menu backdrop")
    w("button_soundon.png", D.button(40, 40, "plain", shape="circle", icon=speaker(True)),
      "menu sound switch, music on")
    w("button_soundoff.png", D.button(40, 40, "locked", shape="circle", icon=speaker(False)),
      "menu sound switch, music off")
    for key, label in BUTTONS:
        for suffix, state in (("", "plain"), ("_green", "pressed")):
            w(f"button_{key}{suffix}.png", D.button(112, 40, state, label, size=15),
              f"button bar '{label}'" + (", pressed / current screen" if suffix else ""))
    panel, _ = D.panel(380, 220, corner=22)
    w("panel.png", panel, "dark rounded panel behind the game-over tally and prompts")
    w("title_gameover.png", title(260, 50, "GAME OVER", 36, P.HEALTH), "game-over title")
    w("tweet_balloon.png", tweet_balloon(), "game-over 'Share!' balloon")
    for suffix, state in (("", "plain"), ("_green", "pressed")):
        w(f"button_taphere{suffix}.png", D.button(220, 44, state, "Tap here", size=20),
          "game-over 'Tap here' button" + (", pressed" if suffix else ""))
    w("title_credits.png", title(200, 40, "CREDITS", 28), "credits title")
    w("qd_photo.png", photo(), "credits: the makers' picture")
    w("zest2D_photo.png", engine_logo(), "credits: the engine's logo 'zest2d'")
    w("title_coolgames.png", title(240, 34, "Cool games", 26), "more-games title")
    for name, label, tagline, colour, icon in GAMES:
        w(name, banner(name, label, tagline, colour, icon), f"more-games banner for the game {label}")
    w("fps_images.png", fps_digits(), "frame-rate digits: 16x24 tiles '.', '/', '0'..'9'",
      frames=[[16 * i, 0, 16, 24] for i in range(len(FPS_CHARS))])
    return out


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for e in generate(os.path.join(here, "..", "..", "Resources")):
        print(e["file"], e["width"], e["height"])
