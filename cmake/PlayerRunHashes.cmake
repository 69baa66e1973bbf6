# What a finished player run left, for scripts that play a run twice and
# compare: one "file hash" line for the log text given, then one for every
# frame PNG, save file and the preferences. Fails, naming the run, unless
# the run wrote `frames` frames and at least one save file.
function(hash_player_run run frames log out_var)
  file(GLOB frame_files "${run}/frames/*.png")
  list(LENGTH frame_files count)
  if(NOT count EQUAL frames)
    message(FATAL_ERROR "${run}: ${count} frames written of ${frames}")
  endif()
  file(GLOB saves "${run}/home/Documents/*.dat")
  if(NOT saves)
    message(FATAL_ERROR "${run}: no save files were written")
  endif()
  string(SHA256 hash "${log}")
  set(hashes "player.log ${hash}\n")
  foreach(file IN LISTS frame_files saves ITEMS "${run}/home/Library/Preferences/ruvov.player.plist")
    file(SHA256 "${file}" hash)
    file(RELATIVE_PATH name "${run}" "${file}")
    string(APPEND hashes "${name} ${hash}\n")
  endforeach()
  set(${out_var} "${hashes}" PARENT_SCOPE)
endfunction()
