"""The one colour palette every Zapnik generator draws from, so the set reads as one game.

Colours are (r, g, b) floats in 0..1 for cairo. Pictures that some screens load as RGBA4444
must use flat fills from this list (16 levels per channel), not subtle gradients.
"""

# Space and UI
NIGHT = (0.06, 0.07, 0.18)        # deep space blue-black
INK = (0.10, 0.10, 0.22)          # outlines
WHITE = (1.0, 1.0, 1.0)
CREAM = (1.0, 0.97, 0.88)
PANEL = (0.13, 0.15, 0.33)        # dark rounded panels
PANEL_EDGE = (0.42, 0.50, 0.95)

# Buttons: plain state is cool violet, pressed (_green) state is bright green
BUTTON = (0.40, 0.33, 0.85)
BUTTON_LIGHT = (0.62, 0.56, 1.0)
PRESSED = (0.20, 0.78, 0.35)
PRESSED_LIGHT = (0.55, 0.95, 0.55)
LOCKED = (0.55, 0.55, 0.60)       # _gray variants

# Aliens
ALIEN_BLUE = (0.30, 0.62, 1.0)
ALIEN_GREEN = (0.38, 0.86, 0.35)
ALIEN_RED = (0.95, 0.30, 0.30)
BOSS_PURPLE = (0.70, 0.35, 0.85)
EYE_WHITE = (1.0, 1.0, 1.0)
PUPIL = (0.08, 0.08, 0.15)
CHEEK = (1.0, 0.55, 0.70)

# Earth
OCEAN = (0.16, 0.45, 0.90)
LAND = (0.30, 0.75, 0.32)
CLOUD = (0.95, 0.97, 1.0)
SCORCH = (0.45, 0.28, 0.18)
FIRE_ORANGE = (1.0, 0.55, 0.10)

# Ships, shots, items
HULL = (0.85, 0.88, 0.95)
HULL_DARK = (0.45, 0.50, 0.62)
ENGINE_GLOW = (0.40, 0.85, 1.0)
SHOT = (1.0, 0.95, 0.45)
GOLD = (1.0, 0.80, 0.20)
ROCK = (0.55, 0.47, 0.40)
ROCK_DARK = (0.35, 0.29, 0.25)
ICE = (0.65, 0.90, 1.0)
BEAM = (1.0, 0.35, 0.85)          # the BFL
HEALTH = (1.0, 0.30, 0.40)

FONT_FACE = "DejaVu Sans"         # all text in pictures; bold for titles and buttons
