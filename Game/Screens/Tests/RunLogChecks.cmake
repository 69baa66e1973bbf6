# Launches of the player program and checks of their logs, shared by the
# first-run and first-gate scripts.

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

# Makes `home` a fresh install's home on a 384 x 512 screen with no network
# and a fixed calendar; with VENDOR_IDENTIFIER also a fixed vendor
# identifier (the device's own, kept below the home), for runs whose bytes
# are compared.
function(make_test_home home)
  cmake_parse_arguments(arg "VENDOR_IDENTIFIER" "" "" ${ARGN})
  file(MAKE_DIRECTORY "${home}")
  file(WRITE "${home}/device.json"
       "{\"screenWidth\": 384, \"screenHeight\": 512, \"calendarTime\": \"2026-01-05T09:00:00Z\", \"reachabilityFlags\": 0}\n")
  if(arg_VENDOR_IDENTIFIER)
    file(WRITE "${home}/Library/VendorIdentifier" "0C4F3A52-7E19-4B8D-9A61-2D5E8F03B7C4\n")
  endif()
endfunction()

# Plays TOUCHES in PLAYER on BUNDLE in `run`/home for `frames` frames, every
# `every`-th frame written to `run`/frames and the log to `run`/player.log,
# with the player options after them; fails with the console unless it
# exits 0. The log's text goes to out_var.
function(play_touches run frames every out_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "RUVOV_HOME=${run}/home"
                          ${PLAYER} --data ${BUNDLE} --frames ${frames} --touches ${TOUCHES}
                          --write-frames ${run}/frames --write-frames-every ${every} --log ${run}/player.log ${ARGN}
                  RESULT_VARIABLE status OUTPUT_FILE "${run}/console.txt" ERROR_FILE "${run}/console.txt")
  if(NOT status EQUAL 0)
    file(READ "${run}/console.txt" console)
    message(FATAL_ERROR "player exited ${status}\n${console}")
  endif()
  file(READ "${run}/player.log" log)
  set(${out_var} "${log}" PARENT_SCOPE)
endfunction()

# Plays TOUCHES in PLAYER on BUNDLE in `home` for at most `frames` frames and
# sends SIGTERM once its log (WORK/first.log) holds `count` lines matching the
# grep pattern, or after `max_looks` looks 50 ms apart; fails unless the player
# then exits 0. The log's text goes to out_var.
function(stop_when_logged home frames pattern count max_looks out_var)
  set(first_log "${WORK}/first.log")
  execute_process(
    COMMAND sh -c "RUVOV_HOME='${home}' '${PLAYER}' --data '${BUNDLE}' --frames ${frames} --touches '${TOUCHES}' --log '${first_log}' > '${WORK}/first-console.txt' 2>&1 &
pid=$!
tries=0
until seen=$(grep -c '${pattern}' '${first_log}' 2>/dev/null); [ \"\${seen:-0}\" -ge ${count} ]; do
  tries=$((tries + 1)); [ $tries -gt ${max_looks} ] && break; sleep 0.05
done
kill -TERM $pid
wait $pid"
    RESULT_VARIABLE status)
  file(READ "${first_log}" log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the stopped run exited ${status}\n${log}")
  endif()
  set(${out_var} "${log}" PARENT_SCOPE)
endfunction()
