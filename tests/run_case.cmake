# Runs the checker on one case folder and compares what it left.
#
# A case folder holds the data files `input`, `output` and `reference` (a
# missing one is passed as a path that does not exist) and `expected`, lines
# of key=value:
#   message=TEXT   score=N     the one line each result file must hold
#   exit=N                     the exit status (default 0)
#   stderr=empty | stderr=nonempty | stderr=contains:TEXT
#   input=PATH output=PATH reference=PATH
#                              a data path other than the default, relative
#                              to the case folder ("." is the folder itself)
#   message_file=PATH score_file=PATH
#                              a result path relative to the run's folder
#   arguments=N                pass only the first N of the six arguments
#   untouched=yes              the result files must still hold the stale text
#   explain_exit=N             also run `checker --explain INPUT OUTPUT REFERENCE`,
#                              which must exit N, write no file and print...
#   explain_says=TEXT          ...each of these texts (the key may repeat; no ";")
#   kind=KIND                  also run the case under every other protocol and
#                              check what each must give for this kind of case:
#                              accepted, mismatch, wrong_value (a well-formed
#                              answer that breaks a rule), malformed_output, or
#                              test_data (the input or reference is at fault);
#                              skipped where PROTOCOL_SWEEP is OFF
# Before the run both result files are filled with stale text, which must
# be gone afterwards.
#
# Inputs: CHECKER, CASE_DIR, WORK_DIR, optional EMULATOR (a command line
# that runs the checker), LINE_END (CRLF for a checker built for Windows)
# and PROTOCOL_SWEEP (OFF: the case's own protocol alone).

cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

set(exp_exit 0)
set(exp_stderr "")
set(exp_message "")
set(exp_score "")
set(exp_arguments 6)
set(exp_untouched "")
set(exp_explain_exit "")
set(exp_explain_says "")
set(exp_kind "")
foreach(name input output reference)
  set(path_${name} "${CASE_DIR}/${name}")
endforeach()
set(path_message_file "${WORK_DIR}/message")
set(path_score_file "${WORK_DIR}/score")

file(STRINGS "${CASE_DIR}/expected" lines ENCODING UTF-8)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([a-z_]+)=(.*)$")
    message(FATAL_ERROR "bad line in ${CASE_DIR}/expected: ${line}")
  endif()
  set(key "${CMAKE_MATCH_1}")
  set(value "${CMAKE_MATCH_2}")
  if(key MATCHES "^(message|score|exit|stderr|arguments|untouched|explain_exit|kind)$")
    set(exp_${key} "${value}")
  elseif(key STREQUAL "explain_says")
    list(APPEND exp_explain_says "${value}")
  elseif(key MATCHES "^(input|output|reference)$")
    get_filename_component(path_${key} "${CASE_DIR}/${value}" ABSOLUTE)
  elseif(key MATCHES "^(message_file|score_file)$")
    set(path_${key} "${WORK_DIR}/${value}")
  else()
    message(FATAL_ERROR "unknown key in ${CASE_DIR}/expected: ${key}")
  endif()
endforeach()

set(stale "stale first line\nstale second line\n")
foreach(result message_file score_file)
  get_filename_component(parent "${path_${result}}" DIRECTORY)
  if(IS_DIRECTORY "${parent}")
    file(WRITE "${path_${result}}" "${stale}")
  endif()
endforeach()

set(arguments "${path_input}" "${path_output}" "${path_reference}"
              "${CASE_DIR}/no-such-file-is-ever-read" "${path_score_file}" "${path_message_file}")
list(SUBLIST arguments 0 ${exp_arguments} arguments)
include("${CMAKE_CURRENT_LIST_DIR}/checker_command.cmake")
execute_process(
  COMMAND ${command} ${arguments}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)

set(failures "")
if(NOT "${status}" STREQUAL "${exp_exit}")
  string(APPEND failures "exit status ${status}, expected ${exp_exit}; stderr: ${err}\n")
endif()
if(NOT "${out}" STREQUAL "")
  string(APPEND failures "standard output not empty: ${out}\n")
endif()
if(exp_stderr STREQUAL "empty" AND NOT "${err}" STREQUAL "")
  string(APPEND failures "standard error not empty: ${err}\n")
elseif(exp_stderr STREQUAL "nonempty" AND "${err}" STREQUAL "")
  string(APPEND failures "standard error empty\n")
elseif(exp_stderr MATCHES "^contains:(.*)$")
  string(FIND "${err}" "${CMAKE_MATCH_1}" at)
  if(at EQUAL -1)
    string(APPEND failures "standard error lacks '${CMAKE_MATCH_1}': ${err}\n")
  endif()
endif()

set(line_end "0a")
if(LINE_END STREQUAL "CRLF")
  set(line_end "0d0a")
endif()
foreach(result message score)
  if(NOT "${exp_${result}}" STREQUAL "")
    # Compared as bytes: exactly one line with the platform's line end.
    file(READ "${path_${result}_file}" actual HEX)
    string(HEX "${exp_${result}}" wanted)
    string(APPEND wanted "${line_end}")
    if(NOT actual STREQUAL wanted)
      file(READ "${path_${result}_file}" shown)
      string(APPEND failures "${result} file holds '${shown}', expected '${exp_${result}}'\n")
    endif()
  endif()
endforeach()

if(exp_untouched STREQUAL "yes")
  foreach(result message_file score_file)
    file(READ "${path_${result}}" content)
    if(NOT content STREQUAL stale)
      string(APPEND failures "${result} was touched: '${content}'\n")
    endif()
  endforeach()
endif()

set(explained "")
if(NOT exp_explain_exit STREQUAL "")
  file(GLOB before LIST_DIRECTORIES true "${WORK_DIR}/*")
  execute_process(
    COMMAND ${command} --explain "${path_input}" "${path_output}" "${path_reference}"
    RESULT_VARIABLE explain_status
    OUTPUT_VARIABLE explained
    ERROR_VARIABLE explain_err
    TIMEOUT 60)
  file(GLOB after LIST_DIRECTORIES true "${WORK_DIR}/*")
  if(NOT "${explain_status}" STREQUAL "${exp_explain_exit}")
    string(APPEND failures "--explain exit status ${explain_status}, expected ${exp_explain_exit}\n")
  endif()
  if(NOT "${explain_err}" STREQUAL "" OR NOT "${before}" STREQUAL "${after}")
    string(APPEND failures "--explain wrote to standard error or made files: ${explain_err}\n")
  endif()
  foreach(text IN LISTS exp_explain_says)
    string(FIND "${explained}" "${text}" at)
    if(at EQUAL -1)
      string(APPEND failures "--explain does not say '${text}':\n${explained}\n")
    endif()
  endforeach()
endif()

# What each protocol must give for each kind of case:
#   the kinds, testlib exit status and comment, kattis exit status, cms exit
#   status, standard output ("-" for none) and the start of standard error
#   (a wrong answer's reason follows on an ADMIN_MESSAGE line).
set(protocol_table
  "accepted|0|ok |42|0|1.0|translate:success"
  "mismatch,wrong_value|1|wrong answer |43|0|0.0|translate:wrong"
  "malformed_output|2|wrong output format |43|0|0.0|translate:wrong"
  "test_data|3|FAIL |1|1|-|checker: test data fault: ")
if(NOT exp_kind STREQUAL "" AND NOT PROTOCOL_SWEEP STREQUAL "OFF")
  set(row "")
  foreach(entry IN LISTS protocol_table)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 kinds)
    string(REPLACE "," ";" kinds "${kinds}")
    if(exp_kind IN_LIST kinds)
      set(row "${fields}")
    endif()
  endforeach()
  if(row STREQUAL "")
    message(FATAL_ERROR "unknown kind in ${CASE_DIR}/expected: ${exp_kind}")
  endif()
  list(GET row 1 testlib_exit)
  list(GET row 2 testlib_comment)
  list(GET row 3 kattis_exit)
  list(GET row 4 cms_exit)
  list(GET row 5 cms_out)
  if(cms_out STREQUAL "-")
    set(cms_out "")
  endif()
  list(GET row 6 cms_err)

  # Every protocol that gives a reason gives the sentence --explain prints
  # on its second line (asked here unless the case asked already).
  if(explained STREQUAL "")
    execute_process(
      COMMAND ${command} --explain "${path_input}" "${path_output}" "${path_reference}"
      OUTPUT_VARIABLE explained ERROR_QUIET TIMEOUT 60)
  endif()
  string(REPLACE "\r" "" explained "${explained}")
  string(FIND "${explained}" "\n" first_end)
  math(EXPR sentence_start "${first_end} + 1")
  string(SUBSTRING "${explained}" ${sentence_start} -1 sentence)
  string(STRIP "${sentence}" sentence)

  # testlib: the comment on standard error, and the same line in the result file.
  execute_process(
    COMMAND ${command} --protocol=testlib "${path_input}" "${path_output}" "${path_reference}"
            "${WORK_DIR}/testlib-result"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(REPLACE "\r" "" err "${err}")
  if(NOT status STREQUAL testlib_exit OR NOT err STREQUAL "${testlib_comment}${sentence}\n" OR
     NOT out STREQUAL "")
    string(APPEND failures "testlib: exit ${status} (expected ${testlib_exit}), stderr '${err}' "
                           "(expected '${testlib_comment}${sentence}')\n")
  endif()
  file(READ "${WORK_DIR}/testlib-result" result)
  string(REPLACE "\r" "" result "${result}")
  if(NOT result STREQUAL err)
    string(APPEND failures "testlib: result file '${result}' differs from the comment\n")
  endif()

  # kattis: the output on standard input, the reason in the feedback folder.
  if(NOT IS_DIRECTORY "${path_output}" AND EXISTS "${path_output}")
    file(REMOVE_RECURSE "${WORK_DIR}/feedback")
    file(MAKE_DIRECTORY "${WORK_DIR}/feedback")
    execute_process(
      COMMAND ${command} --protocol=kattis "${path_input}" "${path_reference}" "${WORK_DIR}/feedback/"
      INPUT_FILE "${path_output}"
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    # The reason goes to judgemessage.txt alone, a judge error's too: DOMjudge
    # appends the validator's standard error to that file.
    if(NOT status STREQUAL kattis_exit OR NOT out STREQUAL "" OR NOT err STREQUAL "")
      string(APPEND failures "kattis: exit ${status} (expected ${kattis_exit}), stderr '${err}'\n")
    endif()
    # Read from standard input, the output has no name of its own.
    string(REPLACE "'${path_output}'" "'standard input'" kattis_sentence "${sentence}")
    file(READ "${WORK_DIR}/feedback/judgemessage.txt" judge_message)
    string(REPLACE "\r" "" judge_message "${judge_message}")
    if(NOT judge_message STREQUAL "${kattis_sentence}\n")
      string(APPEND failures
             "kattis: judgemessage.txt holds '${judge_message}', expected '${kattis_sentence}'\n")
    endif()
  endif()

  # cms: reference before output; the outcome on standard output.
  execute_process(
    COMMAND ${command} --protocol=cms "${path_input}" "${path_reference}" "${path_output}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(REPLACE "\r" "" out "${out}")
  string(REPLACE "\r" "" err "${err}")
  string(STRIP "${out}" out)
  string(FIND "${err}" "${cms_err}" at)
  # A wrong answer's reason is the administrators': after the contestant's
  # line, on an ADMIN_MESSAGE line, the sentence --explain gives.
  set(cms_err_wanted "${err}")
  if(cms_err STREQUAL "translate:success")
    set(cms_err_wanted "translate:success\n")
  elseif(cms_err STREQUAL "translate:wrong")
    set(cms_err_wanted "translate:wrong\nADMIN_MESSAGE: ${sentence}\n")
  endif()
  if(NOT status STREQUAL cms_exit OR NOT out STREQUAL cms_out OR NOT at EQUAL 0 OR
     NOT err STREQUAL cms_err_wanted)
    string(APPEND failures "cms: exit ${status} (expected ${cms_exit}), stdout '${out}', stderr '${err}'\n")
  endif()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "case ${CASE_DIR}:\n${failures}")
endif()
