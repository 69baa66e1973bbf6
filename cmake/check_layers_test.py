#!/usr/bin/env python3
"""Tests of check_layers.py on small trees written to a temporary folder."""
import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

LAYERS = """\
Platform:
  Platform/Low
Core:
  Runtime/Core/A
  Runtime/Core/B
Engine:
  Runtime/High
  Runtime/High/Inner
ScriptAPI:
  ScriptAPI/*
Tools:
  Tools/*
"""

MODULES = {
    "Platform/Low": "ruvov_module(PlatformLow)",
    "Runtime/Core/A": "ruvov_module(CoreA DEPS PlatformLow)",
    "Runtime/Core/B": "ruvov_module(CoreB\n  DEPS CoreA # a comment\n  TEST_DEPS ToolsWriter NO_TEST_MAIN)",
    "Runtime/High": "ruvov_module(High DEPS CoreB)",
    "Runtime/High/Inner": "ruvov_module(HighInner DEPS CoreA)",
    "ScriptAPI/Core": "ruvov_module(ScriptAPICore DEPS PlatformLow)",
    "Tools/Writer": "ruvov_module(ToolsWriter DEPS CoreB)",
}

# A tree that passes: every include declared and on its layer or below.
FILES = {
    "Platform/Low/Low.h": "",
    "Runtime/Core/A/A.h": '#include "Platform/Low/Low.h"\n',
    "Runtime/Core/A/Testing/AHelper.h": '#include "Runtime/Core/A/A.h"\n',
    "Runtime/Core/B/B.cpp": '#include "Runtime/Core/A/A.h"\n#include <vector>\n#include "B.h"\n',
    "Runtime/Core/B/B.h": "",
    "Runtime/Core/B/Tests/BTests.cpp": '#include "Runtime/Core/A/Testing/AHelper.h"\n'
                                       '#include "Tools/Writer/Writer.h"\n',
    "Runtime/High/High.cpp": '#include "Runtime/Core/B/B.h"\n',
    "Runtime/High/Inner/Inner.cpp": '#include "Runtime/Core/A/A.h"\n',
    "ScriptAPI/Core/Api.h": '#include "Platform/Low/Low.h"\n',
    "Tools/Writer/Writer.h": '#include "Runtime/Core/B/B.h"\n',
}


class CheckLayersTest(unittest.TestCase):
    def check(self, files=None, modules=None, layers=LAYERS):
        with tempfile.TemporaryDirectory() as root:
            tree = dict(FILES, **(files or {}))
            for directory, call in dict(MODULES, **(modules or {})).items():
                tree[f"{directory}/CMakeLists.txt"] = call + "\n"
            tree["cmake/Layers.txt"] = layers
            for path, text in tree.items():
                if text is None:
                    continue
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as handle:
                    handle.write(text)
            return check_layers.check(root)

    def test_a_sound_tree_passes(self):
        self.assertEqual(self.check(), [])

    def test_each_fault_is_named_with_file_and_line(self):
        cases = [
            ("missing header",
             {"Runtime/Core/B/B.cpp": '#include <vector>\n#include "Runtime/Core/A/Gone.h"\n'},
             'Runtime/Core/B/B.cpp:2: includes "Runtime/Core/A/Gone.h", which does not exist'),
            ("higher layer",
             {"Runtime/Core/A/A.cpp": '#include "Runtime/High/High.h"\n', "Runtime/High/High.h": ""},
             'Runtime/Core/A/A.cpp:1: includes "Runtime/High/High.h" of High (layer Engine), '
             "above CoreA's layer Core"),
            ("undeclared lower module",
             {"Runtime/High/High.cpp": '#include "Runtime/Core/A/A.h"\n'},
             'Runtime/High/High.cpp:1: includes "Runtime/Core/A/A.h" of CoreA, which High does not declare '
             "in its DEPS (Runtime/High/CMakeLists.txt)"),
            ("test includes a higher layer outside TEST_DEPS",
             {"Runtime/Core/A/Tests/ATests.cpp": '\n#include "Runtime/High/High.h"\n', "Runtime/High/High.h": ""},
             'Runtime/Core/A/Tests/ATests.cpp:2: test source includes "Runtime/High/High.h" of High '
             "(layer Engine), above CoreA's layer Core; only a module named in TEST_DEPS may be above"),
            ("product includes test support",
             {"Runtime/Core/B/B.h": '#include "Runtime/Core/A/Testing/AHelper.h"\n'},
             'Runtime/Core/B/B.h:1: product source includes test support "Runtime/Core/A/Testing/AHelper.h"'),
            ("test includes a module its program does not link",
             {"Runtime/Core/A/Tests/ATests.cpp": '#include "Runtime/Core/B/B.h"\n'},
             'Runtime/Core/A/Tests/ATests.cpp:1: test source includes "Runtime/Core/B/B.h" of CoreB, '
             "which CoreA's tests do not link (declare it in DEPS or TEST_DEPS)"),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.check(files), [expected])

    def test_a_module_missing_from_the_layer_list_is_named(self):
        errors = self.check({"Runtime/New/New.cpp": ""}, {"Runtime/New": "ruvov_module(RuntimeNew)"})
        self.assertEqual(errors, ["Runtime/New/CMakeLists.txt: module RuntimeNew (Runtime/New) is missing from "
                                  "the layer list cmake/Layers.txt; add its folder under its layer"])

    def test_one_line_places_a_new_module(self):
        layers = LAYERS.replace("  Runtime/High/Inner\n", "  Runtime/High/Inner\n  Runtime/New\n")
        errors = self.check({"Runtime/New/New.cpp": '#include "Runtime/Core/B/B.h"\n'},
                            {"Runtime/New": "ruvov_module(RuntimeNew DEPS CoreB)"}, layers)
        self.assertEqual(errors, [])

    def test_a_nested_module_owns_its_sources(self):
        # Inner declares CoreA; High does not, so the include is Inner's alone.
        self.assertEqual(self.check({"Runtime/High/Inner/Inner.h": '#include "Runtime/Core/A/A.h"\n'}), [])

    def test_an_exact_line_wins_over_a_pattern(self):
        layers = LAYERS + "Top:\n  ScriptAPI/Core\n"
        errors = self.check({"Tools/Writer/Writer.h": '#include "ScriptAPI/Core/Api.h"\n'},
                            {"Tools/Writer": "ruvov_module(ToolsWriter DEPS CoreB ScriptAPICore)"}, layers)
        self.assertEqual(errors, ['Tools/Writer/Writer.h:1: includes "ScriptAPI/Core/Api.h" of ScriptAPICore '
                                  "(layer Top), above ToolsWriter's layer Tools"])


if __name__ == "__main__":
    unittest.main()
