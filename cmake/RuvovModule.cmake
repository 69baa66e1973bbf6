# ruvov_module(<name> [DEPS <targets>...] [TEST_DEPS <targets>...] [NO_TEST_MAIN] [ALONE <files>...])
#
# Builds one static library from every .cpp/.c below the calling directory,
# except those under Tests/, Testing/, Benchmarks/ and Fuzz/, any main.cpp, and
# those of nested modules (subdirectories with a CMakeLists.txt of their own).
#   Testing/     shared test support: <name>_testing, linked by tests and
#                benchmarks only (of this module and of every module above
#                that depends on it), never by the player.
#   Tests/       <name>_tests, compiled as one batched translation unit per
#                few files over a precompiled GoogleTest; one CTest entry, or
#                several shards when it is long (cmake/TestEntries.cmake).
#   Benchmarks/  <name>_bench (Google Benchmark).
#   Fuzz/        with RUVOV_FUZZ: <name>_fuzz_<file> for every *Fuzzer.cpp,
#                and the other sources of the folder as its support.
# Includes are written from the repository root: "Runtime/Base/Log.h".
# NO_TEST_MAIN: the test sources bring their own main() (for a global test
# environment); otherwise GoogleTest's main is linked.
# ALONE: file names of product sources that compile outside the jumbo batches.
function(ruvov_module name)
  cmake_parse_arguments(M "NO_TEST_MAIN" "" "DEPS;TEST_DEPS;ALONE" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(nested IN LISTS nested_lists)
    get_filename_component(nested_dir ${nested} DIRECTORY)
    list(FILTER all_sources EXCLUDE REGEX "^${nested_dir}/")
  endforeach()
  string(LENGTH "${dir}/" dir_length)
  set(lib_sources)
  set(testing_sources)
  set(test_sources)
  set(bench_sources)
  set(fuzz_sources)
  foreach(source IN LISTS all_sources)
    string(SUBSTRING "${source}" ${dir_length} -1 inner)
    if(inner MATCHES "(^|/)Testing/")
      list(APPEND testing_sources ${source})
    elseif(inner MATCHES "(^|/)Tests/")
      list(APPEND test_sources ${source})
    elseif(inner MATCHES "(^|/)Benchmarks/")
      list(APPEND bench_sources ${source})
    elseif(inner MATCHES "(^|/)Fuzz/")
      list(APPEND fuzz_sources ${source})
    elseif(NOT inner MATCHES "(^|/)main\\.cpp$")
      list(APPEND lib_sources ${source})
    endif()
  endforeach()

  if(lib_sources)
    ruvov_jumbo_batches(${name} "${lib_sources}" "${M_ALONE}" lib_sources)
    add_library(${name} STATIC ${lib_sources})
    if(RUVOV_JUMBO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # Types of a file's anonymous namespace are fine once files share a unit.
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} Threads::Threads)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS} Threads::Threads)
  endif()

  # Every module has a <name>_testing target, so that test support reaches
  # every program above it whether or not the modules between have any.
  set(testing_deps)
  foreach(dep IN LISTS M_DEPS M_TEST_DEPS)
    # Library files and link flags passed as dependencies have no support.
    if(dep MATCHES "^[A-Za-z0-9_]+$")
      list(APPEND testing_deps $<TARGET_NAME_IF_EXISTS:${dep}_testing>)
    endif()
  endforeach()
  if(testing_sources)
    add_library(${name}_testing STATIC ${testing_sources})
    target_link_libraries(${name}_testing PUBLIC ${name} ${M_TEST_DEPS} ${testing_deps} GTest::gtest)
    ruvov_use_testing_headers(${name}_testing)
  else()
    add_library(${name}_testing INTERFACE)
    target_link_libraries(${name}_testing INTERFACE ${name} ${testing_deps})
  endif()

  if(test_sources)
    ruvov_test_batches(${name} "${test_sources}" test_sources)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE ${name}_testing ${M_TEST_DEPS} GTest::gtest GTest::gmock)
    if(NOT M_NO_TEST_MAIN)
      target_link_libraries(${name}_tests PRIVATE GTest::gtest_main)
    endif()
    target_compile_options(${name}_tests PRIVATE ${RUVOV_TEST_OPTIONS})
    ruvov_use_test_headers(${name}_tests)
    if(RUVOV_BATCHED_TESTS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # Fixtures in anonymous namespaces are fine once the files share a unit.
      target_compile_options(${name}_tests PRIVATE -Wno-subobject-linkage)
    endif()
    ruvov_add_gtest(${name} ${name}_tests)
  endif()

  if(bench_sources AND RUVOV_BENCHMARKS)
    add_executable(${name}_bench ${bench_sources})
    target_link_libraries(${name}_bench PRIVATE ${name}_testing ${M_TEST_DEPS} benchmark::benchmark
                                                benchmark::benchmark_main)
    ruvov_use_bench_headers(${name}_bench)
  endif()

  if(fuzz_sources AND RUVOV_FUZZ)
    ruvov_fuzz_targets(${name} "${fuzz_sources}" "${M_TEST_DEPS}")
  endif()
  # The folder's long entries get their measured cost once all are added.
  cmake_language(DEFER CALL ruvov_apply_test_costs)
endfunction()

# Product libraries compile as jumbo batches: RUVOV_JUMBO_BATCH sources of a
# module per translation unit, so the headers they share are parsed once per
# batch. Files of one module therefore must not define the same file-local
# names (the compiler names both definitions when they do); a file that truly
# cannot share a unit is listed in the module's ALONE and compiles by itself.
# C sources and RUVOV_JUMBO=OFF keep one unit per file.
function(ruvov_jumbo_batches name sources alone out_var)
  set(kept)
  set(members)
  foreach(source IN LISTS sources)
    get_filename_component(file_name ${source} NAME)
    if(NOT RUVOV_JUMBO OR NOT source MATCHES "\\.cpp$" OR file_name IN_LIST alone)
      list(APPEND kept ${source})
    else()
      list(APPEND members ${source})
    endif()
  endforeach()
  list(LENGTH members count)
  if(count LESS 2)
    set(${out_var} ${sources} PARENT_SCOPE)
    return()
  endif()
  ruvov_write_batches(${name} JumboBatches ${RUVOV_JUMBO_BATCH} "${members}" batches)
  set(${out_var} ${kept} ${batches} PARENT_SCOPE)
endfunction()

# Test programs compile a few of their files as one translation unit, so the
# GoogleTest headers and the module's own are parsed once per batch. Files of
# one program therefore must not define the same file-local names: shared
# helpers belong in the module's test support. Only the *Tests.cpp files
# share; fixtures, support and main() (which often open namespaces wholesale)
# stay alone.
function(ruvov_test_batches name sources out_var)
  if(NOT RUVOV_BATCHED_TESTS)
    set(${out_var} ${sources} PARENT_SCOPE)
    return()
  endif()
  set(kept)
  set(members)
  foreach(source IN LISTS sources)
    if(source MATCHES "Tests\\.cpp$")
      list(APPEND members ${source})
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  ruvov_write_batches(${name} TestBatches ${RUVOV_TEST_BATCH} "${members}" batches)
  set(${out_var} ${kept} ${batches} PARENT_SCOPE)
endfunction()

# Writes <folder>/<name>_<i>.cpp, each including up to <size> of <members> by
# their path from the repository root (so the batch's text is the same in any
# checkout, which keeps compiler caches shared). A batch file is rewritten
# only when its list changes; the compiler's dependency files follow the
# included sources, so touching one member rebuilds just its batch.
function(ruvov_write_batches name folder size members out_var)
  set(batches)
  set(index 0)
  set(content "")
  set(count 0)
  list(LENGTH members total)
  foreach(member IN LISTS members)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${member})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR total "${total} - 1")
    if(count EQUAL size OR total EQUAL 0)
      set(file ${CMAKE_CURRENT_BINARY_DIR}/${folder}/${name}_${index}.cpp)
      file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
      list(APPEND batches ${file})
      math(EXPR index "${index} + 1")
      set(content "")
      set(count 0)
    endif()
  endforeach()
  set(${out_var} ${batches} PARENT_SCOPE)
endfunction()

# One precompiled header per kind of target, built once and reused by every
# module (see cmake/Precompiled.cmake).
function(ruvov_use_test_headers target)
  if(TARGET ruvov_test_headers)
    target_precompile_headers(${target} REUSE_FROM ruvov_test_headers)
  endif()
endfunction()

function(ruvov_use_testing_headers target)
  if(TARGET ruvov_testing_headers)
    target_precompile_headers(${target} REUSE_FROM ruvov_testing_headers)
  endif()
endfunction()

function(ruvov_use_bench_headers target)
  if(TARGET ruvov_bench_headers)
    target_precompile_headers(${target} REUSE_FROM ruvov_bench_headers)
  endif()
endfunction()

# libFuzzer programs: each *Fuzzer.cpp is one program, MakeSeeds.cpp (with
# its own main) writes the starting corpus into the folder it is given, and
# Fuzz/crashes/ keeps the inputs that crashed (the replay tests run them).
# A <Name>Seeds.cpp beside <Name>Fuzzer.cpp seeds that program alone.
# ./build.sh fuzz runs them from the list written to fuzz_programs.txt.
function(ruvov_fuzz_targets name sources test_deps)
  set(seeds)
  set(own_seeds)
  foreach(source IN LISTS sources)
    get_filename_component(stem ${source} NAME_WE)
    if(stem STREQUAL "MakeSeeds")
      set(seeds ${name}_fuzz_seeds)
      add_executable(${seeds} ${source})
      target_link_libraries(${seeds} PRIVATE ${name}_testing ${test_deps})
    elseif(stem MATCHES "Seeds$")
      list(APPEND own_seeds ${stem})
    endif()
  endforeach()
  foreach(source IN LISTS sources)
    get_filename_component(stem ${source} NAME_WE)
    get_filename_component(folder ${source} DIRECTORY)
    if(stem MATCHES "Fuzzer$")
      string(TOLOWER ${stem} lower)
      set(target ${name}_fuzz_${lower})
      add_executable(${target} ${source})
      target_link_libraries(${target} PRIVATE ${name}_testing ${test_deps})
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
      # "-" when there is no seed program, so that each line keeps three fields.
      set(seed_file "-")
      set(target_seeds ${seeds})
      string(REGEX REPLACE "Fuzzer$" "Seeds" seeds_stem ${stem})
      if(seeds_stem IN_LIST own_seeds)
        set(target_seeds ${target}_seeds)
        add_executable(${target_seeds} ${folder}/${seeds_stem}.cpp)
        target_link_libraries(${target_seeds} PRIVATE ${name}_testing ${test_deps})
      endif()
      if(target_seeds)
        set(seed_file $<TARGET_FILE:${target_seeds}>)
      endif()
      set_property(GLOBAL APPEND PROPERTY RUVOV_FUZZ_TARGETS ${target} ${target_seeds})
      set_property(GLOBAL APPEND PROPERTY RUVOV_FUZZ_LINES "$<TARGET_FILE:${target}> ${seed_file} ${folder}/crashes")
    endif()
  endforeach()
endfunction()
