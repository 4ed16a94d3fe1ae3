# Runs every transcript in README.md and doc/*.md with cram. In those files a
# line indented by four spaces that starts with "$ " is a command, and the
# indented lines after it are what it prints (standard error included, then
# "[N]" when it exits with N other than 0); unindented lines are prose.
#
# The commands run as a reader runs them from the repository's root: in a
# fresh copy of the repository's files, so that what they write never lands
# in the source tree, with the build's programs first on PATH under the names
# the documents use.
#
#   -DSOURCE_DIR=  the repository
#   -DPROGRAM_DIR= the build folder holding checker, checker-validate and the
#                  validators
#   -DWORK_DIR=    a scratch folder, emptied first
#   -DCRAM=        the cram program
#   -DACCEPT=ON    take what the commands print now as their expected output,
#                  written back into the documents (for a deliberate change)

foreach(required SOURCE_DIR PROGRAM_DIR WORK_DIR CRAM)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "doc_transcripts.cmake needs -D${required}=")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
set(root "${WORK_DIR}/root")
set(docs "${WORK_DIR}/docs")
set(bin "${WORK_DIR}/bin")
file(MAKE_DIRECTORY "${root}" "${docs}" "${bin}")

# The repository's files, as a fresh clone has them.
file(GLOB top_entries LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(entry IN LISTS top_entries)
  if(NOT entry MATCHES "^(build.*|corpus|\\.git)$")
    file(COPY "${SOURCE_DIR}/${entry}" DESTINATION "${root}" PATTERN "*.err" EXCLUDE)
  endif()
endforeach()

# The validators too, where this build made them.
foreach(program checker checker-validate input_validator answer_validator gen)
  if(program MATCHES "^checker" OR EXISTS "${PROGRAM_DIR}/${program}")
    file(CREATE_LINK "${PROGRAM_DIR}/${program}" "${bin}/${program}" SYMBOLIC)
  endif()
endforeach()

# cram starts every file's shell in a folder of its own; this shell starts
# in the copy of the repository instead.
file(WRITE "${WORK_DIR}/shell" "#!/bin/sh\ncd '${root}' || exit 1\nexec /bin/sh \"$@\"\n")
file(CHMOD "${WORK_DIR}/shell" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# cram writes its findings beside each file it runs, so it runs copies.
file(GLOB guides RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/doc/*.md")
set(documents README.md ${guides})
foreach(document IN LISTS documents)
  configure_file("${SOURCE_DIR}/${document}" "${docs}/${document}" COPYONLY)
endforeach()

set(accept_options "")
if(ACCEPT)
  set(accept_options --interactive --yes)
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "PATH=${bin}:$ENV{PATH}"
          "${CRAM}" --indent=4 "--shell=${WORK_DIR}/shell" ${accept_options} ${documents}
  WORKING_DIRECTORY "${docs}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")

if(ACCEPT)
  foreach(document IN LISTS documents)
    file(READ "${docs}/${document}" accepted)
    file(READ "${SOURCE_DIR}/${document}" current)
    if(NOT accepted STREQUAL current)
      file(WRITE "${SOURCE_DIR}/${document}" "${accepted}")
      message("accepted the new output in ${document}")
    endif()
  endforeach()
elseif(NOT status EQUAL 0)
  message(FATAL_ERROR "a transcript's output differs from what its document shows (above); "
                      "if the change is meant, accept it with "
                      "cmake --build build/release --target accept_transcripts")
endif()
