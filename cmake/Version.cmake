# Writes OUTPUT with the build version major.minor.build+commit, touching the
# file only when the text changes. build is the number of commits on HEAD.
set(build 0)
set(commit "nogit")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-list --count HEAD
    OUTPUT_VARIABLE count RESULT_VARIABLE count_rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --short=8 HEAD
    OUTPUT_VARIABLE sha RESULT_VARIABLE sha_rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(count_rc EQUAL 0 AND sha_rc EQUAL 0)
    set(build ${count})
    set(commit ${sha})
  endif()
endif()
set(version "${VERSION_MAJOR}.${VERSION_MINOR}.${build}+${commit}")
set(text "// Generated at build time; do not edit.\n#pragma once\n#define QUARLO_VERSION \"${version}\"\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUTPUT} "${text}")
endif()
