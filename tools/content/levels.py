"""The level table and what is built from it: one scene, one configuration and one achievement
per level, and the level list.

A level is one row of `LEVELS`: its road (number of control points, their spacing, the size of its
curves and of its rise and fall), its obstacles as (kind, tier, distance past the start point in
road units), its colours and its landmark. Adding a level is adding a row.
"""

import math

from . import finish, landmarks, obstacles
from .palette import LEVEL_COLOURS
from .road import Road
from .scene import asset, comp, obj, shape, template, yaw_pitch

CONFIG_DIR = "assets/levels/configs/"
ACHIEVEMENT_DIR = "assets/levels/achievements/"
MAIN_CONFIG = "assets/levels/MainConfig"
SCENE_DIR = "scenes/levels/"

# ControlPointTypeEnum
DEFAULT, START, FINISH, ATTRACTION = 0, 1, 2, 3

S, J, T, W = "Spinner", "Jaws", "Turner", "Wave"
E, M, H = "easy", "medium", "hard"

# A row: its road ("points" control points "spacing" apart; "curve", "bend" and "phase" shape its
# sideways sweep, wide and quick for S-bends, near zero for a long straight; "rise" its height and
# "hill" how it rises: "bumps" undulates, "climb" goes up one long hill and down again, "hills"
# over two), its colours (a name of `palette.LEVEL_COLOURS`), its landmark (a name of
# `landmarks.LANDMARKS`) and its obstacles as (kind, tier, distance[, phase]). The phase shifts an
# obstacle's cycle: a spinner's arm starts that share of a turn round, jaws wait that many seconds
# before their first opening. Jaws following jaws or a turner closely with a phase that makes up
# for the run between them are an interlocking pair: pass the first in its window and the second
# is open as the runner arrives.
#
# Difficulty rises over the list with a rest every fourth level (5, 9, 13, 17, 21: fewer or slower
# obstacles, or a clear opening long enough to charge god mode and smash through a cluster). God
# mode, charged over the first 200 units, runs some 450 units at its speed: the obstacles after
# such a cluster stand well past where it ends, so that nobody meets one just as it runs out.
LEVELS = [
    {"id": "Level_01", "points": 12, "spacing": 60, "curve": 10, "bend": 0.45, "phase": 0.0, "rise": 0.6,
     "colours": "meadow", "landmark": "Tower",
     "obstacles": [(S, E, 100), (J, E, 190), (T, E, 280), (W, E, 370)]},
    {"id": "Level_02", "points": 13, "spacing": 60, "curve": 14, "bend": 0.5, "phase": 1.1, "rise": 0.8,
     "colours": "wheat", "landmark": "Arch",
     "obstacles": [(S, E, 90), (W, E, 170), (J, E, 250), (T, E, 330), (S, M, 420)]},
    {"id": "Level_03", "points": 14, "spacing": 60, "curve": 18, "bend": 0.55, "phase": 2.3, "rise": 1.0,
     "colours": "dune", "landmark": "Pyramid",
     "obstacles": [(J, E, 90), (S, M, 170), (T, M, 250), (W, M, 330), (J, M, 410), (S, M, 490)]},
    {"id": "Level_04", "points": 15, "spacing": 60, "curve": 20, "bend": 0.5, "phase": 0.7, "rise": 1.2,
     "colours": "harbour", "landmark": "Wheel",
     "obstacles": [(T, M, 90), (S, M, 165), (J, M, 240), (W, M, 315), (T, M, 390), (S, H, 465), (J, M, 540)]},
    # Rest: a long straight with room between five calm obstacles.
    {"id": "Level_05", "points": 14, "spacing": 70, "curve": 3, "bend": 0.3, "phase": 0.0, "rise": 0.4,
     "colours": "lavender", "landmark": "Obelisk",
     "obstacles": [(J, E, 100), (S, M, 210), (W, E, 330), (T, M, 450), (J, M, 570)]},
    # S-bends and the first interlocking pair of jaws.
    {"id": "Level_06", "points": 16, "spacing": 60, "curve": 34, "bend": 0.85, "phase": 0.0, "rise": 1.0,
     "colours": "brick", "landmark": "Gate",
     "obstacles": [(S, M, 80), (T, M, 160), (J, M, 240), (J, M, 272, 0.32), (W, M, 360), (S, H, 440),
                   (T, H, 520), (W, M, 600)]},
    # A spinner and a wave back to back, twice, on a winding road.
    {"id": "Level_07", "points": 17, "spacing": 60, "curve": 24, "bend": 0.55, "phase": 3.0, "rise": 1.4,
     "colours": "mint", "landmark": "Dome",
     "obstacles": [(J, H, 80), (S, H, 150), (W, H, 200), (T, H, 280), (J, H, 350), (S, H, 430, 0.5), (W, H, 480),
                   (T, H, 560), (J, H, 640)]},
    # One long climb and the drop after it; spinners out of step with each other.
    {"id": "Level_08", "points": 17, "spacing": 60, "curve": 12, "bend": 0.4, "phase": 0.5, "rise": 10, "hill": "climb",
     "colours": "coast", "landmark": "Lighthouse",
     "obstacles": [(S, M, 80), (S, M, 140, 0.25), (J, H, 220), (W, M, 300), (S, H, 380, 0.5), (S, H, 440),
                   (T, H, 520), (J, H, 600), (W, H, 670)]},
    # Rest: a long clear opening (hold on and god mode smashes the cluster after it), then a calm end.
    {"id": "Level_09", "points": 18, "spacing": 65, "curve": 4, "bend": 0.3, "phase": 0.0, "rise": 0.5,
     "colours": "tulip", "landmark": "Windmill",
     "obstacles": [(J, M, 250), (W, M, 300), (T, M, 350), (J, M, 400), (W, M, 450), (S, E, 780), (J, E, 860)]},
    # Sharp S-bends with turners of every tempo.
    {"id": "Level_10", "points": 18, "spacing": 60, "curve": 40, "bend": 0.9, "phase": 1.6, "rise": 1.2,
     "colours": "blossom", "landmark": "Pagoda",
     "obstacles": [(T, E, 80), (T, M, 140), (T, H, 200), (J, H, 270), (S, H, 340), (W, H, 400), (T, H, 470),
                   (J, H, 540), (S, H, 610), (T, M, 680), (W, H, 740)]},
    # Rolling hills and three clusters with calm stretches between them.
    {"id": "Level_11", "points": 19, "spacing": 60, "curve": 18, "bend": 0.5, "phase": 2.0, "rise": 6, "hill": "hills",
     "colours": "terracotta", "landmark": "Colosseum",
     "obstacles": [(J, H, 80), (W, H, 130), (T, H, 180), (S, H, 340), (J, H, 390), (W, H, 440), (T, H, 600),
                   (S, H, 660), (J, H, 710), (W, H, 760)]},
    # A long straight of interlocking pairs.
    {"id": "Level_12", "points": 18, "spacing": 65, "curve": 5, "bend": 0.3, "phase": 0.3, "rise": 0.8,
     "colours": "river", "landmark": "Bridge",
     "obstacles": [(J, H, 80), (J, H, 112, 0.32), (S, H, 190), (W, H, 250), (J, H, 330), (J, H, 362, 0.32),
                   (T, H, 440), (S, H, 510, 0.5), (W, H, 570), (J, H, 650), (J, H, 682, 0.32), (T, H, 760)]},
    # Rest: easy tempos on a gentle road.
    {"id": "Level_13", "points": 15, "spacing": 60, "curve": 16, "bend": 0.5, "phase": 0.9, "rise": 1.0,
     "colours": "moss", "landmark": "Castle",
     "obstacles": [(W, E, 90), (J, M, 180), (S, E, 270), (T, E, 360), (W, M, 450), (J, E, 540)]},
    # A climb through turners whose turns interlock with the jaws before them.
    {"id": "Level_14", "points": 19, "spacing": 60, "curve": 14, "bend": 0.45, "phase": 2.6, "rise": 12,
     "hill": "climb", "colours": "fog", "landmark": "ClockTower",
     "obstacles": [(T, H, 80), (J, H, 150), (T, H, 200), (S, H, 270), (W, H, 330), (J, H, 400), (J, H, 432, 0.32),
                   (T, H, 500), (S, H, 570, 0.25), (W, H, 630), (T, H, 700), (J, H, 770), (S, H, 840)]},
    # S-bends, each spinner followed at once by a wave.
    {"id": "Level_15", "points": 19, "spacing": 60, "curve": 36, "bend": 0.8, "phase": 0.4, "rise": 1.5,
     "colours": "olive", "landmark": "Temple",
     "obstacles": [(S, H, 80), (W, H, 130), (J, H, 200), (S, H, 280, 0.5), (W, H, 330), (T, H, 400), (S, H, 480),
                   (W, H, 530), (J, H, 600), (S, H, 680, 0.25), (W, H, 730), (T, H, 810)]},
    # Two hills, the pairs on their crests.
    {"id": "Level_16", "points": 20, "spacing": 60, "curve": 20, "bend": 0.6, "phase": 1.2, "rise": 8, "hill": "hills",
     "colours": "saffron", "landmark": "Stupa",
     "obstacles": [(W, H, 80), (J, H, 150), (J, H, 182, 0.32), (S, H, 260), (T, H, 330), (W, H, 390), (S, H, 470, 0.5),
                   (J, H, 550), (T, H, 600), (W, H, 670), (J, H, 740), (J, H, 772, 0.32), (S, H, 850), (T, H, 920)]},
    # Rest: god mode again, then a few medium obstacles.
    {"id": "Level_17", "points": 20, "spacing": 65, "curve": 6, "bend": 0.35, "phase": 0.6, "rise": 0.6,
     "colours": "sky", "landmark": "Needle",
     "obstacles": [(S, M, 250), (J, H, 300), (W, H, 345), (T, H, 390), (J, H, 435), (W, H, 480), (S, M, 800),
                   (J, M, 880), (W, M, 960)]},
    # A straight in bursts: tight clusters, then a breath.
    {"id": "Level_18", "points": 20, "spacing": 60, "curve": 8, "bend": 0.35, "phase": 1.9, "rise": 1.2,
     "colours": "clay", "landmark": "Ziggurat",
     "obstacles": [(J, H, 80), (T, H, 125), (W, H, 170), (S, H, 260), (J, H, 310), (J, H, 342, 0.32), (W, H, 390),
                   (T, H, 480), (S, H, 540, 0.5), (W, H, 590), (J, H, 680), (T, H, 725), (W, H, 770), (S, H, 860),
                   (J, H, 920)]},
    # S-bends over a long climb.
    {"id": "Level_19", "points": 20, "spacing": 60, "curve": 32, "bend": 0.75, "phase": 2.2, "rise": 10,
     "hill": "climb", "colours": "lagoon", "landmark": "Globe",
     "obstacles": [(S, H, 80), (J, H, 150), (W, H, 200), (T, H, 270), (S, H, 340, 0.25), (W, H, 390), (J, H, 460),
                   (J, H, 492, 0.32), (T, H, 570), (S, H, 640, 0.5), (W, H, 690), (J, H, 760), (T, H, 830),
                   (W, H, 890)]},
    # Hills, pairs and spinner-wave combinations together.
    {"id": "Level_20", "points": 21, "spacing": 60, "curve": 22, "bend": 0.6, "phase": 0.8, "rise": 8, "hill": "hills",
     "colours": "rose", "landmark": "Minaret",
     "obstacles": [(J, H, 80), (J, H, 112, 0.32), (S, H, 190), (W, H, 240), (T, H, 310), (S, H, 380, 0.5),
                   (W, H, 430), (J, H, 500), (T, H, 550), (S, H, 620), (W, H, 670), (J, H, 740), (J, H, 772, 0.32),
                   (T, H, 850), (S, H, 920, 0.25), (W, H, 970)]},
    # Rest: medium tempos and a long calm stretch in the middle.
    {"id": "Level_21", "points": 17, "spacing": 60, "curve": 14, "bend": 0.5, "phase": 2.8, "rise": 1.0,
     "colours": "ochre", "landmark": "Aqueduct",
     "obstacles": [(S, M, 80), (J, M, 150), (W, M, 220), (T, M, 290), (J, H, 560), (S, M, 630), (W, H, 700)]},
    # Sharp S-bends packed with hard obstacles.
    {"id": "Level_22", "points": 21, "spacing": 60, "curve": 40, "bend": 0.9, "phase": 0.2, "rise": 1.5,
     "colours": "steel", "landmark": "Skyscraper",
     "obstacles": [(T, H, 80), (S, H, 140), (W, H, 190), (J, H, 250), (J, H, 282, 0.32), (T, H, 350),
                   (S, H, 420, 0.5), (W, H, 470), (J, H, 530), (T, H, 580), (S, H, 650), (W, H, 700),
                   (J, H, 760), (T, H, 810), (S, H, 880, 0.25), (W, H, 930), (J, H, 990)]},
    # A long climb in clusters.
    {"id": "Level_23", "points": 22, "spacing": 60, "curve": 16, "bend": 0.5, "phase": 1.4, "rise": 12,
     "hill": "climb", "colours": "basalt", "landmark": "Moai",
     "obstacles": [(J, H, 80), (W, H, 125), (T, H, 170), (S, H, 250), (S, H, 310, 0.5), (J, H, 390), (J, H, 422, 0.32),
                   (W, H, 470), (T, H, 550), (S, H, 610), (W, H, 660), (J, H, 740), (T, H, 785), (W, H, 830),
                   (S, H, 910, 0.25), (J, H, 980), (T, H, 1030)]},
    # The finale: every kind, pair and combination on S-bends over two hills.
    {"id": "Level_24", "points": 23, "spacing": 60, "curve": 30, "bend": 0.7, "phase": 2.5, "rise": 8, "hill": "hills",
     "colours": "dusk", "landmark": "Rocket",
     "obstacles": [(S, H, 80), (W, H, 130), (J, H, 200), (J, H, 232, 0.32), (T, H, 310), (S, H, 380, 0.5),
                   (W, H, 430), (J, H, 500), (T, H, 550), (S, H, 620), (S, H, 680, 0.25), (W, H, 740), (J, H, 810),
                   (J, H, 842, 0.32), (T, H, 920), (W, H, 980), (S, H, 1050), (J, H, 1110)]},
]

ROAD_WIDTH = 6
# Room kept clear after the start point (the runner accelerates there) and before the finish.
CLEAR_AFTER_START = 60
CLEAR_BEFORE_FINISH = 40
# Obstacles closer than this would leave too little room to stop between them: a spinner's arm
# reaches 9.5 units along the road to each side, and braking from 100 road units per second,
# the input's lag included, takes some 16.
MIN_GAP = 45
# An interlocking pair (jaws after jaws or a turner, the second with a phase) may stand this close:
# neither sweeps along the road, so the runner can still stop between them.
PAIR_GAP = 30
PAIR_KINDS = (J, T)
# The landmark stands this far past the attraction point; the finish camera's view of it is kept
# clear of scenery this far to each side of its middle (half the widest monument's plinth).
LANDMARK_DISTANCE = 60
LANDMARK_HALF_WIDTH = landmarks.HALF_WIDTH


def height(level, i):
    """The road's height at control point `i`; the first point and the last three lie at 0."""
    last = level["points"] - 4
    if not 0 < i <= last:
        return 0.0
    form = level.get("hill", "bumps")
    if form == "climb":
        return level["rise"] * math.sin(math.pi * i / (last + 1))
    if form == "hills":
        return level["rise"] * 0.5 * (1 - math.cos(4 * math.pi * i / (last + 1)))
    return level["rise"] * (1 - math.cos(i * 0.9)) * 0.5


def road_points(level):
    points = []
    for i in range(level["points"]):
        # The last three points (finish, attraction, end) run straight, so the finish area
        # (built along the line from the finish to the attraction point) lies along the road.
        x = level["curve"] * (math.sin(i * level["bend"] + level["phase"]) - math.sin(level["phase"]))
        if i >= level["points"] - 3:
            x = points[level["points"] - 4][0]
        points.append((x, height(level, i), i * level["spacing"]))
    return points


def tags(count):
    """The tagging rule: every point Default, then index 1 Start, count-3 Finish, count-2 Attraction."""
    out = [DEFAULT] * count
    out[1] = START
    out[count - 3] = FINISH
    out[count - 2] = ATTRACTION
    return out


def placements(level):
    """The level's obstacles as (kind, tier, distance, phase), phase None where the row gives none."""
    return [tuple(row) + (None,) * (4 - len(row)) for row in level["obstacles"]]


def check(level, road):
    start = road.point_distances[1]
    finish_at = road.point_distances[len(road.points) - 3]
    if level["colours"] not in LEVEL_COLOURS or level["landmark"] not in landmarks.LANDMARKS:
        raise ValueError("%s: unknown colours %s or landmark %s" % (level["id"], level["colours"], level["landmark"]))
    previous = None
    for kind, tier, distance, phase in placements(level):
        at = start + distance
        if kind not in obstacles.TIERS or tier not in obstacles.TIERS[kind]:
            raise ValueError("%s: unknown obstacle %s/%s" % (level["id"], kind, tier))
        if phase is not None and kind not in obstacles.PHASED:
            raise ValueError("%s: a %s takes no phase" % (level["id"], kind))
        if distance < CLEAR_AFTER_START or at > finish_at - CLEAR_BEFORE_FINISH:
            raise ValueError("%s: obstacle at %s is outside the stretch between start and finish" %
                             (level["id"], distance))
        if previous is not None:
            pair = kind in PAIR_KINDS and previous[0] in PAIR_KINDS and phase is not None
            if distance - previous[1] < (PAIR_GAP if pair else MIN_GAP):
                raise ValueError("%s: obstacles at %s and %s are too close" % (level["id"], previous[1], distance))
        previous = (kind, distance)


def obstacle_variants():
    """Every (kind, tier, phase) with a phase that some level places."""
    return sorted({(kind, tier, phase) for level in LEVELS for kind, tier, _, phase in placements(level)
                   if phase is not None})


def build_scene(level, rng):
    points = road_points(level)
    road = Road(points)
    check(level, road)
    kinds = tags(len(points))
    control_points = [obj("Point_%02d" % i, pos=p, components=[comp("ControlPoint", {"controlPointType": kinds[i]})])
                      for i, p in enumerate(points)]
    objects = [obj("Road", components=[comp("Spline"), comp("RoadPoints")], children=control_points),
               surface(road), ground(points, rng), obstacle_row(level, road), decor(road, rng)]
    return {"objects": objects}, road


def surface(road):
    """The drawn road: flat tiles along the curve with kerbs, reaching down into the ground."""
    tiles = []
    step = 8.0
    count = int(road.length // step) + 1
    for i in range(count):
        d = min(i * step + step / 2, road.length)
        x, y, z = road.position(d)
        yaw = road.heading(d)
        # Tilted with the road where it climbs or drops (a positive pitch tilts the front down).
        t = road.tangent(d)
        pitch = -math.degrees(math.atan2(t[1], math.hypot(t[0], t[2])))
        depth = y + 0.4
        # On a bend a straight tile falls short of the road's outer edge by its sagitta at its
        # middle: it is widened by that much on each side, so the road keeps its full width.
        length = step + 0.6
        turn = abs(math.radians((road.heading(d + length / 2) - road.heading(d - length / 2) + 180) % 360 - 180))
        width = ROAD_WIDTH + 2 * length * turn / 8
        tiles.append(shape("Tile_%03d" % i, "Box", "Road", [x, y - depth / 2, z], [width, depth, length],
                           rot=[pitch, yaw, 0]))
    return obj("RoadSurface", children=tiles)


def ground(points, rng):
    xs = [p[0] for p in points]
    zs = [p[2] for p in points]
    cx = (min(xs) + max(xs)) / 2
    cz = (min(zs) + max(zs)) / 2
    size = max(max(xs) - min(xs), max(zs) - min(zs)) + 600
    contours = []
    for c in range(3):
        side = -1 if c % 2 == 0 else 1
        centre = (cx + side * rng.uniform(55, 90), cz + (c - 1) * (max(zs) - min(zs)) / 3)
        for r, radius in enumerate((16, 30)):
            segments = 16 + r * 8
            for s in range(segments):
                a = 2 * math.pi * s / segments
                length = 2 * math.pi * radius / segments * 1.08
                pos = [centre[0] + radius * math.sin(a), -0.06, centre[1] + radius * math.cos(a)]
                contours.append(obj("Line_%d_%d_%02d" % (c, r, s), pos=pos,
                                    rot=[0, math.degrees(a) + 90, 0], scale=[0.5, 0.02, length],
                                    components=[comp("MeshFilter", {"primitive": "Box"}),
                                                comp("MeshRenderer", {"materials": [asset(
                                                    "assets/levels/materials/Isoline")]}),
                                                comp("SetColorFromConfigToObject", {"isoline": True})]))
    plane = obj("Ground", pos=[cx, -0.1, cz], scale=[size / 10, 1, size / 10], components=[
        comp("MeshFilter", {"primitive": "Plane"}),
        comp("MeshRenderer", {"materials": [asset("assets/levels/materials/Ground")]}),
        comp("BoxCollider", {"size": [10, 0.2, 10], "center": [0, -0.1, 0]})])
    return obj("Terrain", children=[plane, obj("Contours", children=contours)])


def obstacle_row(level, road):
    start = road.point_distances[1]
    placed = []
    counts = {}
    for kind, tier, distance, phase in placements(level):
        counts[kind] = counts.get(kind, 0) + 1
        x, y, z = road.position(start + distance)
        placed.append(obj("%s_%d" % (kind, counts[kind]), pos=[x, y, z], rot=[0, road.heading(start + distance), 0],
                          from_template=obstacles.template_path(kind, tier, phase)))
    return obj("Obstacles", children=placed)


def finish_view(road):
    """The finish camera's place and the landmark's, on the ground plane (x, z)."""
    camera = finish_camera(road)["position"]
    n = len(road.points)
    f = road.points[n - 3]
    a = road.points[n - 2]
    size = math.hypot(a[0] - f[0], a[2] - f[2])
    landmark = (a[0] + (a[0] - f[0]) / size * LANDMARK_DISTANCE, a[2] + (a[2] - f[2]) / size * LANDMARK_DISTANCE)
    return (camera[0], camera[2]), landmark


def in_finish_view(view, x, z, radius):
    """Whether a thing of `radius` at (x, z) stands between the finish camera and the landmark, in
    the wedge that widens from the camera to the landmark's width."""
    (cx, cz), (lx, lz) = view
    length = math.hypot(lx - cx, lz - cz)
    ux, uz = (lx - cx) / length, (lz - cz) / length
    along = (x - cx) * ux + (z - cz) * uz
    if along + radius <= 0 or along - radius >= length:
        return False
    side = abs((z - cz) * ux - (x - cx) * uz)
    return side < LANDMARK_HALF_WIDTH * max(along, 0) / length + radius


def decor(road, rng):
    """Trees along both sides of the road, never on it nor in the finish camera's view of the
    landmark. A tree left out still takes its random draws, so the others keep their places."""
    view = finish_view(road)
    trees = []
    d = 20.0
    i = 0
    while d < road.length - 10:
        x, y, z = road.position(d)
        t = road.tangent(d)
        right = (t[2], 0, -t[0])
        side = 1 if i % 2 == 0 else -1
        off = side * rng.uniform(10, 24)
        px, pz = x + right[0] * off, z + right[2] * off
        height = rng.uniform(2.5, 4.5)
        crown = rng.uniform(2.8, 4.2)
        if not in_finish_view(view, px, pz, crown / 2):
            trees.append(obj("Tree_%03d" % i, pos=[px, -0.1, pz], children=[
                shape("Trunk", "Cylinder", "Trunk", [0, height / 2, 0], [0.6, height / 2, 0.6]),
                shape("Crown", "Sphere", "Leaves" if i % 3 else "LeavesLight", [0, height + crown * 0.35, 0],
                      [crown, crown * 1.1, crown])]))
        d += rng.uniform(14, 26)
        i += 1
    return obj("Decor", children=trees)


def finish_camera(road):
    """A fixed finish view from behind and to the side of the attraction point, taking in the
    suitcase (25 units on) and the landmark (60 units on)."""
    n = len(road.points)
    f = road.points[n - 3]
    a = road.points[n - 2]
    d = [a[i] - f[i] for i in range(3)]
    size = math.sqrt(sum(c * c for c in d))
    d = [c / size for c in d]
    right = [d[2], 0, -d[0]]
    pos = [a[i] - d[i] * 12 - right[i] * 16 for i in range(3)]
    pos[1] = a[1] + 11
    target = [a[i] + d[i] * 40 for i in range(3)]
    target[1] = a[1] + 9
    pitch, yaw = yaw_pitch([target[i] - pos[i] for i in range(3)])
    return {"position": pos, "rotation": [pitch, yaw, 0], "scale": [1, 1, 1]}


def config(level, road):
    name = level["landmark"]
    return {
        "Id": level["id"],
        "GroundColor": LEVEL_COLOURS[level["colours"]][0] + [1],
        "IsolineColor": LEVEL_COLOURS[level["colours"]][1] + [1],
        "FireworkParameters": {"Count": 6 if len(level["obstacles"]) < 8 else 8, "LaunchPeriod": 0.5,
                               "Object": template(finish.FINISH_DIR + "Firework"),
                               "PauseDurationBeforeLaunch": 0.15, "DistanceToCharacter": 10},
        "AttractionParameters": {"Use": True, "Object": template(finish.landmark_path(name)),
                                 "AchievementData": asset(ACHIEVEMENT_DIR + name),
                                 "DistanceToObject": LANDMARK_DISTANCE,
                                 "OffsetPos": [0, 3.5, 0]},
        "SuitcaseParameters": {"Object": template(finish.FINISH_DIR + "Suitcase"), "DistanceToObject": 25,
                               "OffsetPos": [0, 3.5, 0], "OffsetAngle": [0, 0, 0]},
        "FinishLineParameters": {"Object": template(finish.FINISH_DIR + "FinishLine"), "OffsetPos": [0, 0.1, 0]},
        "finishCameraParameters": finish_camera(road),
    }


def write_all(writer, rng):
    """Writes every level's scene, configuration and achievement and the level list; returns a
    summary row per level for the report."""
    summary = []
    for level in LEVELS:
        scene, road = build_scene(level, rng)
        writer.write(SCENE_DIR + level["id"] + ".json", scene)
        name = level["landmark"]
        writer.asset(ACHIEVEMENT_DIR + name, "AchievementData",
                     {"_id": "Achievement_" + name, "_generateNewId": False, "_unlockedSprite": name,
                      "_lockedSprite": name + "_Locked"})
        writer.asset(CONFIG_DIR + level["id"], "LevelConfig", config(level, road))
        kinds = {}
        for kind, _, _, _ in placements(level):
            kinds[kind] = kinds.get(kind, 0) + 1
        summary.append((level["id"], road.length, road.point_distances[len(road.points) - 3] - road.point_distances[1],
                        kinds, name))
    writer.asset(MAIN_CONFIG, "MainConfig", {"LevelConfigs": [asset(CONFIG_DIR + l["id"]) for l in LEVELS]})
    return summary
