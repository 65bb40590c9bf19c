#!/usr/bin/env python3
"""Runs scripts/check-layers over small made-up trees: a clean one, and the clean one with one
kind of fault added each time, and compares what it prints with what it should."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "..", "scripts", "check-layers")

CLEAN = {
    "platform/engine/CMakeLists.txt": "pitfray_library(DEPS Threads::Threads)\n",
    "platform/engine/World.h": "#pragma once\n#include <vector>\n",
    "platform/codec/CMakeLists.txt": "pitfray_library(DEPS pitfray_platform_engine nlohmann_json::nlohmann_json)\n",
    # The platform may use libraries and name their types.
    "platform/codec/Json.cpp": '#include <nlohmann/json.hpp>\n#include "platform/engine/World.h"\n'
                               "nlohmann::json parsed;\n",
    "framework/core/CMakeLists.txt": "# Core reads designer data\npitfray_library(DEPS pitfray_platform_codec)\n",
    "framework/core/Local.h": "#pragma once\n",
    "framework/core/Core.h": '#pragma once\n#include <vector>\n#include <math.h>\n#include "Local.h"\n'
                             '#include "platform/codec/Json.h"\n'
                             "// Once read through nlohmann::json; #include <nlohmann/json.hpp> is gone.\n"
                             "/* Read with\n#include <pugixml.hpp>\n   once. */\n"
                             'const char* kHelp = "pugi::xml_node is not used here";\n'
                             'const char* kShader = R"(\n#include <gl.h>\n)";\n',
    "game/level/CMakeLists.txt": "pitfray_library(DEPS pitfray_framework_core)\n",
    "game/level/TimeSystem.h": '#include "framework/core/Core.h"\n',
    "game/combat/CMakeLists.txt": "pitfray_library(DEPS pitfray_game_level\n                     pitfray_framework_core)\n",
    "game/combat/Enemy.cpp": '#include "game/level/TimeSystem.h"\n',
    "game/combat/Enemy.h": "#pragma once\n",
    "app/CMakeLists.txt": "add_library(pitfray_app STATIC main.cpp)\n"
                          "target_link_libraries(pitfray_app PUBLIC pitfray_game_combat CLI11::CLI11)\n",
    "app/main.cpp": '#include <CLI/CLI.hpp>\n#include "app/scenes/MainScene.h"\n',
    "app/scenes/MainScene.cpp": '#include "game/combat/Enemy.h"\n',
}

# name, files added to (or replacing those of) the clean tree, the lines expected.
CASES = [
    ("clean", {}, []),
    ("include cycle", {"game/level/TimeSystem.h": '#include "game/combat/Enemy.h"\n'}, [
        'game/combat/Enemy.cpp: includes "game/level/TimeSystem.h": cycle game/combat -> game/level -> game/combat',
        'game/level/TimeSystem.h: includes "game/combat/Enemy.h": cycle game/level -> game/combat -> game/level',
    ]),
    ("a cycle inside app, and game reaching up", {
        "game/level/TimeSystem.h": '#include "app/scenes/MainScene.h"\n',
        "app/scenes/MainScene.h": '#include "app/Main.h"\n',
        "app/Main.h": '#include "app/scenes/MainScene.h"\n',
    }, [
        'game/level/TimeSystem.h: includes "app/scenes/MainScene.h": game/ may not include app/',
        'app/Main.h: includes "app/scenes/MainScene.h": cycle app -> app/scenes -> app',
        'app/main.cpp: includes "app/scenes/MainScene.h": cycle app -> app/scenes -> app',
        'app/scenes/MainScene.h: includes "app/Main.h": cycle app/scenes -> app -> app/scenes',
    ]),
    ("includes against the layers", {
        "platform/engine/World.cpp": '#include "framework/core/Core.h"\n',
        "framework/core/Local.h": '#include "game/combat/Enemy.h"\n#include "app/Main.h"\n',
    }, [
        'platform/engine/World.cpp: includes "framework/core/Core.h": platform/ may not include framework/',
        'framework/core/Local.h: includes "game/combat/Enemy.h": framework/ may not include game/',
        'framework/core/Local.h: includes "app/Main.h": framework/ may not include app/',
    ]),
    ("outside headers and library names", {
        "framework/core/Settings.h": "#include <nlohmann/json.hpp>\n#include <cxxabi.h>\n",
        "game/combat/Enemy.cpp": '#include "stb_image.h"\n#include <CLI/CLI.hpp>\n\nauto node = pugi::xml_node();\n',
        "app/Report.cpp": "/* Writes\n   the report. */\n#include <pugixml.hpp>\nvoid Write(nlohmann::json& out);\n",
    }, [
        "framework/core/Settings.h: includes <nlohmann/json.hpp>, which is neither the project's nor the C++ standard library's",
        "framework/core/Settings.h: includes <cxxabi.h>, which is neither the project's nor the C++ standard library's",
        "game/combat/Enemy.cpp: includes \"stb_image.h\", which is neither the project's nor the C++ standard library's",
        "game/combat/Enemy.cpp: includes <CLI/CLI.hpp>, which is neither the project's nor the C++ standard library's",
        "game/combat/Enemy.cpp:4: names pugi::, which stays behind the platform",
        "app/Report.cpp: includes <pugixml.hpp>, which is neither the project's nor the C++ standard library's",
        "app/Report.cpp:4: names nlohmann::, which stays behind the platform",
    ]),
    ("CMake cycle and a link against the layers", {
        "game/level/CMakeLists.txt": "pitfray_library(DEPS pitfray_framework_core pitfray_game_combat)\n",
        "framework/core/CMakeLists.txt": "pitfray_library(DEPS pitfray_platform_codec pitfray_app)\n",
    }, [
        "framework/core/CMakeLists.txt: links pitfray_app: framework/ may not use app/",
        "game/combat/CMakeLists.txt: links pitfray_game_level: cycle game/combat -> game/level -> game/combat",
        "game/level/CMakeLists.txt: links pitfray_game_combat: cycle game/level -> game/combat -> game/level",
    ]),
]


def run(files):
    with tempfile.TemporaryDirectory(prefix="check-layers-") as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, changes, expected in CASES:
            with self.subTest(name):
                code, lines = run({**CLEAN, **changes})
                self.assertEqual(sorted(lines), sorted(expected))
                self.assertEqual(code, 1 if expected else 0)


if __name__ == "__main__":
    unittest.main()
