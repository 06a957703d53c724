#!/usr/bin/env python3
"""Generates the character catalogue and every character's model into content/.

Writes, under the content folder:
    assets/characters/CharacterList.json          the catalogue, in shop order
    assets/characters/Characters/<Id>.json        one record per character
    assets/characters/Animators/<Id>.json         each model's animator controller
    assets/characters/materials/*.json            the two shared character materials, the
                                                  fixed materials of skin, clothes and props,
                                                  and Locked, the shop's look of a locked character
    templates/characters/<Id>.json                each model: primitives on a small rig, an
                                                  animator, its sound emitter, its bone recording

Every model shares one rig (hips, neck, arms, legs as pivots with meshes below them), so the
clips of all controllers key the same paths; what tells the characters apart is their colour,
their props (a hat, a backpack, a camera, a scarf, glasses ...), their running tempo and their
finish move. The bone recording of each model is written from the same numbers the template is
written from, so it restores exactly the authored pose. Output is deterministic: running the
script again writes the same bytes. Only the standard library is used.

    python3 tools/gen_characters.py [--out content]
"""

import argparse
import colorsys
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content.palette import CHARACTER_MATERIALS  # noqa: E402
from content.scene import Writer, asset  # noqa: E402

# ---- catalogue ------------------------------------------------------------------------------------

DEFAULT_ID = "Tourist"

# (id, pricing, colour, god-mode colour or None for a derived one, props, finish move, tempo)
# The first seven keep the ids and colours they shipped with.
CHARACTERS = [
    ("Tourist", "Coins", [0.95, 0.55, 0.2, 1], [1.0, 0.85, 0.2, 1], ["cap", "camera"], "wave", 1.0),
    ("Backpacker", "Coins", [0.2, 0.6, 0.3, 1], [0.6, 1.0, 0.4, 1], ["beanie", "backpack"], "jump", 1.0),
    ("Photographer", "Coins", [0.25, 0.35, 0.8, 1], [0.4, 0.8, 1.0, 1], ["camera", "glasses"], "bow", 0.95),
    ("Jogger", "Coins", [0.85, 0.2, 0.25, 1], [1.0, 0.5, 0.5, 1], ["headband"], "jump", 1.2),
    ("Skater", "RewardedVideo", [0.55, 0.25, 0.75, 1], [0.9, 0.5, 1.0, 1], ["cap", "board"], "spin", 1.1),
    ("Cyclist", "RewardedVideo", [0.1, 0.7, 0.75, 1], [0.4, 1.0, 1.0, 1], ["helmet", "goggles"], "jump", 1.15),
    ("Explorer", "Vip", [0.8, 0.65, 0.15, 1], [1.0, 1.0, 0.6, 1], ["safari", "bag", "sparkles"], "spin", 1.0),
    ("Hiker", "Coins", None, None, ["beanie", "backpack", "stick"], "wave", 0.9),
    ("Surfer", "Coins", None, None, ["glasses", "board"], "spin", 1.05),
    ("Chef", "Coins", None, None, ["toque", "apron"], "bow", 0.95),
    ("Painter", "Coins", None, None, ["beret", "brush"], "wave", 1.0),
    ("Guide", "Coins", None, None, ["cap", "flag"], "wave", 1.0),
    ("Pilot", "Coins", None, None, ["pilotcap", "goggles", "scarf"], "jump", 1.05),
    ("Sailor", "Coins", None, None, ["sailorhat", "scarf"], "bow", 1.0),
    ("Detective", "Coins", None, None, ["tophat", "glasses"], "bow", 0.9),
    ("Student", "Coins", None, None, ["glasses", "backpack"], "jump", 1.1),
    ("Farmer", "Coins", None, None, ["strawhat", "stick"], "wave", 0.9),
    ("Builder", "Coins", None, None, ["helmet", "apron"], "bow", 0.95),
    ("Musician", "Coins", None, None, ["beanie", "guitar"], "spin", 1.0),
    ("Reporter", "Coins", None, None, ["cap", "mic"], "wave", 1.05),
    ("Gardener", "Coins", None, None, ["strawhat", "apron"], "bow", 0.9),
    ("Fisher", "Coins", None, None, ["beanie", "rod"], "wave", 0.95),
    ("Climber", "Coins", None, None, ["helmet", "rope", "backpack"], "jump", 1.0),
    ("Skier", "Coins", None, None, ["beanie", "goggles", "scarf"], "spin", 1.1),
    ("Baker", "Coins", None, None, ["toque", "scarf"], "bow", 0.95),
    ("Astronaut", "RewardedVideo", None, None, ["spacehelmet", "tank"], "jump", 0.85),
    ("Knight", "RewardedVideo", None, None, ["knighthelmet", "sword"], "bow", 0.9),
    ("Pirate", "RewardedVideo", None, None, ["tricorn", "sword"], "wave", 1.0),
    ("Wizard", "RewardedVideo", None, None, ["wizardhat", "stick", "cape"], "spin", 0.9),
    ("Ninja", "RewardedVideo", None, None, ["mask", "sword"], "spin", 1.25),
    ("Robot", "RewardedVideo", None, None, ["antenna", "visor", "tank"], "jump", 1.1),
]

# Colour pairs the default character may wear on later levels (the first is its own).
DEFAULT_COLORS = [
    ([0.95, 0.55, 0.20, 1], [1.0, 0.85, 0.20, 1]),
    ([0.20, 0.55, 0.90, 1], [0.50, 0.90, 1.00, 1]),
    ([0.90, 0.25, 0.55, 1], [1.00, 0.60, 0.85, 1]),
    ([0.35, 0.75, 0.30, 1], [0.70, 1.00, 0.50, 1]),
    ([0.55, 0.40, 0.85, 1], [0.85, 0.70, 1.00, 1]),
]

CLIPS = [
    ("sounds/characters/Footstep_01.wav", 0.35),
    ("sounds/characters/Footstep_02.wav", 0.35),
    ("sounds/characters/Whoosh.wav", 0.7),
    ("sounds/characters/Cheer.wav", 0.9),
]


def material_path(name):
    return "assets/characters/materials/" + name


# ---- the shared rig -------------------------------------------------------------------------------
#
# A node is (name, position, rotation, scale, primitive or None, material or None, children).
# The body parts that show the character's colour use the character's shared material; the
# default character's use the default character's material.

BODY = "@body"  # placeholder for the character's own shared material


def node(name, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), primitive=None, material=None,
         children=None):
    return {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale),
            "primitive": primitive, "material": material, "children": children or []}


def rig(props):
    head, torso, hand, back = [], [], [], []
    for prop in props:
        where, parts = PROPS[prop]()
        {"head": head, "torso": torso, "hand": hand, "back": back}[where].extend(parts)
    hips_children = [
        node("Torso", (0, 0.35, 0), scale=(0.6, 0.4, 0.4), primitive="Capsule", material=BODY),
        node("Neck", (0, 0.8, 0), children=[
            node("Head", (0, 0.22, 0), scale=(0.5, 0.5, 0.5), primitive="Sphere", material="Skin"),
            node("EyeL", (-0.1, 0.26, 0.22), scale=(0.07, 0.07, 0.07), primitive="Sphere", material="Dark"),
            node("EyeR", (0.1, 0.26, 0.22), scale=(0.07, 0.07, 0.07), primitive="Sphere", material="Dark"),
        ] + head),
        node("ArmL", (-0.4, 0.65, 0), children=[
            node("UpperArmL", (0, -0.28, 0), scale=(0.16, 0.3, 0.16), primitive="Capsule", material=BODY),
            node("HandL", (0, -0.6, 0), scale=(0.17, 0.17, 0.17), primitive="Sphere", material="Skin"),
        ]),
        node("ArmR", (0.4, 0.65, 0), children=[
            node("UpperArmR", (0, -0.28, 0), scale=(0.16, 0.3, 0.16), primitive="Capsule", material=BODY),
            node("HandR", (0, -0.6, 0), scale=(0.17, 0.17, 0.17), primitive="Sphere", material="Skin"),
        ] + hand),
    ] + torso + back
    return node("Rig", children=[
        node("Hips", (0, 1.0, 0), children=hips_children),
        node("LegL", (-0.15, 1.0, 0), children=[
            node("UpperLegL", (0, -0.46, 0), scale=(0.2, 0.46, 0.2), primitive="Capsule", material="Trousers"),
            node("FootL", (0, -0.94, 0.06), scale=(0.2, 0.1, 0.3), primitive="Box", material="Dark"),
        ]),
        node("LegR", (0.15, 1.0, 0), children=[
            node("UpperLegR", (0, -0.46, 0), scale=(0.2, 0.46, 0.2), primitive="Capsule", material="Trousers"),
            node("FootR", (0, -0.94, 0.06), scale=(0.2, 0.1, 0.3), primitive="Box", material="Dark"),
        ]),
    ])


# ---- props: each returns (attachment bone, parts) -------------------------------------------------

def p_cap():
    return "head", [node("Cap", (0, 0.4, 0), scale=(0.5, 0.08, 0.5), primitive="Cylinder", material="Red"),
                    node("CapBrim", (0, 0.34, 0.22), scale=(0.36, 0.04, 0.28), primitive="Box", material="Red")]


def p_beanie():
    return "head", [node("Beanie", (0, 0.38, 0), scale=(0.52, 0.34, 0.52), primitive="Sphere", material="Green"),
                    node("BeanieRim", (0, 0.34, 0), scale=(0.62, 0.5, 0.62), primitive="Torus", material="White")]


def p_headband():
    return "head", [node("Headband", (0, 0.32, 0), scale=(0.64, 0.5, 0.64), primitive="Torus", material="White")]


def p_helmet():
    return "head", [node("Helmet", (0, 0.3, 0), scale=(0.58, 0.4, 0.6), primitive="Sphere", material="Yellow")]


def p_safari():
    return "head", [node("SafariHat", (0, 0.42, 0), scale=(0.46, 0.12, 0.46), primitive="Cylinder", material="Straw"),
                    node("SafariBrim", (0, 0.36, 0), scale=(0.8, 0.02, 0.8), primitive="Cylinder", material="Straw")]


def p_toque():
    return "head", [node("Toque", (0, 0.5, 0), scale=(0.4, 0.16, 0.4), primitive="Cylinder", material="White"),
                    node("ToquePuff", (0, 0.7, 0), scale=(0.5, 0.3, 0.5), primitive="Sphere", material="White")]


def p_beret():
    return "head", [node("Beret", (0.04, 0.42, 0), (0, 0, -12), (0.56, 0.14, 0.56), "Sphere", "Purple")]


def p_pilotcap():
    return "head", [node("PilotCap", (0, 0.36, 0), scale=(0.56, 0.3, 0.58), primitive="Sphere", material="Brown")]


def p_sailorhat():
    return "head", [node("SailorHat", (0, 0.42, 0), scale=(0.48, 0.08, 0.48), primitive="Cylinder", material="White"),
                    node("SailorBand", (0, 0.38, 0), scale=(0.6, 0.4, 0.6), primitive="Torus", material="Blue")]


def p_tophat():
    return "head", [node("TopHat", (0, 0.56, 0), scale=(0.38, 0.2, 0.38), primitive="Cylinder", material="Dark"),
                    node("TopHatBrim", (0, 0.38, 0), scale=(0.62, 0.02, 0.62), primitive="Cylinder", material="Dark")]


def p_strawhat():
    return "head", [node("StrawHat", (0, 0.42, 0), scale=(0.44, 0.1, 0.44), primitive="Cylinder", material="Straw"),
                    node("StrawBrim", (0, 0.36, 0), scale=(0.9, 0.02, 0.9), primitive="Cylinder", material="Straw")]


def p_spacehelmet():
    return "head", [node("SpaceHelmet", (0, 0.22, 0), scale=(0.72, 0.72, 0.72), primitive="Sphere", material="Glass")]


def p_knighthelmet():
    return "head", [node("KnightHelmet", (0, 0.24, 0), scale=(0.56, 0.3, 0.56), primitive="Cylinder", material="Metal"),
                    node("Plume", (0, 0.62, -0.05), scale=(0.1, 0.3, 0.3), primitive="Sphere", material="Red")]


def p_tricorn():
    return "head", [node("Tricorn", (0, 0.42, 0), scale=(0.7, 0.2, 0.6), primitive="Cone", material="Dark"),
                    node("Skull", (0, 0.42, 0.26), scale=(0.1, 0.1, 0.04), primitive="Sphere", material="White")]


def p_wizardhat():
    return "head", [node("WizardHat", (0, 0.7, 0), scale=(0.56, 0.7, 0.56), primitive="Cone", material="Purple"),
                    node("WizardBrim", (0, 0.36, 0), scale=(0.8, 0.02, 0.8), primitive="Cylinder", material="Purple")]


def p_mask():
    return "head", [node("Mask", (0, 0.26, 0.03), scale=(0.54, 0.12, 0.5), primitive="Box", material="Dark"),
                    node("Hood", (0, 0.3, -0.02), scale=(0.56, 0.46, 0.56), primitive="Sphere", material="Dark")]


def p_antenna():
    return "head", [node("Antenna", (0, 0.54, 0), scale=(0.04, 0.1, 0.04), primitive="Cylinder", material="Metal"),
                    node("AntennaTip", (0, 0.68, 0), scale=(0.1, 0.1, 0.1), primitive="Sphere", material="Red")]


def p_visor():
    return "head", [node("Visor", (0, 0.26, 0.2), scale=(0.46, 0.12, 0.14), primitive="Box", material="Glass")]


def p_glasses():
    return "head", [node("LensL", (-0.11, 0.26, 0.25), (90, 0, 0), (0.2, 0.2, 0.2), "Torus", "Dark"),
                    node("LensR", (0.11, 0.26, 0.25), (90, 0, 0), (0.2, 0.2, 0.2), "Torus", "Dark"),
                    node("Bridge", (0, 0.27, 0.25), scale=(0.06, 0.02, 0.02), primitive="Box", material="Dark")]


def p_goggles():
    return "head", [node("GoggleL", (-0.11, 0.36, 0.21), (70, 0, 0), (0.22, 0.3, 0.22), "Torus", "Glass"),
                    node("GoggleR", (0.11, 0.36, 0.21), (70, 0, 0), (0.22, 0.3, 0.22), "Torus", "Glass"),
                    node("GoggleStrap", (0, 0.34, 0), (-10, 0, 0), (0.6, 0.5, 0.6), "Torus", "Dark")]


def p_scarf():
    return "torso", [node("Scarf", (0, 0.78, 0), scale=(0.6, 0.9, 0.55), primitive="Torus", material="Red"),
                     node("ScarfTail", (0.12, 0.6, 0.2), (10, 0, 8), (0.12, 0.3, 0.04), "Box", "Red")]


def p_camera():
    return "torso", [node("Camera", (0, 0.5, 0.24), scale=(0.26, 0.16, 0.1), primitive="Box", material="Dark"),
                     node("Lens", (0, 0.5, 0.32), (90, 0, 0), (0.1, 0.04, 0.1), "Cylinder", "Glass"),
                     node("CameraStrap", (0, 0.66, 0), (-20, 0, 0), (0.6, 0.6, 0.55), "Torus", "Dark")]


def p_apron():
    return "torso", [node("Apron", (0, 0.22, 0.2), scale=(0.46, 0.5, 0.03), primitive="Box", material="White")]


def p_bag():
    return "torso", [node("Bag", (0.3, 0.05, 0.12), scale=(0.22, 0.2, 0.1), primitive="Box", material="Brown"),
                     node("BagStrap", (0, 0.4, 0), (0, 0, 35), (0.7, 1.0, 0.5), "Torus", "Brown")]


def p_rope():
    return "torso", [node("Rope", (-0.15, 0.45, 0), (0, 0, 35), (0.6, 1.2, 0.55), "Torus", "Yellow")]


def p_backpack():
    return "back", [node("Backpack", (0, 0.42, -0.28), scale=(0.44, 0.5, 0.22), primitive="Box", material="Brown"),
                    node("Pocket", (0, 0.3, -0.4), scale=(0.3, 0.2, 0.06), primitive="Box", material="Dark")]


def p_board():
    return "back", [node("Board", (0, 0.4, -0.28), (0, 0, 8), (0.24, 1.1, 0.05), "Box", "Blue")]


def p_tank():
    return "back", [node("TankL", (-0.11, 0.42, -0.28), scale=(0.18, 0.24, 0.18), primitive="Cylinder", material="Metal"),
                    node("TankR", (0.11, 0.42, -0.28), scale=(0.18, 0.24, 0.18), primitive="Cylinder", material="Metal")]


def p_guitar():
    return "back", [node("GuitarBody", (0.05, 0.2, -0.26), (0, 0, 25), (0.4, 0.5, 0.1), "Sphere", "Brown"),
                    node("GuitarNeck", (-0.12, 0.58, -0.26), (0, 0, 25), (0.06, 0.25, 0.04), "Box", "Dark")]


def p_cape():
    return "back", [node("Cape", (0, 0.3, -0.24), (-8, 0, 0), (0.6, 0.9, 0.03), "Box", "Purple")]


def p_stick():
    return "hand", [node("Stick", (0, -0.6, 0.05), (90, 0, 0), (0.06, 0.55, 0.06), "Cylinder", "Brown")]


def p_brush():
    return "hand", [node("Brush", (0, -0.6, 0.18), (90, 0, 0), (0.05, 0.18, 0.05), "Cylinder", "Brown"),
                    node("BrushTip", (0, -0.6, 0.4), scale=(0.08, 0.08, 0.1), primitive="Sphere", material="Blue")]


def p_flag():
    return "hand", [node("FlagPole", (0, -0.3, 0.05), scale=(0.04, 0.5, 0.04), primitive="Cylinder", material="Metal"),
                    node("Flag", (0.16, 0.1, 0.05), scale=(0.3, 0.2, 0.02), primitive="Box", material="Yellow")]


def p_mic():
    return "hand", [node("Mic", (0, -0.56, 0.14), (70, 0, 0), (0.05, 0.1, 0.05), "Cylinder", "Dark"),
                    node("MicHead", (0, -0.52, 0.26), scale=(0.1, 0.1, 0.1), primitive="Sphere", material="Metal")]


def p_rod():
    return "hand", [node("Rod", (0, -0.3, 0.4), (60, 0, 0), (0.03, 0.7, 0.03), "Cylinder", "Brown")]


def p_sword():
    return "hand", [node("Blade", (0, -0.6, 0.42), (90, 0, 0), (0.05, 0.6, 0.02), "Box", "Metal"),
                    node("Guard", (0, -0.6, 0.1), scale=(0.2, 0.04, 0.04), primitive="Box", material="Gold")]


PROPS = {
    "cap": p_cap, "beanie": p_beanie, "headband": p_headband, "helmet": p_helmet, "safari": p_safari,
    "toque": p_toque, "beret": p_beret, "pilotcap": p_pilotcap, "sailorhat": p_sailorhat,
    "tophat": p_tophat, "strawhat": p_strawhat, "spacehelmet": p_spacehelmet,
    "knighthelmet": p_knighthelmet, "tricorn": p_tricorn, "wizardhat": p_wizardhat, "mask": p_mask,
    "antenna": p_antenna, "visor": p_visor, "glasses": p_glasses, "goggles": p_goggles,
    "scarf": p_scarf, "camera": p_camera, "apron": p_apron, "bag": p_bag, "rope": p_rope,
    "backpack": p_backpack, "board": p_board, "tank": p_tank, "guitar": p_guitar, "cape": p_cape,
    "stick": p_stick, "brush": p_brush, "flag": p_flag, "mic": p_mic, "rod": p_rod, "sword": p_sword,
}

# "sparkles" is not a mesh prop but a particle system on the model (the Vip's shimmer).
SPARKLES = "sparkles"

# ---- animation ------------------------------------------------------------------------------------

# The animated bones, their rest pose (position, Euler rotation) as the rig above authors it.
BONES = {
    "Rig": ((0, 0, 0), (0, 0, 0)),
    "Rig/Hips": ((0, 1.0, 0), (0, 0, 0)),
    "Rig/Hips/Neck": ((0, 0.8, 0), (0, 0, 0)),
    "Rig/Hips/ArmL": ((-0.4, 0.65, 0), (0, 0, 0)),
    "Rig/Hips/ArmR": ((0.4, 0.65, 0), (0, 0, 0)),
    "Rig/LegL": ((-0.15, 1.0, 0), (0, 0, 0)),
    "Rig/LegR": ((0.15, 1.0, 0), (0, 0, 0)),
}


def curve(path, prop, keys, interpolation="Smooth"):
    return {"path": path, "property": prop, "interpolation": interpolation,
            "keys": [{"time": t, "value": list(v)} for t, v in keys]}


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def clip(name, duration, loop, moves, events=()):
    """Keys every bone's position and rotation: the ones `moves` names follow their keys (offsets
    from the rest pose), the others hold the rest pose, so no clip leaves a bone where another put it."""
    curves = []
    for path, (rest_pos, rest_rot) in BONES.items():
        for prop, rest in (("Position", rest_pos), ("Rotation", rest_rot)):
            offsets = moves.get((path, prop))
            if offsets is None:
                keys = [(0, rest), (duration, rest)]
            else:
                keys = [(t, add(rest, v)) for t, v in offsets]
            curves.append(curve(path, prop, keys))
    return {"name": name, "duration": duration, "loop": loop, "curves": curves,
            "events": [{"time": t, "functionName": f} for t, f in events]}


def idle_clip():
    d = 2.0
    return clip("Idle", d, True, {
        ("Rig/Hips", "Position"): [(0, (0, 0, 0)), (d / 2, (0, 0.025, 0)), (d, (0, 0, 0))],
        ("Rig/Hips/ArmL", "Rotation"): [(0, (0, 0, -4)), (d / 2, (0, 0, -8)), (d, (0, 0, -4))],
        ("Rig/Hips/ArmR", "Rotation"): [(0, (0, 0, 4)), (d / 2, (0, 0, 8)), (d, (0, 0, 4))],
        ("Rig/Hips/Neck", "Rotation"): [(0, (0, 0, 0)), (d / 4, (0, 12, 0)), (3 * d / 4, (0, -12, 0)), (d, (0, 0, 0))],
    })


def run_clip(tempo):
    d = round(0.5 / tempo, 3)
    h, q = d / 2, d / 4
    swing, arm = 38, 32
    return clip("Run", d, True, {
        ("Rig/LegL", "Rotation"): [(0, (swing, 0, 0)), (h, (-swing, 0, 0)), (d, (swing, 0, 0))],
        ("Rig/LegR", "Rotation"): [(0, (-swing, 0, 0)), (h, (swing, 0, 0)), (d, (-swing, 0, 0))],
        ("Rig/Hips/ArmL", "Rotation"): [(0, (-arm, 0, -6)), (h, (arm, 0, -6)), (d, (-arm, 0, -6))],
        ("Rig/Hips/ArmR", "Rotation"): [(0, (arm, 0, 6)), (h, (-arm, 0, 6)), (d, (arm, 0, 6))],
        ("Rig/Hips", "Position"): [(0, (0, 0, 0)), (q, (0, 0.06, 0)), (h, (0, 0, 0)), (3 * q, (0, 0.06, 0)), (d, (0, 0, 0))],
        ("Rig/Hips", "Rotation"): [(0, (10, 0, 0)), (d, (10, 0, 0))],
    }, events=[(round(0.02 * d, 4), "playAudio01"), (round(h + 0.02 * d, 4), "playAudio02")])


def finish_clip(move):
    d = 1.2
    moves = {}
    if move == "jump":
        moves[("Rig/Hips", "Position")] = [(0, (0, 0, 0)), (0.4, (0, 0.45, 0)), (0.8, (0, 0, 0)), (d, (0, 0, 0))]
        moves[("Rig/LegL", "Position")] = moves[("Rig/Hips", "Position")]
        moves[("Rig/LegR", "Position")] = moves[("Rig/Hips", "Position")]
        moves[("Rig/Hips/ArmL", "Rotation")] = [(0, (0, 0, 0)), (0.3, (0, 0, -150)), (0.9, (0, 0, -150)), (d, (0, 0, 0))]
        moves[("Rig/Hips/ArmR", "Rotation")] = [(0, (0, 0, 0)), (0.3, (0, 0, 150)), (0.9, (0, 0, 150)), (d, (0, 0, 0))]
    elif move == "wave":
        moves[("Rig/Hips/ArmR", "Rotation")] = [(0, (0, 0, 0)), (0.25, (0, 0, 150)), (0.45, (0, 0, 125)),
                                                (0.65, (0, 0, 160)), (0.85, (0, 0, 125)), (d, (0, 0, 0))]
        moves[("Rig/Hips/Neck", "Rotation")] = [(0, (0, 0, 0)), (0.4, (0, 0, -10)), (0.9, (0, 0, -10)), (d, (0, 0, 0))]
    elif move == "spin":
        moves[("Rig", "Rotation")] = [(0, (0, 0, 0)), (0.9, (0, 360, 0)), (d, (0, 360, 0))]
        moves[("Rig/Hips/ArmL", "Rotation")] = [(0, (0, 0, 0)), (0.3, (0, 0, -80)), (0.9, (0, 0, -80)), (d, (0, 0, 0))]
        moves[("Rig/Hips/ArmR", "Rotation")] = [(0, (0, 0, 0)), (0.3, (0, 0, 80)), (0.9, (0, 0, 80)), (d, (0, 0, 0))]
    else:  # bow
        moves[("Rig/Hips", "Rotation")] = [(0, (0, 0, 0)), (0.4, (45, 0, 0)), (0.8, (45, 0, 0)), (d, (0, 0, 0))]
        moves[("Rig/Hips/ArmR", "Rotation")] = [(0, (0, 0, 0)), (0.4, (-70, 0, 0)), (0.8, (-70, 0, 0)), (d, (0, 0, 0))]
    return clip("Finish", d, False, moves, events=[(0.05, "playAudio03"), (0.4, "playAudio04")])


def controller(tempo, move):
    return {"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Idle", "type": "Bool", "defaultBool": True},
                       {"name": "Skill", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": idle_clip()},
                   {"name": "Run", "clip": run_clip(tempo)},
                   {"name": "Finish", "clip": finish_clip(move)}],
        "transitions": [
            {"fromAnyState": True, "to": "Finish", "conditions": [{"parameter": "Skill"}], "duration": 0.1},
            {"from": "Idle", "to": "Run", "conditions": [{"mode": "IfNot", "parameter": "Idle"}], "duration": 0.15},
            {"from": "Run", "to": "Idle", "conditions": [{"mode": "If", "parameter": "Idle"}], "duration": 0.15},
            {"from": "Finish", "to": "Idle", "conditions": [{"mode": "If", "parameter": "Idle"}],
             "hasExitTime": True, "exitTime": 1, "duration": 0.2},
            {"from": "Finish", "to": "Run", "conditions": [{"mode": "IfNot", "parameter": "Idle"}],
             "hasExitTime": True, "exitTime": 1, "duration": 0.2},
        ]}}


# ---- templates ------------------------------------------------------------------------------------

def walk(n, prefix, out):
    """Lists (path, node) depth first, the node itself first."""
    path = prefix + "/" + n["name"]
    out.append((path, n))
    for child in n["children"]:
        walk(child, path, out)


def object_json(n, body_material):
    obj = {"name": n["name"]}
    transform = {}
    if n["position"] != [0, 0, 0]:
        transform["position"] = n["position"]
    if n["rotation"] != [0, 0, 0]:
        transform["rotation"] = n["rotation"]
    if n["scale"] != [1, 1, 1]:
        transform["scale"] = n["scale"]
    if transform:
        obj["transform"] = transform
    if n["primitive"]:
        obj["components"] = [{"type": "MeshFilter", "fields": {"primitive": n["primitive"]}},
                             {"type": "MeshRenderer", "fields": {"materials": [asset(material_of(n, body_material))]}}]
    if n["children"]:
        obj["children"] = [object_json(c, body_material) for c in n["children"]]
    return obj


def material_of(n, body_material):
    return material_path(body_material if n["material"] == BODY else n["material"])


def sparkles():
    return {"name": "Sparkles", "transform": {"position": [0, 1.2, 0]}, "components": [{
        "type": "ParticleSystem", "fields": {
            "main": {"duration": 1, "looping": True, "startLifetime": {"min": 0.4, "max": 0.8},
                     "startSpeed": {"min": 0.3, "max": 0.8}, "startSize": {"min": 0.05, "max": 0.12},
                     "startColor": {"min": [1, 0.85, 0.3, 1], "max": [1, 1, 0.8, 1]}, "maxParticles": 40},
            "emission": {"rateOverTime": 12},
            "shape": {"type": "Sphere", "radius": 0.7}}}]}


def template(cid, props, body_material):
    root = rig([p for p in props if p != SPARKLES])
    nodes = []
    walk(root, cid, nodes)
    renderers = [(path, n) for path, n in nodes if n["primitive"]]
    children = [object_json(root, body_material)]
    particle_refs = []
    if SPARKLES in props:
        children.append(sparkles())
        particle_refs.append({"ref": cid + "/Sparkles"})
    transforms = [{"ref": path} for path, _ in nodes] + particle_refs
    fields = {
        "_renderers": [{"ref": path} for path, _ in renderers],
        "_initialMaterials": [{"Materials": [asset(material_of(n, body_material))]} for _, n in renderers],
        "_transforms": transforms,
        "_sounds": [{"ref": cid}],
        "_particleSystems": particle_refs,
        "_animators": [{"ref": cid}],
        "_gameObject": {"ref": cid},
        "_transform": {"ref": cid},
        "_boneRestorator": {"ref": cid},
    }
    restorer = {
        "_pickFrom": {"ref": cid + "/Rig"},
        "_excludeColliders": True,
        "_transforms": [{"ref": path} for path, _ in nodes],
        "_localPos": [n["position"] for _, n in nodes],
        "_localRot": [n["rotation"] for _, n in nodes],
        "_localScale": [n["scale"] for _, n in nodes],
    }
    return {
        "name": cid,
        "components": [
            {"type": "Animator", "fields": {"controller": asset("assets/characters/Animators/" + cid)}},
            {"type": "PlayPlayerSound", "fields": {"myVolume": [v for _, v in CLIPS],
                                                   "myClips": [c for c, _ in CLIPS]}},
            {"type": "BoneRestorator", "fields": restorer},
            {"type": "CharacterModel", "fields": fields},
        ],
        "children": children,
    }


# ---- colours --------------------------------------------------------------------------------------

# The shop draws a character the player does not own yet as a silhouette: every part of the model
# in this one dark, unlit colour, so its shape shows and its colours stay a surprise.
LOCKED_MATERIAL = {"name": "Locked", "colors": {"_Color": [0.09, 0.1, 0.16, 1]}, "floats": {"_Unlit": 1}}

def derived_colors(index):
    """A colour of its own for each new character: hues a golden-ratio step apart."""
    hue = (0.13 + index * 0.618034) % 1.0
    r, g, b = colorsys.hsv_to_rgb(hue, 0.7, 0.85)
    gr, gg, gb = colorsys.hsv_to_rgb(hue, 0.45, 1.0)
    return [round(r, 3), round(g, 3), round(b, 3), 1], [round(gr, 3), round(gg, 3), round(gb, 3), 1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
    args = parser.parse_args()
    writer = Writer(os.path.normpath(args.out))

    for name, color in CHARACTER_MATERIALS.items():
        writer.write("assets/characters/materials/%s.json" % name,
              {"type": "Material", "fields": {"name": name, "colors": {"_Color": color}}})
    writer.write("assets/characters/materials/Locked.json", {"type": "Material", "fields": LOCKED_MATERIAL})

    ids = []
    for index, (cid, pricing, color, god, props, move, tempo) in enumerate(CHARACTERS):
        if color is None:
            color, god = derived_colors(index)
        for prop in props:
            assert prop == SPARKLES or prop in PROPS, prop
        body = "DefaultCharacterMaterial" if cid == DEFAULT_ID else "CharacterMaterial"
        writer.write("assets/characters/Characters/%s.json" % cid, {"type": "CharacterData", "fields": {
            "_id": cid,
            "_prefab": {"template": "templates/characters/" + cid},
            "_color": color,
            "_godModeColor": god,
            "_pricing": pricing,
            "_cost": 1000,
        }})
        writer.write("assets/characters/Animators/%s.json" % cid, controller(tempo, move))
        writer.write("templates/characters/%s.json" % cid, template(cid, props, body))
        ids.append(cid)

    writer.write("assets/characters/CharacterList.json", {"type": "CharacterList", "fields": {
        "_defaultCharacter": asset("assets/characters/Characters/" + DEFAULT_ID),
        "_characters": [asset("assets/characters/Characters/" + cid) for cid in ids],
        "defaultColors": [{"DefaultColor": d, "GodModeColor": g} for d, g in DEFAULT_COLORS],
    }})


if __name__ == "__main__":
    main()
