#!/usr/bin/env python3
"""scripts/check-layers on a small fixture tree: the tree as it is keeps the order (each folder
including only what is below it, the backends in their homes, tests free to include anything);
each bad include added to it is reported with its file, its line and the rule it breaks."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "scripts", "check-layers")
FIXTURE = os.path.join(HERE, "fixture")

# (file added to the tree, its include line, the rule the report must name)
BAD_INCLUDES = [
    ("engine/base/Bad.h", '#include "Classes/app/App.h"', "engine/base may include only its own headers and nothing"),
    ("engine/scene/Bad.cpp", '#include "engine/platform/EngineLoop.h"', "engine/scene may include only"),
    ("engine/render/Bad.cpp", '#include "engine/scene/Node.h"', "engine/render may include only its own headers and engine/base"),
    ("Classes/cards/rules/Bad.h", '#include "engine/base/Object.h"', "Classes/cards/rules may include only its own headers and nothing"),
    ("Classes/app/Bad.cpp", '#include "Classes/screens/HomeScene.h"', "Classes/app may include only"),
    ("Classes/promo/Bad.cpp", '#include "Classes/app/App.h"', "Classes/promo may include only"),
    ("Classes/table/Bad.cpp", "#include <SDL.h>", "SDL is included only in engine/platform/, engine/render/, engine/audio/"),
    ("engine/scene/Bad.cpp", "#include <SDL2/SDL_image.h>", "SDL is included only in"),
    ("Classes/promo/Bad.cpp", "#include <curl/curl.h>", "curl is included only in engine/net/"),
    ("engine/base/Bad.cpp", "#include <jni.h>", "jni.h is included only in engine/host/jni/, native/"),
    ("engine/scene/Bad.cpp", '#include "../base/Object.h"', 'never with ".."'),
    ("Classes/app/Bad.cpp", '#include "tests/support/FakeHost.h"', "it never includes tests/"),
    ("engine/scene/Bad.cpp", '#include "native/GameEntry.h"', "it never includes native/"),
    ("native/Bad.cpp", '#include "tools/baker/Art.h"', "native/ may include only Classes/, engine/, native/"),
    ("bench/bench_bad.cpp", '#include "tests/unit/app/AppFixture.h"', "bench/ may include only Classes/, engine/, bench/, tests/support/"),
]


def run_checker(root):
    result = subprocess.run([sys.executable, CHECKER, "--root", root], capture_output=True, text=True)
    return result.returncode, result.stdout


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="check-layers-")
        self.trees = 0
        self.root = self.fresh_tree()

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def fresh_tree(self):
        """A new copy of the fixture tree; it becomes the one add() writes to."""
        self.trees += 1
        self.root = os.path.join(self.tmp, f"tree{self.trees}")
        shutil.copytree(FIXTURE, self.root)
        return self.root

    def add(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(text)

    def test_layered_tree_passes(self):
        status, out = run_checker(self.root)
        self.assertEqual(status, 0, out)

    def test_each_bad_include_is_reported_with_file_line_and_rule(self):
        for rel, include, rule in BAD_INCLUDES:
            with self.subTest(file=rel, include=include):
                self.fresh_tree()
                # a comment and a system include first, so the reported line is the third
                self.add(rel, f"// fixture\n#include <vector>\n{include}\n")
                status, out = run_checker(self.root)
                self.assertEqual(status, 1, out)
                lines = [line for line in out.splitlines() if line.startswith(f"{rel}:")]
                self.assertEqual(len(lines), 1, out)
                self.assertTrue(lines[0].startswith(f"{rel}:3: {include}: "), lines[0])
                self.assertIn(rule, lines[0])

    def test_folder_outside_the_order_is_reported(self):
        self.add("engine/gadgets/Gadget.cpp", '#include "engine/base/Object.h"\n')
        status, out = run_checker(self.root)
        self.assertEqual(status, 1, out)
        self.assertIn("engine/gadgets/: a folder of C/C++ files with no place in the layer order", out)

    def test_every_fault_of_a_file_is_reported(self):
        self.add("Classes/cards/rules/Bad.cpp", "#include <SDL.h>\n#include \"Classes/app/App.h\"\n")
        status, out = run_checker(self.root)
        self.assertEqual(status, 1, out)
        self.assertIn("Classes/cards/rules/Bad.cpp:1: #include <SDL.h>: SDL is included only", out)
        self.assertIn('Classes/cards/rules/Bad.cpp:2: #include "Classes/app/App.h": Classes/cards/rules may', out)


if __name__ == "__main__":
    unittest.main()
