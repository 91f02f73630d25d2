# Fills one SVG template at build time:
#   cmake -DTEMPLATE=... -DOUT=... [-DFIELD=...|-DFLAG=...] [-DEMBLEM=...] [-DC1=...] -P instantiate.cmake
# Parameters arrive as -D variables and replace @NAME@; a parameter left unset is an error,
# since an empty attribute would silently fall back to the SVG default.
if(NOT TEMPLATE OR NOT OUT)
  message(FATAL_ERROR "instantiate.cmake needs TEMPLATE and OUT")
endif()

function(require_parameters text origin)
  string(REGEX MATCHALL "@[A-Z0-9_]+@" tokens "${text}")
  list(REMOVE_DUPLICATES tokens)
  foreach(token IN LISTS tokens)
    string(REPLACE "@" "" name "${token}")
    if(NOT DEFINED ${name})
      message(FATAL_ERROR "${origin}: parameter ${name} is not set")
    endif()
  endforeach()
endfunction()

# Fragments (a flag field, an emblem) are filled with the same parameters, then dropped into the template.
foreach(part FIELD EMBLEM)
  set(${part}_SVG "")
  if(${part})
    file(READ "${${part}}" fragment)
    require_parameters("${fragment}" "${${part}}")
    string(CONFIGURE "${fragment}" ${part}_SVG @ONLY)
  endif()
endforeach()

# A flag (a whole square SVG of images/flags) takes the field's place, stretched over the field's
# 120 by 120 units; its own viewBox keeps its drawing as it is.
if(FLAG)
  file(READ "${FLAG}" flag_text)
  string(FIND "${flag_text}" "<svg" at)
  if(at LESS 0)
    message(FATAL_ERROR "${FLAG}: not an SVG")
  endif()
  string(SUBSTRING "${flag_text}" ${at} -1 flag_text)
  string(REGEX REPLACE "^<svg" "<svg width=\"120\" height=\"120\" preserveAspectRatio=\"none\"" FIELD_SVG "${flag_text}")
endif()

file(READ "${TEMPLATE}" template_text)
require_parameters("${template_text}" "${TEMPLATE}")
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
