# The drop-ins: what an administrator copies into each judging system, made
# from src/ by the build, one folder per system under CHECKER_DROPIN_DIR:
#   kattis/checker.cc   a problem package's output_validators/<name>/ folder:
#                       one source the judge compiles itself, speaking the
#                       problem-package protocol with no option
#   testlib/check.cpp   one source for judges that compile a checker-library
#                       checker themselves (Polygon, ejudge, Yandex.Contest)
#   cms/checker         the compiled checker speaking the CMS convention
# The sources are generated, never edited and never committed, so they
# cannot fall behind src/.
option(CHECKER_BUILD_DROPINS "Generate the judging systems' drop-ins" ON)
set(CHECKER_DROPIN_DIR "${CMAKE_BINARY_DIR}/judge-packages" CACHE PATH
    "Folder that receives one drop-in folder per judging system")

include("${CMAKE_CURRENT_LIST_DIR}/amalgamate.cmake")

# The checker's one-file source, in this order: headers first, each after
# the headers it includes, then the sources, main.cc last. Both platform
# files go in, each fenced for its own system. A source added to the
# checker goes here too, in order (the check below names one left out).
set(CHECKER_DROPIN_FILES
  src/text_buffer.h
  src/byte_source.h
  src/heap_array.h
  src/number_reader.h
  src/half_selection.h
  src/data_paths.h
  src/platform.h
  src/mode.h
  src/result_files.h
  src/shown_text.h
  src/explanation.h
  src/file_check.h
  src/file_source.h
  src/console.h
  src/console.cc
  src/explanation.cc
  src/file_check.cc
  src/file_source.cc
  src/half_selection.cc
  src/number_reader.cc
  src/platform_posix.cc
  src/platform_windows.cc
  src/protocol_cms.cc
  src/protocol_explain.cc
  src/protocol_judge.cc
  src/protocol_kattis.cc
  src/protocol_testlib.cc
  src/result_files.cc
  src/shown_text.cc
  src/text_buffer.cc
  src/validate_launcher.cc
  src/main.cc
)

if(CHECKER_BUILD_DROPINS)
  foreach(source IN LISTS CHECKER_CORE_SOURCES)
    if(NOT source IN_LIST CHECKER_DROPIN_FILES)
      message(FATAL_ERROR "${source} builds the checker but is not in CHECKER_DROPIN_FILES "
                          "(cmake/judge_packages.cmake); add it there, in order")
    endif()
  endforeach()

  # Generates `output`, the whole checker speaking `protocol` by default.
  function(checker_dropin_source protocol output)
    checker_amalgamation(OUTPUT "${output}" FILES ${CHECKER_DROPIN_FILES}
      TITLE "The whole checker, speaking the ${protocol} protocol when no mode word is given."
      DEFINES CHECKER_DEFAULT_PROTOCOL=${protocol} CHECKER_VERSION=${PROJECT_VERSION})
  endfunction()

  set(CHECKER_KATTIS_SOURCE "${CHECKER_DROPIN_DIR}/kattis/checker.cc")
  set(CHECKER_TESTLIB_SOURCE "${CHECKER_DROPIN_DIR}/testlib/check.cpp")
  checker_dropin_source(kattis "${CHECKER_KATTIS_SOURCE}")
  checker_dropin_source(testlib "${CHECKER_TESTLIB_SOURCE}")
  add_custom_target(judge_packages ALL
    DEPENDS "${CHECKER_KATTIS_SOURCE}" "${CHECKER_TESTLIB_SOURCE}")

  # CMS runs on Linux and takes a compiled checker: built from its own
  # one-file source, so that the build compiles one of them with every
  # warning the project asks for.
  if(NOT WIN32)
    set(cms_source "${CMAKE_CURRENT_BINARY_DIR}/amalgamation/checker_cms.cc")
    checker_dropin_source(cms "${cms_source}")
    add_executable(checker_cms "${cms_source}")
    set_target_properties(checker_cms PROPERTIES
      OUTPUT_NAME checker
      RUNTIME_OUTPUT_DIRECTORY "${CHECKER_DROPIN_DIR}/cms")
    target_compile_options(checker_cms PRIVATE ${CHECKER_LEAN_FLAGS})
    # The same fast start as the shipping checker: musl where it is used.
    if(CHECKER_LINK_MUSL)
      checker_compile_with_musl(checker_cms)
      checker_link_with_musl(checker_cms)
    else()
      target_link_options(checker_cms PRIVATE ${CHECKER_STATIC_LINK})
    endif()
    add_dependencies(judge_packages checker_cms)
  endif()
endif()
