#!/usr/bin/env python3
"""The level table's rules: rows that would leave no room to stop between obstacles, shift a cycle
that cannot be shifted or name what does not exist are refused; the shipped rows each bring a
landmark and colours of their own."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from content import landmarks, levels  # noqa: E402
from content.levels import E, H, J, S, T, W  # noqa: E402


def row(obstacles, **changes):
    """The first level's row with other obstacles (and other fields)."""
    out = dict(levels.LEVELS[0], obstacles=obstacles)
    out.update(changes)
    return out


def checked(level):
    levels.check(level, levels.Road(levels.road_points(level)))


class LevelTableTest(unittest.TestCase):
    def test_rows_that_break_a_rule_are_refused_and_an_interlocking_pair_is_not(self):
        cases = [
            ("two obstacles closer than a stop needs", [(J, E, 100), (W, E, 140)], {}, True),
            ("jaws after jaws, closer still, without a phase", [(J, E, 100), (J, E, 132)], {}, True),
            ("a spinner in a close pair sweeps the gap", [(J, E, 100), (S, E, 132, 0.25)], {}, True),
            ("a turner's cycle takes no phase", [(T, E, 100, 0.3)], {}, True),
            ("an obstacle where the runner still speeds up", [(J, E, 30)], {}, True),
            ("an obstacle in the finish's clear stretch", [(J, E, 470)], {}, True),
            ("an unknown tier", [(J, "brutal", 100)], {}, True),
            ("an unknown landmark", [(J, E, 100)], {"landmark": "Nowhere"}, True),
            ("an unknown colour pair", [(J, E, 100)], {"colours": "plaid"}, True),
            ("an interlocking pair of jaws", [(J, H, 100), (J, H, 132, 0.32)], {}, False),
            ("jaws after a turner, interlocking", [(T, H, 100), (J, H, 132, 0.5), (W, H, 180)], {}, False),
        ]
        for name, obstacles, changes, refused in cases:
            with self.subTest(name):
                level = row(obstacles, **changes)
                if refused:
                    self.assertRaises(ValueError, checked, level)
                else:
                    checked(level)

    def test_every_level_has_its_own_landmark_and_colours(self):
        names = [level["landmark"] for level in levels.LEVELS]
        colours = [level["colours"] for level in levels.LEVELS]
        self.assertGreaterEqual(len(levels.LEVELS), 24)
        self.assertEqual(len(set(names)), len(names))
        self.assertEqual(sorted(names), sorted(landmarks.LANDMARKS), "a landmark without its level")
        self.assertEqual(len(set(colours)), len(colours))


if __name__ == "__main__":
    unittest.main()
