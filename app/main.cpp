#include "app/main.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "app/Aperturas.h"
#include "app/Opciones.h"
#include "core/Configuracion.h"
#include "core/Variables.h"
#include "core/fileSqlite.h"
#include "core/limites.h"
#include "core/Tema.h"
#include "core/traductor.h"
#include "data/Cadena.h"
#include "data/Modelo.h"
#include "data/Refresco.h"
#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/services/Device.h"
#include "engine/services/Http.h"
#include "engine/services/Notifications.h"
#include "screens/matches/InstruccionesFavoritos.h"
#include "screens/matches/Partidos.h"
#include "screens/settings/ReglasAjustes.h"
#include "screens/standings/Equipos.h"
#include "screens/standings/Goleadores.h"
#include "screens/standings/Tabla.h"
#include "shell/Error.h"
#include "shell/AvisosCarga.h"
#include "shell/FranjaConexion.h"
#include "shell/Pila.h"
#include "shell/navbar.h"
#include "shell/publicidad.h"

namespace app::main {
namespace {

constexpr engine::Millis fundido_splash = 100;
constexpr engine::Millis espera_splash = 300;  // from the start of the fade-in
// The engine has no resize event of its own; a window resize is seen within this time.
constexpr engine::Millis revision_area = 250;

struct Estado {
    std::string idioma_salida;  // the exit alert's language, fixed for the run
    engine::Handle<engine::Group> splash;
    engine::Handle<engine::Image> logo;
    engine::Handle<engine::Image> fondo;
    engine::KeyListenerId tecla_atras = 0;
    engine::TimerId revision = 0;
    engine::AlertId alerta_salida = 0;
    engine::Bounds area{-1, -1, -1, -1};
};

Estado& estado() {
    static Estado e;
    return e;
}

// "--key value" or "--key=value" among the flags the engine left to the app.
std::optional<std::string> extra(const engine::RunOptions& opciones, std::string_view clave) {
    const auto& v = opciones.extra;
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string_view a = v[i];
        if (a == clave) {
            if (i + 1 < v.size()) return v[i + 1];
            return std::nullopt;
        }
        if (a.size() > clave.size() && a.substr(0, clave.size()) == clave && a[clave.size()] == '=')
            return std::string(a.substr(clave.size() + 1));
    }
    return std::nullopt;
}

// A positive number of milliseconds after the flag; anything else is logged and ignored.
std::optional<long> milisegundos(const engine::RunOptions& opciones, std::string_view clave) {
    auto texto = extra(opciones, clave);
    if (!texto) return std::nullopt;
    char* fin = nullptr;
    errno = 0;
    const long valor = std::strtol(texto->c_str(), &fin, 10);
    if (fin && *fin == '\0' && !texto->empty() && errno == 0 && valor > 0) return valor;
    engine::log(std::string(clave) + " quiere un número de milisegundos: " + *texto);
    return std::nullopt;
}

bool esAndroid() { return engine::device::platformName() == "android"; }

}  // namespace

void aplicarOpciones(const engine::RunOptions& opciones) {
    fileSqlite::setDirectorioDocumentos(engine::documentsDirectory());
    const Opciones::Banderas& banderas = Opciones::banderas();
    if (!banderas.settings.empty()) {
        for (const std::string& linea : Configuracion::cargarArchivo(banderas.settings)) engine::log(linea);
    }
    if (!banderas.feed.empty()) Configuracion::asignar("feed_base", banderas.feed);
    // Both the time to connect and the longest silence of a transfer, for tests of a slow feed.
    if (auto ms = milisegundos(opciones, "--http-timeout-ms")) {
        engine::http::settings().connectTimeoutMs = *ms;
        engine::http::settings().stallTimeoutMs = *ms;
    }
    if (auto ms = milisegundos(opciones, "--http-deadline-ms")) engine::http::settings().deadlineMs = *ms;
}

void actualizarLimites() {
    const engine::Bounds area = engine::visibleArea();
    auto& e = estado();
    if (area.width == e.area.width && area.height == e.area.height) return;
    e.area = area;
    limites::setVisible(area.width, area.height);
}

void arrancar() {
    Aperturas::registrar();
    aplicarOpciones(engine::runOptions());
    actualizarLimites();
    estado().revision = engine::timerAfter(
        revision_area, [](int) { actualizarLimites(); }, 0);
    iniciar();
}

void DidReceiveRemoteNotification(const std::string&, const engine::push::AdditionalData& data, bool) {
    if (!data) {
        engine::log("Notificacion recibida");
    } else if (data->count("discount")) {
        engine::log("Notificacion 1");
    } else if (data->count("actionSelected")) {
        engine::log("Notificacion 2");
    }
}

// The exit alert goes as its "No" does, as a phone's back key dismisses a dialog; else the overlay
// on top closes (one already closing lets the key go by); else the exit alert.
void atras() {
    if (auto& e = estado(); e.alerta_salida) {
        engine::cancelAlert(e.alerta_salida);
        return;
    }
    if (!Pila::atras()) alertButton();
}

void alertButton() {
    auto& e = estado();
    // One exit alert at a time.
    if (e.alerta_salida) return;
    const std::string& idioma = e.idioma_salida;
    e.alerta_salida = engine::showAlert(
        std::string(Variables::titulo_app),
        traductor::traducir(idioma, "¿Estás seguro que deseas salir de la aplicación?"),
        {traductor::traducir(idioma, "Si"), traductor::traducir(idioma, "No")}, [](int boton) {
            estado().alerta_salida = 0;
            if (boton == 1) engine::quit();
        });
}

void iniciar() {
    auto& e = estado();
    // 1. Modules loaded: idle timer off, status bar translucent, then hidden for the splash.
    engine::device::setIdleTimer(false);
    engine::device::setStatusBar(engine::device::StatusBar::translucent);
    engine::device::setStatusBar(engine::device::StatusBar::hidden);
    if (engine::device::platformName() == "ios")
        engine::notifications::requestTypes({"badge", "sound", "alert"});
    // Reminders an earlier run scheduled are delivered even when this run's load fails.
    engine::notifications::start();

    // 2. Push: the sender number only means something on Android.
    const auto& ajustes = Configuracion::actual();
    engine::push::registerApp(ajustes.push_app_id, esAndroid() ? ajustes.push_sender : std::string(),
                              DidReceiveRemoteNotification);

    // 3-5. The store and its seeds; a seed never overwrites a row that exists.
    fileSqlite::crearBD();
    fileSqlite::crearTablaNotificaciones();
    fileSqlite::insertDatosNotificaciones(1, 1);
    fileSqlite::crearTablaFavoritos();
    ReglasAjustes::sembrarFavoritos();
    fileSqlite::crearTablaInstruccionesFavoritos();
    fileSqlite::insertDatosInstruccionesFavoritos(1, 0);

    // 6. The device decides the language on the first run only, and never picks Portuguese.
    const std::string dispositivo = engine::device::uiLanguage().substr(0, 2);
    fileSqlite::crearTablaIdioma();
    fileSqlite::insertDatosIdioma(1, dispositivo == "es" ? "es" : "en");

    // 7-8.
    e.idioma_salida = traductor::consultarIdioma();
    engine::device::setBadge(0);

    // 9. The back key, from here on also over the splash, on every platform (Escape on a desktop):
    // it closes what is open on top, as phone users expect, and only then asks to quit.
    e.tecla_atras = engine::addKeyListener([](const engine::KeyEvent& k) {
        if (k.key != "back" || k.phase != "up") return false;
        atras();
        return true;
    });

    // 10. Adverts, then the splash.
    publicidad::iniciarAds();
    e.splash = engine::newGroup(engine::stage());
    auto negro = engine::newRect(*e.splash, engine::contentWidth / 2, engine::contentHeight / 2,
                                 engine::contentWidth, engine::contentHeight);
    negro->fillColor = Tema::color::fondo;
    e.logo = engine::newImage(*e.splash, "images/splash_logo.png");
    if (e.logo) {
        e.logo->x = engine::contentWidth / 2;
        e.logo->y = engine::contentHeight / 2;
        e.logo->alpha = 0;
        engine::TweenOptions entrada;
        entrada.alpha = 1;
        entrada.time = fundido_splash;
        entrada.easing = engine::Easing::inExpo;
        engine::transitionTo(e.logo, entrada);
    } else {
        engine::log("Sin imagen images/splash_logo.png");
    }
    engine::timerAfter(e.splash, espera_splash, [](int) { loadSplash(); });
}

void loadSplash() {
    auto& e = estado();
    if (!e.logo) {
        closeSplash();
        return;
    }
    engine::TweenOptions salida;
    salida.alpha = 0;
    salida.time = fundido_splash;
    salida.onComplete = [] { closeSplash(); };
    engine::transitionTo(e.logo, salida);
}

void closeSplash() {
    auto& e = estado();
    if (!e.splash) return;
    e.splash->removeSelf();
    e.splash = {};
    e.logo = {};
    interface();
}

void interface() {
    auto& e = estado();
    // 11.
    engine::device::setStatusBar(engine::device::StatusBar::translucent);
    if (!e.fondo) {
        e.fondo = engine::newImage(engine::backgroundLayer(), "images/background.jpg");
        if (e.fondo) {
            e.fondo->x = engine::contentWidth / 2;
            e.fondo->y = engine::contentHeight / 2;
        } else {
            engine::log("Sin imagen images/background.jpg");
        }
    }

    // 12. Every start downloads the model again; one commit for the three statements.
    {
        fileSqlite::Lote bandera;
        fileSqlite::crearTablaParametros();
        fileSqlite::deleteTablaParametros();
        fileSqlite::insertDatosParametros(1, "insertPartidos", 0);
    }

    // 13. The matches scene enables the bar once it has drawn the model.
    navbar::crear();
    navbar::removeListeners();

    // 14.
    const std::optional<int> flag = fileSqlite::consultarTablaParametros(1);
    engine::log("insertPartidos: " + (flag ? std::to_string(*flag) : std::string("sin valor")));

    // 15.
    Partidos::registrar();
    InstruccionesFavoritos::cargar();
    Equipos::registrar();
    Tabla::registrar();
    Goleadores::registrar();
    Error::registrar();
    AvisosCarga::conectar();
    FranjaConexion::conectar();
    Refresco::conectar();
    cargarData::obtenerDatos();
}

void terminar() { fileSqlite::terminar(); }

void reiniciar() {
    auto& e = estado();
    if (e.tecla_atras) engine::removeKeyListener(e.tecla_atras);
    if (e.revision) engine::cancelTimer(e.revision);
    if (e.alerta_salida) engine::cancelAlert(e.alerta_salida);
    if (e.splash) e.splash->removeSelf();
    if (e.fondo) e.fondo->removeSelf();
    e = Estado{};
    Refresco::reiniciar();
    FranjaConexion::reiniciar();
}

}  // namespace app::main
