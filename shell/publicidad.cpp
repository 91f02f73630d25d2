#include "shell/publicidad.h"

#include <string>
#include <utility>

#include "core/Configuracion.h"
#include "engine/core/Log.h"
#include "engine/services/Ads.h"
#include "engine/services/Device.h"

namespace publicidad {
namespace {

using engine::ads::AdType;

constexpr double banner_android_y = 944;

const Configuracion::Anuncios& anuncios() {
    return Configuracion::anunciosPara(engine::device::platformName());
}

// What the interstitial on its way closes: set while an overlay waits for it to show.
std::function<void()>& alCerrarIntersticial() {
    static std::function<void()> cerrar;
    return cerrar;
}

const char* nombreTipo(AdType tipo) { return tipo == AdType::banner ? "banner" : "interstitial"; }

void cerrarOverlay() {
    engine::ads::hide();
    if (auto cerrar = std::exchange(alCerrarIntersticial(), nullptr)) cerrar();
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
        // An advert that will not show must not keep the overlay on screen.
        if (intersticial && alCerrarIntersticial()) cerrarOverlay();
        return;
    }
    if (evento.phase == "init") {
        engine::ads::load(AdType::banner, anuncios().banner);
    } else if (evento.phase == "displayed" && intersticial) {
        // The overlay is already gone when the user dismisses the advert.
        cerrarOverlay();
    }
}

}  // namespace

void iniciarAds() {
    alCerrarIntersticial() = nullptr;
    engine::ads::init(anuncios().app_id, escuchar);
}

void cargarAds() { engine::ads::load(AdType::interstitial, anuncios().intersticial); }

void crearBanner() {
    const bool android = engine::device::platformName() == "android";
    engine::ads::showBanner(android ? banner_android_y : -1);
}

void cancelarAds() { engine::ads::hide(); }

void crearAdsDetalles(std::function<void()> cerrar) {
    if (engine::ads::isLoaded(AdType::interstitial)) {
        alCerrarIntersticial() = std::move(cerrar);
        engine::ads::showInterstitial();
        return;
    }
    engine::ads::hide();
    if (cerrar) cerrar();
}

}  // namespace publicidad
