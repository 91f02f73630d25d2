#include "shell/AvisosCarga.h"

#include <string>

#include "core/Escenas.h"
#include "core/Variables.h"
#include "core/fileSqlite.h"
#include "core/traductor.h"
#include "data/Cadena.h"
#include "data/Lectores.h"
#include "engine/core/Display.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/services/Notifications.h"
#include "shell/Pila.h"
#include "shell/navbar.h"
#include "shell/spin.h"
#include "shell/tabs.h"

namespace AvisosCarga {
namespace {

engine::AlertId& alerta() {
    static engine::AlertId a = 0;
    return a;
}

// A load that lands under an overlay (a settings screen opened meanwhile) leaves it on top: the
// new strip goes below it, quiet, as everything under an open overlay is.
void dejarDebajo() {
    if (Pila::arriba().empty()) return;
    engine::Group& capa = engine::overlayLayer();
    for (const auto& hijo : capa.children()) {
        if (hijo->name == "tabs") {
            capa.toBack(*hijo);
            break;
        }
    }
    tabs::removeListeners();
}

void mostrarLista() {
    // Everything the load's end draws and schedules speaks the language of now, also one chosen
    // while it ran.
    cargarData::OpcionesCarga ahora;
    ahora.idioma = traductor::consultarIdioma();
    ahora.recordatorios = fileSqlite::consultarTablaNotificaciones() == 1;
    ahora.ahora_utc = engine::utcNowMs() / 1000;
    if (auto recordatorios = cargarData::traducirModelo(ahora)) engine::notifications::replaceAll(*recordatorios);
    tabs::crearTabs();
    // Built afresh: the matches scene reads the flag and draws the model.
    engine::scenes::removeScene(Escenas::partidos);
    engine::scenes::gotoScene(Escenas::partidos);
    spin::exitSpin();
    dejarDebajo();
}

void mostrarError() {
    spin::exitSpin();
    navbar::addListenerUpdate();
    engine::scenes::gotoScene(Escenas::error);
}

void atender(const cargarData::EventoCarga& evento) {
    switch (evento.aviso) {
        case cargarData::Aviso::empieza:
            spin::crearSpin();
            return;
        case cargarData::Aviso::lista:
            mostrarLista();
            return;
        case cargarData::Aviso::sinDatos:
            mostrarError();
            return;
        case cargarData::Aviso::fallo:
            alertaError();
            return;
    }
}

}  // namespace

void conectar() {
    // A fresh run: an alert of an earlier one is not this run's.
    if (alerta()) engine::cancelAlert(alerta());
    alerta() = 0;
    cargarData::escucharCarga("shell", atender);
}

void alertaError() {
    const std::string& idioma = cargarData::idiomaCarga();
    alerta() = engine::showAlert(
        traductor::traducir(idioma, Variables::titulo_app),
        traductor::traducir(idioma, "Necesitas conexión a internet para consultar la aplicación."),
        {"OK", traductor::traducir(idioma, "Intentar de nuevo")}, updateApp);
}

void updateApp(int boton) {
    if (boton != 1 && boton != 2) return;
    alerta() = 0;
    if (boton == 2)
        cargarData::reintentarCarga();
    else
        cargarData::abandonarCarga();
}

}  // namespace AvisosCarga
