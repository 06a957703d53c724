#!/usr/bin/env python3
"""Generates the game's scenes and level content into content/ as JSON.

Writes the main scene (scenes/Game.json), one scene per level (scenes/levels/<Id>.json), the
obstacle, landmark, finish, screen and integration templates (templates/), the materials, level configurations,
achievements and the level list (assets/levels/) and the screen list (assets/ui/). The levels are
the rows of the table in tools/content/levels.py. A fixed random seed drives every choice, so
running the script again writes the same bytes. Only the standard library is used.

    python3 tools/gen_content.py [--out content]
"""

import argparse
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content import finish, game, integration, levels, obstacles  # noqa: E402
from content.scene import Writer  # noqa: E402

SEED = 20261223


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "content"))
    args = parser.parse_args()

    writer = Writer(args.out)
    # One generator per group, so that a change in one group leaves the others' bytes alone.
    game.write_materials(writer)
    game.write_screens(writer)
    game.write_scene(writer, random.Random(SEED))
    obstacles.write_templates(writer, random.Random(SEED + 1), levels.obstacle_variants())
    finish.write_templates(writer)
    integration.write_templates(writer)
    summary = levels.write_all(writer, random.Random(SEED + 2))
    for folder in ("scenes/levels", "templates/obstacles", "templates/landmarks", "templates/finish",
                   "templates/screens", "templates/effects", "templates/ui/shop", "templates/ui/achievements",
                   "templates/ui/prompts", "templates/Prefabs", "assets/levels"):
        writer.prune(folder)

    print("gen_content: wrote %d files under %s" % (len(writer.written), args.out))
    for level_id, length, run, kinds, landmark in summary:
        counts = ", ".join("%s %d" % (k, kinds[k]) for k in sorted(kinds))
        print("  %s: road %.0f units (start to finish %.0f), %d obstacles (%s), landmark %s" %
              (level_id, length, run, sum(kinds.values()), counts, landmark))


if __name__ == "__main__":
    main()
