#include "shell/publicidad.h"

#include <string>

#include "core/Configuracion.h"
#include "engine/core/Log.h"
#include "engine/services/Ads.h"
#include "engine/services/Device.h"
#include "screens/matches/Detalles.h"

namespace publicidad {
namespace {

using engine::ads::AdType;

constexpr double banner_android_y = 944;

const Configuracion::Anuncios& anuncios() {
    return Configuracion::anunciosPara(engine::device::platformName());
}

// The match detail is closing and waits for the interstitial to show.
bool esperando_intersticial = false;

const char* nombreTipo(AdType tipo) { return tipo == AdType::banner ? "banner" : "interstitial"; }

void cerrarDetalle() {
    esperando_intersticial = false;
    engine::ads::hide();
    Detalles::destroyInterface();
}

void escuchar(const engine::ads::AdEvent& evento) {
    std::string linea = "publicidad: ";
    linea += evento.phase;
    if (evento.phase != "init") {
        linea += ' ';
        linea += nombreTipo(evento.type);
    }
    if (evento.isError) {
        linea += " error: ";
        linea += evento.response;
    }
    engine::log(linea);
    const bool intersticial = evento.type == AdType::interstitial;
    if (evento.isError) {
        // An advert that will not show must not keep the detail on screen.
        if (intersticial && esperando_intersticial) cerrarDetalle();
        return;
    }
    if (evento.phase == "init") {
        engine::ads::load(AdType::banner, anuncios().banner);
    } else if (evento.phase == "displayed" && intersticial) {
        // The detail view is already gone when the user dismisses the advert.
        cerrarDetalle();
    }
}

}  // namespace

void iniciarAds() {
    esperando_intersticial = false;
    engine::ads::init(anuncios().app_id, escuchar);
}

void cargarAds() { engine::ads::load(AdType::interstitial, anuncios().intersticial); }

void crearBanner() {
    const bool android = engine::device::platformName() == "android";
    engine::ads::showBanner(android ? banner_android_y : -1);
}

void cancelarAds() { engine::ads::hide(); }

void crearAdsDetalles() {
    if (engine::ads::isLoaded(AdType::interstitial)) {
        esperando_intersticial = true;
        engine::ads::showInterstitial();
        return;
    }
    cerrarDetalle();
}

}  // namespace publicidad
