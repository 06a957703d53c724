#!/usr/bin/env python3
"""The generated levels keep the finish camera's view of the landmark clear: no scenery object of
a level scene stands between the finish camera and the landmark.

Reads content/ as the game does: the finish camera's place from each level's configuration, the
landmark's place from the road's attraction and finish points and the configured distance, the
landmark's width from its template's plinth, and every object under the scene's "Decor"."""

import json
import math
import os
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")


def load(path):
    with open(os.path.join(CONTENT, path + ".json"), encoding="utf-8") as handle:
        return json.load(handle)


def children(node, name):
    return next(child for child in node["children"] if child["name"] == name)


def extent(node):
    """Half the width of an object's footprint on the ground: its widest drawn child's half scale,
    seen from its own centre (scenery is built from spheres, cylinders and boxes)."""
    radius = 0.0
    for child in [node] + node.get("children", []):
        transform = child.get("transform", {})
        scale = transform.get("scale", [1, 1, 1])
        offset = transform.get("position", [0, 0, 0]) if child is not node else [0, 0, 0]
        if any(component["type"] == "MeshFilter" for component in child.get("components", [])):
            radius = max(radius, math.hypot(offset[0], offset[2]) + max(scale[0], scale[2]) / 2)
    return radius


class Level:
    def __init__(self, level_id):
        config = load("assets/levels/configs/" + level_id)["fields"]
        self.scene = load("scenes/levels/" + level_id)["objects"]
        points = [child["transform"]["position"] for child in self.scene_object("Road")["children"]]
        finish, attraction = points[-3], points[-2]
        length = math.hypot(attraction[0] - finish[0], attraction[2] - finish[2])
        distance = config["AttractionParameters"]["DistanceToObject"]
        self.landmark = (attraction[0] + (attraction[0] - finish[0]) / length * distance,
                         attraction[2] + (attraction[2] - finish[2]) / length * distance)
        camera = config["finishCameraParameters"]["position"]
        self.camera = (camera[0], camera[2])
        monument = load(config["AttractionParameters"]["Object"]["template"])
        self.half_width = children(monument, "Plinth")["transform"]["scale"][0] / 2

    def scene_object(self, name):
        return next(node for node in self.scene if node["name"] == name)

    def blocks_view(self, x, z, radius):
        """Whether a thing of `radius` at (x, z) is in the wedge from the camera to the landmark's
        width, between the two."""
        (cx, cz), (lx, lz) = self.camera, self.landmark
        length = math.hypot(lx - cx, lz - cz)
        ux, uz = (lx - cx) / length, (lz - cz) / length
        along = (x - cx) * ux + (z - cz) * uz
        side = abs((z - cz) * ux - (x - cx) * uz)
        return -radius < along < length + radius and side < self.half_width * max(along, 0) / length + radius


def level_ids():
    return [entry["asset"].rsplit("/", 1)[1] for entry in load("assets/levels/MainConfig")["fields"]["LevelConfigs"]]


class FinishViewTest(unittest.TestCase):
    def test_no_scenery_between_the_finish_camera_and_the_landmark(self):
        ids = level_ids()
        self.assertEqual(len(ids), 24)
        for level_id in ids:
            level = Level(level_id)
            scenery = level.scene_object("Decor")["children"]
            self.assertGreater(len(scenery), 10, level_id)
            for node in scenery:
                x, _, z = node["transform"]["position"]
                with self.subTest(level=level_id, scenery=node["name"]):
                    self.assertFalse(level.blocks_view(x, z, extent(node)))

    def test_the_wedge_holds_what_stands_in_front_of_the_landmark(self):
        # The check itself: a tree on the line of sight, halfway, is caught; one well beside it,
        # behind the camera or beyond the landmark is not.
        level = Level(level_ids()[0])
        (cx, cz), (lx, lz) = level.camera, level.landmark
        mid = ((cx + lx) / 2, (cz + lz) / 2)
        self.assertTrue(level.blocks_view(mid[0], mid[1], 2))
        for x, z in ((mid[0] + 60, mid[1]), (2 * cx - lx, 2 * cz - lz), (2 * lx - cx, 2 * lz - cz)):
            self.assertFalse(level.blocks_view(x, z, 2), (x, z))


if __name__ == "__main__":
    unittest.main()
