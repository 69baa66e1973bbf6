# One-core seconds of the long CTest entries and test programs. For each
# name here cmake/TestEntries.cmake
#   - runs a test program given more than RUVOV_TEST_SHARD_SECONDS (30) as
#     ceil(seconds / 30) GoogleTest shards, <name>_<i>of<N>, side by side;
#   - gives the entry (or each shard its share) the figure as its CTest COST,
#     so that a fresh build folder, without cost data yet, starts the longest
#     entries first and the run ends when the longest ends.
#
# Adding an entry's cost: register the entry (ruvov_add_gtest, or add_test in
# a folder that ruvov_apply_test_costs runs for), build, and time it alone on
# one core, from the build folder:
#     taskset -c 3 /usr/bin/time -f '%U+%S' ctest --test-dir build -R '^<name>$'
# then add `set(RUVOV_TEST_SECONDS_<name> <user + system seconds, rounded up>)`
# below, beside its program's figures. `./build.sh cost` lists the last run's
# entry times, longest first: update a figure when its entry grows or
# shrinks. An entry of a few seconds needs no figure; one above 90 s must be
# made cheaper or split (its own entries by --gtest_filter, or shards).
# A program whose tests share a run played once per process (a suite's
# shared fixture) would play it again in every shard: give it
# `set(RUVOV_TEST_SHARDS_<name> 1)` beside its figure, which then only orders
# the run.
#
# Figures: user + system seconds of a CI-like build (CI=true, RelWithDebInfo,
# line tables) on a machine shared with other builds.
set(RUVOV_TEST_SECONDS_Game 423)
set(RUVOV_TEST_SECONDS_Game_ClassroomLevels 19)
# The first-run tests, and the first run's sound tests, share one whole run
# per process: one entry each, or each shard would play it again.
set(RUVOV_TEST_SECONDS_Game_FirstRun 22)
set(RUVOV_TEST_SHARDS_Game_FirstRun 1)
set(RUVOV_TEST_SHARDS_Game_FirstRunSound 1)
set(RUVOV_TEST_SECONDS_Classes 75)
set(RUVOV_TEST_SECONDS_Classes_GLES3 49)
set(RUVOV_TEST_SECONDS_ToolsBundleBuilder 53)
set(RUVOV_TEST_SECONDS_SdkScripts 35)
# Each classroom level's runs play at 384 x 512, every fifth frame written. These,
# the level runs of Game_ClassroomLevels and the rooms' entries below: from a
# run of 13 entries side by side on 13 busy cores.
set(RUVOV_TEST_SECONDS_classroom_level_Busted_first 4)
set(RUVOV_TEST_SECONDS_classroom_level_Busted_second 4)
set(RUVOV_TEST_SECONDS_classroom_level_GradeC_first 4)
set(RUVOV_TEST_SECONDS_classroom_level_GradeC_second 4)
set(RUVOV_TEST_SECONDS_classroom_level_TimeUp_first 3)
set(RUVOV_TEST_SECONDS_classroom_level_TimeUp_second 3)
set(RUVOV_TEST_SECONDS_classroom_level_Win_first 3)
set(RUVOV_TEST_SECONDS_classroom_level_Win_second 3)
set(RUVOV_TEST_SECONDS_first_run_twice 19)
# The README's commands: the classroom command's whole run at 1536 x 2048.
set(RUVOV_TEST_SECONDS_readme_commands 41)
# The two newer rooms' entries, on the 384 x 512 screen but for the four
# sizes of their Screens part.
set(RUVOV_TEST_SECONDS_Game_TeacherWalkingClassPlays 20)
set(RUVOV_TEST_SECONDS_Game_Classroom3Plays 20)
set(RUVOV_TEST_SECONDS_Game_TeacherWalkingClassScreens 29)
set(RUVOV_TEST_SECONDS_Game_Classroom3Screens 30)
set(RUVOV_TEST_SECONDS_Game_TeacherWalkingClassLooks 8)
set(RUVOV_TEST_SECONDS_Game_Classroom3Looks 8)
set(RUVOV_TEST_SECONDS_Game_FirstRunOnline 36)
# The classroom win on three screens and the fitting on odd ones.
set(RUVOV_TEST_SECONDS_Game_ScreenFitting 44)
# The shipped levels, five an entry, each played by the level bot (a second
# go when a random look catches it) and untouched, rendering off; and the
# level-data faults. From runs four side by side on a busy machine.
foreach(first RANGE 1 96 5)
  math(EXPR last "${first} + 4")
  set(RUVOV_TEST_SECONDS_Game_Levels${first}to${last} 10)
endforeach()
set(RUVOV_TEST_SECONDS_Game_LevelDataFaults 4)
# The first run's sound: the shared plain and music-off runs, the effects-off
# run, the broken-sounds run and its bundle, the silent run.
set(RUVOV_TEST_SECONDS_Game_FirstRunSound 54)
# The map online: six runs of the default content against loopback stand-ins.
set(RUVOV_TEST_SECONDS_Game_MapOnline 30)
# The first-gate runs, side by side, and their comparison; the first run's
# twice-played check now writes every tenth frame.
set(RUVOV_TEST_SECONDS_first_gate_first 62)
set(RUVOV_TEST_SECONDS_first_gate_second 62)
set(RUVOV_TEST_SECONDS_first_gate_twice 2)
set(RUVOV_TEST_SECONDS_first_gate_interrupted 30)
# The first-gate run online through the gate, one test: one shard.
set(RUVOV_TEST_SECONDS_Game_FirstGateOnline 54)
set(RUVOV_TEST_SHARDS_Game_FirstGateOnline 1)
