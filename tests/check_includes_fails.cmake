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

include("${CMAKE_CURRENT_LIST_DIR}/check_outliers.cmake")
check_outliers("${good}" "${outliers}" "")
