# ruvov_module(<name> [DEPS <targets>...] [TEST_DEPS <targets>...] [NO_TEST_MAIN])
#
# Builds one static library from every .cpp/.c below the calling directory,
# except those under Tests/, Benchmarks/ and Fuzz/, any main.cpp, and those of
# nested modules (subdirectories with a CMakeLists.txt of their own). Sources under Tests/ make
# <name>_tests (one CTest test), sources under Benchmarks/ make <name>_bench.
# Includes are written from the repository root: "Runtime/Base/Log.h".
# NO_TEST_MAIN: the test sources bring their own main() (for a global test
# environment); otherwise GoogleTest's main is linked.
function(ruvov_module name)
  cmake_parse_arguments(M "NO_TEST_MAIN" "" "DEPS;TEST_DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(nested IN LISTS nested_lists)
    get_filename_component(nested_dir ${nested} DIRECTORY)
    list(FILTER all_sources EXCLUDE REGEX "^${nested_dir}/")
  endforeach()

  set(lib_sources ${all_sources})
  list(FILTER lib_sources EXCLUDE REGEX "/(Tests|Benchmarks|Fuzz)/|/main\\.cpp$")
  if(lib_sources)
    add_library(${name} STATIC ${lib_sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} Threads::Threads)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS} Threads::Threads)
  endif()

  set(test_sources ${all_sources})
  list(FILTER test_sources INCLUDE REGEX "/Tests/")
  if(test_sources)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE ${name} ${M_TEST_DEPS} GTest::gtest GTest::gmock)
    if(NOT M_NO_TEST_MAIN)
      target_link_libraries(${name}_tests PRIVATE GTest::gtest_main)
    endif()
    add_test(NAME ${name} COMMAND ${name}_tests WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()

  set(bench_sources ${all_sources})
  list(FILTER bench_sources INCLUDE REGEX "/Benchmarks/")
  if(bench_sources AND RUVOV_BENCHMARKS)
    add_executable(${name}_bench ${bench_sources})
    target_link_libraries(${name}_bench PRIVATE ${name} ${M_TEST_DEPS} benchmark::benchmark benchmark::benchmark_main)
  endif()
endfunction()
