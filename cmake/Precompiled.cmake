# One precompiled header set per kind of target: GoogleTest for test programs
# (compiled with RUVOV_TEST_OPTIONS) and for test support (compiled like the
# product, since benchmarks link it too), Google Benchmark for benchmarks. Each is built once here
# and reused by every module (REUSE_FROM), so the reusing targets must keep
# the same compile options; target-specific definitions are fine as long as
# the headers below do not use them.
option(RUVOV_PCH "Precompile the GoogleTest and Google Benchmark headers" ON)
if(NOT RUVOV_PCH)
  return()
endif()

add_library(ruvov_test_headers OBJECT ${CMAKE_CURRENT_LIST_DIR}/Precompiled/Empty.cpp)
target_link_libraries(ruvov_test_headers PRIVATE GTest::gtest)
target_compile_options(ruvov_test_headers PRIVATE ${RUVOV_TEST_OPTIONS})
target_precompile_headers(ruvov_test_headers PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Precompiled/TestHeaders.h)

add_library(ruvov_testing_headers OBJECT ${CMAKE_CURRENT_LIST_DIR}/Precompiled/Empty.cpp)
target_link_libraries(ruvov_testing_headers PRIVATE GTest::gtest)
target_precompile_headers(ruvov_testing_headers PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Precompiled/TestHeaders.h)

if(RUVOV_BENCHMARKS)
  add_library(ruvov_bench_headers OBJECT ${CMAKE_CURRENT_LIST_DIR}/Precompiled/Empty.cpp)
  target_link_libraries(ruvov_bench_headers PRIVATE benchmark::benchmark)
  target_precompile_headers(ruvov_bench_headers PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Precompiled/BenchHeaders.h)
endif()
