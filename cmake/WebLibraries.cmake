# The libraries of the browser build, as scripts/web/libs.sh leaves them in its sysroot. Imported
# targets of our own under the desktop's names, so the rest of the build reads the same; the
# CMake package files of SDL2_image 2.6.3 and HarfBuzz 6 are broken, and the sysroot of emscripten
# sends find_package(SDL2) to a port that would be downloaded.
if(NOT GOLMUNDO_WEB_SYSROOT)
  if(DEFINED ENV{GOLMUNDO_WEB_CACHE})
    set(cache "$ENV{GOLMUNDO_WEB_CACHE}")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(cache "$ENV{XDG_CACHE_HOME}/golmundo-web")
  else()
    set(cache "$ENV{HOME}/.cache/golmundo-web")
  endif()
  set(GOLMUNDO_WEB_SYSROOT "${cache}/sysroot" CACHE PATH "Where scripts/web/libs.sh put the browser build's libraries")
endif()
set(web_lib "${GOLMUNDO_WEB_SYSROOT}/lib")
set(web_include "${GOLMUNDO_WEB_SYSROOT}/include")
if(NOT EXISTS "${web_lib}/libSDL2.a")
  message(FATAL_ERROR "browser build: no libraries in ${GOLMUNDO_WEB_SYSROOT}; run scripts/web/libs.sh")
endif()

function(golmundo_web_library target)
  cmake_parse_arguments(arg "" "" "FILES;INCLUDES;LINKS" ${ARGN})
  set(files "")
  foreach(f IN LISTS arg_FILES)
    list(APPEND files "${web_lib}/${f}")
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${files};${arg_LINKS}")
endfunction()

golmundo_web_library(golmundo_web_zlib FILES libz.a INCLUDES "${web_include}")
golmundo_web_library(golmundo_web_png FILES libpng16.a INCLUDES "${web_include}" LINKS golmundo_web_zlib)
golmundo_web_library(golmundo_web_jpeg FILES libjpeg.a INCLUDES "${web_include}")
add_library(JPEG::JPEG ALIAS golmundo_web_jpeg)
# FreeType and HarfBuzz call each other: one group, so the linker sees both ways.
golmundo_web_library(golmundo_web_fonts FILES libharfbuzz.a libfreetype.a libharfbuzz.a
  INCLUDES "${web_include}/freetype2;${web_include}/harfbuzz" LINKS golmundo_web_zlib)
golmundo_web_library(SDL2::SDL2 FILES libSDL2.a INCLUDES "${web_include}/SDL2;${web_include}")
golmundo_web_library(SDL2_image::SDL2_image FILES libSDL2_image.a INCLUDES "${web_include}/SDL2"
  LINKS "SDL2::SDL2;golmundo_web_png;golmundo_web_jpeg")
golmundo_web_library(SDL2_ttf::SDL2_ttf FILES libSDL2_ttf.a INCLUDES "${web_include}/SDL2"
  LINKS "SDL2::SDL2;golmundo_web_fonts")
golmundo_web_library(SQLite::SQLite3 FILES libsqlite3.a INCLUDES "${web_include}")
golmundo_web_library(PkgConfig::UTF8PROC FILES libutf8proc.a INCLUDES "${web_include}")
target_compile_definitions(PkgConfig::UTF8PROC INTERFACE UTF8PROC_STATIC)
golmundo_web_library(nlohmann_json::nlohmann_json INCLUDES "${web_include}")

# The app throws and catches (the JSON reader, the script runner): exceptions on everywhere.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
