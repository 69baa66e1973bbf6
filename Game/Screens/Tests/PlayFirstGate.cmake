# Plays a fresh install through the first gate (Content/Touches/first-gate.txt)
# in the player program, in a home of its own on a 384 x 512 screen with no
# network, a fixed calendar and a fixed vendor identifier, every EVERY-th
# frame and the sound written; then checks that the log follows the game's
# way from boot to the map past the gate and that the frames show the
# popups and HUD of the moments the touches mark (CHECK_FRAMES against the
# reference images in REFERENCES), and writes WORK/hashes.txt: the
# log (its own folder named as "RUN"), the frames, the sound, the save
# files and the preferences, for another run to be compared with.
#   -DPLAYER=... -DBUNDLE=.../Bundle -DTOUCHES=.../first-gate.txt -DEVERY=N -DWORK=folder
#   -DCHECK_FRAMES=.../first_gate_frames -DREFERENCES=folder
include(${CMAKE_CURRENT_LIST_DIR}/RunLogChecks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/FirstGateFlow.cmake)

file(STRINGS "${TOUCHES}" length_line REGEX "^# Played for [0-9]+ frames\\.")
string(REGEX REPLACE "^# Played for ([0-9]+) frames\\..*" "\\1" FRAMES "${length_line}")
if(NOT FRAMES MATCHES "^[0-9]+$")
  message(FATAL_ERROR "${TOUCHES} does not say how many frames it is played for")
endif()

set(run "${WORK}/run")
file(REMOVE_RECURSE "${WORK}")
make_test_home("${run}/home" VENDOR_IDENTIFIER)
play_touches("${run}" ${FRAMES} ${EVERY} log --write-audio ${run}/sound.wav)
expect_first_gate_flow("${log}")
expect_in_log("the run" "${log}" "player: ${FRAMES} frames")
# At each moment the touches mark, the popup or HUD of that moment is drawn.
execute_process(COMMAND ${CHECK_FRAMES} ${run}/frames ${TOUCHES} ${EVERY} ${REFERENCES}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the frames do not show the run's popups and HUD:\n${report}")
endif()

# The bytes the run left. Its own folder appears in the log; the rest is the game's.
string(REPLACE "${run}" "RUN" log "${log}")
math(EXPR written "(${FRAMES} + ${EVERY} - 1) / ${EVERY}")
file(GLOB frame_files "${run}/frames/*.png")
list(LENGTH frame_files count)
if(NOT count EQUAL written)
  message(FATAL_ERROR "${count} frames written of ${written}")
endif()
file(GLOB saves "${run}/home/Documents/*.dat")
string(SHA256 hash "${log}")
set(hashes "player.log ${hash}\n")
foreach(file IN LISTS frame_files saves ITEMS "${run}/sound.wav" "${run}/home/Library/Preferences/ruvov.player.plist")
  file(SHA256 "${file}" hash)
  file(RELATIVE_PATH name "${run}" "${file}")
  string(APPEND hashes "${name} ${hash}\n")
endforeach()
file(WRITE "${WORK}/hashes.txt" "${hashes}")
file(WRITE "${WORK}/player.log" "${log}")
# The frames stay for the comparison's report; the rest of the home goes.
file(REMOVE_RECURSE "${run}/home/Library/Caches")
