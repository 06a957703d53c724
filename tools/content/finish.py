"""The finish area's templates: the landmarks (built in `landmarks`), the suitcase, the firework
and the finish line, and the suitcase's animator.

The level assembly places the suitcase, like a landmark, 3.5 units above the road's attraction
point and turns it to face that point, so it is built with the ground at local y = -3.5 and its
front towards -z.
"""

from . import landmarks
from .landmarks import GROUND
from .scene import comp, obj, ref, shape, template

FINISH_DIR = "templates/finish/"
SUITCASE_ANIMATOR = "assets/levels/animators/Suitcase"
# Height of the fireworks' bursts above the landmark's root (3.5 above the road): about the tops
# of the monuments, below the top of the finish camera's view.
FIREWORK_HEIGHT = 20


def landmark_path(name):
    return landmarks.landmark_path(name)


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
    landmarks.write_templates(writer)
    writer.write(FINISH_DIR + "Suitcase.json", suitcase())
    writer.write(FINISH_DIR + "Firework.json", firework())
    writer.write(FINISH_DIR + "FinishLine.json", finish_line())
    writer.asset(SUITCASE_ANIMATOR, "AnimatorController", suitcase_animator())


def templates():
    return {"suitcase": template(FINISH_DIR + "Suitcase"), "firework": template(FINISH_DIR + "Firework"),
            "finishLine": template(FINISH_DIR + "FinishLine")}
