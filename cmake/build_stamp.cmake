# Writes OUT, a header naming the build: the number of commits, the commit (git describe) and the
# branch of the checkout at SRC; -1, "unknown" and "local" without git or outside a checkout.
# The file is only rewritten when its text changes, so an unchanged checkout rebuilds nothing.
set(build_number -1)
set(commit_id "unknown")
set(branch "local")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SRC}" rev-list --count HEAD
                  OUTPUT_VARIABLE count RESULT_VARIABLE count_status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SRC}" describe --always --dirty --abbrev=10
                  OUTPUT_VARIABLE describe RESULT_VARIABLE describe_status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SRC}" rev-parse --abbrev-ref HEAD
                  OUTPUT_VARIABLE head RESULT_VARIABLE head_status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(count_status EQUAL 0 AND count MATCHES "^[0-9]+$")
    set(build_number "${count}")
  endif()
  # Only plain names go into the C string below.
  if(describe_status EQUAL 0 AND describe MATCHES "^[A-Za-z0-9._/+-]+$")
    set(commit_id "${describe}")
  endif()
  if(head_status EQUAL 0 AND head MATCHES "^[A-Za-z0-9._/+-]+$" AND NOT head STREQUAL "HEAD")
    set(branch "${head}")
  endif()
endif()
set(text "// Written by cmake/build_stamp.cmake at build time; do not edit.
#pragma once
#define SKYSWARM_BUILD_NUMBER ${build_number}
#define SKYSWARM_COMMIT_ID \"${commit_id}\"
#define SKYSWARM_BRANCH \"${branch}\"
")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
