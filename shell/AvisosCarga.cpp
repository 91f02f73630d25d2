#include "shell/AvisosCarga.h"

#include "core/Escenas.h"
#include "data/cargarData.h"
#include "engine/core/Scene.h"
#include "shell/navbar.h"
#include "shell/spin.h"
#include "shell/tabs.h"

namespace AvisosCarga {
namespace {

void mostrarLista() {
    tabs::crearTabs();
    // Built afresh: the matches scene reads the flag and draws the model.
    engine::scenes::removeScene(Escenas::partidos);
    engine::scenes::gotoScene(Escenas::partidos);
    spin::exitSpin();
}

void mostrarError() {
    spin::exitSpin();
    navbar::addListenerUpdate();
    engine::scenes::gotoScene(Escenas::error);
}

void atender(cargarData::Aviso aviso) {
    switch (aviso) {
        case cargarData::Aviso::empieza:
            spin::crearSpin();
            return;
        case cargarData::Aviso::lista:
            mostrarLista();
            return;
        case cargarData::Aviso::sinDatos:
            mostrarError();
            return;
    }
}

}  // namespace

void conectar() { cargarData::escucharCarga(atender); }

}  // namespace AvisosCarga
