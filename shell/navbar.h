#pragma once
// The navigation bar across the top of every screen, with the side menu.
#include <functional>
#include <string>

#include "engine/core/Display.h"

namespace navbar {

// Builds the bar in the current language; its buttons start enabled (callers disable them at once).
engine::Handle<engine::Group> crear();
double height();
void removeListeners();    // disables the menu and update buttons
void addListeners();       // enables both
void addListenerUpdate();  // enables the update button alone
void destruirNavbar();

void mostrarMenu();
void cerrarMenu();
void actualizarApp();
void enviarSugerencia();
void irTwitter();
void cambiarIdioma();
void cambiarNotificaciones();
void politicaPrivacidad();
void abrirFavoritos();

// The settings screens sit above the shell, so whoever builds the app hands their openers in.
// Without one an entry closes the menu and gives the layers back.
struct PantallasAjustes {
    std::function<void()> idioma;          // crearIdioma
    std::function<void()> notificaciones;  // crearNotificacion
    std::function<void()> favoritos;       // crearFavoritos
};
void setPantallasAjustes(PantallasAjustes pantallas);

bool menuAbierto();    // the side menu is on screen (also while it slides)
std::string idioma();  // the language the bar was built in
void reiniciar();      // forgets the bar and menu of an earlier run (a fresh engine)

}  // namespace navbar
