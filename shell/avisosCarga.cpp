/*
 * Turns each notice of the data load into a change of screen: a spinner at the start, a rebuilt
 * matches scene on success, the error scene when there is no data. Nothing here reacts until
 * conectar has registered the handler.
 */
#include "shell/avisosCarga.h"

#include "data/cargarData.h"
#include "engine/core/Scene.h"
#include "shell/navbar.h"
#include "shell/spin.h"
#include "shell/tabs.h"

namespace avisosCarga {
namespace {

void mostrarLista() {
    tabs::crearTabs();
    // Built afresh: the matches scene reads the flag and draws the model.
    engine::scenes::removeScene("Partidos");
    engine::scenes::gotoScene("Partidos");
    spin::exitSpin();
}

void mostrarError() {
    spin::exitSpin();
    // Enabled alone, so a refresh can be asked for from the error scene.
    navbar::addListenerUpdate();
    engine::scenes::gotoScene("Error");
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

}  // namespace avisosCarga
