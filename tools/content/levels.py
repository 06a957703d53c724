"""The level table and what is built from it: one scene, one configuration and one achievement
per level, and the level list.

A level is one row of `LEVELS`: its road (number of control points, their spacing, the size of its
curves and of its rise and fall), its obstacles as (kind, tier, distance past the start point in
road units), its colours and its landmark. Adding a level is adding a row.
"""

import math

from . import finish, obstacles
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

LEVELS = [
    {"id": "Level_01", "points": 12, "spacing": 60, "curve": 10, "bend": 0.45, "phase": 0.0, "rise": 0.6,
     "ground": [0.56, 0.78, 0.52], "isoline": [0.47, 0.68, 0.43], "landmark": "Tower",
     "obstacles": [(S, E, 100), (J, E, 190), (T, E, 280), (W, E, 370)]},
    {"id": "Level_02", "points": 13, "spacing": 60, "curve": 14, "bend": 0.5, "phase": 1.1, "rise": 0.8,
     "ground": [0.86, 0.78, 0.55], "isoline": [0.76, 0.67, 0.45], "landmark": "Arch",
     "obstacles": [(S, E, 90), (W, E, 170), (J, E, 250), (T, E, 330), (S, M, 420)]},
    {"id": "Level_03", "points": 14, "spacing": 60, "curve": 18, "bend": 0.55, "phase": 2.3, "rise": 1.0,
     "ground": [0.93, 0.82, 0.58], "isoline": [0.85, 0.70, 0.45], "landmark": "Pyramid",
     "obstacles": [(J, E, 90), (S, M, 170), (T, M, 250), (W, M, 330), (J, M, 410), (S, M, 490)]},
    {"id": "Level_04", "points": 15, "spacing": 60, "curve": 20, "bend": 0.5, "phase": 0.7, "rise": 1.2,
     "ground": [0.60, 0.74, 0.86], "isoline": [0.50, 0.64, 0.78], "landmark": "Wheel",
     "obstacles": [(T, M, 90), (S, M, 165), (J, M, 240), (W, M, 315), (T, M, 390), (S, H, 465), (J, M, 540)]},
    {"id": "Level_05", "points": 16, "spacing": 60, "curve": 22, "bend": 0.6, "phase": 1.9, "rise": 1.2,
     "ground": [0.74, 0.66, 0.82], "isoline": [0.63, 0.55, 0.73], "landmark": "Obelisk",
     "obstacles": [(W, M, 85), (J, M, 160), (S, H, 235), (T, M, 305), (W, H, 375), (J, H, 450), (S, H, 525),
                   (T, H, 600)]},
    {"id": "Level_06", "points": 17, "spacing": 60, "curve": 24, "bend": 0.55, "phase": 3.0, "rise": 1.4,
     "ground": [0.90, 0.64, 0.60], "isoline": [0.80, 0.52, 0.50], "landmark": "Gate",
     "obstacles": [(S, H, 80), (T, H, 150), (J, H, 220), (W, H, 290), (S, H, 360), (J, H, 430), (T, H, 500),
                   (W, H, 570), (S, H, 640)]},
    {"id": "Level_07", "points": 18, "spacing": 60, "curve": 26, "bend": 0.6, "phase": 0.4, "rise": 1.5,
     "ground": [0.70, 0.84, 0.80], "isoline": [0.58, 0.74, 0.70], "landmark": "Dome",
     "obstacles": [(J, H, 80), (S, H, 145), (W, H, 210), (T, H, 275), (J, H, 340), (S, H, 405), (W, H, 470),
                   (T, H, 535), (J, H, 600), (S, H, 665), (W, H, 730)]},
]

# Room kept clear after the start point (the runner accelerates there) and before the finish.
CLEAR_AFTER_START = 60
CLEAR_BEFORE_FINISH = 40
# Obstacles closer than this would leave no room to stop between them (0.25 s braking from 100
# road units per second takes 12.5 units).
MIN_GAP = 60
# The landmark stands this far past the attraction point; the finish camera's view of it is kept
# clear of scenery this far to each side of its middle (half the widest monument's plinth).
LANDMARK_DISTANCE = 60
LANDMARK_HALF_WIDTH = 17


def road_points(level):
    points = []
    for i in range(level["points"]):
        # The last three points (finish, attraction, end) run straight, so the finish area
        # (built along the line from the finish to the attraction point) lies along the road.
        x = level["curve"] * (math.sin(i * level["bend"] + level["phase"]) - math.sin(level["phase"]))
        y = level["rise"] * (1 - math.cos(i * 0.9)) * 0.5 if 0 < i < level["points"] - 3 else 0.0
        if i >= level["points"] - 3:
            x = points[level["points"] - 4][0]
        points.append((x, y, i * level["spacing"]))
    return points


def tags(count):
    """The tagging rule: every point Default, then index 1 Start, count-3 Finish, count-2 Attraction."""
    out = [DEFAULT] * count
    out[1] = START
    out[count - 3] = FINISH
    out[count - 2] = ATTRACTION
    return out


def check(level, road):
    start = road.point_distances[1]
    finish_at = road.point_distances[len(road.points) - 3]
    previous = None
    for kind, tier, distance in level["obstacles"]:
        at = start + distance
        if kind not in obstacles.TIERS or tier not in obstacles.TIERS[kind]:
            raise ValueError("%s: unknown obstacle %s/%s" % (level["id"], kind, tier))
        if distance < CLEAR_AFTER_START or at > finish_at - CLEAR_BEFORE_FINISH:
            raise ValueError("%s: obstacle at %s is outside the stretch between start and finish" %
                             (level["id"], distance))
        if previous is not None and distance - previous < MIN_GAP:
            raise ValueError("%s: obstacles at %s and %s are too close" % (level["id"], previous, distance))
        previous = distance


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
        depth = y + 0.4
        tiles.append(shape("Tile_%03d" % i, "Box", "Road", [x, y - depth / 2, z], [6, depth, step + 0.6],
                           rot=[0, yaw, 0]))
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
    for kind, tier, distance in level["obstacles"]:
        counts[kind] = counts.get(kind, 0) + 1
        x, y, z = road.position(start + distance)
        placed.append(obj("%s_%d" % (kind, counts[kind]), pos=[x, y, z], rot=[0, road.heading(start + distance), 0],
                          from_template=obstacles.template_path(kind, tier)))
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
        "GroundColor": level["ground"] + [1],
        "IsolineColor": level["isoline"] + [1],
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
        for kind, _, _ in level["obstacles"]:
            kinds[kind] = kinds.get(kind, 0) + 1
        summary.append((level["id"], road.length, road.point_distances[len(road.points) - 3] - road.point_distances[1],
                        kinds, name))
    writer.asset(MAIN_CONFIG, "MainConfig", {"LevelConfigs": [asset(CONFIG_DIR + l["id"]) for l in LEVELS]})
    return summary
