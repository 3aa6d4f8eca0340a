# Helpers shared by every directory's CMakeLists.txt.

# quarlo_library(NAME SOURCES a.cpp b.cpp DEPS other_lib ...)
# A static library whose headers are included from the repository root,
# e.g. #include "analyzer/logger/logger.h".
function(quarlo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# quarlo_test(NAME SOURCES a_test.cpp DEPS lib ...)
# A GoogleTest binary registered with CTest, one CTest entry per test case.
function(quarlo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUARLO_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QUARLO_TEST_BIN_DIR="${QUARLO_BIN_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every immediate subdirectory of the current directory that has a CMakeLists.txt.
function(quarlo_add_subdirectories)
  # Globbing for the CMakeLists.txt files, not the directories, so that a
  # directory whose CMakeLists.txt appears after the last configure is still
  # picked up at the next build.
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list ${lists})
    get_filename_component(child ${list} DIRECTORY)
    add_subdirectory(${child})
  endforeach()
endfunction()

# Whether the compiler offers libFuzzer (clang's -fsanitize=fuzzer).
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer")
check_cxx_source_compiles([=[
  #include <cstddef>
  #include <cstdint>
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
]=] QUARLO_HAVE_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)

# QUARLO_FUZZ builds every library with libFuzzer's coverage instrumentation
# and the address and undefined-behaviour sanitizers, so that the fuzz targets
# are guided by the readers' own branches and see their memory faults; an
# undefined-behaviour report then ends the run like a crash. Only for a tree
# that builds fuzz targets (scripts/fuzz): the product itself is slower so.
option(QUARLO_FUZZ "Instrument every library for the fuzz targets (clang only)" OFF)
if(QUARLO_FUZZ)
  if(NOT QUARLO_HAVE_LIBFUZZER)
    message(FATAL_ERROR "QUARLO_FUZZ needs a compiler that offers libFuzzer (clang)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# quarlo_fuzz_target(NAME SOURCES fuzz.cpp DEPS lib ... CORPUS dir)
# A fuzz target defining LLVMFuzzerTestOneInput: a libFuzzer binary with the
# address and undefined-behaviour sanitizers where the compiler offers
# libFuzzer, otherwise a driver that replays inputs. Either way CTest replays
# the seed corpus through it as NAME_replay.
function(quarlo_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  if(QUARLO_HAVE_LIBFUZZER)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    set(replay_args -runs=0)
  else()
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    set(replay_args)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  add_test(NAME ${name}_replay COMMAND ${name} ${replay_args} ${ARG_CORPUS})
endfunction()
