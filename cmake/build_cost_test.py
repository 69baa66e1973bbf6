#!/usr/bin/env python3
"""Tests of build_cost.py's reading of a CTest run."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_cost  # noqa: E402

# Entries as ctest -j writes them: in the order they end, one failed, and an
# output line that only looks like a time.
LAST_TEST = """\
Start testing: Dec 30 20:00 UTC
----------------------------------------------------------
2/3 Testing: layers
2/3 Test: layers
Command: "/usr/bin/python3" "check_layers.py"
Output:
----------------------------------------------------------
<end of output>
Test time =   0.42 sec
----------------------------------------------------------
Test Passed.
"layers" end time: Dec 30 20:00 UTC
----------------------------------------------------------

1/3 Testing: Game_2of3
1/3 Test: Game_2of3
Output:
----------------------------------------------------------
Test time = 99 sec (what a test printed)
Test Passed. (also what a test printed)
<end of output>
Test time =  61.25 sec
----------------------------------------------------------
Test Failed.
"Game_2of3" end time: Dec 30 20:01 UTC
----------------------------------------------------------

3/3 Testing: classroom_level_Win
3/3 Test: classroom_level_Win
Output:
----------------------------------------------------------
<end of output>
Test time =  70.00 sec
----------------------------------------------------------
Test Passed.
End testing: Dec 30 20:02 UTC
"""

COST_DATA = """\
layers 4 0.5
Game_2of3 2 58.5
classroom_level_Win 1 70
---
Game_2of3
"""


class TestPhase(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.temporary = os.path.join(self.folder.name, "Testing", "Temporary")
        os.makedirs(self.temporary)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.temporary, name), "w", encoding="utf-8") as file:
            file.write(text)

    def test_last_run_longest_first_with_verdicts(self):
        self.write("LastTest.log", LAST_TEST)
        self.write("CTestCostData.txt", COST_DATA)
        self.assertEqual(build_cost.test_phase(self.folder.name),
                         [("classroom_level_Win", 70.0, ""), ("Game_2of3", 61.25, "failed"), ("layers", 0.42, "")])

    def test_entries_the_last_run_left_out_keep_their_average(self):
        self.write("LastTest.log", LAST_TEST.split("\n1/3 Testing: Game_2of3")[0])
        self.write("CTestCostData.txt", COST_DATA)
        self.assertEqual(build_cost.test_phase(self.folder.name),
                         [("classroom_level_Win", 70.0, "average"), ("Game_2of3", 58.5, "average"),
                          ("layers", 0.42, "")])

    def test_averages_only_of_entries_still_defined(self):
        self.write("LastTest.log", LAST_TEST.split("\n1/3 Testing: Game_2of3")[0])
        self.write("CTestCostData.txt", COST_DATA)
        self.assertEqual(build_cost.test_phase(self.folder.name, {"layers", "classroom_level_Win", "Game_1of4"}),
                         [("classroom_level_Win", 70.0, "average"), ("layers", 0.42, "")])

    def test_cost_data_alone_and_its_failed_list_is_not_an_entry(self):
        self.write("CTestCostData.txt", COST_DATA)
        self.assertEqual(build_cost.test_phase(self.folder.name),
                         [("classroom_level_Win", 70.0, "average"), ("Game_2of3", 58.5, "average"),
                          ("layers", 0.5, "average")])

    def test_entries_defined_come_from_every_folders_test_file(self):
        game = os.path.join(self.folder.name, "Game")
        os.makedirs(game)
        with open(os.path.join(self.folder.name, "CTestTestfile.cmake"), "w", encoding="utf-8") as file:
            file.write('add_test([=[layers]=] "/usr/bin/python3" "check_layers.py")\nsubdirs("Game")\n')
        with open(os.path.join(game, "CTestTestfile.cmake"), "w", encoding="utf-8") as file:
            file.write('add_test([=[Game_1of2]=] "Game_tests")\nset_tests_properties([=[Game_1of2]=] PROPERTIES '
                       'LABELS "Game")\nadd_test([=[Game_2of2]=] "Game_tests")\n')
        self.assertEqual(build_cost.listed_tests(self.folder.name), {"layers", "Game_1of2", "Game_2of2"})

    def test_no_run_recorded(self):
        self.assertEqual(build_cost.test_phase(self.folder.name), [])
        self.write("LastTest.log", "Start testing: Dec 30 20:00 UTC\nEnd testing: Dec 30 20:00 UTC\n")
        self.assertEqual(build_cost.test_phase(self.folder.name), [])


if __name__ == "__main__":
    unittest.main()
