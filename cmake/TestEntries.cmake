# How test programs become CTest entries.
#
# A test program runs as one entry, or, when cmake/TestCosts.cmake gives it
# more one-core seconds than RUVOV_TEST_SHARD_SECONDS (or sets its shard
# count, RUVOV_TEST_SHARDS_<name>), as N entries
# <name>_<i>of<N>, each one GoogleTest shard (GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX): every test of the program runs exactly once, in one of
# them, and CTest runs the shards side by side. The entries carry the label
# <name>, so `ctest -L '^Game$'` runs the whole program either way. Every entry that the
# table names gets its measured seconds as its CTest COST, so that a fresh
# build folder (no cost data yet) starts the long entries first.
#
#   ruvov_add_gtest(<name> <program> [<argument>...])
#       in the current binary folder, with the sanitizer environment
#   ruvov_test_environment(<name> <VAR=value>...)
#       appended to the environment of every entry of <name>
#   ruvov_test_entries(<name> <out_var>)
#       the CTest names of <name>: itself, or its shards
include(${CMAKE_CURRENT_LIST_DIR}/TestCosts.cmake)

# A third of the 90 s that one entry may take, so that a busy machine or a
# program grown since its figure was measured still stays inside it.
set(RUVOV_TEST_SHARD_SECONDS 30 CACHE STRING
    "One-core seconds of a test program above which it runs as several CTest entries")

function(ruvov_test_shard_count name out_var)
  set(shards 1)
  if(DEFINED RUVOV_TEST_SHARDS_${name})
    set(shards ${RUVOV_TEST_SHARDS_${name}})
  elseif(DEFINED RUVOV_TEST_SECONDS_${name} AND RUVOV_TEST_SHARD_SECONDS GREATER 0)
    math(EXPR shards "(${RUVOV_TEST_SECONDS_${name}} + ${RUVOV_TEST_SHARD_SECONDS} - 1) / ${RUVOV_TEST_SHARD_SECONDS}")
  endif()
  set(${out_var} ${shards} PARENT_SCOPE)
endfunction()

function(ruvov_add_gtest name program)
  ruvov_test_shard_count(${name} shards)
  if(shards LESS_EQUAL 1)
    add_test(NAME ${name} COMMAND ${program} ${ARGN} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES LABELS ${name})
    set(entries ${name})
  else()
    set(entries)
    math(EXPR last "${shards} - 1")
    math(EXPR cost "${RUVOV_TEST_SECONDS_${name}} / ${shards}")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(entry ${name}_${number}of${shards})
      add_test(NAME ${entry} COMMAND ${program} ${ARGN} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${entry} PROPERTIES LABELS ${name} COST ${cost}
                           ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
      list(APPEND entries ${entry})
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY RUVOV_TEST_ENTRIES_${name} ${entries})
  ruvov_sanitizer_environment(${name})
endfunction()

function(ruvov_test_entries name out_var)
  get_property(entries GLOBAL PROPERTY RUVOV_TEST_ENTRIES_${name})
  if(NOT entries)
    set(entries ${name})
  endif()
  set(${out_var} ${entries} PARENT_SCOPE)
endfunction()

function(ruvov_test_environment name)
  ruvov_test_entries(${name} entries)
  foreach(entry IN LISTS entries)
    set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT ${ARGN})
  endforeach()
endfunction()

# A test's environment under the sanitizers: ThreadSanitizer skips the races
# and LeakSanitizer the leaks inside uninstrumented system libraries
# (ThreadSanitizer.supp and LeakSanitizer.supp say which).
function(ruvov_sanitizer_environment name)
  ruvov_test_entries(${name} entries)
  foreach(test IN LISTS entries)
    if(RUVOV_SANITIZE MATCHES "thread")
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
        "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/ThreadSanitizer.supp")
    endif()
    if(RUVOV_SANITIZE MATCHES "address")
      # The leak checker guesses the bounds of a loaded library's thread-local
      # block from a header older C libraries wrote; on this one the guess can
      # read garbage and its tracer crashes (Mesa's driver has such blocks).
      # Without the interception those blocks go unscanned; the program's own
      # thread-locals are static and still are.
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
        "ASAN_OPTIONS=string_append::intercept_tls_get_addr=0")
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/LeakSanitizer.supp")
    endif()
  endforeach()
endfunction()

# Gives each test of the calling folder that the table names its COST; run
# at the end of a folder (cmake_language(DEFER CALL ...)), when its tests exist.
function(ruvov_apply_test_costs)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    if(DEFINED RUVOV_TEST_SECONDS_${test})
      set_tests_properties(${test} PROPERTIES COST ${RUVOV_TEST_SECONDS_${test}})
    endif()
  endforeach()
endfunction()
