"""The aliens' faces and bodies, shared by the sprite maps, the boss, the mascot and the banner:
one set of eyes, mouths and antennae keeps every alien from the same family."""

import math

import palette as P
from draw_play import circle, dark, ellipse, fill_stroke, light, rgba, shine


def eye(ctx, x, y, r, look=(0.25, 0.2), closed=False, lw=1.2):
    if closed:
        # a sleepy downward arc with a lash line
        ctx.new_path()
        ctx.arc(x, y - r * 0.35, r * 0.9, math.radians(25), math.radians(155))
        rgba(ctx, P.INK)
        ctx.set_line_width(lw * 1.2)
        ctx.stroke()
        return
    circle(ctx, x, y, r)
    fill_stroke(ctx, P.EYE_WHITE, lw)
    pr = r * 0.55
    px, py = x + look[0] * r * 0.45, y + look[1] * r * 0.45
    circle(ctx, px, py, pr)
    rgba(ctx, P.PUPIL)
    ctx.fill()
    circle(ctx, px - pr * 0.35, py - pr * 0.4, max(0.7, pr * 0.38))
    rgba(ctx, P.WHITE)
    ctx.fill()


def smile(ctx, x, y, w, lw=1.2, open_mouth=False):
    ctx.new_path()
    if open_mouth:
        ctx.arc(x, y - w * 0.15, w * 0.5, 0, math.pi)
        ctx.close_path()
        fill_stroke(ctx, (0.55, 0.12, 0.22), lw)
        # little tongue
        ctx.new_path()
        ctx.arc(x, y + w * 0.22, w * 0.22, math.pi, 2 * math.pi)
        ctx.close_path()
        rgba(ctx, P.CHEEK)
        ctx.fill()
        return
    ctx.arc(x, y - w * 0.35, w * 0.5, math.radians(30), math.radians(150))
    rgba(ctx, P.INK)
    ctx.set_line_width(lw)
    ctx.stroke()


def cheeks(ctx, x, y, dx, r):
    for sx in (-1, 1):
        ellipse(ctx, x + sx * dx, y, r, r * 0.6)
        rgba(ctx, P.CHEEK, 0.75)
        ctx.fill()


def antenna(ctx, x0, y0, x1, y1, ball, r=2.0, lw=1.2, colour=None):
    ctx.new_path()
    ctx.move_to(x0, y0)
    ctx.curve_to(x0, (y0 + y1) / 2, x1, (y0 + y1) / 2 + 1, x1, y1)
    rgba(ctx, P.INK)
    ctx.set_line_width(lw)
    ctx.stroke()
    circle(ctx, x1, y1, r)
    fill_stroke(ctx, ball, lw * 0.8)
    circle(ctx, x1 - r * 0.3, y1 - r * 0.3, r * 0.35)
    rgba(ctx, P.WHITE, 0.9)
    ctx.fill()


def body(ctx, cx, cy, rx, ry, colour, lw=1.5):
    ellipse(ctx, cx, cy, rx, ry)
    fill_stroke(ctx, colour, lw)
    # a soft shade along the bottom, then the highlight
    ctx.save()
    ellipse(ctx, cx, cy, rx - lw / 2, ry - lw / 2)
    ctx.clip()
    ellipse(ctx, cx, cy + ry * 0.75, rx * 1.1, ry * 0.55)
    rgba(ctx, dark(colour, 0.25), 0.35)
    ctx.fill()
    shine(ctx, cx - rx * 0.35, cy - ry * 0.45, rx * 0.55, ry * 0.4, 0.55)
    ctx.restore()


def wing(ctx, x, y, length, width, angle, colour, side, lw=1.2):
    """A rounded wing hinged at (x, y); angle in radians, positive lifts the tip."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(-side * angle)
    ctx.new_path()
    ctx.move_to(0, 0)
    ctx.curve_to(side * length * 0.3, -width * 1.1, side * length * 1.05, -width * 1.0,
                 side * length, 0)
    ctx.curve_to(side * length * 0.95, width * 0.6, side * length * 0.4, width * 0.7, 0, 0)
    ctx.close_path()
    fill_stroke(ctx, light(colour, 0.55), lw)
    # one vein so the wing reads as a wing
    ctx.move_to(side * 1.5, 0)
    ctx.line_to(side * length * 0.75, -width * 0.2)
    rgba(ctx, colour, 0.9)
    ctx.set_line_width(lw * 0.9)
    ctx.stroke()
    ctx.restore()


def flapper(ctx, cx, cy, colour, phase, cyclops=False):
    """The small flying alien (46x37 frames): round body, flapping wings, big eyes."""
    lift = math.sin(phase)
    bob = 1.2 * lift
    cy = cy + bob
    ang = math.radians(38) * lift
    for side in (-1, 1):
        wing(ctx, cx + side * 9, cy - 2, 11.5, 5.5, ang, colour, side)
    sway = 1.2 * math.cos(phase)
    if cyclops:
        antenna(ctx, cx, cy - 10, cx + sway, cy - 16, P.GOLD, 2.2)
    else:
        for side in (-1, 1):
            antenna(ctx, cx + side * 4, cy - 9.5, cx + side * 7 + sway, cy - 15.5, P.GOLD, 2.0)
    body(ctx, cx, cy, 11.5, 10.5, colour)
    if cyclops:
        eye(ctx, cx, cy - 1.5, 5.6, look=(0.1, 0.25))
        smile(ctx, cx, cy + 6.5, 5)
        cheeks(ctx, cx, cy + 4, 7.2, 1.8)
    else:
        for side in (-1, 1):
            eye(ctx, cx + side * 4.3, cy - 1.5, 3.9, look=(0.15, 0.25))
        smile(ctx, cx, cy + 6, 5)
        cheeks(ctx, cx, cy + 3.5, 7.6, 1.7)


def tentacle(ctx, x, y, length, phase, colour, lw=3.2):
    pts = []
    for k in range(6):
        t = k / 5
        pts.append((x + 2.2 * t * math.sin(phase + t * 2.6), y + t * length))
    ctx.new_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    rgba(ctx, P.INK)
    ctx.set_line_width(lw + 2.2)
    ctx.stroke_preserve()
    rgba(ctx, colour)
    ctx.set_line_width(lw)
    ctx.stroke()


def red_alien(ctx, phase):
    """The bigger red alien, all of its body inside the lower-left 46x38 of a 50x49 frame."""
    cx, cy = 23, 29
    col = P.ALIEN_RED
    for k, x in enumerate((11, 18.5, 27.5, 35)):
        tentacle(ctx, x, 36, 9.5, phase + k * 1.3, dark(col, 0.15))
    sway = 2.0 * math.sin(phase)
    for side in (-1, 1):
        antenna(ctx, cx + side * 7, cy - 11, cx + side * 12 + sway, cy - 22, P.GOLD, 2.4, 1.4)
    # dome body: wide and a bit flat
    body(ctx, cx, cy, 19.5, 14.5, col, 1.6)
    blink = (phase % (2 * math.pi)) > 5.4
    look = (0.35 * math.sin(phase), 0.2)
    eye(ctx, cx - 7.5, cy - 2.5, 5.6, look, closed=blink, lw=1.3)
    eye(ctx, cx + 7.5, cy - 2.5, 5.6, look, closed=blink, lw=1.3)
    # grin with one little fang
    ctx.new_path()
    ctx.arc(cx, cy + 3.5, 6, math.radians(25), math.radians(155))
    rgba(ctx, P.INK)
    ctx.set_line_width(1.4)
    ctx.stroke()
    ctx.new_path()
    ctx.move_to(cx + 1.2, cy + 8.6)
    ctx.line_to(cx + 2.6, cy + 11.0)
    ctx.line_to(cx + 3.8, cy + 8.3)
    ctx.close_path()
    fill_stroke(ctx, P.WHITE, 0.9)
    cheeks(ctx, cx, cy + 5, 13, 2.4)


def crown(ctx, cx, top, w, h, lw=1.4):
    ctx.new_path()
    x0 = cx - w / 2
    ctx.move_to(x0, top + h)
    ctx.line_to(x0, top + h * 0.35)
    ctx.line_to(x0 + w * 0.25, top + h * 0.65)
    ctx.line_to(cx, top)
    ctx.line_to(x0 + w * 0.75, top + h * 0.65)
    ctx.line_to(x0 + w, top + h * 0.35)
    ctx.line_to(x0 + w, top + h)
    ctx.close_path()
    fill_stroke(ctx, P.GOLD, lw)
    for x, y in ((x0, top + h * 0.35), (cx, top), (x0 + w, top + h * 0.35)):
        circle(ctx, x, y, 1.6)
        fill_stroke(ctx, P.CHEEK, 0.8)


def boss(ctx, frame, asleep):
    """The purple boss in a 70x64 frame, centred on x 35 where its health dots sit."""
    cx, cy = 35, 38
    col = P.BOSS_PURPLE
    t = frame * 2 * math.pi / (4 if asleep else 3)
    breathe = 1.0 * math.sin(t) if asleep else 0.0
    # stubby arms: waving when awake, folded when asleep
    for side in (-1, 1):
        if asleep:
            a = math.radians(-60)
        else:
            a = math.radians(20 + 35 * math.sin(t + (0 if side > 0 else math.pi)))
        ctx.save()
        ctx.translate(cx + side * 19, cy + 4)
        ctx.rotate(-side * a)
        ellipse(ctx, side * 6, 0, 7, 4.2)
        fill_stroke(ctx, dark(col, 0.12), 1.4)
        ctx.restore()
    body(ctx, cx, cy + breathe * 0.3, 23.5 + breathe * 0.4, 21.5 + breathe * 0.6, col, 1.8)
    crown(ctx, cx, 6 + breathe * 0.3, 18, 11)
    ey = cy - 4
    if asleep:
        for side in (-1, 1):
            eye(ctx, cx + side * 8.5, ey, 6.5, closed=True, lw=1.4)
        # a small round snoring mouth that grows and shrinks
        ellipse(ctx, cx, cy + 9, 2.2 + 0.8 * breathe, 2.6 + 0.8 * breathe)
        fill_stroke(ctx, (0.45, 0.12, 0.25), 1.2)
    else:
        look = ((-0.5, 0.1), (0.0, 0.35), (0.5, 0.1))[frame]
        for side in (-1, 1):
            eye(ctx, cx + side * 8.5, ey, 7, look, lw=1.4)
            # stern little brows: it is the boss after all
            ctx.new_path()
            ctx.move_to(cx + side * 13.5, ey - 10)
            ctx.line_to(cx + side * 4.5, ey - 7.5)
            rgba(ctx, P.INK)
            ctx.set_line_width(1.8)
            ctx.stroke()
        smile(ctx, cx, cy + 10, 9 if frame != 1 else 8, 1.4, open_mouth=(frame == 1))
    cheeks(ctx, cx, cy + 5, 15, 2.8)


def mascot(ctx, cx, cy, wave):
    """Zapnik himself: a tall round green alien with feet, waving one arm (80x100 picture)."""
    col = P.ALIEN_GREEN
    # feet
    for side in (-1, 1):
        ellipse(ctx, cx + side * 11, cy + 36, 9, 5)
        fill_stroke(ctx, dark(col, 0.2), 1.8)
    # resting arm on the left
    ctx.save()
    ctx.translate(cx - 20, cy + 10)
    ctx.rotate(math.radians(25))
    ellipse(ctx, -3, 6, 5, 9)
    fill_stroke(ctx, col, 1.8)
    ctx.restore()
    # waving arm on the right, raised high beside the head
    hx, hy = cx + 29 + wave, cy - 26
    ctx.new_path()
    ctx.move_to(cx + 18, cy + 4)
    ctx.curve_to(cx + 30, cy + 0, hx, hy + 14, hx, hy + 4)
    rgba(ctx, P.INK)
    ctx.set_line_width(9.5)
    ctx.stroke_preserve()
    rgba(ctx, col)
    ctx.set_line_width(6.0)
    ctx.stroke()
    circle(ctx, hx, hy, 5.5)
    fill_stroke(ctx, light(col, 0.2), 1.8)
    # motion ticks next to the hand
    for k in range(2):
        ctx.new_path()
        ctx.arc(hx, hy, 8.5 + k * 3, math.radians(-80), math.radians(-20))
        rgba(ctx, P.INK, 0.6)
        ctx.set_line_width(1.4)
        ctx.stroke()
    for side in (-1, 1):
        antenna(ctx, cx + side * 8, cy - 28, cx + side * 15, cy - 43, P.GOLD, 4.0, 1.8)
    body(ctx, cx, cy, 23, 33, col, 2.0)
    for side in (-1, 1):
        eye(ctx, cx + side * 9, cy - 10, 8, look=(0.0, 0.2), lw=1.6)
    smile(ctx, cx, cy + 8, 13, 1.6, open_mouth=True)
    cheeks(ctx, cx, cy + 3, 16, 3.6)
    # a little belly patch so he is not just a ball
    ellipse(ctx, cx, cy + 22, 11, 7)
    rgba(ctx, light(col, 0.35), 0.8)
    ctx.fill()
