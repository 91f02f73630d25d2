# Turns every SVG of DIR into a PNG beside it, then marks the folder as done.
file(GLOB svgs "${DIR}/*.svg")
foreach(svg IN LISTS svgs)
  string(REGEX REPLACE "\\.svg$" ".png" png "${svg}")
  execute_process(COMMAND "${RSVG_CONVERT}" --format=png --output "${png}" "${svg}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "rsvg-convert failed on ${svg}")
  endif()
endforeach()
file(WRITE "${DIR}/stamp" "")
