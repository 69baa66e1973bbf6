# Checks of a player run's log shared by the first-run scripts.

# Fails, naming the run, unless `log` holds every one of the texts after it.
function(expect_in_log what log)
  foreach(expected IN LISTS ARGN)
    string(FIND "${log}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what}'s log does not hold '${expected}'\n${log}")
    endif()
  endforeach()
endfunction()
