"""The landmarks: one monument per level, built of the game's primitive shapes.

The level assembly places a landmark 3.5 units above the road's attraction point and turns it to
face that point, so each is built with the ground at local y = `GROUND` and its front towards -z.
A landmark's root carries the `AttractionEffect` and, because the effect takes its renderer from
its own object, a small block hidden inside the monument. The effect rescales the root to `scale1`
at its first frame, so the monuments are built at full size and the pulse scales stay close to 1.
Every monument stands within `HALF_WIDTH` of its middle, so the finish camera's clear view of it
(the levels keep scenery out of that wedge) holds whichever one a level names.

A landmark is one builder in `LANDMARKS`; its interface pictures ("<Name>" and "<Name>_Locked")
come from the game's own landmark icons, under the same name.
"""

import math

from .scene import comp, obj, shape

GROUND = -3.5
LANDMARK_DIR = "templates/landmarks/"
HALF_WIDTH = 17

PULSE = {"scale1": 1.0, "scale2": 0.96, "scale3": 1.08, "scale4": 1.04,
         "duration1": 0.1, "duration2": 0.1, "duration3": 0.12, "duration4": 0.12, "speed": 0.1,
         "offset": [0, 0.07]}


def _effect_root(name, parts):
    return obj(name, components=[comp("MeshFilter", {"primitive": "Box"}),
                                 comp("MeshRenderer", {"materials": [{"asset": "assets/levels/materials/StoneDark"}]}),
                                 comp("AttractionEffect", dict(PULSE))],
               children=parts)


def _plinth(width, depth, height=1.5, material="StoneDark"):
    return shape("Plinth", "Box", material, [0, GROUND + height / 2, 0], [width, height, depth])


def _column(name, material, x, z, bottom, height, diameter):
    """An upright cylinder standing on `bottom`."""
    return shape(name, "Cylinder", material, [x, bottom + height / 2, z], [diameter, height / 2, diameter])


def tower():
    parts = [_plinth(16, 16)]
    y = GROUND + 1.5
    for i, (w, h) in enumerate([(11, 9), (8.5, 8), (6, 7), (3.5, 6)]):
        parts.append(shape("Stage_%d" % (i + 1), "Box", "StoneLight" if i % 2 == 0 else "Metal",
                           [0, y + h / 2, 0], [w, h, w]))
        y += h
    parts.append(shape("Spire", "Cone", "Gold", [0, y + 4, 0], [2.5, 8, 2.5]))
    return _effect_root("Tower", parts)


def arch():
    parts = [_plinth(30, 10)]
    for side, x in (("Left", -10), ("Right", 10)):
        parts.append(shape("Pillar" + side, "Box", "StoneLight", [x, GROUND + 1.5 + 10, 0], [6, 20, 7]))
    parts.append(shape("Attic", "Box", "StoneLight", [0, GROUND + 1.5 + 24, 0], [28, 8, 8]))
    parts.append(shape("Frieze", "Box", "Gold", [0, GROUND + 1.5 + 20.5, -4.05], [26, 1, 0.2]))
    parts.append(shape("Crown", "Box", "StoneDark", [0, GROUND + 1.5 + 29, 0], [12, 2, 6]))
    return _effect_root("Arch", parts)


def pyramid():
    parts = [_plinth(34, 34, 1.0, "Sand")]
    y = GROUND + 1.0
    for i in range(7):
        w = 30 - i * 4.2
        parts.append(shape("Step_%d" % (i + 1), "Box", "Sand" if i % 2 == 0 else "SandDark",
                           [0, y + 1.75, 0], [w, 3.5, w]))
        y += 3.5
    parts.append(shape("Capstone", "Cone", "Gold", [0, y + 1.5, 0], [3, 3, 3]))
    return _effect_root("Pyramid", parts)


def wheel():
    hub_y = GROUND + 22
    parts = [_plinth(24, 10),
             shape("LegLeft", "Box", "Metal", [-5, (GROUND + hub_y) / 2, 0], [1.2, hub_y - GROUND, 1.2],
                   rot=[0, 0, -14]),
             shape("LegRight", "Box", "Metal", [5, (GROUND + hub_y) / 2, 0], [1.2, hub_y - GROUND, 1.2],
                   rot=[0, 0, 14]),
             shape("Rim", "Torus", "Metal", [0, hub_y, 0], [36, 36, 3], rot=[90, 0, 0]),
             shape("Hub", "Cylinder", "Gold", [0, hub_y, 0], [3, 1.5, 3], rot=[90, 0, 0])]
    for i in range(8):
        parts.append(shape("Spoke_%d" % (i + 1), "Box", "Metal", [0, hub_y, 0], [0.5, 34, 0.5],
                           rot=[0, 0, i * 22.5]))
    for i in range(8):
        a = math.radians(i * 45)
        parts.append(shape("Cabin_%d" % (i + 1), "Box", "CabinRed" if i % 2 else "CabinBlue",
                           [17 * math.cos(a), hub_y + 17 * math.sin(a) - 1.5, 0], [2.5, 2.5, 2.5]))
    return _effect_root("Wheel", parts)


def obelisk():
    parts = [_plinth(12, 12, 2.0),
             shape("Base", "Box", "StoneDark", [0, GROUND + 3, 0], [7, 2, 7]),
             shape("Shaft", "Box", "StoneLight", [0, GROUND + 4 + 14, 0], [4, 28, 4]),
             shape("Tip", "Cone", "Gold", [0, GROUND + 32 + 2, 0], [5.6, 4, 5.6], rot=[0, 45, 0])]
    return _effect_root("Obelisk", parts)


def gate():
    parts = [_plinth(34, 10, 1.0, "StoneDark")]
    for side, x in (("Left", -11), ("Right", 11)):
        parts.append(shape("Post" + side, "Cylinder", "CabinRed", [x, GROUND + 1 + 11, 0], [2.4, 11, 2.4]))
    parts.append(shape("Lintel", "Box", "StoneDark", [0, GROUND + 1 + 22.5, 0], [34, 2, 3]))
    parts.append(shape("Beam", "Box", "CabinRed", [0, GROUND + 1 + 18, 0], [27, 1.4, 2]))
    parts.append(shape("Plaque", "Box", "Gold", [0, GROUND + 1 + 20.2, -0.6], [4, 3, 1]))
    return _effect_root("Gate", parts)


def dome():
    parts = [_plinth(32, 32),
             shape("Drum", "Cylinder", "StoneLight", [0, GROUND + 1.5 + 5, 0], [24, 5, 24]),
             shape("Cupola", "Sphere", "Metal", [0, GROUND + 1.5 + 10, 0], [22, 18, 22]),
             shape("Lantern", "Cylinder", "StoneLight", [0, GROUND + 1.5 + 20, 0], [3, 1.5, 3]),
             shape("Finial", "Sphere", "Gold", [0, GROUND + 1.5 + 22.5, 0], [2, 2, 2])]
    for i, x in enumerate((-13, -6.5, 6.5, 13)):
        parts.append(shape("Column_%d" % (i + 1), "Cylinder", "StoneLight", [x, GROUND + 1.5 + 4, -13],
                           [1.5, 4, 1.5]))
    return _effect_root("Dome", parts)


def lighthouse():
    """A striped tower tapering to a lamp room under a red cap."""
    parts = [_plinth(14, 14, 2.0)]
    y = GROUND + 2.0
    for i in range(6):
        d = 8 - i * 0.8
        parts.append(_column("Band_%d" % (i + 1), "CabinRed" if i % 2 == 0 else "White", 0, 0, y, 4, d))
        y += 4
    parts.append(_column("Gallery", "StoneDark", 0, 0, y, 0.8, 6.5))
    parts.append(shape("Lamp", "Sphere", "Gold", [0, y + 2.6, 0], [3.4, 3.6, 3.4]))
    parts.append(shape("Cap", "Cone", "CabinRed", [0, y + 5.8, 0], [4.6, 3, 4.6]))
    return _effect_root("Lighthouse", parts)


def windmill():
    """A tapering body with a round cap and four sails turned across its front."""
    parts = [_plinth(16, 16, 1.0, "Leaves")]
    parts.append(shape("Body", "Cone", "White", [0, GROUND + 1 + 11, 0], [11, 26, 11]))
    parts.append(_column("Skirt", "Wood", 0, 0, GROUND + 1, 8, 9))
    parts.append(shape("Cap", "Sphere", "Wood", [0, GROUND + 19, 0], [6, 5, 6]))
    parts.append(shape("Door", "Box", "Wood", [0, GROUND + 3, -4.3], [2, 4, 0.6]))
    hub = [0, GROUND + 19, -3.6]
    parts.append(shape("Hub", "Cylinder", "StoneDark", hub, [1.6, 0.5, 1.6], rot=[90, 0, 0]))
    for i in range(4):
        a = 20 + i * 90
        r = math.radians(a)
        parts.append(shape("Sail_%d" % (i + 1), "Box", "Wood" if i % 2 else "StoneLight",
                           [hub[0] + 7 * math.cos(r), hub[1] + 7 * math.sin(r), -4.0], [12, 2.8, 0.3],
                           rot=[0, 0, a]))
    return _effect_root("Windmill", parts)


def pagoda():
    """Five storeys, each under a wide sweeping roof, crowned by a spire."""
    parts = [_plinth(22, 22, 1.2)]
    y = GROUND + 1.2
    for i in range(5):
        w = 13 - i * 2.0
        h = 4.2 - i * 0.3
        parts.append(shape("Storey_%d" % (i + 1), "Box", "CabinRed", [0, y + h / 2, 0], [w, h, w]))
        y += h
        parts.append(shape("Roof_%d" % (i + 1), "Cone", "Roof", [0, y + 0.6, 0], [w + 7, 1.8, w + 7], rot=[0, 45, 0]))
        y += 1.2
    parts.append(shape("Spire", "Cone", "Gold", [0, y + 3, 0], [1.4, 6, 1.4]))
    return _effect_root("Pagoda", parts)


def colosseum():
    """An oval of two tiers of columns under a rim, the back wall standing higher than the front."""
    parts = [_plinth(34, 28, 1.0)]
    columns = 18
    for tier in range(2):
        bottom = GROUND + 1 + tier * 8
        for i in range(columns):
            a = 2 * math.pi * i / columns
            x, z = 14 * math.sin(a), 10 * math.cos(a)
            if tier == 1 and z < -4:
                continue  # the ruined front: the upper tier stands only at the back and sides
            parts.append(shape("Column_%d_%02d" % (tier + 1, i + 1), "Box", "Sand" if tier == 0 else "SandDark",
                               [x, bottom + 3.5, z], [2.2, 7, 2.2], rot=[0, math.degrees(a), 0]))
    parts.append(shape("Rim", "Torus", "SandDark", [0, GROUND + 8.5, 0], [34, 24, 3]))
    parts.append(shape("Arena", "Cylinder", "Sand", [0, GROUND + 1.2, 0], [22, 0.2, 16]))
    return _effect_root("Colosseum", parts)


def bridge():
    """Two towers with pointed roofs joined by a high walkway over a lower deck."""
    parts = [_plinth(34, 8, 1.0)]
    for side, x in (("Left", -10), ("Right", 10)):
        parts.append(shape("Tower" + side, "Box", "StoneLight", [x, GROUND + 1 + 11, 0], [6, 22, 6]))
        parts.append(shape("Roof" + side, "Cone", "Roof", [x, GROUND + 1 + 25, 0], [7.5, 6, 7.5], rot=[0, 45, 0]))
        for corner, cx in (("Out", x + 3.6 * (1 if x > 0 else -1)), ("In", x - 3.6 * (1 if x > 0 else -1))):
            parts.append(shape("Turret" + side + corner, "Cone", "Roof", [cx, GROUND + 1 + 23.5, -3.1],
                               [1.6, 3, 1.6]))
    parts.append(shape("Deck", "Box", "CabinBlue", [0, GROUND + 1 + 5, 0], [34, 1.2, 5]))
    parts.append(shape("Walkway", "Box", "CabinBlue", [0, GROUND + 1 + 18, 0], [14, 2, 3]))
    for side, x in (("Left", -15.5), ("Right", 15.5)):
        parts.append(shape("Cable" + side, "Box", "Metal", [x, GROUND + 1 + 11.5, 0], [0.5, 14, 0.5],
                           rot=[0, 0, 28 if x < 0 else -28]))
    return _effect_root("Bridge", parts)


def castle():
    """Curtain walls between four round corner towers with pointed roofs, a taller keep behind."""
    parts = [_plinth(30, 30, 1.0, "StoneDark")]
    bottom = GROUND + 1
    for name, x, z, w, d in (("Front", 0, -11, 22, 2), ("Back", 0, 11, 22, 2), ("Left", -11, 0, 2, 22),
                             ("Right", 11, 0, 2, 22)):
        parts.append(shape("Wall" + name, "Box", "StoneLight", [x, bottom + 4.5, z], [w, 9, d]))
    for i in range(5):
        parts.append(shape("Merlon_%d" % (i + 1), "Box", "StoneLight", [-8 + i * 4, bottom + 9.8, -11], [2, 1.6, 2]))
    for i, (x, z) in enumerate(((-11, -11), (11, -11), (-11, 11), (11, 11))):
        parts.append(_column("Tower_%d" % (i + 1), "StoneLight", x, z, bottom, 13, 5.5))
        parts.append(shape("Roof_%d" % (i + 1), "Cone", "CabinBlue", [x, bottom + 15.5, z], [6.5, 5, 6.5]))
    parts.append(shape("Keep", "Box", "StoneLight", [0, bottom + 9, 3], [9, 18, 9]))
    parts.append(shape("KeepRoof", "Cone", "CabinBlue", [0, bottom + 21.5, 3], [11, 7, 11], rot=[0, 45, 0]))
    parts.append(shape("Gate", "Box", "Wood", [0, bottom + 2.5, -12.1], [4, 5, 0.4]))
    return _effect_root("Castle", parts)


def clock_tower():
    """A tall square shaft with a clock on its face, a belfry and a slender spire."""
    parts = [_plinth(12, 12, 1.5)]
    bottom = GROUND + 1.5
    parts.append(shape("Shaft", "Box", "Sand", [0, bottom + 12, 0], [7, 24, 7]))
    parts.append(shape("Belfry", "Box", "SandDark", [0, bottom + 27, 0], [8, 6, 8]))
    parts.append(shape("Face", "Cylinder", "White", [0, bottom + 27, -4.1], [6, 0.15, 6], rot=[90, 0, 0]))
    parts.append(shape("HourHand", "Box", "Black", [0.9, bottom + 27.6, -4.35], [0.4, 2.2, 0.1], rot=[0, 0, -55]))
    parts.append(shape("MinuteHand", "Box", "Black", [0, bottom + 28.3, -4.4], [0.3, 2.8, 0.1]))
    parts.append(shape("Spire", "Cone", "Roof", [0, bottom + 35, 0], [8, 10, 8], rot=[0, 45, 0]))
    parts.append(shape("Finial", "Sphere", "Gold", [0, bottom + 40.5, 0], [1.2, 1.2, 1.2]))
    return _effect_root("ClockTower", parts)


def temple():
    """Steps, a front row of columns and a pitched roof."""
    parts = [_plinth(30, 18, 1.0, "StoneLight"),
             shape("Step", "Box", "StoneLight", [0, GROUND + 1.5, 0], [27, 1, 16])]
    bottom = GROUND + 2
    for row, z in (("Front", -6), ("Back", 6)):
        for i in range(6):
            parts.append(_column("Column%s_%d" % (row, i + 1), "White", -10 + i * 4, z, bottom, 11, 2))
    parts.append(shape("Cella", "Box", "StoneLight", [0, bottom + 5.5, 1], [16, 11, 8]))
    parts.append(shape("Entablature", "Box", "StoneLight", [0, bottom + 12, 0], [25, 2, 15]))
    for side, x, a in (("Left", -6.3, 17), ("Right", 6.3, -17)):
        parts.append(shape("Roof" + side, "Box", "CabinRed", [x, bottom + 15, 0], [13.5, 0.8, 16], rot=[0, 0, a]))
    parts.append(shape("Acroterion", "Sphere", "Gold", [0, bottom + 17.2, -7.6], [1.4, 1.4, 1.4]))
    return _effect_root("Temple", parts)


def stupa():
    """A white dome on round terraces under a square top and a spire of stacked rings."""
    parts = [_plinth(30, 30, 1.0, "StoneDark")]
    bottom = GROUND + 1
    parts.append(_column("Terrace_1", "StoneLight", 0, 0, bottom, 2, 26))
    parts.append(_column("Terrace_2", "StoneLight", 0, 0, bottom + 2, 2, 22))
    parts.append(shape("Dome", "Sphere", "White", [0, bottom + 4, 0], [20, 18, 20]))
    parts.append(shape("Harmika", "Box", "Gold", [0, bottom + 14, 0], [4, 2.5, 4]))
    for i in range(5):
        parts.append(_column("Ring_%d" % (i + 1), "Gold", 0, 0, bottom + 15.25 + i * 1.3, 0.9, 3.4 - i * 0.55))
    parts.append(shape("Tip", "Cone", "Gold", [0, bottom + 23, 0], [1, 3, 1]))
    return _effect_root("Stupa", parts)


def needle():
    """A saucer on three slim legs, with a spike above it."""
    parts = [_plinth(18, 18, 1.0)]
    bottom = GROUND + 1
    top = bottom + 26
    for i in range(3):
        a = math.radians(90 + i * 120)
        x, z = 4.5 * math.cos(a), 4.5 * math.sin(a)
        tilt = math.degrees(math.atan2(4.5, 26))
        parts.append(shape("Leg_%d" % (i + 1), "Cylinder", "White", [x / 2, (bottom + top) / 2, z / 2],
                           [0.9, 13.2, 0.9], rot=[0, 90 - math.degrees(a), tilt]))
    parts.append(_column("Core", "Metal", 0, 0, bottom, 26, 1.6))
    parts.append(_column("Saucer", "Gold", 0, 0, top, 2, 12))
    parts.append(_column("Deck", "White", 0, 0, top + 2, 1.6, 9))
    parts.append(shape("Spike", "Cone", "Metal", [0, top + 7.6, 0], [1.2, 8, 1.2]))
    return _effect_root("Needle", parts)


def ziggurat():
    """Three broad terraces climbed by a front stair, with a shrine on top."""
    parts = [_plinth(34, 30, 1.0, "SandDark")]
    y = GROUND + 1
    for i, (w, h) in enumerate(((30, 6), (21, 5), (13, 4))):
        parts.append(shape("Terrace_%d" % (i + 1), "Box", "Sand" if i % 2 == 0 else "SandDark",
                           [0, y + h / 2, 2], [w, h, w - 4]))
        y += h
    parts.append(shape("Stair", "Box", "StoneLight", [0, GROUND + 1 + 7.5, -10], [5, 1, 17], rot=[-50, 0, 0]))
    parts.append(shape("Shrine", "Box", "CabinBlue", [0, y + 2, 2], [6, 4, 6]))
    parts.append(shape("ShrineTop", "Box", "Gold", [0, y + 4.4, 2], [7, 0.8, 7]))
    return _effect_root("Ziggurat", parts)


def globe():
    """A great globe inside rings, on a slim stand over a round basin."""
    parts = [_column("Plinth", "StoneLight", 0, 0, GROUND, 1.6, 30),
             _column("Water", "CabinBlue", 0, 0, GROUND + 1.6, 0.1, 27),
             _column("Stand", "Metal", 0, 0, GROUND + 1.6, 8, 2.4)]
    centre = GROUND + 19
    parts.append(shape("Sphere", "Sphere", "Ocean", [0, centre, 0], [18, 18, 18]))
    parts.append(shape("Land_1", "Sphere", "Leaves", [-3, centre + 3, -6.4], [7, 6, 4]))
    parts.append(shape("Land_2", "Sphere", "Leaves", [4, centre - 3, -6.8], [5, 6, 3]))
    for i, rot in enumerate(([90, 0, 20], [90, 0, -20], [0, 0, 0])):
        parts.append(shape("Ring_%d" % (i + 1), "Torus", "Metal", [0, centre, 0], [26, 26, 6], rot=rot))
    return _effect_root("Globe", parts)


def minaret():
    """A slender round tower with two balconies and an onion dome."""
    parts = [_plinth(12, 12, 1.5)]
    bottom = GROUND + 1.5
    parts.append(_column("Base", "StoneLight", 0, 0, bottom, 8, 6.5))
    parts.append(_column("Shaft", "White", 0, 0, bottom + 8, 22, 4.5))
    for i, y in enumerate((bottom + 14, bottom + 24)):
        parts.append(_column("Balcony_%d" % (i + 1), "StoneLight", 0, 0, y, 1.2, 7))
    parts.append(_column("Lantern", "White", 0, 0, bottom + 30, 3, 3.4))
    parts.append(shape("Onion", "Sphere", "Roof", [0, bottom + 34.5, 0], [5, 5, 5]))
    parts.append(shape("Tip", "Cone", "Gold", [0, bottom + 38.5, 0], [1.4, 4, 1.4]))
    return _effect_root("Minaret", parts)


def aqueduct():
    """Two tiers of arches across the view, the upper one of smaller arches carrying the channel."""
    parts = [_plinth(34, 6, 1.0, "SandDark")]
    bottom = GROUND + 1
    for i in range(5):
        x = -14 + i * 7
        parts.append(shape("Pier_%d" % (i + 1), "Box", "Sand", [x, bottom + 6, 0], [2.2, 12, 3]))
    for i in range(4):
        x = -10.5 + i * 7
        parts.append(shape("Arch_%d" % (i + 1), "Torus", "Sand", [x, bottom + 12, 0], [8.6, 8.6, 8], rot=[90, 0, 0]))
    parts.append(shape("Deck", "Box", "SandDark", [0, bottom + 14, 0], [32, 1.2, 3]))
    for i in range(9):
        x = -14 + i * 3.5
        parts.append(shape("UpperPier_%d" % (i + 1), "Box", "Sand", [x, bottom + 17, 0], [1.2, 5, 2.6]))
    parts.append(shape("Channel", "Box", "SandDark", [0, bottom + 20, 0], [32, 1.4, 2.6]))
    return _effect_root("Aqueduct", parts)


def skyscraper():
    """A tower stepping back in three setbacks to a mast."""
    parts = [_plinth(18, 18, 1.0, "StoneDark")]
    y = GROUND + 1
    for i, (w, h) in enumerate(((13, 14), (10, 10), (7, 8), (4, 4))):
        parts.append(shape("Block_%d" % (i + 1), "Box", "Glass" if i % 2 == 0 else "Metal", [0, y + h / 2, 0],
                           [w, h, w]))
        for s, x in (("Left", -w / 4), ("Right", w / 4)):
            parts.append(shape("Windows_%d%s" % (i + 1, s), "Box", "StoneDark", [x, y + h / 2, -w / 2 - 0.05],
                               [0.4, h - 1, 0.1]))
        y += h
    parts.append(_column("Mast", "Metal", 0, 0, y, 8, 0.8))
    parts.append(shape("Beacon", "Sphere", "CabinRed", [0, y + 8.3, 0], [1.2, 1.2, 1.2]))
    return _effect_root("Skyscraper", parts)


def moai():
    """Three stone heads on a long platform, each with a heavy brow, a long nose and a red topknot."""
    parts = [_plinth(34, 8, 1.5, "StoneDark")]
    bottom = GROUND + 1.5
    for i, (x, h) in enumerate(((-11, 11), (0, 14), (11, 11))):
        name = "Head_%d" % (i + 1)
        parts.append(shape(name, "Box", "StoneDark" if i != 1 else "Metal", [x, bottom + h / 2, 0], [6, h, 4.5]))
        parts.append(shape(name + "Brow", "Box", "StoneDark", [x, bottom + h * 0.72, -2.4], [6, 1.2, 0.8]))
        parts.append(shape(name + "Nose", "Box", "StoneDark", [x, bottom + h * 0.55, -2.6], [1.4, h * 0.3, 1.2]))
        parts.append(_column(name + "Topknot", "CabinRed", x, 0, bottom + h, 2.2, 4.6))
    return _effect_root("Moai", parts)


def rocket():
    """A rocket on its pad beside a gantry: body, nose cone, three fins and boosters."""
    parts = [_plinth(26, 20, 1.0, "StoneDark")]
    bottom = GROUND + 1
    parts.append(_column("Body", "White", 0, 0, bottom + 3, 24, 5))
    parts.append(shape("Nose", "Cone", "CabinRed", [0, bottom + 30, 0], [5, 6, 5]))
    parts.append(_column("Band", "CabinRed", 0, 0, bottom + 18, 1.2, 5.2))
    for i in range(3):
        a = math.radians(-90 + i * 120)
        parts.append(shape("Fin_%d" % (i + 1), "Box", "CabinRed", [3.2 * math.cos(a), bottom + 4.5, 3.2 * math.sin(a)],
                           [3.4, 6, 0.5], rot=[0, -math.degrees(a), 0]))
    for i, x in enumerate((-3.4, 3.4)):
        parts.append(_column("Booster_%d" % (i + 1), "Metal", x, 0, bottom + 1.5, 13, 2))
        parts.append(shape("BoosterTip_%d" % (i + 1), "Cone", "Metal", [x, bottom + 16, 0], [2, 3, 2]))
    parts.append(shape("Gantry", "Box", "Metal", [10, bottom + 14, 2], [3, 28, 3]))
    parts.append(shape("Arm", "Box", "Metal", [6.5, bottom + 22, 2], [5, 1, 1.4]))
    return _effect_root("Rocket", parts)


LANDMARKS = {"Tower": tower, "Arch": arch, "Pyramid": pyramid, "Wheel": wheel, "Obelisk": obelisk,
             "Gate": gate, "Dome": dome, "Lighthouse": lighthouse, "Windmill": windmill, "Pagoda": pagoda,
             "Colosseum": colosseum, "Bridge": bridge, "Castle": castle, "ClockTower": clock_tower,
             "Temple": temple, "Stupa": stupa, "Needle": needle, "Ziggurat": ziggurat, "Globe": globe,
             "Minaret": minaret, "Aqueduct": aqueduct, "Skyscraper": skyscraper, "Moai": moai, "Rocket": rocket}


def landmark_path(name):
    return LANDMARK_DIR + name


def write_templates(writer):
    for name in sorted(LANDMARKS):
        writer.write(landmark_path(name) + ".json", LANDMARKS[name]())
