/*
 * Feeds JSON documents to the match loader and checks the matches, days, standings and scorers it
 * leaves behind, along with the returned result and the logged lines. A test builds a body with
 * the shared helpers, passes it to cargar, then reads the model back through partidos, dias and
 * the cargarData accessors. The model outlives a single load, so several tests load twice to see
 * whether the second document replaces the first or, when refused, leaves it alone. Where a
 * preparatory load comes first, the log is cleared after it so that it holds just the lines of the
 * load being judged.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Soporte.h"
#include "core/Configuracion.h"
#include "data/NodoFeed.h"

namespace {

using namespace soporte;
using cargarData::comoJson;

// Joins date and hour so that a whole list is compared in one assertion and a failure prints the
// full order.
std::vector<std::string> horas(const std::vector<cargarData::Partido>& ps) {
    std::vector<std::string> r;
    for (const auto& p : ps) r.push_back(p.fecha + " " + p.hora);
    return r;
}

TEST_F(ModeloTest, OnlyCopaAmericaStagesEnterTheModel) {
    // Only the last fixture passes. The competition has to match with its accent and its capitals,
    // so "Copa America 2016" and "copa América 2016" are as foreign as "Copa Mundial", while the
    // words after it may vary ("Centenario" here, "2016" in other tests).
    const auto cuerpo = documento(json::array({
        fixture("2016-06-04T20:00:00Z", "Copa Mundial | Grupo A", "A", "B"),
        fixture("2016-06-04T21:00:00Z", "Copa America 2016 | Final", "C", "D"),  // no accent
        fixture("2016-06-04T22:00:00Z", "copa América 2016 | Final", "E", "F"),  // other case
        fixture("2016-06-05T20:00:00Z", "Copa América Centenario | Final", "G", "H"),
    }));
    const auto r = cargar(cuerpo);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(partidos().size(), 1u);
    EXPECT_EQ(partidos()[0].eq_local, "G");
    // The three fixtures left out are dated 4 June, so a single day also shows that a filtered
    // match creates no day of its own. Reminders follow the kept matches in the same way: one, not
    // four.
    ASSERT_EQ(dias().size(), 1u);
    EXPECT_EQ(dias()[0].fecha, "2016-06-05");
    ASSERT_EQ(r.recordatorios.size(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"Documento de partidos: 3 omitidos (partido, de otra competición: 3)"}));
}

TEST_F(ModeloTest, TheTorneoSettingPicksTheFollowedCompetition) {
    const auto cuerpo = documento(json::array({
        fixture("2026-06-11T19:00:00Z", "World Cup | Fase de Grupos", "MéXICO", "SUDáFRICA"),
        fixture("2026-06-11T21:00:00Z", "Copa América | Fase de Grupos", "A", "B"),
    }));
    // The setting must be in place before the load, because fixtures are filtered while the
    // document is read. It turns the filter round: the Copa América fixture, kept when nothing is
    // set, is now the one left out.
    ASSERT_TRUE(Configuracion::asignar("torneo", "World Cup"));
    const auto r = cargar(cuerpo);
    // Put back before the assertions: a failed ASSERT leaves the test at once, and "World Cup"
    // would then stay set for later tests in the same process.
    Configuracion::reiniciar();
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(partidos().size(), 1u);
    EXPECT_EQ(partidos()[0].eq_local, "MéXICO");
    EXPECT_EQ(partidos()[0].fase, "World Cup | Fase de Grupos");
}

TEST_F(ModeloTest, DaysAndStagesInOrderOfFirstAppearanceMatchesSorted) {
    const std::string a = "Copa América 2016 | Grupo A", b = "Copa América 2016 | Grupo B";
    // On 5 June the feed runs against the clock (20:00, 18:00, 16:00) and 4 June comes last, so
    // feed order cannot pass for sorted order.
    const auto cuerpo = documento(json::array({
        fixture("2016-06-05T20:00:00Z", b, "B1", "B2"),
        fixture("2016-06-05T18:00:00Z", a, "A1", "A2"),
        fixture("2016-06-05T16:00:00Z", b, "B3", "B4"),
        fixture("2016-06-04T23:00:00Z", a, "A3", "A4"),
    }));
    ASSERT_TRUE(cargar(cuerpo).ok);

    EXPECT_EQ(horas(partidos()), (std::vector<std::string>{"2016-06-04 23:00:00", "2016-06-05 16:00:00",
                                                           "2016-06-05 18:00:00", "2016-06-05 20:00:00"}));
    ASSERT_EQ(dias().size(), 2u);
    EXPECT_EQ(dias()[0].fecha, "2016-06-04");
    // Stage b takes its hour from the 20:00 match that introduced it. The 16:00 match of the same
    // stage, later in the feed, neither adds a second entry nor moves the hour back.
    const auto& dia = dias()[1];
    EXPECT_EQ(dia.fecha, "2016-06-05");
    EXPECT_EQ(dia.hora, "20:00:00");  // the feed's first match that day, not the earliest
    ASSERT_EQ(dia.fase.size(), 2u);
    EXPECT_EQ(dia.fase[0].stage, b);
    EXPECT_EQ(dia.fase[0].hora, "20:00:00");
    EXPECT_EQ(dia.fase[0].fecha, "2016-06-05");
    EXPECT_EQ(dia.fase[1].stage, a);
    EXPECT_EQ(dia.fase[1].hora, "18:00:00");
    // Loading creates the stage entry but puts no matches inside it; they are read from
    // partidos().
    EXPECT_TRUE(dia.fase[0].partido.empty());
}

TEST_F(ModeloTest, EqualKickOffsKeepFeedOrder) {
    // X and Y share a kick-off, so the sort has to be stable to keep them in feed order. Z, an
    // hour earlier but last in the feed, shows that a sort took place at all.
    const auto cuerpo = documento(
        json::array({fixture("2016-06-05T20:00:00Z", kCopa, "X"), fixture("2016-06-05T20:00:00Z", kCopa, "Y"),
                     fixture("2016-06-05T19:00:00Z", kCopa, "Z")}));
    ASSERT_TRUE(cargar(cuerpo).ok);
    ASSERT_EQ(partidos().size(), 3u);
    EXPECT_EQ(partidos()[0].eq_local, "Z");
    EXPECT_EQ(partidos()[1].eq_local, "X");
    EXPECT_EQ(partidos()[2].eq_local, "Y");
}

TEST_F(ModeloTest, AnHourRepeatedByAClockChangeStillSortsInTime) {
    // Summer time ends on 16 June 2019 at 02:00 local: 01:00-02:00 happens twice.
    Zona z("XST3XDT,M3.1.0/2,M6.3.0/2");
    // The clock goes back from UTC-2 to UTC-3 at 04:00Z. So 03:30Z is 01:30 in summer time and
    // 04:15Z is 01:15 in standard time: local hours run backwards while real time moves on.
    // Sorting by the local text would put Segundo first, so the instant has to decide.
    const auto cuerpo = documento(json::array({fixture("2019-06-16T04:15:00Z", kCopa, "Segundo"),
                                               fixture("2019-06-16T03:30:00Z", kCopa, "Primero")}));
    ASSERT_TRUE(cargar(cuerpo).ok);
    ASSERT_EQ(partidos().size(), 2u);
    EXPECT_EQ(partidos()[0].eq_local, "PRIMERO");
    EXPECT_EQ(partidos()[0].hora, "01:30:00");
    EXPECT_EQ(partidos()[1].eq_local, "SEGUNDO");
    EXPECT_EQ(partidos()[1].hora, "01:15:00");
}

TEST_F(ModeloTest, FieldsFromTheFixtureWithFeedValuesUntouched) {
    json f = fixture("2016-06-04T20:00:00Z", kCopa, "Perú", "Côte d'Ivoire", "FINISHED");
    f["result"] = {{"goalsHomeTeam", 2}, {"goalsAwayTeam", 0}};
    f["stadium"] = "Rose Bowl";
    f["message"] = "Gana Perú en penales";
    f["nextRound"] = 1;
    f["events"] = json::array({{{"minute", "45+2"}, {"type", "goal"}, {"team", 1}, {"player", "Ruidíaz"}}});
    f["posession"] = {{"local", "55%"}, {"visitor", "45%"}};
    f["localSquad"] = {{"formation", "4-4-2"}, {"players", json::array({"Gallese", "Corzo"})}};
    // One squad is an object and the other an empty list. Both must come back in the shape they
    // were sent, with no normalising between them.
    f["visitorSquad"] = json::array();
    f["tv"] = "Caracol, RCN";
    f["penalties"] = {{"local", json::array({1, 0, 1})}};
    f["place"] = "Pasadena";
    const json original = f;
    ASSERT_TRUE(cargar(documento(json::array({f})), "en").ok);
    ASSERT_EQ(partidos().size(), 1u);
    const auto& p = partidos()[0];
    // Upper-casing touches ASCII letters alone: "Perú" becomes "PERú", its accented letter
    // unchanged. Code that compares team names from the model has to follow the same rule.
    EXPECT_EQ(p.eq_local, "PERú");
    EXPECT_EQ(p.eq_visitante, "CôTE D'IVOIRE");
    EXPECT_EQ(p.estado, "FINISHED");
    EXPECT_EQ(p.fase, kCopa);
    // comoJson exposes the value with its JSON type, here the number 2, while comoTexto renders
    // that same value as the text "2".
    EXPECT_EQ(comoJson(p.resul_local), 2);
    EXPECT_EQ(comoJson(p.resul_visit), 0);
    EXPECT_EQ(p.resul_local.comoTexto(), "2");
    EXPECT_EQ(comoJson(p.estadio), original["stadium"]);
    EXPECT_EQ(p.mensaje.texto(), "Gana Perú en penales");
    EXPECT_EQ(comoJson(p.siguiente_ronda), 1);
    EXPECT_EQ(comoJson(p.eventos), original["events"]);
    EXPECT_EQ(comoJson(p.posesion), original["posession"]);
    EXPECT_EQ(comoJson(p.formacion_local), original["localSquad"]);
    EXPECT_EQ(comoJson(p.formacion_visitante), original["visitorSquad"]);
    EXPECT_EQ(p.tv.comoTexto(), "Caracol, RCN");
    EXPECT_EQ(comoJson(p.penalties), original["penalties"]);
    // The instant is stored next to the local date and hour, and unlike them it does not depend on
    // the time zone.
    EXPECT_EQ(p.inicio_utc, utc("2016-06-04T20:00:00Z"));
}

// Keeps two kinds of absence apart. A member missing from the feed neither exists nor is present;
// an explicit null exists but is not present. Code that wants a usable score must therefore ask
// presente(), since existe() is true for null as well.
TEST_F(ModeloTest, AbsentAndNullFeedValuesAreNoResult) {
    json antes = fixture("2016-06-04T20:00:00Z");
    json nulos = fixture("2016-06-05T20:00:00Z");
    nulos["result"] = {{"goalsHomeTeam", nullptr}, {"goalsAwayTeam", nullptr}};
    ASSERT_TRUE(cargar(documento(json::array({antes, nulos}))).ok);
    ASSERT_EQ(partidos().size(), 2u);
    EXPECT_FALSE(partidos()[0].resul_local.existe());
    EXPECT_FALSE(partidos()[0].eventos.presente());
    EXPECT_TRUE(partidos()[1].resul_local.existe());
    EXPECT_FALSE(partidos()[1].resul_local.presente());
    // Null renders as empty text, not as the word "null".
    EXPECT_EQ(partidos()[1].resul_local.comoTexto(), "");
}

// One refused body. nombre becomes the suffix of the test name, so it must be unique and made of
// letters, digits or underscores; linea is the exact line expected both in the result and in the
// log.
struct CasoCuerpo {
    const char* nombre;
    std::string cuerpo;
    const char* linea;
};

class CuerpoInvalidoTest : public ModeloTest, public testing::WithParamInterface<CasoCuerpo> {};

TEST_P(CuerpoInvalidoTest, FailsAndLeavesTheModelAsItWas) {
    // The first load fills matches, days, standings and scorers, because a refused document has to
    // spare all four.
    json grupo = json::array({{{"teamName", "Peru"}, {"goals", 1}, {"goalsAgainst", 0}, {"points", 3}}});
    json goleador = json::array({{{"player", "Guerrero"}, {"team", "Perú"}, {"goals", 2}}});
    ASSERT_TRUE(
        cargar(documento(json::array({fixture("2016-06-04T20:00:00Z")}), json::array({grupo}), goleador)).ok);
    log.clear();

    const auto r = cargar(GetParam().cuerpo);
    EXPECT_FALSE(r.ok);
    // The same text is returned and logged, and logged once: the comparison with a one-element
    // list would catch a repeat.
    EXPECT_EQ(r.linea_log, GetParam().linea);
    EXPECT_EQ(log, std::vector<std::string>{GetParam().linea});
    EXPECT_TRUE(r.recordatorios.empty());
    ASSERT_EQ(partidos().size(), 1u);
    EXPECT_EQ(partidos()[0].eq_local, "PERU");
    EXPECT_EQ(dias().size(), 1u);
    ASSERT_EQ(cargarData::retornarPosiciones().size(), 1u);
    EXPECT_EQ(cargarData::retornarPosiciones()[0].size(), 1u);
    EXPECT_EQ(cargarData::retornarGoleadores().size(), 1u);
}

// The near misses matter most. Exactly "null" counts as no data, but "null " with a space is
// parsed and fails as a non-object. An empty object for fixtures is still not a list. In Profundo
// the fixtures list is valid, so the 100000 nested brackets under another key are alone enough to
// refuse the document.
INSTANTIATE_TEST_SUITE_P(
    Cuerpos, CuerpoInvalidoTest,
    testing::Values(
        CasoCuerpo{"Vacio", "", "Datos nulos"}, CasoCuerpo{"Null", "null", "Datos nulos"},
        CasoCuerpo{"Truncado", R"({"fixtures": [{"date": "2016-06)", "Datos inválidos: no es JSON"},
        CasoCuerpo{"Texto", "<html>Not found</html>", "Datos inválidos: no es JSON"},
        CasoCuerpo{"NullConEspacio", "null ", "Datos inválidos: no es un objeto"},
        CasoCuerpo{"Lista", "[1, 2]", "Datos inválidos: no es un objeto"},
        CasoCuerpo{"SinFixtures", R"({"standingsCopaAmerica": []})", "Datos inválidos: falta fixtures"},
        CasoCuerpo{"FixturesNumero", R"({"fixtures": 5})", "Datos inválidos: fixtures no es una lista"},
        CasoCuerpo{"FixturesObjeto", R"({"fixtures": {}})", "Datos inválidos: fixtures no es una lista"},
        CasoCuerpo{"Profundo",
                   R"({"fixtures": [], "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
                   "Datos inválidos: anidamiento excesivo"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ModeloTest, UnreadableFixturesAreSkippedAndCounted) {
    // A fixture needs a text stage and a readable date. Removing either one and giving it a number
    // are counted under the same reason.
    json sin_stage = fixture("2016-06-04T20:00:00Z");
    sin_stage.erase("stage");
    json stage_numero = fixture("2016-06-04T20:00:00Z");
    stage_numero["stage"] = 3;
    json sin_fecha = fixture("2016-06-04T20:00:00Z");
    sin_fecha.erase("date");
    json fecha_numero = fixture("2016-06-04T20:00:00Z");
    fecha_numero["date"] = 1465070400;
    json otra_copa_mala = fixture("bad", "Eurocopa");  // filtered before its date is looked at
    // Stage and date are good here, so the fixture is kept although its other members have the
    // wrong type: the name and status become empty texts, and a result that is not an object
    // yields no score.
    json nombre_raro = fixture("2016-06-05T20:00:00Z", kCopa, "Peru", "Chile", "TIMED");
    nombre_raro["homeTeamName"] = json::array();
    nombre_raro["status"] = nullptr;
    nombre_raro["result"] = "2-1";
    const auto cuerpo = documento(json::array({5, sin_stage, stage_numero, fixture("04/06/2016 20:00"),
                                               fixture("2016-06-04T20:00:00Z", kCopa, "Bolivia"), sin_fecha,
                                               fecha_numero, nullptr, otra_copa_mala, nombre_raro}));
    ASSERT_TRUE(cargar(cuerpo).ok);
    ASSERT_EQ(partidos().size(), 2u);
    EXPECT_EQ(partidos()[0].eq_local, "BOLIVIA");
    EXPECT_EQ(partidos()[1].eq_local, "");
    EXPECT_EQ(partidos()[1].estado, "");
    EXPECT_FALSE(partidos()[1].resul_local.existe());
    // The total is the sum of the reasons: 2 + 2 + 1 + 3 = 8 of the ten items. The order is not
    // plain feed order: a bad date stands fourth in the list, ahead of the other competition, yet
    // its reason is named last.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Documento de partidos: 8 omitidos (partido, no es un objeto: 2; partido, stage no es "
                       "un texto: 2; partido, de otra competición: 1; partido, date inválida: 3)"}));
}

// However many items are left out, the log gets one line per document.
TEST_F(ModeloTest, ManySkippedItemsGiveOneLogLine) {
    const auto cuerpo = documento(json::array({json::object(), json::object(), json::object(), 7,
                                               fixture("2016-06-04T20:00:00Z")}));
    // Splices the extra items in just after the first '[' of the text, which has to be the one
    // that opens the fixtures list. Each "{}," carries its own comma, and the original items
    // follow, so the JSON stays valid.
    std::string grande = cuerpo.substr(0, cuerpo.find('[') + 1);
    for (int i = 0; i < 100000; ++i) grande += "{},";
    grande += cuerpo.substr(cuerpo.find('[') + 1);
    ASSERT_TRUE(cargar(grande).ok);
    EXPECT_EQ(partidos().size(), 1u);
    // The 3 empty objects already in the document plus 100000 spliced ones make 100003, and the
    // number 7 brings the total to 100004.
    EXPECT_EQ(log, (std::vector<std::string>{"Documento de partidos: 100004 omitidos (partido, stage no es un "
                                             "texto: 100003; partido, no es un objeto: 1)"}));
}

// A document that would hold more values than a phone can afford is refused whole, and the
// model on show stays; values of fixtures left out do not count.
TEST_F(ModeloTest, ADocumentOfTooManyValuesIsRefused) {
    ASSERT_TRUE(cargar(documento(json::array({fixture("2016-06-04T20:00:00Z")}))).ok);
    // Builds 1700001 zeros as text. They sit in the events of a fixture with a good stage and
    // date, one that would be kept, so they count towards the limit.
    std::string ceros;
    for (int i = 0; i < 1700000; ++i) ceros += "0,";
    ceros += "0";
    log.clear();
    const auto r = cargar(R"({"fixtures": [{"stage": ")" + kCopa + R"(", "date": "2016-06-05T20:00:00Z", "events": [)" +
                          ceros + "]}]}");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.linea_log, "Datos inválidos: demasiados elementos");
    ASSERT_EQ(partidos().size(), 1u);
    EXPECT_EQ(partidos()[0].fecha, "2016-06-04");

    // As many sevens again, but now each is a fixture that is not an object. They are skipped, so
    // the load succeeds with the same number of values that was refused above.
    std::string otras;
    for (int i = 0; i < 1700000; ++i) otras += "7,";
    ASSERT_TRUE(cargar(R"({"fixtures": [)" + otras + "7]}").ok);
}

// An invalid UTF-8 byte costs its text that letter, not the whole document.
TEST_F(ModeloTest, InvalidUtf8IsReplacedInItsTextOnly) {
    struct Caso {
        const char* nombre;
        std::string bytes;
        std::string esperado;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // One replacement character stands for each byte that cannot belong to a valid sequence: two
    // for the overlong form, three for the surrogate, four beyond the Unicode range. In the cut
    // sequence the next byte is the closing quote, which must survive or the string would never
    // end.
    const Caso casos[] = {
        {"lone continuation", "PER\x80U", "PER" + fffd + "U"},
        {"cut sequence", "PER\xC3", "PER" + fffd},
        {"overlong", "PE\xC0\x80RU", "PE" + fffd + fffd + "RU"},
        {"surrogate", "PE\xED\xA0\x80RU", "PE" + fffd + fffd + fffd + "RU"},
        {"above U+10FFFF", "PE\xF4\x90\x80\x80", "PE" + fffd + fffd + fffd + fffd},
        {"valid accents kept", "PERÚ ñ", "PERÚ ñ"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        log.clear();
        // The JSON library throws by default when it serialises invalid UTF-8, so the name starts
        // as "@@" and the raw bytes replace it once the body is text.
        std::string cuerpo = documento(json::array({fixture("2016-06-04T20:00:00Z", kCopa, "@@", "Chile"),
                                                   fixture("2016-06-05T20:00:00Z", kCopa, "Bolivia", "Chile")}));
        cuerpo.replace(cuerpo.find("@@"), 2, c.bytes);
        ASSERT_TRUE(cargar(cuerpo).ok);
        ASSERT_EQ(partidos().size(), 2u);
        EXPECT_EQ(partidos()[0].eq_local, c.esperado);
        EXPECT_EQ(partidos()[1].eq_local, "BOLIVIA");
        // The valid case expects its own bytes back and no log line. The others log one line per
        // document, even when several bytes were replaced.
        EXPECT_EQ(log.size(), c.bytes == c.esperado ? 0u : 1u);
    }
}

TEST_F(ModeloTest, EachLoadReplacesTheWholeModel) {
    const auto g = [](const char* equipo) {
        return json::array({{{"teamName", equipo}, {"goals", 1}, {"goalsAgainst", 0}, {"points", 3}}});
    };
    const auto s = [](const char* jugador, int goles) {
        return json{{"player", jugador}, {"team", "Perú"}, {"goals", goles}};
    };
    // The first document is longer than the second in every list (2 matches against 1, 3 groups
    // against 1, 6 scorers against 5), so anything left over from it would show in the sizes.
    const auto primero =
        documento(json::array({fixture("2016-06-04T20:00:00Z"), fixture("2016-06-05T20:00:00Z")}),
                  json::array({g("a"), g("b"), g("c")}),
                  json::array({s("A", 6), s("B", 5), s("C", 4), s("D", 3), s("E", 2), s("F", 1)}));
    const auto segundo = documento(json::array({fixture("2016-06-05T20:00:00Z")}), json::array({g("x")}),
                                   json::array({s("V", 5), s("W", 4), s("X", 3), s("Y", 2), s("Z", 1)}));
    ASSERT_TRUE(cargar(primero).ok);
    ASSERT_TRUE(cargar(primero).ok);  // a retry without a reset still holds each match once
    EXPECT_EQ(partidos().size(), 2u);
    EXPECT_EQ(dias().size(), 2u);
    ASSERT_TRUE(cargar(segundo).ok);
    EXPECT_EQ(partidos().size(), 1u);
    EXPECT_EQ(dias().size(), 1u);
    ASSERT_EQ(cargarData::retornarPosiciones().size(), 1u);
    EXPECT_EQ(cargarData::retornarPosiciones()[0][0].equipos, "x");
    // Five, not eleven: V to Z replace A to F. Z has the fewest goals and therefore comes last.
    ASSERT_EQ(cargarData::retornarGoleadores().size(), 5u);
    EXPECT_EQ(cargarData::retornarGoleadores().back().jugador, "Z");
}

TEST_F(ModeloTest, MissingStandingsAndScorersLeaveEmptyLists) {
    json grupo = json::array({{{"teamName", "Peru"}, {"goals", 1}, {"goalsAgainst", 0}, {"points", 3}}});
    ASSERT_TRUE(cargar(documento(json::array(), json::array({grupo}),
                                 json::array({{{"player", "P"}, {"team", "T"}, {"goals", 1}}})))
                    .ok);
    log.clear();
    // Unlike missing fixtures, missing standings or scorers of the wrong type do not fail the
    // load. Each logs its own line, and the lists filled by the first load are emptied, not kept.
    ASSERT_TRUE(cargar(R"({"fixtures": [], "topScorersCopaAmerica": {"player": "P"}})").ok);
    EXPECT_TRUE(cargarData::retornarPosiciones().empty());
    EXPECT_TRUE(cargarData::retornarGoleadores().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"Falta standingsCopaAmerica",
                                             "topScorersCopaAmerica no es una lista"}));
}

TEST_F(ModeloTest, AccessorsHandOutTheModelsOwnLists) {
    ASSERT_TRUE(cargar(documento(json::array({fixture("2016-06-04T20:00:00Z")}))).ok);
    // The bindings come from a plain auto, yet the writes below show up in dias() and partidos().
    // What is returned therefore refers to the model's lists, and callers change the model itself
    // through it.
    auto [dias_modelo, partidos_modelo] = cargarData::retornarPartidos();
    dias_modelo[0].fase[0].estado_partidos = "FINISHED";
    partidos_modelo[0].estado = "LIVE";
    EXPECT_EQ(dias()[0].fase[0].estado_partidos, "FINISHED");
    EXPECT_EQ(partidos()[0].estado, "LIVE");
    // Equal addresses prove that both calls return one and the same list, not a fresh copy.
    EXPECT_EQ(&cargarData::retornarPosiciones(), &cargarData::retornarPosiciones());
    EXPECT_TRUE(cargarData::retornarPlayoffs().empty());
}

TEST_F(ModeloTest, ResetArraysEmptiesMatchesDaysAndSquadsOnly) {
    json grupo = json::array({{{"teamName", "Peru"}, {"goals", 1}, {"goalsAgainst", 0}, {"points", 3}}});
    ASSERT_TRUE(cargar(documento(json::array({fixture("2016-06-04T20:00:00Z")}), json::array({grupo}),
                                 json::array({{{"player", "P"}, {"team", "T"}, {"goals", 1}}})))
                    .ok);
    ASSERT_TRUE(cargarData::cargarPlantillas(R"({"squads": [{"team": "Peru"}]})").ok);
    // Standings and scorers survive the reset, so code that needs them gone has to load a document
    // that replaces them.
    cargarData::resetArrays();
    EXPECT_TRUE(partidos().empty());
    EXPECT_TRUE(dias().empty());
    EXPECT_TRUE(cargarData::retornarEquipos().empty());
    EXPECT_EQ(cargarData::retornarPosiciones().size(), 1u);
    EXPECT_EQ(cargarData::retornarGoleadores().size(), 1u);
}

class MuestraRealTest : public ModeloTest {
  protected:
    // A skip or a fatal failure here keeps the test body from running, so the tests below can rely
    // on muestra holding text. The base SetUp runs first.
    void SetUp() override {
        ModeloTest::SetUp();
        const std::string ruta = std::string(GOLMUNDO_SHARED_FEEDS) + "/worldcup2018-fixtures-v1.json";
        // The real document is not ours to copy into the repository; only the team's machines have it.
        if (!std::filesystem::exists(ruta)) GTEST_SKIP() << "no real feed sample at " << ruta;
        // Binary mode keeps the bytes as they are on disk, with no line-end conversion.
        std::ifstream in(ruta, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        muestra = s.str();
        ASSERT_FALSE(muestra.empty());
    }
    std::string muestra;
};

// The sample carries no stage, and without one a fixture cannot be assigned to a competition. The
// load still succeeds: 64 skipped fixtures are an empty model, not an error.
TEST_F(MuestraRealTest, WithoutStagesEveryFixtureIsSkipped) {
    const auto r = cargar(muestra);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(partidos().empty());
    EXPECT_TRUE(dias().empty());
    EXPECT_TRUE(r.recordatorios.empty());
    // The absent standings and scorers, then one line for all the fixtures left out.
    EXPECT_EQ(log, (std::vector<std::string>{"Falta standingsCopaAmerica", "Falta topScorersCopaAmerica",
                                             "Documento de partidos: 64 omitidos (partido, stage no es un texto: 64)"}));
}

TEST_F(MuestraRealTest, WithAStageAddedEveryFixtureLoads) {
    json doc = json::parse(muestra);
    for (auto& f : doc["fixtures"]) f["stage"] = "Copa América 2018 | Fase de Grupos";
    // The third argument fixes the moment the reminders are judged against, so their number does
    // not depend on the day the test runs.
    const auto r = cargar(doc.dump(), "es", utc("2018-06-01T00:00:00Z"));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(partidos().size(), 64u);
    std::size_t sin_resultado = 0, programados = 0, sin_nombre = 0;
    for (std::size_t i = 0; i < partidos().size(); ++i) {
        const auto& p = partidos()[i];
        if (!p.resul_local.presente() && !p.resul_visit.presente()) ++sin_resultado;
        if (p.estado == "SCHEDULED") ++programados;
        if (p.eq_local.empty()) ++sin_nombre;
        // Date and hour have a fixed width, so comparing them as text compares them in time. Equal
        // kick-offs are allowed, hence LE.
        if (i > 0) {
            EXPECT_LE(partidos()[i - 1].fecha + partidos()[i - 1].hora, p.fecha + p.hora);
        }
    }
    EXPECT_EQ(sin_resultado, 63u);  // only the first fixture carries goals
    EXPECT_EQ(programados, 16u);
    // A fixture without a home team name is kept and shows an empty text.
    EXPECT_GT(sin_nombre, 0u);
    // Every fixture but the one dated in May is still to come.
    EXPECT_EQ(r.recordatorios.size(), 63u);
}

}  // namespace
