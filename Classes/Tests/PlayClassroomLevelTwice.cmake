# Plays one level-data variant of the classroom bundle in the player program
# twice, each time on a fresh copy of the bundle (the variant's Info.plist as
# its streaming level data) in a fresh home on the game's 1536 x 2048 screen,
# and checks that both runs leave the same bytes: every frame PNG, the log,
# the preferences and the save files. Both runs use the same folders, so the
# paths in the log match too.
#   -DPLAYER=... -DBUNDLE=.../BundleClassroom -DLEVEL=.../Busted.plist
#   -DTOUCHES=.../Busted.txt (optional) -DFRAMES=N -DWORK=folder
#   -DEXPECT=text the log must hold (the level's end)
set(run "${WORK}/run")

# Runs the player once; the hashes of what it left, one "file hash" per line, in out_var.
function(play_level out_var)
  file(REMOVE_RECURSE "${run}")
  file(MAKE_DIRECTORY "${run}/home")
  file(COPY "${BUNDLE}/" DESTINATION "${run}/bundle")
  file(COPY_FILE "${LEVEL}" "${run}/bundle/Data/Raw/Info.plist")
  # A fixed calendar and no network: nothing of the host's clock or the
  # outside world reaches the run.
  file(WRITE "${run}/home/device.json"
       "{\"screenWidth\": 1536, \"screenHeight\": 2048, \"calendarTime\": \"2026-01-05T09:00:00Z\", \"reachabilityFlags\": 0}\n")
  set(touches)
  if(TOUCHES)
    set(touches --touches "${TOUCHES}")
  endif()
  set(ENV{RUVOV_HOME} "${run}/home")
  execute_process(COMMAND ${PLAYER} --data "${run}/bundle" --frames ${FRAMES} --write-frames "${run}/frames"
                          ${touches} --log "${run}/player.log"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    file(READ "${run}/player.log" log)
    message(FATAL_ERROR "player exited ${status}\n${log}")
  endif()
  file(READ "${run}/player.log" log)
  string(FIND "${log}" "${EXPECT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log does not hold '${EXPECT}'\n${log}")
  endif()
  file(GLOB frames "${run}/frames/*.png")
  list(LENGTH frames count)
  if(NOT count EQUAL FRAMES)
    message(FATAL_ERROR "${count} frames written of ${FRAMES}")
  endif()
  file(GLOB saves "${run}/home/Documents/*.dat")
  if(NOT saves)
    message(FATAL_ERROR "no save files were written")
  endif()
  set(hashes)
  foreach(file IN LISTS frames saves ITEMS "${run}/player.log" "${run}/home/Library/Preferences/ruvov.player.plist")
    file(SHA256 "${file}" hash)
    file(RELATIVE_PATH name "${run}" "${file}")
    string(APPEND hashes "${name} ${hash}\n")
  endforeach()
  set(${out_var} "${hashes}" PARENT_SCOPE)
endfunction()

play_level(first)
file(WRITE "${WORK}/first.txt" "${first}")
# The first run stays for a look when the two differ.
file(REMOVE_RECURSE "${WORK}/first-run")
file(RENAME "${run}" "${WORK}/first-run")
play_level(second)
file(WRITE "${WORK}/second.txt" "${second}")
if(NOT first STREQUAL second)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/first.txt" "${WORK}/second.txt")
  message(FATAL_ERROR "the two runs differ: see ${WORK}/first.txt and ${WORK}/second.txt, "
                      "the runs in ${WORK}/first-run and ${run}")
endif()
file(REMOVE_RECURSE "${run}" "${WORK}/first-run")
