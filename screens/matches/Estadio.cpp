/*
 * Finds a club's home stadium in a fixed table compiled into the program. A lookup walks the rows
 * from the top and compares the whole name, and a name that matches no row gives the shared
 * fallback text. Two further functions give the row count and the club name at an index, which
 * together let a caller walk the table without knowing its type. The table is constant and no
 * other state is kept, so the functions can be called in any order.
 */
#include "screens/matches/Estadio.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Estadio {
namespace {

// Keys are spelled as the match model stores team names: only a to z upper-cased.
constexpr std::array<std::pair<std::string_view, std::string_view>, 111> estadios{{
    {"ARGENTINOS JUNIORS", "Diego Armando Maradona"},
    {"ARSENAL", "Julio Humberto Grondona"},
    {"ATLéTICO TUCUMáN", "Monumental José Fierro"},
    {"BANFIELD", "Florencio Sola"},
    {"BOCA JUNIORS", "La Bombonera"},
    {"COLóN", "Brigadier General Estanislao López"},
    {"DEFENSA Y JUSTICIA", "Norberto Tomaghello"},
    {"ESTUDIANTES", "Jorge Luis Hirschi"},
    {"GIMNASIA Y ESGRIMA", "Juan Carmelo Zerillo"},
    {"GODOY CRUZ", "Malvinas Argentinas"},
    {"HURACáN", "Tomás Adolfo Ducó"},
    {"INDEPENDIENTE", "Libertadores de América"},
    {"LANúS", "Ciudad de Lanús - Néstor Díaz Pérez"},
    {"NEWELLS OLD BOYS", "Marcelo Bielsa"},
    {"OLIMPO", "Roberto Natalio Carminatti"},
    {"PATRONATO", "Presbítero Bartolomé Grella"},
    {"RACING", "Presidente Perón"},
    {"RIVER PLATE", "Monumental Antonio Vespucio Liberti"},
    {"ROSARIO CENTRAL", "Gigante de Arroyito"},
    {"SAN LORENZO", "Pedro Bidegain"},
    {"SAN MARTíN", "Ingeniero Hilario Sánchez"},
    {"TALLERES", "Mario Alberto Kempes"},
    {"TEMPERLEY", "Alfredo Beranger"},
    {"TIGRE", "José Dellagiovanna"},
    {"UNIóN", "15 de Abril"},
    {"VéLEZ SARSFIELD", "José Amalfitani"},
    {"ALIANZA PETROLERA", "Daniel Villa Zapata"},
    {"AMéRICA DE CALI", "Pascual Guerrero"},
    {"ATLéTICO BUCARAMANGA", "Alfonso López"},
    {"ATLéTICO HUILA", "Guillermo Plazas Alcid"},
    {"ATLéTICO NACIONAL", "Atanasio Girardot"},
    {"BOYACá CHICó", "La Independencia"},
    {"DEPORTES TOLIMA", "Manual Murillo Toro"},
    {"DEPORTIVO CALI", "Estadio Deportivo Cali"},
    {"DEPORTIVO PASTO", "Departamental Libertad"},
    {"ENVIGADO", "Polideportivo Sur"},
    {"INDEPENDIENTE MEDELLíN", "Atanasio Girardot"},
    {"ITAGUí LEONES", "Metropolitano Ciudad de Itagüí"},
    {"JAGUARES DE CóRDOBA", "Jaraguay"},
    {"JUNIOR", "Metropolitano Roberto Meléndez"},
    {"LA EQUIDAD", "Metropolitano de Techo"},
    {"MILLONARIOS", "Nemesio Camacho 'El Campín'"},
    {"ONCE CALDAS", "Palogrande"},
    {"PATRIOTAS BOYACá", "La Independencia"},
    {"RIONEGRO áGUILAS", "Alberto Grisales"},
    {"INDEPENDIENTE SANTA FE", "Nemesio Camacho 'El Campín'"},
    {"AMéRICA MINEIRO", "Independência"},
    {"ATLéTICO PARANAENSE", "Arena da Baixada"},
    {"BAHÍA", "Arena Fonte Nova"},
    {"BOTAFOGO", "Nilton Santos"},
    {"CEARá", "Castelão"},
    {"CHAPECOENSE", "Arena Condá"},
    {"CORINTHIANS", "Arena Corinthians"},
    {"CRUZEIRO", "Mineirão"},
    {"FLUMINENSE", "Maracanã"},
    {"GREMIO", "Arena do Grêmio"},
    {"INTERNACIONAL", "Beira-Rio"},
    {"PALMEIRAS", "Allianz Parque"},
    {"PARANá", "Vila Capanema"},
    {"SANTOS", "Vila Belmiro"},
    {"SAO PAULO", "Morumbi"},
    {"SPORT RECIFE", "Ilha do Retiro"},
    {"VASCO DA GAMA", "São Januário"},
    {"VITORIA", "Barradão"},
    {"BARCELONA", "Camp Nou, Barcelona"},
    {"JUVENTUS", "Allianz Stadium"},
    {"BENFICA", "Estádio da Luz"},
    {"CSKA MOSCÚ", "VEB Arena"},
    {"CSKA MOSCOW", "VEB Arena"},
    {"BAYERN MUNICH", "Allianz Arena"},
    {"ANDERLETCH", "Constant Vanden Stock"},
    {"MANCHESTER UNITED", "Old Trafford"},
    {"FC BASEL", "St. Jakob-Park"},
    {"CELTIC", "Celtic Park"},
    {"PARIS SAINT-GERMAIN", "Parc des Princes"},
    {"ROMA", "Stadio Olimpico"},
    {"ATLéTICO DE MADRID", "Wanda Metropolitano"},
    {"CHELSEA", "Stamford Bridge"},
    {"QARABAG", "Tofiq Bahramov"},
    {"OLYMPIACOS", "Karaiskakis"},
    {"SPORTING LISBOA", "José Alvalade"},
    {"REAL MADRID", "Santiago Bernabéu"},
    {"APOEL FC", "GSP Stadium"},
    {"RB LEIPZIG", "Red Bull Arena"},
    {"AS MONACO", "Stade Louis II"},
    {"TOTTENHAM HOTSPUR", "Wembley Stadium"},
    {"BORUSSIA DORTMUND", "Signal Iduna Park"},
    {"PORTO", "Estádio do Dragão"},
    {"BESIKTAS", "Vodafone Park"},
    {"LIVERPOOL", "Anfield"},
    {"SEVILLA", "Ramón Sánchez-Pizjuán"},
    {"MARIBOR", "Ljudski vrt"},
    {"SPARTAK MOSCÚ", "Otkrytie Arena"},
    {"SPARTAK MOSCOW", "Otkrytie Arena"},
    {"SHAKHTAR DONETSK", "Metalist Stadium"},
    {"NAPOLI", "San Paolo"},
    {"FEYENOORD", "De Kuip"},
    {"MANCHESTER CITY", "Etihad Stadium"},
    {"HOFFENHEIM", "Rhein-Neckar-Arena"},
    {"INTER MILAN", "San Siro"},
    {"AEK ATHENS", "Olympic Stadium of Athens"},
    {"LYON", "Groupama Stadium"},
    {"PSV EINDHOVEN", "Philips Stadion"},
    {"VALENCIA", "Mestalla"},
    {"BRUGGE", "Jan Breydel"},
    {"SCHALKE 04", "Veltins-Arena"},
    {"GALATASARAY", "Türk Telekom Arena"},
    {"AJAX", "Johan Cruyff Arena"},
    {"YOUNG BOYS", "Stade de Suisse"},
    {"VIKTORIA PLZEN", "Doosan Arena"},
    {"RED STAR BELGRADE", "Rajko Mitić"},
}};

}  // namespace

// Names are compared byte for byte, with no trimming and no folding of case or accents. "HURACáN"
// finds its row, while "HURACÁN" or the same name with a trailing space gets the fallback, so
// callers must pass the name in the spelling of the keys.
std::string_view getEstadio(std::string_view equipo) {
    // The search stops at the first equal key, so a second row with the same name would never be
    // reached. Rows need no sorting. A club known under two spellings has a row for each, as with
    // "CSKA MOSCÚ" and "CSKA MOSCOW".
    const auto fila =
        std::find_if(estadios.begin(), estadios.end(), [equipo](const auto& f) { return f.first == equipo; });
    // The end iterator must be ruled out before fila is dereferenced. Both results view string
    // literals, so they stay valid for the whole run and do not depend on the buffer behind
    // equipo.
    return fila == estadios.end() ? sin_informacion : fila->second;
}

// This is the declared size of the array, not a count of filled rows. When a row is added or
// removed, the 111 in the type must change too: too many rows do not compile, while too few leave
// empty pairs at the end that are counted here and match an empty name.
std::size_t cantidadEstadios() { return estadios.size(); }

// Valid indexes run from 0, "ARGENTINOS JUNIORS", to 110, "RED STAR BELGRADE".
std::string_view equipoEnFila(std::size_t fila) {
    // The bound is tested before the access because operator[] does not check it. Index 111 gives
    // an empty view, and so does a negative number converted to std::size_t, since it wraps to a
    // huge value.
    return fila < estadios.size() ? estadios[fila].first : std::string_view{};
}

}  // namespace Estadio
