# Generates one-file programs from the small sources in amalgamate/ and
# checks the generated file and the generation's refusals: the listed files
# build as one program, a compiler error names the listed file and its
# line, and the generation fails with a reason for two files that declare
# the same name in their anonymous namespaces, a header listed after a file
# that includes it, and an anonymous namespace that does not close on a
# line of its own.
#
# Inputs: ROOT (the project's root), CXX (a C++ compiler), WORK_DIR.

cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(dir tests/amalgamate)
set(script "${ROOT}/cmake/amalgamate.cmake")
set(failures "")

# generate(NAME FILES...): sets NAME_status and NAME_log.
function(generate name)
  list(JOIN ARGN ";" files)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DROOT=${ROOT}" "-DFILES=${files}" "-DOUTPUT=${WORK_DIR}/${name}.cc"
            -P "${script}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake wraps its messages: one space between words.
  string(REGEX REPLACE "[ \t\n]+" " " log "${out}${err}")
  set(${name}_status "${status}" PARENT_SCOPE)
  set(${name}_log "${log}" PARENT_SCOPE)
endfunction()

# compile(NAME): sets NAME_built and NAME_log.
function(compile name)
  execute_process(
    COMMAND "${CXX}" -std=c++17 -Wall -Wextra -Wpedantic -Werror -o "${WORK_DIR}/${name}"
            "${WORK_DIR}/${name}.cc"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${name}_built "${status}" PARENT_SCOPE)
  set(${name}_log "${out}${err}" PARENT_SCOPE)
endfunction()

# One file with two anonymous blocks (a name declared in the first and
# defined in the second), another with one.
generate(apart ${dir}/parts.h ${dir}/first.cc ${dir}/second.cc ${dir}/main.cc)
if(NOT apart_status EQUAL 0)
  string(APPEND failures "generating the listed files failed:\n${apart_log}\n")
else()
  compile(apart)
  if(NOT apart_built EQUAL 0)
    string(APPEND failures "the generated file does not build:\n${apart_log}\n")
  else()
    execute_process(COMMAND "${WORK_DIR}/apart" RESULT_VARIABLE ran)
    if(NOT ran EQUAL 0)
      string(APPEND failures "the generated program failed (exit ${ran})\n")
    endif()
  endif()
endif()

generate(clash ${dir}/parts.h ${dir}/first.cc ${dir}/clash.cc ${dir}/main.cc)
if(clash_status EQUAL 0 OR NOT clash_log MATCHES
   "'helper' is declared in the anonymous namespaces of both ${dir}/first\\.cc and ${dir}/clash\\.cc")
  string(APPEND failures "a helper declared in two files was not refused:\n${clash_log}\n")
endif()

# An error on line 3 of broken.cc is reported there.
generate(broken ${dir}/parts.h ${dir}/first.cc ${dir}/broken.cc ${dir}/main.cc)
compile(broken)
if(broken_built EQUAL 0 OR NOT broken_log MATCHES "${dir}/broken\\.cc:3:")
  string(APPEND failures "a compiler error does not name ${dir}/broken.cc:3:\n${broken_log}\n")
endif()

generate(unlisted ${dir}/first.cc ${dir}/parts.h ${dir}/main.cc)
if(unlisted_status EQUAL 0 OR NOT unlisted_log MATCHES "includes \"parts.h\", which is not listed")
  string(APPEND failures "a header listed after its user was taken:\n${unlisted_log}\n")
endif()

generate(unclosed ${dir}/unclosed.cc)
if(unclosed_status EQUAL 0 OR NOT unclosed_log MATCHES "each anonymous namespace must")
  string(APPEND failures "an anonymous namespace without its closing line was taken:\n${unclosed_log}\n")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
