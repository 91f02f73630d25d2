#pragma once
// The navigation bar across the top of every screen, with the side menu.
#include <span>
#include <string>

#include "engine/core/Display.h"

namespace navbar {

// An entry of the side menu above the separator; destino is the scene or overlay it opens, null
// for an entry that leaves the app (a web page, the mail form).
struct EntradaMenu {
    const char* etiqueta;  // key for traducir
    const char* id;
    const char* destino;
};
std::span<const EntradaMenu> entradasMenu();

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

bool menuAbierto();    // the side menu is on screen (also while it slides)
bool creado();         // the bar is built
std::string idioma();  // the language the bar was built in
void reiniciar();      // forgets the bar and menu of an earlier run (a fresh engine)

}  // namespace navbar
