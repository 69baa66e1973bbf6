# Compiler and linker settings shared by every target of the project.

add_compile_options(-Wall -Wextra -ffp-contract=off)
if(RUVOV_WERROR)
  add_compile_options(-Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A precompiled header that cannot be used is a silent slowdown otherwise.
  add_compile_options(-Winvalid-pch)
endif()

# The build types' own -g gives way to the chosen amount of debug information.
foreach(config RELWITHDEBINFO DEBUG)
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-g[0-9]*( |$)" " " CMAKE_${lang}_FLAGS_${config} "${CMAKE_${lang}_FLAGS_${config}}")
  endforeach()
endforeach()
if(RUVOV_DEBUG_INFO STREQUAL "full")
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-g>)
elseif(RUVOV_DEBUG_INFO STREQUAL "lines")
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
elseif(NOT RUVOV_DEBUG_INFO STREQUAL "none")
  message(FATAL_ERROR "RUVOV_DEBUG_INFO must be full, lines or none, not '${RUVOV_DEBUG_INFO}'")
endif()

if(RUVOV_SANITIZE)
  add_compile_options(-fsanitize=${RUVOV_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${RUVOV_SANITIZE})
  # ThreadSanitizer does not model fences, and GCC warns at every one; the
  # code's fences still order what the release builds need ordered.
  if(RUVOV_SANITIZE MATCHES "thread")
    add_compile_options(-Wno-tsan)
  endif()
  set(RUVOV_REPLACE_NEW OFF CACHE BOOL "" FORCE)
  set(RUVOV_ASSERTS ON CACHE BOOL "" FORCE)
endif()

if(RUVOV_ASSERTS OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_definitions(RUVOV_ENABLE_ASSERTS=1)
endif()

if(RUVOV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "RUVOV_FUZZ needs clang (libFuzzer): configure with CXX=clang++-16 CC=clang-16")
  endif()
  # Every library is instrumented for coverage; the fuzz programs add the driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

# The fastest linker present: mold, then lld, else the default one.
find_program(RUVOV_MOLD mold)
find_program(RUVOV_LLD ld.lld)
if(RUVOV_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(RUVOV_LLD)
  add_link_options(-fuse-ld=lld)
endif()
