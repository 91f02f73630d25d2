/*
 * Places the players of a line-up text on the pitch. The text is cut into groups, each group is
 * counted, and the count selects a fixed set of positions for that row. Rows are stacked
 * downwards: each is measured from the name label of the last player in an earlier row, starting
 * at the goalkeeper's slot, so the order of placing matters. Whatever cannot be placed is recorded
 * as an omission while the remaining rows are still laid out.
 */
#include "screens/matches/Formacion.h"

#include <algorithm>
#include <optional>

namespace Formacion {
namespace {

// One position in a row. x is absolute, while dy is relative, so the same table serves wherever
// the row above ended.
struct Lugar {
    double x;
    double dy;  // below the row's reference label centre
};

std::vector<std::string> partir(std::string_view texto, char separador) {
    std::vector<std::string> piezas;
    std::size_t desde = 0;
    for (std::size_t i = 0; i <= texto.size(); ++i) {
        // The step past the last character closes the final piece. The result therefore has at
        // least one element, even for an empty text, and empty pieces between separators are kept.
        if (i == texto.size() || texto[i] == separador) {
            piezas.emplace_back(texto.substr(desde, i - desde));
            desde = i + 1;
        }
    }
    return piezas;
}

std::vector<std::string> jugadoresDe(std::string_view grupo) {
    // Without this test an empty group would count as one player with an empty name, since partir
    // returns one empty piece.
    if (grupo.empty()) return {};
    return partir(grupo, ',');
}

// x = base + paso * i for player i counted from 1.
std::vector<double> enLinea(double base, double paso, std::size_t n) {
    std::vector<double> xs;
    // Counting from 1 puts the first player one step right of base: base 85 and step 150 give 235,
    // 385 and 535.
    for (std::size_t i = 1; i <= n; ++i) xs.push_back(base + paso * static_cast<double>(i));
    return xs;
}

std::vector<Lugar> conAltura(const std::vector<double>& xs, double dy) {
    std::vector<Lugar> lugares;
    for (double x : xs) lugares.push_back({x, dy});
    return lugares;
}

// Players 1 and n (the outer ones) at another height.
void extremos(std::vector<Lugar>& fila, double dy) {
    // The row must not be empty, since front and back are undefined then. Moving the last player
    // also moves the rows below, because the next row is measured from his label.
    fila.front().dy = dy;
    fila.back().dy = dy;
}

// Rows start higher in the five-group form, 45 instead of 60, except that the outer two of five
// defenders stay at 80 in both. An unsupported count returns an empty list, which ubicarAlineacion
// reports as an omission.
std::vector<Lugar> defensas(std::size_t d, bool cinco) {
    const double base = cinco ? 45 : 60;
    switch (d) {
        case 3:
            return conAltura(enLinea(85, 150, 3), base);
        case 4: {
            auto fila = conAltura(enLinea(85, 120, 4), base);
            extremos(fila, cinco ? 55 : 70);
            return fila;
        }
        case 5: {
            auto fila = conAltura(enLinea(90, 98, 5), base);
            extremos(fila, 80);
            return fila;
        }
        default:
            return {};
    }
}

std::vector<Lugar> medios(std::size_t m) {
    switch (m) {
        case 2:
            return conAltura({300, 470}, 90);
        case 3: {
            auto fila = conAltura(enLinea(85, 150, 3), 90);
            // Only the middle player is raised. The last one keeps 90, so the reference for the
            // forwards does not change.
            fila[1].dy = 75;
            return fila;
        }
        case 4: {
            auto fila = conAltura(enLinea(85, 120, 4), 80);
            extremos(fila, 95);
            return fila;
        }
        case 5: {
            auto fila = conAltura(enLinea(90, 98, 5), 90);
            extremos(fila, 105);
            return fila;
        }
        default:
            return {};
    }
}

// Both midfield lines accept a single player, unlike medios, which has positions for two to five.
std::vector<Lugar> primerMedio(std::size_t m1) {
    switch (m1) {
        case 1:
            return conAltura({384}, 50);
        case 2:
            return conAltura(enLinea(103, 187, 2), 50);
        case 3: {
            auto fila = conAltura(enLinea(85, 150, 3), 60);
            fila[1].dy = 45;
            return fila;
        }
        case 4:
            return conAltura(enLinea(75, 124, 4), 50);
        case 5:
            return conAltura(enLinea(90, 98, 5), 50);
        default:
            return {};
    }
}

std::vector<Lugar> segundoMedio(std::size_t m2) {
    switch (m2) {
        case 1:
            return conAltura({384}, 170);
        case 2:
            return conAltura({250, 520}, 170);
        case 3: {
            auto fila = conAltura({200, 384, 570}, 160);
            fila[1].dy = 170;
            return fila;
        }
        case 4:
            return conAltura(enLinea(75, 124, 4), 170);
        case 5:
            return conAltura(enLinea(90, 98, 5), 170);
        default:
            return {};
    }
}

// cuantos_medio: the four-group midfield, or the second midfield line in the five-group form.
std::vector<Lugar> delanteros(std::size_t f, bool cinco, std::size_t cuantos_medio) {
    std::vector<double> xs;
    switch (f) {
        case 1:
            xs = {384};
            break;
        case 2:
            xs = enLinea(103, 187, 2);
            break;
        case 3:
            xs = enLinea(85, 150, 3);
            break;
        case 4:
            xs = enLinea(110, 110, 4);
            break;
        default:
            return {};
    }
    double dy;
    if (cinco) {
        // Three players in the second line end at 160 instead of 170, and the extra 10 here makes
        // up for it: 160 + 60 and 170 + 50 both come to 220 before the label distance.
        dy = cuantos_medio == 3 ? 60 : 50;
    } else {
        // Four or five midfielders have their outer players lower, at 95 and 105, so the forwards
        // need a smaller step: 95 + 85 = 180 and 105 + 80 = 185, against 90 + 100 = 190 behind two
        // or three.
        dy = cuantos_medio == 4 ? 85 : cuantos_medio == 5 ? 80 : 100;
    }
    auto fila = conAltura(xs, dy);
    // The outer two of four forwards get 80 whatever dy was chosen above.
    if (f == 4) extremos(fila, 80);
    return fila;
}

std::string_view nombreLinea(Linea linea) {
    switch (linea) {
        case Linea::Portero:
            return "goalkeeper";
        case Linea::Defensa:
            return "defenders";
        case Linea::Medio:
            return "midfielders";
        case Linea::PrimerMedio:
            return "first midfield line";
        case Linea::SegundoMedio:
            return "second midfield line";
        case Linea::Delantero:
            return "forwards";
    }
    return "players";
}

}  // namespace

Alineacion ubicarAlineacion(std::string_view texto, double alto_portero, double alto_camiseta) {
    Alineacion a;
    const std::vector<std::string> grupos = partir(texto, '/');
    // Any count other than five uses the four-group form. A text with six groups is read as
    // goalkeeper, defence, midfield and forwards, and its last two groups are reported as extra.
    a.cinco_grupos = grupos.size() == 5;
    const std::size_t necesarios = a.cinco_grupos ? 5 : 4;

    // The label is measured from the shirt's centre. For a goalkeeper's image 100 high it lies at
    // 145 + 5 + 50 = 200, and that value becomes the reference for the defence.
    const auto etiquetaDe = [](double y, double alto) { return y + separacion_etiqueta + alto / 2; };

    // The goalkeeper's slot anchors the rows even when his name is missing.
    const double g = etiquetaDe(y_portero, alto_portero);
    // Index 0 is valid for any text, because partir never returns an empty list.
    if (grupos[0].empty()) {
        a.omisiones.push_back({Omision::Motivo::SinPosiciones, Linea::Portero, 0});
    } else {
        a.jugadores.push_back({grupos[0], Linea::Portero, 1, x_portero, y_portero, g});
    }

    const std::vector<Linea> lineas =
        a.cinco_grupos
            ? std::vector{Linea::Defensa, Linea::PrimerMedio, Linea::SegundoMedio, Linea::Delantero}
            : std::vector{Linea::Defensa, Linea::Medio, Linea::Delantero};
    std::vector<std::vector<std::string>> filas;
    for (std::size_t i = 1; i < necesarios; ++i) {
        if (i < grupos.size()) {
            filas.push_back(jugadoresDe(grupos[i]));
        } else {
            // An empty row is stored for a missing group so that filas keeps its fixed size and
            // the indexes used below stay valid.
            filas.emplace_back();
            a.omisiones.push_back({Omision::Motivo::GrupoAusente, lineas[i - 1], 0});
        }
    }
    // Line i of lineas comes from group i + 1, as group 0 is the goalkeeper. With three groups the
    // forwards would need index 3, so they count as absent.
    const auto presente = [&](Linea linea) {
        const auto it = std::find(lineas.begin(), lineas.end(), linea);
        return static_cast<std::size_t>(it - lineas.begin()) + 1 < grupos.size();
    };
    if (grupos.size() > necesarios) {
        a.omisiones.push_back(
            {Omision::Motivo::GruposSobrantes, Linea::Delantero, grupos.size() - necesarios});
    }

    // The scheme counts the names in each group present, including rows that later find no
    // positions. Missing groups add nothing, while an empty one adds "0".
    for (std::size_t i = 1; i < std::min(grupos.size(), necesarios); ++i) {
        if (!a.esquema.empty()) a.esquema += "-";
        a.esquema += std::to_string(filas[i - 1].size());
    }

    // A row that cannot be placed is left out; the next rows measure from the last row drawn.
    double d = g;
    double m = g;
    const auto colocar = [&](Linea linea, const std::vector<std::string>& nombres,
                             const std::vector<Lugar>& lugares, double referencia) -> std::optional<double> {
        if (!presente(linea)) return std::nullopt;  // already reported
        // The empty test is needed on its own: no names and no positions are equal in size, so an
        // empty row would otherwise pass as placed and go unreported.
        if (nombres.empty() || lugares.size() != nombres.size()) {
            a.omisiones.push_back({Omision::Motivo::SinPosiciones, linea, nombres.size()});
            return std::nullopt;
        }
        double ultima = referencia;
        for (std::size_t i = 0; i < nombres.size(); ++i) {
            const double y = referencia + lugares[i].dy;
            // The last player's label is what the next row is measured from. With a shirt image
            // 100 high and a reference of 200, the outer of four defenders stands at 270 and the
            // reference becomes 325.
            ultima = etiquetaDe(y, alto_camiseta);
            a.jugadores.push_back({nombres[i], linea, static_cast<int>(i + 1), lugares[i].x, y, ultima});
        }
        return ultima;
    };

    const auto& defs = filas[0];
    if (auto r = colocar(Linea::Defensa, defs, defensas(defs.size(), a.cinco_grupos), g)) d = *r;
    // The forwards fall back to the defence when no midfield row can be placed, and to the
    // goalkeeper when the defence is missing too.
    m = d;
    std::size_t cuantos_medio;
    if (a.cinco_grupos) {
        if (auto r = colocar(Linea::PrimerMedio, filas[1], primerMedio(filas[1].size()), d)) m = *r;
        // The second line is measured from d, not from the first line. If it cannot be placed, m
        // keeps the first line's label.
        if (auto r = colocar(Linea::SegundoMedio, filas[2], segundoMedio(filas[2].size()), d)) m = *r;
        cuantos_medio = filas[2].size();
    } else {
        if (auto r = colocar(Linea::Medio, filas[1], medios(filas[1].size()), d)) m = *r;
        cuantos_medio = filas[1].size();
    }
    const auto& dels = filas.back();
    colocar(Linea::Delantero, dels, delanteros(dels.size(), a.cinco_grupos, cuantos_medio), m);
    return a;
}

// The row's name is used for the first two reasons only. For extra groups the stored line is a
// filler and just the count is shown.
std::string describir(const Omision& omision) {
    const std::string linea(nombreLinea(omision.linea));
    switch (omision.motivo) {
        case Omision::Motivo::GrupoAusente:
            return "Line-up without " + linea;
        case Omision::Motivo::SinPosiciones:
            return "Line-up: no positions for " + std::to_string(omision.cantidad) + " " + linea;
        case Omision::Motivo::GruposSobrantes:
            return "Line-up: " + std::to_string(omision.cantidad) + " extra groups ignored";
    }
    return "Line-up not read";
}

}  // namespace Formacion
