#pragma once
// Drives the advertising service: banner on most screens, interstitial when leaving a match's detail.
#include <functional>

namespace publicidad {

// The banner's height (its picture's natural one): lists leave this much room at their end.
inline constexpr double alto_banner = 96;

void iniciarAds();
void cargarAds();
void crearBanner();
void cancelarAds();
// Leaving an overlay through the interstitial: shows it when one is loaded and calls cerrar once
// the service reports it displayed, or that it failed to show; without one, hides the banner and
// calls cerrar at once.
void crearAdsDetalles(std::function<void()> cerrar);

}  // namespace publicidad
