#!/usr/bin/env python3
"""Cases of the layering check, each on a small tree of its own: what it must report and what it
must let through."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # the check runs from a checkout it must leave as it found it

import check_layers  # noqa: E402

# Files every case's tree holds, so that includes of them resolve.
BASE = {
    "engine/core/World.h": "#pragma once\n",
    "engine/platform/Window.h": "#pragma once\n",
    "src/core/Hub.h": '#pragma once\n#include "engine/core/World.h"\n',
    "src/player/Runner.h": '#pragma once\n#include "core/Hub.h"\n',
    "src/game/level/Level.h": '#pragma once\n#include "core/Hub.h"\n',
    "app/Bot.h": '#pragma once\n#include "player/Runner.h"\n#include "engine/core/World.h"\n',
    "tests/support/Fixture.h": "#pragma once\n",
}

# (case, file added to the tree, its text, the reported line's start or None when it must pass).
CASES = [
    ("engine includes the game by its folder", "engine/core/A.cpp", '#include "core/Hub.h"\n',
     "engine/core/A.cpp:1: engine/ must not include src/core/Hub.h"),
    ("engine climbs out to app", "engine/core/A.cpp", '#include "engine/core/World.h"\n#include "../../app/Bot.h"\n',
     "engine/core/A.cpp:2: engine/ must not include app/Bot.h"),
    ("engine includes a test helper", "engine/core/A.cpp", '#include "tests/support/Fixture.h"\n',
     "engine/core/A.cpp:1: engine/ must not include tests/support/Fixture.h"),
    ("engine names the game in code", "engine/core/A.cpp", 'namespace eng {\nconst char* Name = "Sightrun";\n}\n',
     "engine/core/A.cpp:2: the engine names the game"),
    ("engine names the game in a comment only", "engine/core/A.cpp", "/* for\n   sightrun */\n// sightrun\n", None),
    ("src includes app", "src/ui/A.cpp", '#include "core/Hub.h"\n#include "app/Bot.h"\n',
     "src/ui/A.cpp:2: src/ must not include app/Bot.h"),
    ("SDL outside the edge", "src/ui/A.cpp", "#include <SDL.h>\n", "src/ui/A.cpp:1: <SDL.h> belongs to the platform edge"),
    ("SDL_ttf in an engine folder off the edge", "engine/ui/A.cpp", "#include <SDL_ttf.h>\n",
     "engine/ui/A.cpp:1: <SDL_ttf.h> belongs to the platform edge"),
    ("epoxy in app", "app/A.cpp", "#include <epoxy/gl.h>\n", "app/A.cpp:1: <epoxy/gl.h> belongs to the platform edge"),
    ("SQLite in src", "src/A.cpp", "#include <sqlite3.h>\n", "src/A.cpp:1: <sqlite3.h> belongs to the platform edge"),
    ("ImGui in src", "src/A.cpp", '#include "imgui.h"\n', "src/A.cpp:1: <imgui.h> belongs to the platform edge"),
    ("curl in src", "src/A.cpp", "#include <curl/curl.h>\n", "src/A.cpp:1: <curl/curl.h> belongs to the platform edge"),
    ("edge headers at the edge", "engine/render/A.cpp",
     "#include <SDL.h>\n#include <epoxy/gl.h>\n#include <imgui.h>\n#include <sqlite3.h>\n#include <curl/curl.h>\n", None),
    ("the level includes the runner", "src/game/level/A.cpp", '#include "game/level/Level.h"\n#include "player/Runner.h"\n',
     "src/game/level/A.cpp:2: src/game/level must not include src/player/Runner.h"),
    ("the runner includes the level", "src/player/A.cpp", '#include "game/level/Level.h"\n', None),
    ("app includes every layer", "app/A.cpp", '#include "app/Bot.h"\n#include "core/Hub.h"\n#include <SDL_stdinc.h>\n',
     "app/A.cpp:3: <SDL_stdinc.h> belongs to the platform edge"),
    ("tests include anything", "tests/A.cpp", '#include "app/Bot.h"\n#include <SDL.h>\n', None),
    ("standard and other libraries", "engine/core/A.cpp", "#include <vector>\n#include <glm/glm.hpp>\n", None),
]


def make_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as handle:
            handle.write(text)


class CheckLayersTest(unittest.TestCase):
    def test_the_base_tree_keeps_its_layers(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, BASE)
            self.assertEqual(check_layers.check(root), [])

    def test_cases(self):
        for case, path, text, expected in CASES:
            with self.subTest(case), tempfile.TemporaryDirectory() as root:
                make_tree(root, {**BASE, path: text})
                report = check_layers.check(root)
                if expected is None:
                    self.assertEqual(report, [])
                else:
                    self.assertEqual(len(report), 1, report)
                    self.assertTrue(report[0].startswith(expected), report[0])


if __name__ == "__main__":
    unittest.main()
