/*
 * Checks the registry of screens, which finds entries by exact name, holds an opener for those
 * that have one, and runs it with a list of words. It also checks the splitter that turns a typed
 * line into such words. Openers are static state, so the fixture resets the registry after each
 * test; abrir answers with an empty string on success and a message otherwise.
 */
#include "core/Escenas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class RegistroDeEscenas : public ::testing::Test {
  protected:
    void TearDown() override { Escenas::reiniciar(); }
};

// Looking up each name must lead back to an entry of the same type; a duplicate name would fail at
// the set insertion.
TEST_F(RegistroDeEscenas, EveryNameOfTheTableIsFoundAndNamesAreUnique) {
    std::set<std::string> vistos;
    for (const Escenas::Entrada& e : Escenas::todas()) {
        EXPECT_TRUE(vistos.insert(e.nombre).second) << e.nombre;
        ASSERT_NE(Escenas::buscar(e.nombre), nullptr) << e.nombre;
        EXPECT_EQ(Escenas::buscar(e.nombre)->tipo, e.tipo) << e.nombre;
    }
    EXPECT_EQ(Escenas::buscar("partidos"), nullptr);  // names are exact
    EXPECT_EQ(Escenas::buscar(""), nullptr);
}

// Registration is refused for an unknown name and also for a null opener under a known name, and
// neither leaves an opener behind.
TEST_F(RegistroDeEscenas, OpenersAttachOnlyToNamesOfTheTable) {
    EXPECT_FALSE(Escenas::registrarApertura("Nada", [](const auto&) { return std::string(); }));
    EXPECT_FALSE(Escenas::tieneApertura("Nada"));
    EXPECT_FALSE(Escenas::registrarApertura(Escenas::menu, nullptr));
    EXPECT_FALSE(Escenas::tieneApertura(Escenas::menu));
}

TEST_F(RegistroDeEscenas, OpenPassesTheArgumentsAndReportsUnknownOrMissingScreens) {
    std::vector<std::string> recibidos;
    // The opener writes to a local by reference, so it must not be called once this test has
    // returned.
    ASSERT_TRUE(Escenas::registrarApertura(Escenas::detalles, [&](const std::vector<std::string>& a) {
        recibidos = a;
        return a.size() == 1 ? std::string() : std::string("wants N");
    }));
    EXPECT_EQ(Escenas::abrir(Escenas::detalles, {"3"}), "");
    EXPECT_EQ(recibidos, std::vector<std::string>{"3"});
    EXPECT_EQ(Escenas::abrir(Escenas::detalles, {}), "wants N");
    EXPECT_EQ(Escenas::abrir("Nada", {}), "no scene or overlay is called Nada");
    // A name in the table without an opener gets a different message from a name that is not in
    // the table.
    EXPECT_EQ(Escenas::abrir(Escenas::tabla, {}), "Tabla is not in this build");
}

struct Caso {
    const char* nombre;
    const char* linea;
    std::vector<std::string> palabras;
    bool error;
};

class PartirArgumentos : public ::testing::TestWithParam<Caso> {};

// Blanks part the words; double quotes group words and may hold an escaped quote.
TEST_P(PartirArgumentos, SplitsAtBlanksAndQuotes) {
    const Caso& c = GetParam();
    std::string error;
    EXPECT_EQ(Escenas::partirArgumentos(c.linea, error), c.palabras);
    EXPECT_EQ(!error.empty(), c.error) << error;
}

// Quotes join with the text around them, so a"b c"d is the single word "ab cd", and a bare pair of
// quotes still yields an empty word. An unclosed quote gives an error and no words, not even the
// one already read.
INSTANTIATE_TEST_SUITE_P(
    Casos, PartirArgumentos,
    ::testing::Values(Caso{"empty", "", {}, false}, Caso{"blanks only", "  \t ", {}, false},
                      Caso{"plain words", "Detalles  3", {"Detalles", "3"}, false},
                      Caso{"quoted group", "Plantilla \"Costa Rica\" 2", {"Plantilla", "Costa Rica", "2"}, false},
                      Caso{"quotes inside a word", "a\"b c\"d", {"ab cd"}, false},
                      Caso{"empty quotes are a word", "x \"\"", {"x", ""}, false},
                      Caso{"escaped quote", "\"dice \\\"hola\\\"\"", {"dice \"hola\""}, false},
                      Caso{"unclosed quote", "Plantilla \"Costa", {}, true}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "blanks only" becomes
        // blanks_only. Names must stay distinct after this change.
        std::string n = info.param.nombre;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
