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

# The taps that take a launch of the default bundle at 384 x 512 to the map:
# the loading screen's start and the story's skip.
set(kStartAndSkipTouches "touch 60 0 began 192 307\ntouch 61 0 ended 192 307\ntouch 80 0 began 294 461\ntouch 81 0 ended 294 461\n")

# Launches PLAYER on BUNDLE again in `home` for `frames` frames with the
# touches given as text (kept as WORK/<name>.txt), its log in WORK/<name>.log;
# fails, naming the run, unless it exits 0. The log's text goes to out_var.
function(launch_again name home frames touches out_var)
  file(WRITE "${WORK}/${name}.txt" "${touches}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "RUVOV_HOME=${home}"
                          ${PLAYER} --data ${BUNDLE} --frames ${frames} --touches ${WORK}/${name}.txt
                          --log ${WORK}/${name}.log
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  file(READ "${WORK}/${name}.log" log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${name} run exited ${status}\n${log}")
  endif()
  set(${out_var} "${log}" PARENT_SCOPE)
endfunction()
