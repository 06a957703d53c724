"""Every colour the generators write: the interface's colours (RGBA), the level materials' and
the character materials' (RGB and RGBA as their materials take them)."""

# ---- interface ------------------------------------------------------------------------------------

WHITE = [1, 1, 1, 1]
CLEAR = [0, 0, 0, 0]
# Buttons darken to this tint while pressed.
PRESSED = [0.8, 0.8, 0.8, 1]
# Dark text on light panels.
INK = [0.2, 0.21, 0.25, 1]
GOLD = [0.98, 0.8, 0.25, 1]
# The lobby: see-through plates over the road, the play button's orange, the notification badge.
SHADE = [0, 0, 0, 0.35]
SHADOW = [0, 0, 0, 0.45]
ACCENT = [0.95, 0.55, 0.2, 1]
BADGE = [0.9, 0.2, 0.22, 1]
# The result screens: the veil over the road, their panels, buttons and titles.
VEIL = [0.06, 0.07, 0.12, 0.82]
PANEL = [1, 1, 1, 0.1]
GREEN = [0.26, 0.75, 0.38, 1]
BLUE = [0.22, 0.52, 0.95, 1]
GREY = [0.55, 0.57, 0.62, 1]
RED = [0.92, 0.3, 0.3, 1]
RING_BACK = [1, 1, 1, 0.18]
# The tint of an obstacle's danger zone on the road: a warning red that lets the road show through.
DANGER = [0.95, 0.22, 0.15, 0.4]

# ---- materials ------------------------------------------------------------------------------------

# The levels' materials (assets/levels/materials/<name>), opaque.
LEVEL_MATERIALS = {
    "Road": [0.36, 0.37, 0.42], "Ground": [0.62, 0.80, 0.55], "Isoline": [0.50, 0.68, 0.45],
    "ObstacleRed": [0.90, 0.22, 0.20], "ObstacleOrange": [0.98, 0.55, 0.12], "ObstaclePurple": [0.62, 0.30, 0.85],
    "ObstacleDark": [0.22, 0.22, 0.26], "Debris": [0.85, 0.35, 0.25], "Runner": [0.95, 0.55, 0.20],
    "RunnerDebris": [0.95, 0.65, 0.30], "StoneLight": [0.88, 0.85, 0.78], "StoneDark": [0.55, 0.52, 0.48],
    "Sand": [0.90, 0.78, 0.50], "SandDark": [0.80, 0.66, 0.40], "Gold": [0.95, 0.78, 0.25],
    "Metal": [0.60, 0.64, 0.70], "CabinRed": [0.85, 0.20, 0.20], "CabinBlue": [0.20, 0.45, 0.85],
    "Suitcase": [0.70, 0.35, 0.15], "SuitcaseTrim": [0.30, 0.18, 0.08], "White": [0.96, 0.96, 0.96],
    "Black": [0.08, 0.08, 0.08], "Banner": [0.95, 0.25, 0.35], "Trunk": [0.45, 0.30, 0.18],
    "Leaves": [0.25, 0.55, 0.25], "LeavesLight": [0.40, 0.68, 0.30],
    # The landmarks' own: roof tiles, timber, glass and the sea of a globe.
    "Roof": [0.18, 0.45, 0.42], "Wood": [0.52, 0.36, 0.22], "Glass": [0.55, 0.74, 0.88], "Ocean": [0.20, 0.42, 0.78],
}

# The characters' materials (assets/characters/materials/<name>), in the order they are written:
# the two shared body materials (the character's colour is set on the first at run time), then
# the fixed ones of skin, clothes and props.
CHARACTER_MATERIALS = {
    "CharacterMaterial": [1, 1, 1, 1],
    "DefaultCharacterMaterial": [0.95, 0.55, 0.2, 1],
    "Skin": [0.96, 0.78, 0.62, 1],
    "Dark": [0.16, 0.17, 0.22, 1],
    "Trousers": [0.22, 0.27, 0.4, 1],
    "White": [0.95, 0.95, 0.95, 1],
    "Red": [0.85, 0.18, 0.18, 1],
    "Yellow": [0.98, 0.82, 0.2, 1],
    "Blue": [0.2, 0.4, 0.85, 1],
    "Green": [0.25, 0.6, 0.3, 1],
    "Brown": [0.5, 0.32, 0.18, 1],
    "Straw": [0.9, 0.78, 0.45, 1],
    "Metal": [0.7, 0.72, 0.76, 1],
    "Gold": [1.0, 0.8, 0.25, 1],
    "Glass": [0.55, 0.8, 0.95, 1],
    "Purple": [0.45, 0.25, 0.7, 1],
}

# ---- levels ---------------------------------------------------------------------------------------

# Each level's ground (also its sky: the camera clears to it) and the contour lines drawn on it, by
# the name a level row gives: no two levels share a pair.
LEVEL_COLOURS = {
    "meadow": ([0.56, 0.78, 0.52], [0.47, 0.68, 0.43]),
    "wheat": ([0.86, 0.78, 0.55], [0.76, 0.67, 0.45]),
    "dune": ([0.93, 0.82, 0.58], [0.85, 0.70, 0.45]),
    "harbour": ([0.60, 0.74, 0.86], [0.50, 0.64, 0.78]),
    "lavender": ([0.74, 0.66, 0.82], [0.63, 0.55, 0.73]),
    "brick": ([0.90, 0.64, 0.60], [0.80, 0.52, 0.50]),
    "mint": ([0.70, 0.84, 0.80], [0.58, 0.74, 0.70]),
    "coast": ([0.62, 0.82, 0.90], [0.50, 0.71, 0.80]),
    "tulip": ([0.95, 0.76, 0.70], [0.86, 0.64, 0.58]),
    "blossom": ([0.94, 0.78, 0.84], [0.84, 0.66, 0.73]),
    "terracotta": ([0.88, 0.70, 0.52], [0.78, 0.58, 0.41]),
    "river": ([0.66, 0.76, 0.80], [0.55, 0.65, 0.70]),
    "moss": ([0.64, 0.74, 0.56], [0.53, 0.63, 0.46]),
    "fog": ([0.76, 0.78, 0.82], [0.65, 0.67, 0.72]),
    "olive": ([0.80, 0.82, 0.62], [0.69, 0.71, 0.51]),
    "saffron": ([0.96, 0.80, 0.48], [0.87, 0.68, 0.37]),
    "sky": ([0.70, 0.80, 0.94], [0.58, 0.69, 0.85]),
    "clay": ([0.84, 0.66, 0.46], [0.73, 0.55, 0.36]),
    "lagoon": ([0.56, 0.84, 0.84], [0.45, 0.73, 0.74]),
    "rose": ([0.90, 0.70, 0.74], [0.80, 0.58, 0.63]),
    "ochre": ([0.90, 0.76, 0.56], [0.80, 0.64, 0.45]),
    "steel": ([0.68, 0.72, 0.80], [0.57, 0.61, 0.70]),
    "basalt": ([0.62, 0.70, 0.66], [0.51, 0.59, 0.55]),
    "dusk": ([0.78, 0.70, 0.90], [0.67, 0.58, 0.81]),
}
