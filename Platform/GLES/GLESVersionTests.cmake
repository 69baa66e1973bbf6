# Mesa answers every OpenGL ES request with its newest version unless
# MESA_GLES_VERSION_OVERRIDE holds it back, so a module's GL tests run in one
# process per version, chosen by test suite name:
#   suites with "GLES3" in their name        -> OpenGL ES 3.0 process
#   suites with "ProgramBinaryCache"         -> OpenGL ES 3.0, Mesa shader cache on
#                                               (program-binary formats need it);
#                                               only with PROGRAM_BINARY_CACHE
#   every other test                         -> OpenGL ES 2.0 process
# The shader cache is off in the other processes. No display server is used.
function(ruvov_gles_version_tests module)
  cmake_parse_arguments(G "PROGRAM_BINARY_CACHE" "" "" ${ARGN})
  if(NOT TARGET ${module}_tests)
    return()
  endif()
  set(cache_dir ${CMAKE_CURRENT_BINARY_DIR}/mesa_shader_cache)
  set(elsewhere "*GLES3*")
  if(G_PROGRAM_BINARY_CACHE)
    set(elsewhere "*GLES3*:*ProgramBinaryCache*")
  endif()
  ruvov_test_environment(${module}
    "GTEST_FILTER=-${elsewhere};MESA_GLES_VERSION_OVERRIDE=2.0;MESA_SHADER_CACHE_DISABLE=true")
  ruvov_add_gtest(${module}_GLES3 ${module}_tests)
  ruvov_test_environment(${module}_GLES3
    "GTEST_FILTER=*GLES3*-*ProgramBinaryCache*;MESA_GLES_VERSION_OVERRIDE=3.0;MESA_SHADER_CACHE_DISABLE=true")
  if(NOT G_PROGRAM_BINARY_CACHE)
    return()
  endif()
  ruvov_add_gtest(${module}_ProgramBinaryCache ${module}_tests)
  ruvov_test_environment(${module}_ProgramBinaryCache
    "GTEST_FILTER=*ProgramBinaryCache*;MESA_GLES_VERSION_OVERRIDE=3.0;MESA_SHADER_CACHE_DIR=${cache_dir}")
endfunction()
