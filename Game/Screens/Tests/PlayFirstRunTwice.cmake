# Plays the default bundle's first run (Content/Touches/first-run.txt) in the
# player program twice, one run after the other, each in a fresh home at the
# same path on a 384 x 512 screen with no network, a fixed calendar and a
# fixed vendor identifier (the device's own, kept below the home), every
# EVERY-th frame written. Both runs must leave the same bytes: those frame
# PNGs, the log, the preferences and the save files; and the log must show
# both wins of level 1 and the map after each.
#   -DPLAYER=... -DBUNDLE=.../Bundle -DTOUCHES=.../first-run.txt -DFRAMES=N -DEVERY=N -DWORK=folder

include(${CMAKE_CURRENT_LIST_DIR}/RunLogChecks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/PlayerRunHashes.cmake)

# Plays one run in WORK/run; its "file hash" lines in out_var.
function(play_and_hash out_var)
  set(run "${WORK}/run")
  file(REMOVE_RECURSE "${run}")
  make_test_home("${run}/home" VENDOR_IDENTIFIER)
  play_touches("${run}" ${FRAMES} ${EVERY} log)
  expect_in_log("the run" "${log}" "[Level: Index=1, Tries=1, Highscore=4, Stars=0]"
                "[Level: Index=1, Tries=2, Highscore=4, Stars=0]" "player: ${FRAMES} frames")
  string(REGEX MATCHALL "\nScene MapScene\n" maps "${log}")
  list(LENGTH maps map_count)
  if(NOT map_count EQUAL 2)
    message(FATAL_ERROR "the map was loaded ${map_count} times, not twice\n${log}")
  endif()
  if(log MATCHES "An exception escaped the frame")
    message(FATAL_ERROR "a frame failed\n${log}")
  endif()
  math(EXPR written "(${FRAMES} + ${EVERY} - 1) / ${EVERY}")
  hash_player_run("${run}" ${written} "${log}" hashes)
  set(${out_var} "${hashes}" PARENT_SCOPE)
endfunction()

play_and_hash(first)
play_and_hash(second)
if(NOT first STREQUAL second)
  file(WRITE "${WORK}/first.txt" "${first}")
  file(WRITE "${WORK}/second.txt" "${second}")
  message(FATAL_ERROR "the two runs differ: compare ${WORK}/first.txt with ${WORK}/second.txt (the second run stays in ${WORK}/run)")
endif()
file(REMOVE_RECURSE "${WORK}")
