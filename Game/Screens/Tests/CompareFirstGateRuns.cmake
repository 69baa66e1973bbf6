# The two first-gate runs (PlayFirstGate.cmake) left the same bytes: log,
# frames, sound, save files and preferences.
#   -DFIRST=folder -DSECOND=folder
file(READ "${FIRST}/hashes.txt" first)
file(READ "${SECOND}/hashes.txt" second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the two runs differ: compare ${FIRST}/hashes.txt with ${SECOND}/hashes.txt "
                      "(and their player.log files)")
endif()
file(REMOVE_RECURSE "${FIRST}" "${SECOND}")
