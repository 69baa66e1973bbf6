# Plays one level-data variant of the classroom bundle in the player program
# twice, each run on a fresh copy of the bundle (the variant's Info.plist as
# its streaming level data) in a fresh home on a 384 x 512 screen (the game's
# shape at a sixteenth of its pixels, the touches scaled to it), and checks that both leave the same bytes: every EVERY-th frame's PNG
# (every frame when EVERY is not given), the log (its run folder named
# alike), the preferences and the save files. The two runs
# are separate invocations, so that they can run side by side as two tests:
#   -DRUN=first or second: plays that run in WORK/<RUN> and writes what it
#       left, one "file hash" a line, to WORK/<RUN>.txt
#       -DPLAYER=... -DBUNDLE=.../BundleClassroom -DLEVEL=.../Busted.plist
#       -DTOUCHES=.../Busted.txt (optional) -DFRAMES=N -DEVERY=N (optional)
#       -DEXPECT=text the log must hold (the level's end)
#   -DCOMPARE=ON: once both have run, compares WORK/first.txt with
#       WORK/second.txt; WORK is removed when they agree
#   -DWORK=folder in both

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/PlayerRunHashes.cmake)
if(NOT EVERY)
  set(EVERY 1)
endif()

# A run folder with the bundle copy, the home and the command line that plays it.
function(prepare_run run out_var)
  file(REMOVE_RECURSE "${run}")
  file(MAKE_DIRECTORY "${run}/home")
  file(COPY "${BUNDLE}/" DESTINATION "${run}/bundle")
  file(COPY_FILE "${LEVEL}" "${run}/bundle/Data/Raw/Info.plist")
  # A fixed calendar and no network: nothing of the host's clock or the
  # outside world reaches the run.
  file(WRITE "${run}/home/device.json"
       "{\"screenWidth\": 384, \"screenHeight\": 512, \"calendarTime\": \"2026-01-05T09:00:00Z\", \"reachabilityFlags\": 0}\n")
  set(touches "")
  if(TOUCHES)
    # The touches are recorded on the game's 1536 x 2048 screen.
    execute_process(COMMAND awk "$1 == \"touch\" { $5 = $5 / 4; $6 = $6 / 4 } { print }" "${TOUCHES}"
                    OUTPUT_FILE "${run}/touches.txt" RESULT_VARIABLE scaled)
    if(NOT scaled EQUAL 0)
      message(FATAL_ERROR "the touches of ${TOUCHES} could not be scaled")
    endif()
    set(touches "--touches '${run}/touches.txt'")
  endif()
  set(${out_var} "RUVOV_HOME='${run}/home' '${PLAYER}' --data '${run}/bundle' --frames ${FRAMES} --write-frames '${run}/frames' --write-frames-every ${EVERY} ${touches} --log '${run}/player.log' > '${run}/console.txt' 2>&1" PARENT_SCOPE)
endfunction()

# What a finished run left, one "file hash" per line, in out_var.
function(hash_run run out_var)
  file(READ "${run}/player.log" log)
  string(FIND "${log}" "${EXPECT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log of ${run} does not hold '${EXPECT}'\n${log}")
  endif()
  string(REPLACE "${run}" "RUN" log "${log}")
  math(EXPR written "(${FRAMES} + ${EVERY} - 1) / ${EVERY}")
  hash_player_run("${run}" ${written} "${log}" hashes)
  set(${out_var} "${hashes}" PARENT_SCOPE)
endfunction()

if(COMPARE)
  foreach(run first second)
    if(NOT EXISTS "${WORK}/${run}.txt")
      message(FATAL_ERROR "the ${run} run left no hashes in ${WORK}: it failed or has not run")
    endif()
    file(READ "${WORK}/${run}.txt" ${run})
  endforeach()
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "the two runs differ: compare ${WORK}/first.txt with ${WORK}/second.txt (the runs stay in ${WORK})")
  endif()
  file(REMOVE_RECURSE "${WORK}")
  return()
endif()

if(NOT RUN MATCHES "^(first|second)$")
  message(FATAL_ERROR "RUN must be first or second, not '${RUN}'")
endif()
file(REMOVE "${WORK}/${RUN}.txt")
prepare_run("${WORK}/${RUN}" command)
execute_process(COMMAND sh -c "${command}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(READ "${WORK}/${RUN}/console.txt" console)
  message(FATAL_ERROR "player exited ${status} in ${WORK}/${RUN}\n${console}")
endif()
hash_run("${WORK}/${RUN}" hashes)
file(WRITE "${WORK}/${RUN}.txt" "${hashes}")
