// The offline strip's text in the three languages, with and without the stored data's moment.
#include "shell/ReglasFranja.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kDescarga = 1561084200;  // 2019-06-21T02:30:00Z: 20 June 21:30 in Bogotá
const cargarData::FuenteDesfase bogota = [](std::int64_t) { return -5 * 3600; };

TEST(ReglasFranja, SinConexionYLaHoraLocalDeLosDatosConElMesDelIdioma) {
    EXPECT_EQ(ReglasFranja::texto("es", std::nullopt, bogota), "Sin conexión");
    EXPECT_EQ(ReglasFranja::texto("en", std::nullopt, bogota), "Offline");
    EXPECT_EQ(ReglasFranja::texto("pt", std::nullopt, bogota), "Sem conexão");
    EXPECT_EQ(ReglasFranja::texto("es", kDescarga, bogota), "Sin conexión · datos del 20 jun 21:30");
    EXPECT_EQ(ReglasFranja::texto("en", kDescarga, bogota), "Offline · data from 20 Jun 21:30");
    EXPECT_EQ(ReglasFranja::texto("pt", kDescarga, bogota), "Sem conexão · dados de 20 jun 21:30");
}

TEST(ReglasFranja, CadaMesTieneSuNombreCortoEnCadaIdioma) {
    const char* es[] = {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
    const char* en[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* pt[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(ReglasFranja::mesCorto("es", m), es[m - 1]);
        EXPECT_EQ(ReglasFranja::mesCorto("en", m), en[m - 1]);
        EXPECT_EQ(ReglasFranja::mesCorto("pt", m), pt[m - 1]);
    }
}

}  // namespace
