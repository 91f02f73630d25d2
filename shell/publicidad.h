#pragma once
// Drives the advertising service: banner on most screens, interstitial when leaving a match's detail.

namespace publicidad {

void iniciarAds();
void cargarAds();
void crearBanner();
void cancelarAds();
void crearAdsDetalles();

}  // namespace publicidad
