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

// What the interstitial on screen closes once it has displayed.
std::function<void()>& alCerrarIntersticial() {
    static std::function<void()> cerrar;
    return cerrar;
}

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
        // The overlay is already gone when the user dismisses the advert.
        engine::ads::hide();
        if (auto cerrar = std::exchange(alCerrarIntersticial(), nullptr)) cerrar();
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
