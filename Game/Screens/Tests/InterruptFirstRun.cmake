# The first run stopped by SIGTERM while the replay of level 1 is played:
# the player lets the running frame finish and terminates, the save files
# stay whole, and a new run on that home goes from the loading screen
# through the story to the map, the hero and level 1's record kept.
#   -DPLAYER=... -DBUNDLE=.../Bundle -DTOUCHES=.../first-run.txt -DWORK=folder
include(${CMAKE_CURRENT_LIST_DIR}/RunLogChecks.cmake)
set(home "${WORK}/home")
file(REMOVE_RECURSE "${WORK}")
make_test_home("${home}")

# The first run: once the replay has loaded and play has started, SIGTERM.
stop_when_logged("${home}" 3000 "=====change state playing=====" 2 1200 log)
expect_in_log("the stopped run" "${log}" "[Level: Index=1, Tries=1, Highscore=4, Stars=0]" "-> applicationWillTerminate()")
string(REGEX MATCHALL "=====change state playing=====" plays "${log}")
list(LENGTH plays play_count)
string(FIND "${log}" "Tries=2" second_end)
if(NOT play_count EQUAL 2 OR NOT second_end EQUAL -1)
  message(FATAL_ERROR "the run was not stopped during the replay\n${log}")
endif()

# The second run on the same home: start, skip the story, frames on the map.
launch_again(second "${home}" 160 "${kStartAndSkipTouches}" log)
expect_in_log("the second run" "${log}" "User Loaded:" "[Level: Index=1, Tries=1, Highscore=4, Stars=0]" "Scene MapScene"
              "player: 160 frames")
if(log MATCHES "Unreadable save file|CharacterSelectScr|An exception escaped the frame")
  message(FATAL_ERROR "the saved data or the hero were not kept\n${log}")
endif()
file(STRINGS "${home}/Library/Preferences/ruvov.player.plist" preferences REGEX "PlayerModel.characterType")
if(NOT preferences)
  message(FATAL_ERROR "the hero is not in the preferences\n${preferences}")
endif()
file(REMOVE_RECURSE "${WORK}")
