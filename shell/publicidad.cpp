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

std::string nombreTipo(AdType tipo) { return tipo == AdType::banner ? "banner" : "interstitial"; }

void escuchar(const engine::ads::AdEvent& evento) {
    std::string linea = "publicidad: " + evento.phase;
    if (evento.phase != "init") linea += " " + nombreTipo(evento.type);
    if (evento.isError) linea += " error: " + evento.response;
    engine::log(linea);
    if (evento.isError) return;
    if (evento.phase == "init") {
        engine::ads::load(AdType::banner, anuncios().banner);
    } else if (evento.phase == "displayed" && evento.type == AdType::interstitial) {
        // The detail view is already gone when the user dismisses the advert.
        engine::ads::hide();
        Detalles::destroyInterface();
    }
}

}  // namespace

void iniciarAds() { engine::ads::init(anuncios().app_id, escuchar); }

void cargarAds() { engine::ads::load(AdType::interstitial, anuncios().intersticial); }

void crearBanner() {
    const bool android = engine::device::platformName() == "android";
    engine::ads::showBanner(android ? banner_android_y : -1);
}

void cancelarAds() { engine::ads::hide(); }

void crearAdsDetalles() {
    if (engine::ads::isLoaded(AdType::interstitial)) {
        engine::ads::showInterstitial();
        return;
    }
    engine::ads::hide();
    Detalles::destroyInterface();
}

}  // namespace publicidad
