#pragma once
// Shared by the app-level start-up and load tests: the demo feed server in this process, a
// middleman that fails the first requests of one path, the settings database the app wrote,
// and the matches list as the dump shows it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/support/AppRunner.h"
#include "tests/support/FeedLocal.h"
#include "tests/support/Volcados.h"
#include "tools/feed/Server.h"

namespace pruebaapp {

using nlohmann::json;

// Four days before the first match: every match is still to come, none today or tomorrow.
inline const std::string kAntes = "2019-06-11T12:00:00Z";
inline constexpr std::int64_t kAntesUtc = 1560254400;

inline std::string leerArchivo(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The demo feed server on an ephemeral port of 127.0.0.1, by default at kAntes.
class Feed : public apptest::FeedLocal {
  public:
    explicit Feed(feed::Options opciones = {}) : FeedLocal(alAntes(std::move(opciones))) {}

    // A resource as the server sends it now; empty when it cannot be had.
    std::string pedir(const std::string& ruta) {
        httplib::Client cliente("127.0.0.1", puerto());
        auto r = cliente.Get(ruta);
        return r && r->status == 200 ? r->body : std::string();
    }
    json fixtures() { return json::parse(pedir(feed::kFixturesPath), nullptr, false); }

  private:
    static feed::Options alAntes(feed::Options o) {
        if (!o.now) o.now = kAntes;
        return o;
    }
};

// Passes every request on to the feed, except those whose path `deja` refuses: they get 500.
class Paso {
  public:
    Paso(int puerto_feed, std::function<bool(const std::string&)> deja) : deja_(std::move(deja)) {
        servidor_.Get(".*", [this, puerto_feed](const httplib::Request& pet, httplib::Response& res) {
            if (!deja_(pet.path)) {
                res.status = 500;
                res.set_content("Internal Server Error", "text/plain");
                return;
            }
            httplib::Client cliente("127.0.0.1", puerto_feed);
            cliente.set_read_timeout(10, 0);
            auto r = cliente.Get(pet.target);
            if (!r) {
                res.status = 502;
                return;
            }
            res.status = r->status;
            res.set_content(r->body, r->get_header_value("Content-Type"));
        });
        puerto_ = servidor_.bind_to_any_port("127.0.0.1");
        hilo_ = std::thread([this] { servidor_.listen_after_bind(); });
    }
    ~Paso() {
        servidor_.stop();
        if (hilo_.joinable()) hilo_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(puerto_); }

  private:
    std::function<bool(const std::string&)> deja_;
    int puerto_ = 0;
    httplib::Server servidor_;
    std::thread hilo_;
};

// Fails the first `fallos` requests of `ruta`.
class Intermediario : public Paso {
  public:
    Intermediario(int puerto_feed, std::string ruta, int fallos)
        : Paso(puerto_feed, [ruta = std::move(ruta), quedan = std::make_shared<std::atomic<int>>(fallos)](
                                const std::string& path) { return path != ruta || quedan->fetch_sub(1) <= 0; }) {}
};

// Before the answer to the n-th fixtures request (1-based) it runs what the test gave for that
// number, which may hold the answer for a while, or fail it with 500 by returning false.
class IntermediarioConAviso : public Paso {
  public:
    IntermediarioConAviso(int puerto_feed, std::function<bool(int)> antes)
        : Paso(puerto_feed, [antes = std::move(antes), n = std::make_shared<std::atomic<int>>(0)](
                                const std::string& path) { return path != feed::kFixturesPath || antes(++*n); }) {}
};

// The app's settings database, read and written between runs.
class BaseDatos {
  public:
    explicit BaseDatos(const std::string& archivo) {
        if (sqlite3_open_v2(archivo.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~BaseDatos() { sqlite3_close(db_); }
    BaseDatos(const BaseDatos&) = delete;
    BaseDatos& operator=(const BaseDatos&) = delete;
    bool ok() const { return db_ != nullptr; }

    // The first column of the first row, as text; none without a row.
    std::optional<std::string> valor(const std::string& sql) {
        if (!db_) return std::nullopt;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
        std::optional<std::string> r;
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
            r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return r;
    }
    int filas(const std::string& tabla) {
        return std::stoi(valor("SELECT COUNT(*) FROM " + tabla).value_or("-1"));
    }
    bool ejecutar(const std::string& sql) {
        return db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

  private:
    sqlite3* db_ = nullptr;
};

// The matches list as drawn: day headings, the stages under each, the rows under each stage.
struct Fila {
    std::vector<std::string> textos;  // home, away, then the centre text and any note
};
struct Fase {
    std::string titulo;
    std::vector<Fila> filas;
};
struct Dia {
    std::string titulo;  // "- SATURDAY 15, JUNE 2019 -"
    std::vector<Fase> fases;
};

inline std::vector<Dia> leerLista(const apptest::Dump& d) {
    const std::string contenido = "stage/scenes/Partidos/content";
    std::vector<Dia> dias;
    std::string fila_actual;
    for (const auto& o : d.objects) {
        if (!o.text || o.path.rfind(contenido, 0) != 0) continue;
        const std::string& t = *o.text;
        if (o.path == contenido) {
            fila_actual.clear();
            if (t.size() > 4 && t.rfind("- ", 0) == 0 && t.substr(t.size() - 2) == " -") {
                dias.push_back({t, {}});
            } else if (!dias.empty()) {
                dias.back().fases.push_back({t, {}});
            }
            continue;
        }
        if (dias.empty() || dias.back().fases.empty()) continue;
        auto& filas = dias.back().fases.back().filas;
        if (o.path != fila_actual) {
            fila_actual = o.path;
            filas.push_back({});
        }
        filas.back().textos.push_back(t);
    }
    return dias;
}

inline std::size_t contarFilas(const std::vector<Dia>& dias) {
    std::size_t n = 0;
    for (const auto& d : dias)
        for (const auto& f : d.fases) n += f.filas.size();
    return n;
}

// The fixture a row shows, found by its two team names; null when no row shows them.
inline const Fila* filaDe(const std::vector<Dia>& dias, const std::string& local,
                          const std::string& visitante, std::string* dia = nullptr) {
    for (const auto& d : dias)
        for (const auto& f : d.fases)
            for (const auto& r : f.filas)
                if (r.textos.size() >= 3 && r.textos[0] == local && r.textos[1] == visitante) {
                    if (dia) *dia = d.titulo;
                    return &r;
                }
    return nullptr;
}

inline std::string mayusculasAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

inline std::int64_t segundosUtc(const std::string& fecha) {
    std::tm tm{};
    std::istringstream in(fecha.substr(0, 19));
    in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
    return static_cast<std::int64_t>(timegm(&tm));
}

struct Aviso {
    std::int64_t utc = 0;
    std::string texto;
    int badge = 0;
    bool operator<(const Aviso& o) const { return std::tie(utc, texto) < std::tie(o.utc, o.texto); }
    bool operator==(const Aviso& o) const = default;
};

inline void PrintTo(const Aviso& a, std::ostream* os) {
    *os << a.utc << " " << json(a.texto).dump() << " badge " << a.badge;
}

// The schedule a "notifications FILE" line wrote, sorted.
inline std::vector<Aviso> leerAvisos(const std::string& archivo) {
    std::vector<Aviso> r;
    const json j = json::parse(leerArchivo(archivo), nullptr, false);
    if (!j.is_object() || !j.contains("notifications")) {
        ADD_FAILURE() << archivo << " is not a notifications dump";
        return r;
    }
    for (const auto& n : j["notifications"])
        r.push_back({n.at("utcEpochSeconds").get<std::int64_t>(), n.at("alert").get<std::string>(),
                     n.at("badge").get<int>()});
    std::sort(r.begin(), r.end());
    return r;
}

// One reminder a minute before each Copa América kick-off of the document after `desde`.
inline std::vector<Aviso> avisosEsperados(const json& doc, const std::string& primera_linea,
                                          std::int64_t desde = kAntesUtc) {
    std::vector<Aviso> r;
    for (const auto& f : doc["fixtures"]) {
        if (f["stage"].get<std::string>().find("Copa América") == std::string::npos) continue;
        const std::int64_t inicio = segundosUtc(f["date"].get<std::string>());
        if (inicio < desde) continue;
        r.push_back({inicio - 60,
                     primera_linea + "\n" + mayusculasAscii(f["homeTeamName"].get<std::string>()) + " VS. " +
                         mayusculasAscii(f["awayTeamName"].get<std::string>()),
                     1});
    }
    std::sort(r.begin(), r.end());
    return r;
}

using apptest::textosAlerta;

inline bool hayTexto(const std::vector<std::string>& textos, const std::string& t) {
    return std::find(textos.begin(), textos.end(), t) != textos.end();
}

}  // namespace pruebaapp
