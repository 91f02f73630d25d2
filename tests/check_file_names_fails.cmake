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

function(write_tree dir files)
  file(REMOVE_RECURSE "${dir}")
  foreach(entry IN LISTS files)
    string(FIND "${entry}" "=" at)
    string(SUBSTRING "${entry}" 0 ${at} rel)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${entry}" ${at} -1 text)
    file(WRITE "${dir}/${rel}" "${text}")
  endforeach()
  # the product folders the mirror rule looks for
  file(MAKE_DIRECTORY "${dir}/core" "${dir}/engine/platform")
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
  message(FATAL_ERROR "the check fails a tree that keeps the rule:\n${out}")
endif()

set(n 0)
foreach(outlier IN LISTS outliers)
  math(EXPR n "${n} + 1")
  string(REGEX REPLACE "=.*" "" rel "${outlier}")
  set(files "${good}")
  list(APPEND files "${outlier}")
  write_tree("${WORK}/case${n}" "${files}")
  run_check("${WORK}/case${n}" status out)
  if(status EQUAL 0)
    message(FATAL_ERROR "the check passes the outlier ${rel}:\n${out}")
  endif()
  string(FIND "${out}" "${rel}:" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check fails without naming ${rel}:\n${out}")
  endif()
endforeach()
message("the check fails each of ${n} outliers")
