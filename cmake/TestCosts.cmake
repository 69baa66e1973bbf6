# Measured seconds of the long CTest entries, each run alone on one core
# (taskset -c N) on a machine shared with other builds, from a RelWithDebInfo
# build. A test program named here with more than RUVOV_TEST_SHARD_SECONDS
# runs as shards (cmake/TestEntries.cmake); every entry named gets its time
# as its CTest COST. `./build.sh cost` lists the last run's entry times:
# update a figure when its entry grows.
set(RUVOV_TEST_SECONDS_Game 423)
set(RUVOV_TEST_SECONDS_Game_ClassroomLevels 200)
set(RUVOV_TEST_SECONDS_Game_FirstRun 63)
set(RUVOV_TEST_SECONDS_Classes 75)
set(RUVOV_TEST_SECONDS_Classes_GLES3 49)
set(RUVOV_TEST_SECONDS_ToolsBundleBuilder 53)
set(RUVOV_TEST_SECONDS_SdkScripts 35)
# Each classroom level's runs play every frame written at 1536 x 2048. These,
# the level runs of Game_ClassroomLevels and the rooms' entries below: from a
# run of 13 entries side by side on 13 busy cores.
set(RUVOV_TEST_SECONDS_classroom_level_Busted_first 45)
set(RUVOV_TEST_SECONDS_classroom_level_Busted_second 45)
set(RUVOV_TEST_SECONDS_classroom_level_GradeC_first 45)
set(RUVOV_TEST_SECONDS_classroom_level_GradeC_second 45)
set(RUVOV_TEST_SECONDS_classroom_level_TimeUp_first 36)
set(RUVOV_TEST_SECONDS_classroom_level_TimeUp_second 36)
set(RUVOV_TEST_SECONDS_classroom_level_Win_first 37)
set(RUVOV_TEST_SECONDS_classroom_level_Win_second 36)
set(RUVOV_TEST_SECONDS_first_run_twice 57)
# The two newer rooms' level runs, each room in three parts.
set(RUVOV_TEST_SECONDS_Game_TeacherWalkingClassPlays 132)
set(RUVOV_TEST_SECONDS_Game_Classroom3Plays 132)
set(RUVOV_TEST_SECONDS_Game_TeacherWalkingClassWatchers 119)
set(RUVOV_TEST_SECONDS_Game_Classroom3Watchers 119)
set(RUVOV_TEST_SECONDS_Game_TeacherWalkingClassScreens 46)
set(RUVOV_TEST_SECONDS_Game_Classroom3Screens 46)
set(RUVOV_TEST_SECONDS_Game_FirstRunOnline 36)
# The shipped levels, five an entry, each played by the level bot (a second
# go when a random look catches it) and untouched, rendering off; and the
# level-data faults. From runs four side by side on a busy machine.
foreach(first RANGE 1 96 5)
  math(EXPR last "${first} + 4")
  set(RUVOV_TEST_SECONDS_Game_Levels${first}to${last} 10)
endforeach()
set(RUVOV_TEST_SECONDS_Game_LevelDataFaults 4)
