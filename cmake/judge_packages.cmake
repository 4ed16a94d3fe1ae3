# The drop-ins: what an administrator copies into each judging system, made
# from src/ by the build, one folder per system under CHECKER_DROPIN_DIR:
#   kattis/checker.cc   a problem package's output_validators/<name>/ folder:
#                       one source the judge compiles itself, speaking the
#                       problem-package protocol with no option
#   testlib/check.cpp   one source for judges that compile a checker-library
#                       checker themselves (Polygon, ejudge, Yandex.Contest)
#   cms/checker         the compiled checker speaking the CMS convention
#   problem-package/    copied over a problem package's root: the output
#                       validator (kattis/checker.cc again), the input
#                       validator and the answer validator, one source each
#                       under output_validators/, input_validators/ and
#                       answer_validators/, in a folder half_selection/
#   testlib/validator.cpp  the input validator as checker-library
#                       validators behave (Polygon)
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
  src/validate_mode.h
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
  src/validate_mode.cc
  src/main.cc
)

# The validators' one-file sources, in the same order: headers, sources,
# the program's main last.
set(CHECKER_INPUT_VALIDATOR_COMMON_FILES
  src/text_buffer.h
  src/byte_source.h
  src/heap_array.h
  src/number_reader.h
  src/half_selection.h
  src/data_paths.h
  src/platform.h
  src/shown_text.h
  src/file_source.h
  src/validate/input_format.h
  src/validate/input_validator.h
  src/file_source.cc
  src/half_selection.cc
  src/number_reader.cc
  src/platform_posix.cc
  src/platform_windows.cc
  src/shown_text.cc
  src/text_buffer.cc
  src/validate/input_format.cc
  src/validate/input_validator.cc
)
set(CHECKER_INPUT_VALIDATOR_FILES ${CHECKER_INPUT_VALIDATOR_COMMON_FILES}
  src/validate/input_validator_main.cc)
set(CHECKER_TESTLIB_VALIDATOR_FILES ${CHECKER_INPUT_VALIDATOR_COMMON_FILES}
  src/validate/testlib_validator_main.cc)
set(CHECKER_ANSWER_VALIDATOR_FILES
  src/text_buffer.h
  src/byte_source.h
  src/heap_array.h
  src/number_reader.h
  src/half_selection.h
  src/data_paths.h
  src/platform.h
  src/shown_text.h
  src/file_source.h
  src/explanation.h
  src/validate/search_limits.h
  src/validate/partition_problem.h
  src/validate/radix_sort.h
  src/validate/search_random.h
  src/validate/partition_probe.h
  src/validate/partition_bounds.h
  src/validate/partition_closest.h
  src/validate/partition_dp.h
  src/validate/partition_ktree.h
  src/validate/partition_mitm.h
  src/validate/partition_reduce.h
  src/validate/partition_representation.h
  src/validate/partition_schroeppel_shamir.h
  src/validate/partition_values.h
  src/validate/partition_search.h
  src/validate/validate_platform.h
  src/validate/time_limit.h
  src/validate/validation.h
  src/validate/validation_report.h
  src/validate/input_format.h
  src/validate/answer_validator.h
  src/explanation.cc
  src/file_source.cc
  src/half_selection.cc
  src/number_reader.cc
  src/platform_posix.cc
  src/platform_windows.cc
  src/shown_text.cc
  src/text_buffer.cc
  src/validate/partition_bounds.cc
  src/validate/partition_closest.cc
  src/validate/partition_dp.cc
  src/validate/partition_ktree.cc
  src/validate/partition_mitm.cc
  src/validate/partition_reduce.cc
  src/validate/partition_representation.cc
  src/validate/partition_schroeppel_shamir.cc
  src/validate/partition_search.cc
  src/validate/partition_values.cc
  src/validate/validate_platform_posix.cc
  src/validate/validate_platform_windows.cc
  src/validate/time_limit.cc
  src/validate/validation.cc
  src/validate/validation_report.cc
  src/validate/input_format.cc
  src/validate/answer_validator.cc
  src/validate/answer_validator_main.cc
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

  # The skeleton copied over a package's root; `half_selection` is the
  # validators' folder name, any name will do.
  set(CHECKER_PACKAGE_SKELETON "${CHECKER_DROPIN_DIR}/problem-package")
  set(CHECKER_PACKAGE_OUTPUT_VALIDATOR
      "${CHECKER_PACKAGE_SKELETON}/output_validators/half_selection/checker.cc")
  set(CHECKER_PACKAGE_INPUT_VALIDATOR
      "${CHECKER_PACKAGE_SKELETON}/input_validators/half_selection/input_validator.cc")
  set(CHECKER_PACKAGE_ANSWER_VALIDATOR
      "${CHECKER_PACKAGE_SKELETON}/answer_validators/half_selection/answer_validator.cc")
  set(CHECKER_TESTLIB_VALIDATOR_SOURCE "${CHECKER_DROPIN_DIR}/testlib/validator.cpp")
  checker_dropin_source(kattis "${CHECKER_PACKAGE_OUTPUT_VALIDATOR}")
  checker_amalgamation(OUTPUT "${CHECKER_PACKAGE_INPUT_VALIDATOR}"
    FILES ${CHECKER_INPUT_VALIDATOR_FILES}
    TITLE "The input validator: input_validator [options] < test.in, exit 42 valid, 43 invalid."
    DEFINES CHECKER_VERSION=${PROJECT_VERSION})
  checker_amalgamation(OUTPUT "${CHECKER_PACKAGE_ANSWER_VALIDATOR}"
    FILES ${CHECKER_ANSWER_VALIDATOR_FILES}
    TITLE "The answer validator: answer_validator test.in [options] < test.ans, exit 42 or 43."
    DEFINES CHECKER_VERSION=${PROJECT_VERSION})
  checker_amalgamation(OUTPUT "${CHECKER_TESTLIB_VALIDATOR_SOURCE}"
    FILES ${CHECKER_TESTLIB_VALIDATOR_FILES}
    TITLE "The input validator as checker-library validators behave: exit 0 valid, 3 invalid."
    DEFINES CHECKER_VERSION=${PROJECT_VERSION})
  add_custom_target(judge_packages ALL
    DEPENDS "${CHECKER_KATTIS_SOURCE}" "${CHECKER_TESTLIB_SOURCE}"
            "${CHECKER_PACKAGE_OUTPUT_VALIDATOR}" "${CHECKER_PACKAGE_INPUT_VALIDATOR}"
            "${CHECKER_PACKAGE_ANSWER_VALIDATOR}" "${CHECKER_TESTLIB_VALIDATOR_SOURCE}")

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
