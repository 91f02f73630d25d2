#pragma once
// Drives the advertising service: banner on most screens, interstitial when leaving a match's detail.

namespace publicidad {

// The banner's height (its picture's natural one): lists leave this much room at their end.
inline constexpr double alto_banner = 96;

void iniciarAds();
void cargarAds();
void crearBanner();
void cancelarAds();
// Closes the match detail through the loaded interstitial, or at once without one; an interstitial
// that fails to show closes it too.
void crearAdsDetalles();

}  // namespace publicidad
