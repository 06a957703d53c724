"""The finish area's templates: one landmark per level, the suitcase, the firework and the finish
line, and the suitcase's animator.

The level assembly places a landmark and the suitcase 3.5 units above the road's attraction point
and turns them to face it, so both are built with the ground at local y = -3.5 and their front
towards -z. A landmark's root carries the `AttractionEffect` and, because the effect takes its
renderer from its own object, a small block hidden inside the monument. The effect rescales the
root to `scale1` at its first frame, so the monuments are built at full size and the pulse scales
stay close to 1.
"""

import math

from .scene import comp, obj, ref, shape, template

GROUND = -3.5
LANDMARK_DIR = "templates/landmarks/"
FINISH_DIR = "templates/finish/"
SUITCASE_ANIMATOR = "assets/levels/animators/Suitcase"
# Height of the fireworks' bursts above the landmark's root (3.5 above the road): about the tops
# of the monuments, below the top of the finish camera's view.
FIREWORK_HEIGHT = 20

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


LANDMARKS = {"Tower": tower, "Arch": arch, "Pyramid": pyramid, "Wheel": wheel, "Obelisk": obelisk,
             "Gate": gate, "Dome": dome}


def landmark_path(name):
    return LANDMARK_DIR + name


def suitcase():
    """The suitcase: a body and a lid hinged at the back, opened by the animator's "Launch"
    trigger, with a confetti burst that the suitcase plays when it opens."""
    body = shape("Body", "Box", "Suitcase", [0, GROUND + 1.5, 0], [4, 3, 2.2])
    trim = shape("Trim", "Box", "SuitcaseTrim", [0, GROUND + 1.5, 0], [4.1, 0.3, 2.3])
    handle = shape("Handle", "Torus", "SuitcaseTrim", [0, 0.9, -0.2], [1.6, 1.6, 1.0], rot=[90, 0, 0])
    lid_shell = shape("Shell", "Box", "Suitcase", [0, 0.5, -0.05], [4.1, 1, 2.3])
    lid = obj("Lid", pos=[0, GROUND + 3.0, 1.1], children=[
        obj("Panel", pos=[0, 0, -1.1], children=[lid_shell, handle])])
    confetti = obj("Confetti", pos=[0, GROUND + 3.5, 0], rot=[-90, 0, 0], components=[comp("ParticleSystem", {
        "main": {"duration": 0.5, "looping": False, "startLifetime": {"min": 1.2, "max": 2.0},
                 "startSpeed": {"min": 10, "max": 18}, "startSize": {"min": 0.3, "max": 0.6},
                 "startColor": {"min": [1, 0.3, 0.2, 1], "max": [0.3, 0.8, 1, 1]}, "gravityModifier": 1.2,
                 "simulationSpace": "World", "maxParticles": 200, "playOnAwake": False},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 120}]},
        "shape": {"type": "Cone", "radius": 1.2, "angle": 35}})])
    return obj("Suitcase", components=[
        comp("Animator", {"controller": {"asset": SUITCASE_ANIMATOR}}),
        comp("Suitcase", {"animator": ref("Suitcase"), "particleEffect": ref("Suitcase/Confetti")})],
        children=[body, trim, lid, confetti])


def suitcase_animator():
    return {"parameters": [{"name": "Launch", "type": "Trigger"}],
            "defaultState": "Closed",
            "states": [{"name": "Closed", "clip": {"name": "Closed", "duration": 0}},
                       {"name": "Open", "clip": {
                           "name": "Open", "duration": 1.2,
                           "curves": [
                               {"path": "Lid", "property": "Rotation", "interpolation": "Smooth",
                                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.9, "value": [0, 0, 0]},
                                         {"time": 1.2, "value": [-115, 0, 0]}]},
                               {"path": "Body", "property": "Scale", "interpolation": "Smooth",
                                "keys": [{"time": 0, "value": [4, 3, 2.2]}, {"time": 0.3, "value": [4.4, 2.6, 2.4]},
                                         {"time": 0.6, "value": [3.8, 3.3, 2.1]},
                                         {"time": 0.9, "value": [4, 3, 2.2]}]}]}}],
            "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "Launch"}]}]}


def firework():
    """One firework: a single shell that bursts once in the sky beside the landmark and ends by
    itself (not looping), so the firework can remove itself once it has stopped playing. The
    sparks are small, a few pixels each from the finish camera some 75 units away, in saturated
    colours that stand out of the level's sky (the ground's colour)."""
    return obj("Firework", components=[
        comp("ParticleSystem", {
            "main": {"duration": 0.1, "looping": False, "startLifetime": {"min": 0.8, "max": 1.2},
                     "startSpeed": {"min": 5, "max": 8}, "startSize": {"min": 0.45, "max": 0.75},
                     "startColor": {"min": [1, 0.15, 0.3, 1], "max": [1, 0.85, 0.1, 1]},
                     "gravityModifier": 0.3, "simulationSpace": "World", "maxParticles": 90,
                     "playOnAwake": False, "useUnscaledTime": False},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 80}]},
            "shape": {"type": "Sphere", "radius": 0.5, "emitFromShell": True}}),
        comp("Firework", {"aroundLandmark": True, "burstHeight": FIREWORK_HEIGHT})])


def finish_line():
    """A chequered strip across the road between two posts, under a banner."""
    tiles = []
    for row in range(2):
        for i in range(8):
            tiles.append(shape("Tile_%d_%d" % (row, i), "Box", "White" if (i + row) % 2 == 0 else "Black",
                               [-3.5 + i, 0.02, -0.5 + row], [1, 0.04, 1]))
    posts = [shape("PostLeft", "Cylinder", "Metal", [-4.2, 3, 0], [0.4, 3, 0.4]),
             shape("PostRight", "Cylinder", "Metal", [4.2, 3, 0], [0.4, 3, 0.4]),
             shape("Banner", "Box", "Banner", [0, 5.6, 0], [8.8, 1.2, 0.2])]
    return obj("FinishLine", children=tiles + posts)


def write_templates(writer):
    for name in sorted(LANDMARKS):
        writer.write(landmark_path(name) + ".json", LANDMARKS[name]())
    writer.write(FINISH_DIR + "Suitcase.json", suitcase())
    writer.write(FINISH_DIR + "Firework.json", firework())
    writer.write(FINISH_DIR + "FinishLine.json", finish_line())
    writer.asset(SUITCASE_ANIMATOR, "AnimatorController", suitcase_animator())


def templates():
    return {"suitcase": template(FINISH_DIR + "Suitcase"), "firework": template(FINISH_DIR + "Firework"),
            "finishLine": template(FINISH_DIR + "FinishLine")}
