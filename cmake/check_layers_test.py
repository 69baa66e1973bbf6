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
  Runtime/Side
Engine:
  Runtime/High
  Runtime/High/Inner
ScriptAPI: sees Platform/Low
  ScriptAPI/*
Tools:
  Tools/*
"""

MODULES = {
    "Platform/Low": "ruvov_module(PlatformLow)",
    "Runtime/Core/A": "ruvov_module(RuntimeCoreA DEPS PlatformLow)",
    "Runtime/Core/B": "ruvov_module(RuntimeCoreB\n  DEPS RuntimeCoreA # a comment\n  TEST_DEPS ToolsWriter NO_TEST_MAIN)",
    "Runtime/Side": "ruvov_module(RuntimeSide DEPS RuntimeCoreA)",
    "Runtime/High": "ruvov_module(RuntimeHigh DEPS RuntimeCoreB)",
    "Runtime/High/Inner": "ruvov_module(RuntimeHighInner DEPS RuntimeCoreA)",
    "ScriptAPI/Core": "ruvov_module(ScriptAPICore DEPS PlatformLow)",
    "Tools/Writer": "ruvov_module(ToolsWriter DEPS RuntimeCoreB)",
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
    "Runtime/Side/Side.h": '#include "Runtime/Core/A/A.h"\n',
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
             'Runtime/Core/A/A.cpp:1: includes "Runtime/High/High.h" of RuntimeHigh (layer Engine), '
             "above RuntimeCoreA's layer Core"),
            ("undeclared lower module",
             {"Runtime/High/High.cpp": '#include "Runtime/Core/A/A.h"\n'},
             'Runtime/High/High.cpp:1: includes "Runtime/Core/A/A.h" of RuntimeCoreA, '
             "which RuntimeHigh does not declare "
             "in its DEPS (Runtime/High/CMakeLists.txt)"),
            ("test includes a higher layer outside TEST_DEPS",
             {"Runtime/Core/A/Tests/ATests.cpp": '\n#include "Runtime/High/High.h"\n', "Runtime/High/High.h": ""},
             'Runtime/Core/A/Tests/ATests.cpp:2: test source includes "Runtime/High/High.h" of RuntimeHigh '
             "(layer Engine), above RuntimeCoreA's layer Core; only a module named in TEST_DEPS may be above"),
            ("product includes test support",
             {"Runtime/Core/B/B.h": '#include "Runtime/Core/A/Testing/AHelper.h"\n'},
             'Runtime/Core/B/B.h:1: product source includes test support "Runtime/Core/A/Testing/AHelper.h"'),
            ("test includes a module its program does not link",
             {"Runtime/Core/A/Tests/ATests.cpp": '#include "Runtime/Core/B/B.h"\n'},
             'Runtime/Core/A/Tests/ATests.cpp:1: test source includes "Runtime/Core/B/B.h" of RuntimeCoreB, '
             "which RuntimeCoreA's tests do not link (declare it in DEPS or TEST_DEPS)"),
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
                            {"Runtime/New": "ruvov_module(RuntimeNew DEPS RuntimeCoreB)"}, layers)
        self.assertEqual(errors, [])

    def test_a_nested_module_owns_its_sources(self):
        # Inner declares RuntimeCoreA; RuntimeHigh does not, so the include is Inner's alone.
        self.assertEqual(self.check({"Runtime/High/Inner/Inner.h": '#include "Runtime/Core/A/A.h"\n'}), [])

    def test_an_exact_line_wins_over_a_pattern(self):
        layers = LAYERS + "Top:\n  ScriptAPI/Core\n"
        errors = self.check({"Tools/Writer/Writer.h": '#include "ScriptAPI/Core/Api.h"\n'},
                            {"Tools/Writer": "ruvov_module(ToolsWriter DEPS RuntimeCoreB ScriptAPICore)"}, layers)
        self.assertEqual(errors, ['Tools/Writer/Writer.h:1: includes "ScriptAPI/Core/Api.h" of ScriptAPICore '
                                  "(layer Top), above ToolsWriter's layer Tools"])

    def test_a_library_is_named_after_its_folder(self):
        cases = [
            ("parts joined", "ruvov_module(RuntimeHighInner DEPS RuntimeCoreA)", []),
            ("first and last part", "ruvov_module(RuntimeInner DEPS RuntimeCoreA)", []),
            ("another name", "ruvov_module(RuntimeTextures DEPS RuntimeCoreA)",
             ["Runtime/High/Inner/CMakeLists.txt: module RuntimeTextures is not named after its folder "
              "Runtime/High/Inner (RuntimeHighInner or RuntimeInner)"]),
        ]
        for name, call, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.check(modules={"Runtime/High/Inner": call}), expected)

    def test_a_layer_that_sees_only_some_lower_modules(self):
        # RuntimeCoreA is declared and below, yet ScriptAPI sees only Platform/Low.
        errors = self.check({"ScriptAPI/Core/Api.cpp": '#include "Platform/Low/Low.h"\n#include "Runtime/Core/A/A.h"\n'},
                            {"ScriptAPI/Core": "ruvov_module(ScriptAPICore DEPS PlatformLow RuntimeCoreA)"})
        self.assertEqual(errors, ['ScriptAPI/Core/Api.cpp:2: includes "Runtime/Core/A/A.h" of RuntimeCoreA; '
                                  "layer ScriptAPI sees only itself and Platform/Low"])

    def test_a_cycle_of_deps_is_named_once_from_its_first_module(self):
        cases = [
            ("two modules", {"Runtime/Core/A": "ruvov_module(RuntimeCoreA DEPS PlatformLow RuntimeCoreB)"},
             "Runtime/Core/A/CMakeLists.txt: the DEPS form a cycle: RuntimeCoreA -> RuntimeCoreB -> RuntimeCoreA"),
            ("three modules", {"Runtime/Core/A": "ruvov_module(RuntimeCoreA DEPS PlatformLow RuntimeSide)",
                               "Runtime/Side": "ruvov_module(RuntimeSide DEPS RuntimeCoreB)"},
             "Runtime/Core/A/CMakeLists.txt: the DEPS form a cycle: RuntimeCoreA -> RuntimeSide -> RuntimeCoreB -> RuntimeCoreA"),
            ("a module on itself", {"Runtime/Side": "ruvov_module(RuntimeSide DEPS RuntimeCoreA RuntimeSide)"},
             "Runtime/Side/CMakeLists.txt: the DEPS form a cycle: RuntimeSide -> RuntimeSide"),
        ]
        for name, modules, expected in cases:
            with self.subTest(name):
                # Side's header includes nothing, so each case's DEPS may leave Runtime/Core/A out.
                self.assertEqual(self.check({"Runtime/Side/Side.h": ""}, modules), [expected])

    def test_deps_keep_to_the_layers_without_an_include(self):
        cases = [
            ("a link upward", {"Runtime/Side": "ruvov_module(RuntimeSide DEPS RuntimeCoreA RuntimeHighInner)"},
             "Runtime/Side/CMakeLists.txt: RuntimeSide names RuntimeHighInner in its DEPS, "
             "of layer Engine above its layer Core"),
            ("a lower module the layer does not see",
             {"ScriptAPI/Core": "ruvov_module(ScriptAPICore DEPS PlatformLow RuntimeCoreA)"},
             "ScriptAPI/Core/CMakeLists.txt: ScriptAPICore names RuntimeCoreA in its DEPS; "
             "layer ScriptAPI sees only itself and Platform/Low"),
        ]
        for name, modules, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.check(modules=modules), [expected])

    # Runtime/Core/B includes Runtime/Side, which includes Runtime/Core/A: no
    # module cycle, but the folders Runtime/Core and Runtime/Side need each other.
    TWO_WAY_FILES = {"Runtime/Core/B/B.cpp": '#include "Runtime/Side/Side.h"\n'}
    TWO_WAY_MODULES = {"Runtime/Core/B": "ruvov_module(RuntimeCoreB DEPS RuntimeCoreA RuntimeSide TEST_DEPS ToolsWriter)"}

    def test_two_folders_depending_on_each_other_are_named(self):
        self.assertEqual(self.check(self.TWO_WAY_FILES, self.TWO_WAY_MODULES),
                         ["Runtime/Core/B/B.cpp:1: Runtime/Core includes Runtime/Side, and Runtime/Side/Side.h:1: "
                          "Runtime/Side includes Runtime/Core; two folders depend on each other"])

    def test_a_listed_two_way_pair_passes_until_it_is_untangled(self):
        layers = LAYERS + "two-way Runtime/Side Runtime/Core\n"
        self.assertEqual(self.check(self.TWO_WAY_FILES, self.TWO_WAY_MODULES, layers), [])
        self.assertEqual(self.check(layers=layers),
                         [f"cmake/Layers.txt:{layers.count(chr(10))}: Runtime/Core and Runtime/Side no longer "
                          "depend on each other; remove the two-way line"])

    def test_a_cycle_of_three_folders_is_named_once_with_each_include(self):
        # Core -> Third -> Side -> Core; the modules form no cycle and no two
        # folders include each other.
        layers = LAYERS.replace("  Runtime/Side\n", "  Runtime/Side\n  Runtime/Third\n")
        files = {"Runtime/Core/B/B.cpp": '#include "Runtime/Third/Third.h"\n',
                 "Runtime/Third/Third.h": '#include "Runtime/Side/Side.h"\n'}
        modules = {"Runtime/Core/B": "ruvov_module(RuntimeCoreB DEPS RuntimeCoreA RuntimeThird TEST_DEPS ToolsWriter)",
                   "Runtime/Third": "ruvov_module(RuntimeThird DEPS RuntimeSide)"}
        self.assertEqual(self.check(files, modules, layers),
                         ["the folders form a cycle: Runtime/Core/B/B.cpp:1: Runtime/Core includes Runtime/Third, "
                          "Runtime/Third/Third.h:1: Runtime/Third includes Runtime/Side, "
                          "Runtime/Side/Side.h:1: Runtime/Side includes Runtime/Core"])
        # Broken at one step, the chain passes.
        files["Runtime/Third/Third.h"] = ""
        modules["Runtime/Third"] = "ruvov_module(RuntimeThird)"
        self.assertEqual(self.check(files, modules, layers), [])

    def test_test_sources_do_not_make_folders_two_way(self):
        files = {"Runtime/Core/A/Tests/ATests.cpp": '#include "Runtime/Side/Side.h"\n'}
        modules = {"Runtime/Core/A": "ruvov_module(RuntimeCoreA DEPS PlatformLow TEST_DEPS RuntimeSide)"}
        self.assertEqual(self.check(files, modules), [])


if __name__ == "__main__":
    unittest.main()
