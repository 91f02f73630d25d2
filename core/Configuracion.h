#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Settings of the build: compiled-in defaults that a settings file
// (key = value lines) and the start-up's command-line flags can override.
namespace Configuracion {

struct Anuncios {
    std::string app_id;
    std::string banner;
    std::string intersticial;
};

struct Ajustes {
    std::string feed_base;     // base address of the feed server
    std::string push_app_id;   // push application id, UUID form
    std::string push_sender;   // push sender, 13-digit project number (Android only)
    Anuncios anuncios_android;
    Anuncios anuncios_ios;
    std::string pagina_social;
    std::string correo_soporte;
    std::string privacidad_es;
    std::string privacidad_en;
    std::string torneo;  // the competition followed: stages whose text holds it
    std::string cantidad_tabs;  // section tabs in the bar: 3, or 4 with the top scorers
    std::string refresco_s;     // seconds between live refreshes while a match is on
};

// The competition the app follows when the settings name none.
inline constexpr const char* kTorneoPorDefecto = "Copa América";

// The followed competition; an empty setting means the default.
std::string torneo();

inline constexpr int kRefrescoPorDefecto = 30;
// refresco_s as a whole number of seconds from 1 to 3600; anything else means the default.
int refrescoSegundos();

// The settings in force.
const Ajustes& actual();
// Back to the compiled-in defaults.
void reiniciar();

// The advert identifiers for a platform name: "ios" gets its own, every other platform Android's.
const Anuncios& anunciosPara(std::string_view plataforma);

// Sets one setting by its key (the keys of claves()); false for an unknown key.
bool asignar(std::string_view clave, std::string_view valor);
const std::vector<std::string_view>& claves();

// Reads "key = value" lines; blank lines and lines starting with '#' are skipped.
// Returns one message per line that could not be used (empty when all went well);
// the good lines are applied either way.
std::vector<std::string> cargarArchivo(const std::filesystem::path& ruta);

}  // namespace Configuracion
