/*
 * Keeps the settings in one object shared by the whole process, built from the defaults on first
 * use. A table ties each key's text to the field it sets, and asignar writes through it, both for
 * direct calls and for the lines cargarArchivo reads. Values are stored as plain text without any
 * check; refrescoSegundos and torneo deal with unusable ones when they are read.
 */
#include "core/Configuracion.h"

#include <charconv>
#include <fstream>

namespace Configuracion {
namespace {

Ajustes porDefecto() {
    Ajustes a;
    a.feed_base = "http://127.0.0.1:8765";
    a.push_app_id = "3f6c2a9e-5b7d-4e52-9a1f-2c8d0b5e7a43";
    a.push_sender = "4102938475610";
    a.anuncios_android = {"golmundo-android", "golmundo-android-banner", "golmundo-android-interstitial"};
    a.anuncios_ios = {"golmundo-ios", "golmundo-ios-banner", "golmundo-ios-interstitial"};
    a.pagina_social = "https://social.golmundo.example/golmundo";
    a.correo_soporte = "soporte@golmundo.example";
    a.privacidad_es = "https://golmundo.example/privacidad.html";
    a.privacidad_en = "https://golmundo.example/privacy.html";
    a.torneo = kTorneoPorDefecto;
    a.cantidad_tabs.assign(1, '3');  // not = "3": gcc 12 warns about it (-Wrestrict)
    a.refresco_s = std::to_string(kRefrescoPorDefecto);
    return a;
}

Ajustes& ajustes() {
    static Ajustes a = porDefecto();
    return a;
}

// A lambda without captures converts to the plain function pointer Clave holds, and it can reach
// nested fields such as anuncios_ios.banner, which a pointer to member cannot.
#define CAMPO(expr) [](Ajustes& a) -> std::string& { return a.expr; }

struct Clave {
    std::string_view nombre;
    std::string& (*campo)(Ajustes&);
};

// Both asignar and claves walk this table, so a new field of Ajustes cannot be set by key until it
// has a row here.
const Clave kClaves[] = {
    {"feed_base", CAMPO(feed_base)},
    {"push_app_id", CAMPO(push_app_id)},
    {"push_sender", CAMPO(push_sender)},
    {"anuncios_android_app_id", CAMPO(anuncios_android.app_id)},
    {"anuncios_android_banner", CAMPO(anuncios_android.banner)},
    {"anuncios_android_intersticial", CAMPO(anuncios_android.intersticial)},
    {"anuncios_ios_app_id", CAMPO(anuncios_ios.app_id)},
    {"anuncios_ios_banner", CAMPO(anuncios_ios.banner)},
    {"anuncios_ios_intersticial", CAMPO(anuncios_ios.intersticial)},
    {"pagina_social", CAMPO(pagina_social)},
    {"correo_soporte", CAMPO(correo_soporte)},
    {"privacidad_es", CAMPO(privacidad_es)},
    {"privacidad_en", CAMPO(privacidad_en)},
    {"torneo", CAMPO(torneo)},
    {"cantidad_tabs", CAMPO(cantidad_tabs)},
    {"refresco_s", CAMPO(refresco_s)},
};

#undef CAMPO

// Dropping '\r' lets files with Windows line ends load, since getline leaves it at the end of the
// line.
std::string_view recortar(std::string_view s) {
    const auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blanco(s.front())) s.remove_prefix(1);
    while (!s.empty() && blanco(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

const Ajustes& actual() { return ajustes(); }

std::string torneo() { return ajustes().torneo.empty() ? kTorneoPorDefecto : ajustes().torneo; }

int refrescoSegundos() {
    const std::string& texto = ajustes().refresco_s;
    int valor = 0;
    // The number must fill the whole text: "45" gives 45, while "45s", " 45", "0", "3601", an
    // empty text or one too big for an int give the default.
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (error != std::errc{} || fin != texto.data() + texto.size() || valor < 1 || valor > 3600)
        return kRefrescoPorDefecto;
    return valor;
}

// Assigns into the same object, so references handed out by actual() stay valid and show the
// defaults from here on.
void reiniciar() { ajustes() = porDefecto(); }

const Anuncios& anunciosPara(std::string_view plataforma) {
    return plataforma == "ios" ? ajustes().anuncios_ios : ajustes().anuncios_android;
}

bool asignar(std::string_view clave, std::string_view valor) {
    for (const Clave& c : kClaves) {
        if (c.nombre == clave) {
            c.campo(ajustes()) = std::string(valor);
            return true;
        }
    }
    return false;
}

const std::vector<std::string_view>& claves() {
    static const std::vector<std::string_view> todas = [] {
        std::vector<std::string_view> v;
        for (const Clave& c : kClaves) v.push_back(c.nombre);
        return v;
    }();
    return todas;
}

std::vector<std::string> cargarArchivo(const std::filesystem::path& ruta) {
    std::ifstream archivo(ruta);
    if (!archivo) return {"no se pudo leer " + ruta.string()};
    std::vector<std::string> errores;
    std::string linea;
    int numero = 0;
    while (std::getline(archivo, linea)) {
        ++numero;
        std::string_view l = recortar(linea);
        // '#' marks a comment just at the start of a line; in "torneo = X # y" the value is "X #
        // y".
        if (l.empty() || l.front() == '#') continue;
        // The first '=' splits the line, so a value may hold more of them: "a = b=c" gives key "a"
        // and value "b=c".
        std::size_t igual = l.find('=');
        if (igual == std::string_view::npos) {
            errores.push_back(ruta.string() + ":" + std::to_string(numero) + ": falta '='");
            continue;
        }
        std::string_view clave = recortar(l.substr(0, igual));
        std::string_view valor = recortar(l.substr(igual + 1));
        // An empty value is applied too, and a repeated key keeps its last value.
        if (!asignar(clave, valor))
            errores.push_back(ruta.string() + ":" + std::to_string(numero) + ": clave desconocida " +
                              std::string(clave));
    }
    return errores;
}

}  // namespace Configuracion
