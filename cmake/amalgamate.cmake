# One-file programs, for judging systems that compile a single source
# themselves (as SQLite ships its amalgamation). Each program is generated
# from an explicit, ordered list of files, never from a glob, so that what
# goes in, and in which order, is written down and reviewed.
#
# Included from CMake, this file defines
#
#   checker_amalgamation(OUTPUT FILE FILES PATH... [DEFINES NAME=VALUE...]
#                        [TITLE TEXT])
#
# which adds a build rule that writes FILE from the listed files (paths
# relative to the project's root, headers before the files that include
# them). Each NAME=VALUE becomes `#define NAME "VALUE"` at the top. Keep one
# list variable per generated program beside its call.
#
# Run as a script, it does the generating:
#
#   cmake -DROOT=DIR -DFILES=a.h;b.cc -DOUTPUT=FILE [-DDEFINES=N=V;...]
#         [-DTITLE=TEXT] -P amalgamate.cmake
#
# What the generated file keeps of each source:
# - A `#line` directive before every file, and every line in its place (the
#   project's own #include "..." lines become empty lines), so a compiler
#   error names the file and line under src/.
# - The anonymous namespaces of all files are one namespace in the generated
#   file, so no two files may declare the same name in theirs: the
#   generation fails and names both files. Each anonymous namespace opens on
#   a line `namespace {` and closes on a line `}  // namespace`, with what
#   it declares starting at the first column, as everywhere in src/; a file
#   that does not close one that way fails the generation too.
# - Platform files are fenced so that one file builds everywhere:
#   *_posix.cc in #ifndef _WIN32, *_windows.cc in #ifdef _WIN32.
# - Every project #include "..." must name a listed file that comes earlier;
#   otherwise the generation fails and says which.
#
# The output is rewritten only when its text changes, so that an unchanged
# source tree does not recompile what is built from it.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(CHECKER_AMALGAMATE_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

  function(checker_amalgamation)
    cmake_parse_arguments(PARSE_ARGV 0 A "" "OUTPUT;TITLE" "FILES;DEFINES")
    if(NOT A_OUTPUT OR NOT A_FILES)
      message(FATAL_ERROR "checker_amalgamation: OUTPUT and FILES are required")
    endif()
    set(depends "")
    foreach(name IN LISTS A_FILES)
      list(APPEND depends "${PROJECT_SOURCE_DIR}/${name}")
    endforeach()
    # Lists travel as one argument each.
    list(JOIN A_FILES "$<SEMICOLON>" files)
    list(JOIN A_DEFINES "$<SEMICOLON>" defines)
    set(title "")
    if(A_TITLE)
      set(title "-DTITLE=${A_TITLE}")
    endif()
    add_custom_command(OUTPUT "${A_OUTPUT}"
      COMMAND "${CMAKE_COMMAND}" "-DROOT=${PROJECT_SOURCE_DIR}" "-DFILES=${files}"
              "-DDEFINES=${defines}" "-DOUTPUT=${A_OUTPUT}" ${title}
              -P "${CHECKER_AMALGAMATE_SCRIPT}"
      DEPENDS ${depends} "${CHECKER_AMALGAMATE_SCRIPT}"
      COMMENT "Generating ${A_OUTPUT}"
      VERBATIM)
  endfunction()
  return()
endif()

cmake_minimum_required(VERSION 3.20)

foreach(required ROOT FILES OUTPUT)
  if(NOT DEFINED ${required} OR "${${required}}" STREQUAL "")
    message(FATAL_ERROR "amalgamate.cmake: ${required} is not set")
  endif()
endforeach()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(include_line_regex "\n[ \t]*#[ \t]*include[ \t]*\"([^\"\n]*)\"[^\n]*")

# Sets `out` to the names declared at the top level of the anonymous
# namespaces in `body` (the text of the file `name`, after a leading
# newline). The project's layout makes them easy to find: an anonymous
# namespace opens on a line `namespace {` and closes on a line
# `}  // namespace`, and what it declares starts at the first column.
# A file that does not keep to that fails the generation.
function(anonymous_names name body out)
  set(names "")
  set(rest "${body}\n")
  while(TRUE)
    string(FIND "${rest}" "\nnamespace {\n" at)
    if(at EQUAL -1)
      break()
    endif()
    math(EXPR at "${at} + 12")
    string(SUBSTRING "${rest}" ${at} -1 rest)
    string(FIND "${rest}" "\n}  // namespace\n" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "amalgamate.cmake: ${name}: an anonymous namespace does not close on a "
                          "line '}  // namespace'; each anonymous namespace must open and close on "
                          "lines of its own, so that the names it declares can be checked")
    endif()
    string(SUBSTRING "${rest}" 0 ${end} block)
    string(SUBSTRING "${rest}" ${end} -1 rest)
    # Characters that CMake lists treat specially, and the qualifier
    # separator, out of the way: only the names matter here.
    string(REPLACE ";" " " block "${block}")
    string(REPLACE "[" "(" block "${block}")
    string(REPLACE "]" ")" block "${block}")
    string(REPLACE "::" "__" block "${block}")
    string(REGEX MATCHALL "\n[A-Za-z_][^\n]*" lines "${block}")
    foreach(line IN LISTS lines)
      string(SUBSTRING "${line}" 1 -1 line)
      if(line MATCHES "^(template|static_assert|namespace)[^A-Za-z0-9_]" OR
         line MATCHES "^using [^=]*$" OR line MATCHES "operator")
        continue()
      endif()
      # The declared name is the last one before a parenthesis, brace,
      # initialiser or base list.
      string(REGEX REPLACE "[({=:].*$" "" head "${line}")
      if(head MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t*&]*$")
        list(APPEND names "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

set(text "// Generated by cmake/amalgamate.cmake from the files listed in its call: do\n")
string(APPEND text "// not edit; edit those files.\n")
if(DEFINED TITLE AND NOT TITLE STREQUAL "")
  string(APPEND text "// ${TITLE}\n")
endif()
foreach(definition IN LISTS DEFINES)
  if(NOT definition MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=(.*)$")
    message(FATAL_ERROR "amalgamate.cmake: '${definition}' is not NAME=VALUE")
  endif()
  string(APPEND text "#define ${CMAKE_MATCH_1} \"${CMAKE_MATCH_2}\"\n")
endforeach()

set(seen "")
foreach(name IN LISTS FILES)
  if(name IN_LIST seen)
    message(FATAL_ERROR "amalgamate.cmake: ${name} is listed twice")
  endif()
  if(NOT EXISTS "${ROOT}/${name}")
    message(FATAL_ERROR "amalgamate.cmake: ${name} is listed but not in ${ROOT}")
  endif()
  file(READ "${ROOT}/${name}" body)
  set(body "\n${body}")

  # Every project header it includes must already be in.
  string(REGEX MATCHALL "${include_line_regex}" include_lines "${body}")
  foreach(line IN LISTS include_lines)
    string(REGEX REPLACE "${include_line_regex}" "\\1" included "${line}")
    get_filename_component(included "${included}" NAME)
    set(found FALSE)
    foreach(earlier IN LISTS seen)
      get_filename_component(earlier_name "${earlier}" NAME)
      if(earlier_name STREQUAL included)
        set(found TRUE)
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "amalgamate.cmake: ${name} includes \"${included}\", which is not "
                          "listed before it; add it to the list, ahead of ${name}")
    endif()
  endforeach()
  string(REGEX REPLACE "${include_line_regex}" "\n" body "${body}")

  # The names each file declares in its anonymous namespaces: in one file
  # those namespaces are one, so a name in two files would clash, unless
  # the files are fenced for different platforms.
  set(platform any)
  if(name MATCHES "_(posix|windows)\\.cc$")
    set(platform "${CMAKE_MATCH_1}")
  endif()
  set(clashes_with any posix windows)
  if(NOT platform STREQUAL "any")
    set(clashes_with any ${platform})
  endif()
  anonymous_names("${name}" "${body}" names)
  foreach(declared IN LISTS names)
    foreach(other IN LISTS clashes_with)
      if(DEFINED owner_${other}_${declared})
        message(FATAL_ERROR "amalgamate.cmake: '${declared}' is declared in the anonymous "
                            "namespaces of both ${owner_${other}_${declared}} and ${name}, which "
                            "are one namespace in the generated file; rename one of them")
      endif()
    endforeach()
    set(owner_${platform}_${declared} "${name}")
  endforeach()
  string(SUBSTRING "${body}" 1 -1 body)

  set(open "")
  set(close "")
  if(platform STREQUAL "posix")
    set(open "#ifndef _WIN32\n")
    set(close "#endif  // _WIN32\n")
  elseif(platform STREQUAL "windows")
    set(open "#ifdef _WIN32\n")
    set(close "#endif  // _WIN32\n")
  endif()
  string(APPEND text "\n// ---- ${name} ----\n${open}#line 1 \"${name}\"\n${body}")
  if(NOT body MATCHES "\n$")
    string(APPEND text "\n")
  endif()
  string(APPEND text "${close}")
  list(APPEND seen "${name}")
endforeach()

set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
