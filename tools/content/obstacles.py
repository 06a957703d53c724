"""Obstacle templates of the four kinds, and the debris burst shared with the runner.

Every template is built in the obstacle's own space: x across the road (the runner runs on x = 0),
z along it, y up, the road surface at y = 0 and the road 6 units wide. Solid parts are thick
along z (at least 2 units): at full speed the runner covers 2 units per physics step, 3 in god
mode, and a thinner part could slip between two steps.

Each kind comes in tiers of timing (the table below); a level names kind and tier, and each
(kind, tier) pair is one template file, because a template copy cannot change the fields of the
template's own components.
"""

from .scene import comp, obj, ref, shape

OBSTACLE_LAYER = "Obstacles"
TEMPLATE_DIR = "templates/obstacles/"

# Seconds and degrees per tier. A careful player who waits always gets a clear window:
#   spinner: the arm blocks the runner's line for about a third of each turn;
#   jaws: the gap is open for about timeToRetract seconds of every cycle;
#   turner: the bar stands clear for waitTime plus part of both turns;
#   wave: the centre block is down for about half of each 2*pi/phaseShiftSpeed seconds.
TIERS = {
    "Spinner": {
        "easy": {"rotationDuration": 5.0},
        "medium": {"rotationDuration": 4.0},
        "hard": {"rotationDuration": 3.2},
    },
    "Jaws": {
        "easy": {"timeToRetract": 1.3, "timeToWait": 0.8, "timeToSqueeze": 0.6},
        "medium": {"timeToRetract": 1.1, "timeToWait": 0.8, "timeToSqueeze": 0.5},
        "hard": {"timeToRetract": 0.95, "timeToWait": 0.7, "timeToSqueeze": 0.45},
    },
    "Turner": {
        "easy": {"rotationDuration": 1.0, "waitTime": 1.2},
        "medium": {"rotationDuration": 0.85, "waitTime": 1.2},
        "hard": {"rotationDuration": 0.7, "waitTime": 1.1},
    },
    "Wave": {
        "easy": {"phaseShiftSpeed": 0.9},
        "medium": {"phaseShiftSpeed": 1.2},
        "hard": {"phaseShiftSpeed": 1.6},
    },
}


# Kinds whose cycle a level may shift (a phase): the spinner's arm starts that share of a turn
# round, the jaws wait that many seconds before their first opening. The turner's and the wave's
# cycles are not shifted: the turner's starts at its pause, the wave draws its own start.
PHASED = ("Spinner", "Jaws")


def template_path(kind, tier, phase=None):
    """The template of `kind` at `tier`, shifted by `phase` when one is given."""
    path = TEMPLATE_DIR + kind + "_" + tier.capitalize()
    return path if phase is None else path + "_P%03d" % round(phase * 100)


def collider_part(name, owner, pos, size, material_name, rot=None, primitive="Box"):
    """A solid, drawn part of an obstacle: its collider sits on the obstacle layer and names the
    obstacle, so the runner knows what it touched."""
    return shape(name, primitive, material_name, pos, size, rot=rot, layer=OBSTACLE_LAYER,
                 extra=[comp("BoxCollider", {"size": [1, 1, 1]}), comp("ObstacleRef", {"obstacle": ref(owner)})])


def debris(path, rng, count, material_name, spread, height, piece=0.5, layer=OBSTACLE_LAYER, power=(10, 60, 10)):
    """A `DestroyEffect` child at `path` with `count` small boxes under a switched-off "Pieces"
    root. The pieces are stored kinematic, the way the effect keeps them at rest."""
    pieces = []
    for i in range(count):
        x = rng.uniform(-spread[0], spread[0])
        y = height + rng.uniform(-spread[1], spread[1])
        z = rng.uniform(-spread[2], spread[2])
        size = piece * rng.uniform(0.7, 1.3)
        pieces.append(shape("Piece_%02d" % (i + 1), "Box", material_name, [x, y, z], [size, size, size],
                            rot=[rng.randrange(0, 90), rng.randrange(0, 90), 0], layer=layer,
                            extra=[comp("Rigidbody", {"mass": 1, "isKinematic": True, "useGravity": True,
                                                      "drag": 0.2, "angularDrag": 0.1}),
                                   comp("BoxCollider", {"size": [1, 1, 1]})]))
    return obj("DestroyEffect", components=[
        comp("DestroyEffect", {"root": ref(path + "/Pieces"), "powerX": power[0], "powerY": power[1],
                               "powerZ": power[2]})],
        children=[obj("Pieces", active=False, children=pieces)])


def _root(name, component, children):
    return obj(name, layer=OBSTACLE_LAYER, components=[
        component, comp("Rigidbody", {"isKinematic": True, "useGravity": False})], children=children)


def spinner(tier, rng, phase=None):
    """ObstacleType1: an arm on a post at the road's left edge sweeps round without pause; the
    road is clear while the arm points away from it. A phase turns the arm that share of a turn
    round before it starts."""
    name = "Spinner"
    t = TIERS[name][tier]
    arm = collider_part("Arm", name, [4.75, 0, 0], [9.5, 0.9, 2.2], "ObstacleRed")
    cap = shape("Cap", "Sphere", "ObstacleDark", [0, 0, 0], [1.4, 1.4, 1.4])
    pivot = obj("Pivot", pos=[-4.5, 1.1, 0], rot=None if phase is None else [0, 360 * phase, 0],
                children=[arm, cap])
    post = collider_part("Post", name, [-4.5, 0.6, 0], [0.9, 1.2, 0.9], "ObstacleDark", primitive="Cylinder")
    fields = {"PartsToHide": [ref(name + "/Pivot"), ref(name + "/Post")],
              "obstacleTransform": ref(name + "/Pivot"), "rotationDuration": t["rotationDuration"],
              "rotateAngle": [0, 360, 0]}
    return _root(name, comp("ObstacleType1", fields),
                 [post, pivot, debris(name + "/DestroyEffect", rng, 8, "Debris", (3, 0.5, 1), 1.0)])


def jaws(tier, rng, phase=None):
    """ObstacleType2: two blocks meet in the middle of the road and slide apart; the road is
    passable while they are apart. A phase is the wait, in seconds, before the first opening."""
    name = "Jaws"
    t = TIERS[name][tier]
    jaw1 = obj("Jaw1", children=[collider_part("Block", name, [2.0, 1.25, 0], [4.0, 2.5, 2.5], "ObstacleRed")])
    jaw2 = obj("Jaw2", children=[collider_part("Block", name, [-2.0, 1.25, 0], [4.0, 2.5, 2.5], "ObstacleRed")])
    rails = [shape("RailLeft", "Box", "ObstacleDark", [-6.5, 0.1, 0], [5, 0.2, 3]),
             shape("RailRight", "Box", "ObstacleDark", [6.5, 0.1, 0], [5, 0.2, 3])]
    fields = {"PartsToHide": [ref(name + "/Jaw1"), ref(name + "/Jaw2")],
              "pt1": ref(name + "/Jaw1"), "pt2": ref(name + "/Jaw2"),
              "timeToRetract": t["timeToRetract"], "timeToWait": t["timeToWait"],
              "timeToSqueeze": t["timeToSqueeze"], "retractedDistance": 4.5, "delay": phase or 0}
    return _root(name, comp("ObstacleType2", fields),
                 rails + [jaw1, jaw2, debris(name + "/DestroyEffect", rng, 8, "Debris", (3, 0.8, 1), 1.2)])


def turner(tier, rng):
    """ObstacleType3: a bar through a hub above the road turns a quarter at a time, waiting
    between turns; it blocks the road while it stands upright and clears it while it lies flat."""
    name = "Turner"
    t = TIERS[name][tier]
    bar = collider_part("Bar", name, [0, 0, 0], [1.2, 12, 2.4], "ObstacleOrange")
    hub = shape("Hub", "Cylinder", "ObstacleDark", [0, 0, 0], [1.6, 0.8, 1.6], rot=[90, 0, 0])
    pivot = obj("Pivot", pos=[0, 5.6, 0], children=[bar, hub])
    frame = [collider_part("PillarLeft", name, [-7.0, 3.5, 0], [0.8, 7, 0.8], "ObstacleDark"),
             collider_part("PillarRight", name, [7.0, 3.5, 0], [0.8, 7, 0.8], "ObstacleDark"),
             shape("Beam", "Box", "ObstacleDark", [0, 7.2, 1.6], [14.8, 0.5, 0.5])]
    fields = {"PartsToHide": [ref(name + "/Pivot"), ref(name + "/PillarLeft"), ref(name + "/PillarRight"),
                              ref(name + "/Beam")],
              "obstacleTransform": ref(name + "/Pivot"), "rotationDuration": t["rotationDuration"],
              "waitTime": t["waitTime"], "rotateAngle": [0, 0, 90]}
    return _root(name, comp("ObstacleType3", fields),
                 frame + [pivot, debris(name + "/DestroyEffect", rng, 8, "Debris", (1.5, 2, 1), 2.0)])


def wave(tier, rng):
    """ObstacleType4: a row of blocks across the road rises and sinks in a travelling wave; the
    runner's line is clear while the middle block is sunk."""
    name = "Wave"
    t = TIERS[name][tier]
    blocks = []
    for i in range(7):
        x = -6 + 2 * i
        blocks.append(collider_part("Block_%d" % (i + 1), name, [x, -1.5, 0], [1.8, 2.5, 2.5],
                                    "ObstaclePurple" if i % 2 else "ObstacleRed"))
    substrate = shape("Substrate", "Box", "ObstacleDark", [0, 0.02, 0], [14.4, 0.06, 3.0])
    fields = {"PartsToHide": [ref(name + "/Block_%d" % (i + 1)) for i in range(7)],
              "substrate": ref(name + "/Substrate"),
              "blocks": [ref(name + "/Block_%d" % (i + 1)) for i in range(7)],
              "minHeight": -1.5, "maxHeight": 1.0, "waveMult": 0.6, "phaseShiftSpeed": t["phaseShiftSpeed"]}
    return _root(name, comp("ObstacleType4", fields),
                 [substrate] + blocks + [debris(name + "/DestroyEffect", rng, 8, "Debris", (4, 0.5, 1), 0.8)])


BUILDERS = {"Spinner": spinner, "Jaws": jaws, "Turner": turner, "Wave": wave}


def write_templates(writer, rng, variants=()):
    """Writes every kind at every tier, then each (kind, tier, phase) of `variants`."""
    for kind in sorted(BUILDERS):
        for tier in ("easy", "medium", "hard"):
            writer.write(template_path(kind, tier) + ".json", BUILDERS[kind](tier, rng))
    for kind, tier, phase in variants:
        writer.write(template_path(kind, tier, phase) + ".json", BUILDERS[kind](tier, rng, phase))
