# The first-gate run stopped by SIGTERM on the map after level 5's win:
# the player lets the running frame finish and terminates, and a new run on
# that home goes from the loading screen through the story to the map with
# everything kept: the hero, levels 1 to 5 won, the upgrade bought, the
# music switched off in the settings. A third launch, with one save file
# spoilt, stray taps while the scenes load and touches past the run's last
# frame, sets the file aside as unreadable and still reaches the map with
# the other files' progress.
#   -DPLAYER=... -DBUNDLE=.../Bundle -DTOUCHES=.../first-gate.txt -DWORK=folder
include(${CMAKE_CURRENT_LIST_DIR}/RunLogChecks.cmake)
set(home "${WORK}/home")
file(REMOVE_RECURSE "${WORK}")
make_test_home("${home}")

# The first run: once the map shows after level 5 (its fifth load), SIGTERM.
stop_when_logged("${home}" 30000 "^Scene MapScene" 5 2400 log)
expect_in_log("the stopped run" "${log}" "Levels_End_Status_Part_1(5,Level_Pass_A+" "-> applicationWillTerminate()")
string(FIND "${log}" "Levels_End_Status_Part_1(6," sixth)
if(NOT sixth EQUAL -1)
  message(FATAL_ERROR "the run was not stopped on the map after level 5\n${log}")
endif()

# The second run on the same home: start, skip the story, frames on the map.
launch_again(second "${home}" 200 "${kStartAndSkipTouches}" log)
expect_in_log("the second run" "${log}" "User Loaded:" "[Level: Index=5, Tries=1, Highscore=4, Stars=0]" "Scene MapScene"
              "player: 200 frames")
if(log MATCHES "Unreadable save file|CharacterSelectScr|An exception escaped the frame")
  message(FATAL_ERROR "the saved data or the hero were not kept\n${log}")
endif()
# The upgrade bought: the second run's first sync carries it.
expect_in_log("the second run" "${log}" "\"GhostUpgradeLevel\":2")
foreach(kept "PlayerModel.characterType" "BgMusicMute")
  file(STRINGS "${home}/Library/Preferences/ruvov.player.plist" found REGEX "${kept}")
  if(NOT found)
    message(FATAL_ERROR "${kept} is not in the preferences")
  endif()
endforeach()

# The third launch: the extra levels' save spoilt; taps in a corner while the
# preloading and loading scenes come up, the start and the skip, and a tap
# long after the run's 200 frames.
file(WRITE "${home}/Documents/ExtraLevels.dat" "not a save file")
launch_again(third "${home}" 200
             "touch 10 0 began 5 5\ntouch 11 0 ended 5 5\ntouch 30 0 began 5 5\ntouch 31 0 ended 5 5\n${kStartAndSkipTouches}touch 5000 0 began 192 256\ntouch 5001 0 ended 192 256\n"
             log)
expect_in_log("the third run" "${log}" "Unreadable save file ${home}/Documents/ExtraLevels.dat"
              "[Level: Index=5, Tries=1, Highscore=4, Stars=0]" "\"GhostUpgradeLevel\":2" "Scene MapScene"
              "player: 200 frames")
if(log MATCHES "CharacterSelectScr|An exception escaped the frame|Unreadable save file [^\n]*/Documents/(User|Levels)\\.dat")
  message(FATAL_ERROR "the third run lost more than the spoilt file\n${log}")
endif()
file(REMOVE_RECURSE "${WORK}")
