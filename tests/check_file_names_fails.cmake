# The naming check passes a small tree that keeps the rule and fails it, naming the file,
# once one outlier of each kind is added.
cmake_minimum_required(VERSION 3.20)
set(good
  "core/Partidos.h=namespace Partidos {\n}"
  "screens/matches/DetallesFormacion.cpp=namespace Detalles::detalle {\n}"
  "screens/kit/Marco.h=namespace kit {\n}"
  "core/fileSqlite.h=namespace fileSqlite {\n}"
  "tests/core/PartidosTest.cpp=TEST(Partidos, Work) {}\n"
  "tests/support/Fixture.h=struct Fixture {}\n")
set(outliers
  "tests/core/test_limites.cpp=TEST(limites, Work) {}\n"
  "tests/core/limites_test.cpp=TEST(limites, Work) {}\n"
  "tests/core/Recorrido.cpp=TEST(Recorrido, Work) {}\n"
  "tests/core/AyudaTest.cpp=struct Ayuda {}\n"
  "tests/engine_platform/FontsTest.cpp=TEST(Fonts, Work) {}\n"
  "core/tema.h=namespace tema {\n}"
  "core/Selecciones.h=namespace selecciones {\n}"
  "shell/Avisos.cpp=namespace navbar {\n}"
  "engine/core/Table.h=namespace Partidos {\n}")

include("${CMAKE_CURRENT_LIST_DIR}/check_outliers.cmake")
check_outliers("${good}" "${outliers}" "core;engine/platform")
