#!/usr/bin/env python3
"""Draws the game's icon as PNG files, one per size, in the icon theme's layout:
OUT/<N>x<N>/apps/sightrun.png.

The picture is the game's first level seen from the side of the road: the runner in the default
character's colours heading along the road towards the level's landmark, the tower, whose stages
and spire come from the landmark's own template (tools/content/landmarks.py), under a firework burst.
Every size is drawn from the same shapes rather than scaled from the largest, each edge smoothed
over one pixel of that size. The same shapes always give the same bytes. Only the standard library
is used.

    python3 tools/gen_icon.py --out DIR [--sizes 16,32,48,64,128,256]
"""

import argparse
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content import landmarks, levels, palette  # noqa: E402

NAME = "sightrun"
SIZES = (16, 24, 32, 48, 64, 128, 256)

# The picture is laid out on a unit square, x to the right and y down.
HORIZON = 0.6
# The plate the picture is clipped to: a rounded square leaving a little of the icon's cell free.
PLATE_MARGIN = 0.03
PLATE_RADIUS = 0.2
# Where the tower stands on the horizon, and the height of the picture it fills above it.
TOWER_X = 0.645
TOWER_HEIGHT = 0.49
# The dark line around the runner and the tower, so that both read against the sky at any size.
OUTLINE = 0.012
OUTLINE_COLOUR = palette.INK[:3]

SKY_TOP = (0.33, 0.58, 0.92)
SKY_HORIZON = (0.74, 0.87, 0.97)


# ---- distances -------------------------------------------------------------------------------------
# Each shape is a signed distance: negative inside, positive outside, in units of the unit square,
# with the box its drawing can reach, so that pixels far from a shape skip it.

class Shape:
    def __init__(self, distance, box):
        self.distance = distance
        self.box = box  # (x0, y0, x1, y1)


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def capsule(ax, ay, bx, by, r):
    """A segment from a to b thickened by r: a limb."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def distance(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r

    return Shape(distance, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polygon(points):
    """Any simple polygon: the distance to its nearest edge, negative where a ray crosses an odd
    number of edges."""
    edges = [(points[i], points[(i + 1) % len(points)]) for i in range(len(points))]

    def distance(x, y):
        nearest = float("inf")
        inside = False
        for (ax, ay), (bx, by) in edges:
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            nearest = min(nearest, math.hypot(x - ax - t * dx, y - ay - t * dy))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -nearest if inside else nearest

    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(distance, (min(xs), min(ys), max(xs), max(ys)))


def rectangle(x0, y0, x1, y1):
    return polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def rounded_square(margin, radius):
    half = 0.5 - margin - radius

    def distance(x, y):
        qx = abs(x - 0.5) - half
        qy = abs(y - 0.5) - half
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius

    return Shape(distance, (margin, margin, 1 - margin, 1 - margin))


def union(shapes):
    return Shape(lambda x, y: min(s.distance(x, y) for s in shapes),
                 (min(s.box[0] for s in shapes), min(s.box[1] for s in shapes),
                  max(s.box[2] for s in shapes), max(s.box[3] for s in shapes)))


# ---- the picture -----------------------------------------------------------------------------------

def rgb(colour):
    return tuple(colour[:3])


def material(name):
    return rgb(palette.LEVEL_MATERIALS[name])


def material_of(node):
    for component in node.get("components", []):
        if component["type"] == "MeshRenderer":
            return component["fields"]["materials"][0]["asset"].rsplit("/", 1)[1]
    return None


def primitive_of(node):
    for component in node.get("components", []):
        if component["type"] == "MeshFilter":
            return component["fields"]["primitive"]
    return None


def tower():
    """The tower landmark seen from the front: each box of its template a rectangle and the cone a
    triangle, scaled so that it stands on the horizon and reaches TOWER_HEIGHT above it."""
    parts = []
    for child in landmarks.tower()["children"]:
        (x, y, _), (w, h, _) = child["transform"]["position"], child["transform"]["scale"]
        parts.append((primitive_of(child), material_of(child), x - w / 2, y - h / 2, x + w / 2, y + h / 2))
    bottom = min(p[3] for p in parts)
    top = max(p[5] for p in parts)
    scale = TOWER_HEIGHT / (top - bottom)

    def at(x, y):
        return TOWER_X + x * scale, HORIZON - (y - bottom) * scale

    shapes = []
    for kind, name, x0, y0, x1, y1 in parts:
        left, low = at(x0, y0)
        right, high = at(x1, y1)
        if kind == "Cone":
            shape = polygon([(left, low), (right, low), ((left + right) / 2, high)])
        else:
            shape = rectangle(left, high, right, low)
        shapes.append((shape, material(name)))
    return shapes


def runner():
    """The runner in mid-stride, facing the tower: the default character's body colour, skin and
    trousers. Drawn back to front: the far arm and leg, the body, then the near ones."""
    body = rgb(palette.CHARACTER_MATERIALS["DefaultCharacterMaterial"])
    skin = rgb(palette.CHARACTER_MATERIALS["Skin"])
    legs = rgb(palette.CHARACTER_MATERIALS["Trousers"])
    shoes = rgb(palette.CHARACTER_MATERIALS["Dark"])
    hip = (0.345, 0.685)
    shoulder = (0.362, 0.555)
    limb = 0.027

    def limb_of(a, b, c, colour, r=limb):
        return [(capsule(*a, *b, r), colour), (capsule(*b, *c, r), colour)]

    far_leg = limb_of(hip, (0.305, 0.775), (0.235, 0.83), legs) + [(capsule(0.235, 0.83, 0.215, 0.86, 0.022), shoes)]
    far_arm = limb_of(shoulder, (0.305, 0.615), (0.265, 0.565), skin, 0.022)
    torso = [(capsule(0.365, 0.545, 0.345, 0.675, 0.05), body)]
    head = [(circle(0.385, 0.468, 0.056), skin)]
    near_leg = limb_of(hip, (0.425, 0.745), (0.405, 0.845), legs) + [(capsule(0.405, 0.862, 0.455, 0.862, 0.022), shoes)]
    near_arm = limb_of(shoulder, (0.415, 0.615), (0.46, 0.56), skin, 0.022)
    return far_leg + far_arm + torso + head + near_leg + near_arm


def road():
    """The road from the bottom edge to the tower's foot, with its centre line in dashes that
    shorten into the distance."""
    far = (TOWER_X - 0.015, TOWER_X + 0.015)
    near = (0.0, 0.96)
    shapes = [(polygon([(near[0], 1.0), (near[1], 1.0), (far[1], HORIZON), (far[0], HORIZON)]), material("Road"))]
    centre_near = (near[0] + near[1]) / 2
    centre_far = TOWER_X

    def along(t, half):
        """The centre line's point t of the way from the near edge (0) to the horizon (1) and half
        the line's width there."""
        x = centre_near + (centre_far - centre_near) * t
        y = 1.0 + (HORIZON - 1.0) * t
        return x, y, half * (1 - t)

    for t0, t1 in ((0.0, 0.16), (0.3, 0.42), (0.54, 0.62), (0.72, 0.77)):
        x0, y0, w0 = along(t0, 0.02)
        x1, y1, w1 = along(t1, 0.02)
        shapes.append((polygon([(x0 - w0, y0), (x0 + w0, y0), (x1 + w1, y1), (x1 - w1, y1)]), material("White")))
    return shapes


def firework():
    """A burst of rays around a bright core in the sky beside the tower."""
    cx, cy = 0.24, 0.2
    shapes = []
    colours = (rgb(palette.GOLD), material("Banner"))
    for i in range(10):
        angle = 2 * math.pi * i / 10
        c, s = math.cos(angle), math.sin(angle)
        shapes.append((capsule(cx + c * 0.05, cy + s * 0.05, cx + c * 0.11, cy + s * 0.11, 0.012), colours[i % 2]))
    shapes.append((circle(cx, cy, 0.022), rgb(palette.GOLD)))
    return shapes


def layers():
    """Back to front: each layer is a list of (shape, colour) and whether the layer is outlined as a
    whole (the outline drawn around the union of its shapes, under all of them)."""
    ground = rgb(palette.LEVEL_COLOURS[levels.LEVELS[0]["colours"]][0])
    return [
        ([(rectangle(0.0, HORIZON, 1.0, 1.0), ground)], False),
        (firework(), False),
        (tower(), True),
        (road(), False),
        (runner(), True),
    ]


# ---- drawing ---------------------------------------------------------------------------------------

def coverage(distance, pixel):
    """How much of a pixel an edge at `distance` covers, smoothed over one pixel."""
    return max(0.0, min(1.0, 0.5 - distance / pixel))


def mix(under, over, amount):
    return tuple(u + (o - u) * amount for u, o in zip(under, over))


def render(size, picture):
    """The picture as rows of RGBA bytes, `size` pixels square."""
    pixel = 1.0 / size
    plate = rounded_square(PLATE_MARGIN, PLATE_RADIUS)
    drawn = []
    for shapes, outlined in picture:
        if outlined:
            outline = union([s for s, _ in shapes])
            drawn.append((outline, OUTLINE_COLOUR, OUTLINE))
        drawn.extend((s, colour, 0.0) for s, colour in shapes)

    rows = []
    for j in range(size):
        y = (j + 0.5) * pixel
        sky = mix(SKY_TOP, SKY_HORIZON, min(1.0, y / HORIZON))
        row = bytearray([0])  # PNG filter type: none
        for i in range(size):
            x = (i + 0.5) * pixel
            alpha = coverage(plate.distance(x, y), pixel)
            colour = sky
            if alpha > 0.0:
                for shape, paint, grow in drawn:
                    reach = grow + pixel
                    x0, y0, x1, y1 = shape.box
                    if x0 - reach <= x <= x1 + reach and y0 - reach <= y <= y1 + reach:
                        amount = coverage(shape.distance(x, y) - grow, pixel)
                        if amount > 0.0:
                            colour = mix(colour, paint, amount)
            row.extend(round(c * 255) for c in colour)
            row.append(round(alpha * 255))
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the icon theme folder to write <N>x<N>/apps/ into")
    parser.add_argument("--sizes", default=",".join(str(s) for s in SIZES),
                        help="comma-separated sizes in pixels (default: %(default)s)")
    args = parser.parse_args()
    picture = layers()
    for size in (int(s) for s in args.sizes.split(",")):
        folder = os.path.join(args.out, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, NAME + ".png"), "wb") as handle:
            handle.write(png(size, render(size, picture)))
    print("gen_icon: wrote %s.png at %s pixels into %s" % (NAME, args.sizes, args.out))


if __name__ == "__main__":
    main()
