#pragma once
// Where the settings tests tap, on the 768 x 1024 content area: the side menu, its entries, the
// back button, the language rows' radio buttons and the notifications check box.
namespace toques {

inline constexpr const char* kMenu = "tap 50 62\nwait 700\n";
inline constexpr const char* kEntradaNotificaciones = "tap 260 340\nwait 800\n";
inline constexpr const char* kEntradaIdioma = "tap 260 436\nwait 800\n";
inline constexpr const char* kVolver = "tap 45 62\n";
inline constexpr const char* kEspanol = "tap 701 173\n";
inline constexpr const char* kIngles = "tap 701 269\n";
inline constexpr const char* kPortugues = "tap 701 365\n";
inline constexpr const char* kCasillaNotificaciones = "tap 708 173\n";

}  // namespace toques
