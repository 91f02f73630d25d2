# The command line's check of the real feed sample: it must call the document invalid (exit 1).
# Only the team's machines have the sample; elsewhere the test says so and is skipped.
if(NOT EXISTS "${DOCUMENT}")
  message("no real feed sample at ${DOCUMENT}")
  return()
endif()
execute_process(COMMAND "${FEED}" --check "${DOCUMENT}" RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "golmundo-feed --check ended with ${status}, not 1 (invalid)")
endif()
