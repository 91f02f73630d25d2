# The include check passes a small tree that keeps the layers and fails it, naming the file or the
# two modules, once one outlier of each kind is added.
cmake_minimum_required(VERSION 3.20)
set(good
  "engine/core/List.h=#pragma once\n"
  "core/Tema.h=#include \"engine/core/List.h\"\n"
  "shell/navbar.h=#include \"core/Tema.h\"\n"
  "shell/navbar.cpp=#include \"shell/navbar.h\"\n#include \"shell/Pila.h\"\n#include <vector>\n"
  "shell/Pila.h=#include \"engine/core/List.h\"\n"
  "screens/matches/Partidos.cpp=#include \"shell/navbar.h\"\n#include \"Local.h\"\n"
  "screens/matches/Local.h=#include \"screens/kit/Marco.h\"\n"
  "screens/kit/Marco.h=#include \"core/Tema.h\"\n"
  "app/main.cpp=#include \"screens/matches/Partidos.h\"\n#include \"app/main.h\"\n"
  "app/main.h=\n")
# file to add or replace = its text | what the message names
set(outliers
  "shell/Pila.cpp=#include \"shell/navbar.h\"\n|shell/Pila and shell/navbar include each other"
  "screens/kit/Marco.cpp=#include \"../matches/Local.h\"\n|screens/kit/Marco and screens/matches/Local include each other"
  "core/Tema.cpp=#include \"shell/navbar.h\"\n|core/Tema.cpp includes shell/navbar.h"
  "shell/tabs.cpp=#include \"app/main.h\"\n|shell/tabs.cpp includes app/main.h"
  "tools/feed/Server.cpp=#include \"app/main.h\"\n|tools/feed/Server.cpp includes app/main.h")

function(write_tree dir files)
  file(REMOVE_RECURSE "${dir}")
  foreach(entry IN LISTS files)
    string(FIND "${entry}" "=" at)
    string(SUBSTRING "${entry}" 0 ${at} rel)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${entry}" ${at} -1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE "${dir}/${rel}" "${text}")
  endforeach()
endfunction()

function(run_check dir result output)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${dir}" -P "${CHECK}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

write_tree("${WORK}/good" "${good}")
run_check("${WORK}/good" status out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the check fails a tree that keeps the layers:\n${out}")
endif()

set(n 0)
foreach(outlier IN LISTS outliers)
  math(EXPR n "${n} + 1")
  string(REGEX REPLACE "\\|.*" "" file_entry "${outlier}")
  string(REGEX REPLACE ".*\\|" "" named "${outlier}")
  set(files "${good}")
  list(APPEND files "${file_entry}")
  write_tree("${WORK}/case${n}" "${files}")
  run_check("${WORK}/case${n}" status out)
  if(status EQUAL 0)
    message(FATAL_ERROR "the check passes a tree where ${named}:\n${out}")
  endif()
  string(FIND "${out}" "${named}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check fails without saying ${named}:\n${out}")
  endif()
endforeach()
message("the check fails each of ${n} outliers")
