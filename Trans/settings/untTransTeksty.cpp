/*
 * Looks up interface texts by id in a Polish and a Spanish column and returns them as 8-bit or
 * wide strings. The rows are written in reading order, and buildUiTextTable spreads them at
 * compile time into an array indexed by id. GetText and GetTextW both go through cellOf, which
 * picks the column. GetTextW then widens the cell, choosing the language so that Polish words in
 * the Spanish column keep their letters. The tables are constants, so look-ups share no changing
 * state.
 */
#include "untTransTeksty.h"

#include <array>
#include <string_view>

#include "untUtils.h"

namespace {

// One text as it is written in the list below. The members are views and not std::string so that
// the whole list can be a compile-time constant. Rows may stand in any order, as 1260 before 1256
// shows, because the table is filled by Id and not by position.
struct UiTextRow {
    // Must lie within kFirstTextId..kLastTextId and occur once in the list. Some ids are computed
    // from a code, so their rows must keep their numbers: profile code 25 gives 1751 + 25 = 1776,
    // medicine, and work mode 3 gives 713 + 3 = 716.
    int Id;
    // Also the text for any language that does not map to Spanish. Ampersands, framing blanks and
    // line breaks are part of the text, and GetText returns them as they stand.
    std::string_view Polish;
    // Some entries repeat the Polish word, such as "Panowie" in 807. Plain ASCII words like that
    // read the same when widened as either language; one with a Polish letter needs the special
    // case in GetTextW.
    std::string_view Spanish;
};

// The rows this system uses; every other row of the table is empty.  "\r\n"
// breaks a message into lines; group-box captions are framed by blanks.
constexpr UiTextRow kUiTextRows[] = {
    // Buttons; 21 to 23 are the buttons of the question window.
    {21, "&Tak"_e, "&Sí"_e},
    {22, "&Nie"_e, "&No"_e},
    {23, "&Anuluj"_e, "&Anular"_e},
    {24, "&Zatwierdź"_e, "&Confirmar"_e},
    {26, "&Dodaj"_e, "&Adicionar"_e},
    {27, "&Usuń"_e, "&Borrar"_e},
    {28, "&Modyfikuj"_e, "&Modificar"_e},
    {32, "&Przerwij"_e, "&Interrumpir"_e},

    // Messages and captions: 101 caption of the question window, 111 the busy
    // main window, 119 shown when the automatic text kind is switched on, 128
    // and 129 when loading the dictionaries fails, 134 the waiting note of a
    // direction switch, 142 the check box of the question window.
    {101, "Uwaga"_e, "Atención"_e},
    {111, "Przerwij tłumaczenie"_e, "Interrumpir la traducción"_e},
    {119,
     "Opcja ta jest przydatna przy tłumaczeniu tekstów, jeśli chcemy szybko zorientować się w "
     "ich treści (np. bieżące przeglądanie stron internetowych w celu ogólnej bardzo szybkiej "
     "orientacji lub szybkie \"rzucenie okiem\" na tekst). Zdecydowanie odradzamy jej użycie, "
     "jeśli zależy nam na dokładności tłumaczenia - metoda ustawienia ręcznego rodzaju tekstu "
     "jest bez porównania skuteczniejsza."_e,
     "Esta opción resulta útil cuando el usuario requiere de una rapida orientación en el "
     "texto que está siendo traducido (por ejemplo, un resumen general y muy rápido del texto "
     "que está apareciendo). El uso de esta opción no es recomendable si el usuario desea "
     "obtener la traducción precisa del documento; en estos casos, el género del texto deberá "
     "ser elegido manualmente."_e},
    {128,
     "Błąd: za mało pamięci.\r\n\r\nAby uniknąć tego błędu można wykonać następujące "
     "kroki:\r\n1. Wyłączyć inne działające programy\r\n2. Wyłączyć wczytywanie obu słowników "
     "podczas uruchamiania\r\n3. Wyłączyć opcję autokorekty\r\n"_e,
     "Error: memoria insuficiente.\r\n\r\nPara evitar este error, por favor realice "
     "cualquiera de las acciones siguientes:\r\n1. Cierre otras aplicaciones en servicio\r\n"
     "2.Elimine la opción de lectura de ambos diccionarios al inicio\r\n3.Elimine la "
     "selección para la correción automática."_e},
    {129,
     "Wystąpił nieznany błąd.\r\nJeżeli ta sytuacja będzie się powtarzać, proszę poinformować "
     "producenta."_e,
     "Un error desconocido ha ocurrido. Si esta situación se repite, por favor informe al "
     "productor."_e},
    {134, "Proszę czekać..."_e, "Por favor espere..."_e},
    {142, "Nie pokazuj więcej tego ostrzeżenia"_e, "No mostrar este mensaje otra vez"_e},

    // Language names: the nominative (capitalised by the direction hints) and
    // the locative.
    {11, "polski"_e, "polaco"_e},
    {14, "polskim"_e, "polaca"_e},
    {42, "hiszpański"_e, "español"_e},
    {43, "hiszpańskim"_e, "español"_e},

    // Options dialog: caption, tabs, interface language, text kind and the
    // translation options.
    {167, "Opcje"_e, "Opciones"_e},
    {703, "Rodzaj tekstu"_e, "Tipo de texto"_e},
    {705, "Preferencje"_e, "Preferencias"_e},
    {707, "Gramatyka"_e, "Gramática"_e},
    {731, " Język interfejsu użytkownika  "_e, " Usar el idioma de la interfase  "_e},
    {732, "&Polski"_e, "&Polski"_e},
    {737, ""_e, "Español"_e},  // the Spanish item of the language choice
    {741, " Rodzaj tłumaczonego tekstu  "_e, " Tipo de texto  "_e},
    {742, "Automatyczny wybór rodzaju tekstu"_e, "Selección automática del tipo de texto"_e},
    {751, " Opcje tłumaczenia  "_e, " Opciones de traducción  "_e},
    {754, "Podawaj &drugie znaczenie"_e, "Mostrar el segundo significado"_e},
    {755,
     "Tłumacz wyrazy pisane &wielkimi literami"_e,
     "Traducir palabras escritas en letras mayúsculas"_e},
    {756,
     "Tłumacz wyrazy &zaczynające się od wielkiej litery"_e,
     "Traducir palabras que comiencen con letras mayúsculas"_e},
    {766, "Zmieniaj szyk zdania"_e, "Cambiar el orden de las palabras en la oración"_e},
    {768,
     "Traktuj wyrazy pan, pani pisane z małej litery jako formy grzecznościowe"_e,
     "Tratar a las palabras \"pan\", \"pani\", escritas en minúsculas, como forma de cortesía"_e},
    {831, "Tekst wyjściowy:"_e, "Texto de destinación:"_e},
    {829, "hiszpański europejski"_e, "español europeo"_e},
    {830, "hiszpański amerykański"_e, "español americano"_e},

    // Spanish grammar frame.
    {916, " Tłumacz \"Usted\" jako:  "_e, " Traducir \"Usted\" como:  "_e},
    {894, "pan"_e, "pan"_e},
    {895, "pani"_e, "pani"_e},
    {917, " Tłumacz \"Ustedes\" jako:  "_e, " Traducir \"Ustedes\" como:  "_e},
    {807, "Panowie"_e, "Panowie"_e},
    {808, "Panie"_e, "Panie"_e},
    {809, "Państwo"_e, "Państwo"_e},  // widened as Polish in both columns
    {804, "wy"_e, "wy"_e},
    {811, " Podmiot wypowiedzi jest:  "_e, " El sujeto de la oración es:  "_e},
    {812, "mężczyzną"_e, "hombre"_e},
    {813, "kobietą"_e, "mujer"_e},
    {886, " Odbiorca wypowiedzi jest:  "_e, " Destinatario de la declaración es:  "_e},
    {860, " Pozostałe:  "_e, " Otras opciones:  "_e},
    {765, "T&y/Wy pisane wielką literą"_e, "Ty/Wy escrito en mayúsculas"_e},

    // Text profile dialog.
    {1151, "Edycja profilu"_e, "Perfil de edición"_e},
    {1152, "Nazwa profilu:"_e, "Nombre del perfil:"_e},
    {1153, "Obejmuje profile:"_e, "Contenido de los perfiles:"_e},

    // Main window: its title by direction, list columns, actions.
    {1255, "Brennic"_e, "Brennic"_e},
    {1260, "Caldrel"_e, "Caldrel"_e},
    {1256, "Nazwa"_e, "Nombre"_e},
    {1257, "Adres (URL)"_e, "Dirección (URL)"_e},
    {1261, "Tłumacz"_e, "Traducción"_e},
    {1263, "Opcje"_e, "Opciones"_e},
    {1264, "Pomoc"_e, "Ayuda"_e},
    {1265, "Informacje"_e, "Información"_e},
    {1266, "Wyjście"_e, "Salida"_e},
    // The page of the chosen browser window could not be read.
    {1267, "Nie można odczytać strony w wybranym oknie."_e,
     "No se puede leer la página de la ventana seleccionada."_e},

    // Names of the built-in text profiles, 1751 + profile code (0..45).
    {1751, "zwykły"_e, "normal"_e},
    {1752, "archeologia"_e, "arqueología"_e},
    {1753, "astronomia"_e, "astronomía"_e},
    {1754, "biologia"_e, "biología"_e},
    {1755, "botanika"_e, "botánica"_e},
    {1756, "budownictwo"_e, "construcción"_e},
    {1757, "chemia"_e, "química"_e},
    {1758, "drukarstwo"_e, "impresión"_e},
    {1759, "ekonomia"_e, "economía"_e},
    {1760, "elektronika"_e, "electrónica"_e},
    {1761, "filozofia"_e, "filosofía"_e},
    {1762, "fizyka"_e, "física"_e},
    {1763, "fotografia"_e, "fotografía"_e},
    {1764, "geografia"_e, "geografía"_e},
    {1765, "geologia"_e, "geología"_e},
    {1766, "górnictwo"_e, "minería"_e},
    {1767, "gramatyka"_e, "gramática"_e},
    {1768, "handel"_e, "comercio"_e},
    {1769, "historia"_e, "historia"_e},
    {1770, "informatyka"_e, "información tecnológica"_e},
    {1771, "komunikacja"_e, "transportes"_e},
    {1772, "leśnictwo"_e, "silvicultura"_e},
    {1773, "lotnictwo"_e, "aviación"_e},
    {1774, "malarstwo"_e, "pintura"_e},
    {1775, "matematyka"_e, "matemáticas"_e},
    {1776, "medycyna"_e, "medicina"_e},
    {1777, "mineralogia"_e, "mineralogía"_e},
    {1778, "muzyka"_e, "música"_e},
    {1779, "myślistwo"_e, "cacería"_e},
    {1780, "polityka"_e, "política"_e},
    {1781, "prawo"_e, "derecho"_e},
    {1782, "religia"_e, "religión"_e},
    {1783, "rolnictwo"_e, "agricultura"_e},
    {1784, "rzemiosło"_e, "cerámica"_e},
    {1785, "samochody"_e, "automovilismo"_e},
    {1786, "sport"_e, "deporte"_e},
    {1787, "szkoła"_e, "escuela"_e},
    {1788, "sztuka kucharska"_e, "repostería"_e},
    {1789, "teatr"_e, "teatro"_e},
    {1790, "technika"_e, "tecnología"_e},
    {1791, "telefonia"_e, "telefonía"_e},
    {1792, "transport kolejowy"_e, "transporte ferroviario"_e},
    {1793, "weterynaria"_e, "medicina veterinaria"_e},
    {1794, "wojsko"_e, "milicia"_e},
    {1795, "zoologia"_e, "zoología"_e},
    {1796, "żeglarstwo"_e, "navegación"_e},

    // Names of the work modes, 713 + mode.
    {713, "&kontekstowy - automatyczny"_e, "contexto automático"_e},
    {714, "&analiza kolejnych zdań"_e, "análisis de la frase"_e},
    {715, "&bieżąca korekta"_e, "correción de la frase"_e},
    {716, "k&ontekstowy - ręczny"_e, "contexto manual"_e},
    {717, "kontekstowy - ręczny &uproszczony"_e, "contexto manual simplificado"_e},
    {718, "&niekontekstowy - automatyczny"_e, "sin contexto automático"_e},
    {719, "n&iekontekstowy - ręczny"_e, "sin contexto manual"_e},
    {720, "niekontekstowy - ręczny u&proszczony"_e, "sin contexto manual simplificado"_e},
    {721,
     "podaj wszystkie możliwe semantyczne interpretacje zdania"_e,
     "Mostrar todas las posibles interpretaciones semánticas de la oración"_e},
    {722,
     "podaj najprawdopodobniejsze semantyczne interpretacje zdania"_e,
     "Mostrar la más probable interpretación semántica de la oración"_e},
    {723,
     "podaj najprawdopodobniejsze semantyczne interpretacje zdania - uproszczone"_e,
     "Mostrar la más probable interpretación semántica de la oración – simplificado"_e},
    {724,
     "podaj wszystkie gramatyczne i semantyczne interpretacje zdania"_e,
     "Mostrar todas las posibles interpretaciones gramaticales y semánticas de la oración"_e},
    {725,
     "podaj najprawdopodobniejsze gramatyczne i semantyczne interpretacje zdania - uproszczone"_e,
     "Mostrar la más probable interpretación semántica y gramatical de la oración – "
     "simplificado"_e},
};

// A row without its id, which the position in the table replaces. A cell that no row fills holds
// two empty views, so a look-up cannot tell a missing row from an empty text.
struct UiTextCell {
    std::string_view Polish;
    std::string_view Spanish;
};

using UiTextTableType = std::array<UiTextCell, kLastTextId + 1>;

// Spreads the rows over the whole id range so that a look-up is one index.
// A row outside the range or given twice stops the build.
consteval UiTextTableType buildUiTextTable() {
    // The braces make every cell start empty, which is what ids without a row keep. The array
    // starts at 0, so an id is its own index and needs no offset.
    UiTextTableType table{};
    // Kept apart from the table because an empty cell does not show whether a row has already been
    // there.
    std::array<bool, kLastTextId + 1> seen{};
    for (const UiTextRow& row : kUiTextRows) {
        // Reaching a throw during compile-time evaluation is an error, which is how a bad row
        // stops the build. The range is tested first because the id is used as an index on the
        // next line.
        if (row.Id < kFirstTextId || row.Id > kLastTextId) throw "text id outside the table";
        // Without this check the later of two rows would silently replace the earlier one.
        if (seen[row.Id]) throw "text id given twice";
        seen[row.Id] = true;
        // Only the views are copied; the characters stay in static storage. The row for 1776, for
        // example, lands in table[1776].
        table[row.Id] = {row.Polish, row.Spanish};
    }
    return table;
}

// Being built at compile time, the table is ready before any constructor of a global object runs,
// so texts can be asked for during start-up.
constexpr UiTextTableType UiTextTable = buildUiTextTable();

// Text 769 (a row this system leaves empty) and the courtesy form "Państwo"
// are Polish even in the Spanish column; widened as Spanish, ń would show as
// ñ.
constexpr int kPolishTextId = 769;
// The two spellings are separate constants because the comparison in GetTextW is exact, including
// upper and lower case. They are written with the same suffix as the rows, so that both sides of
// the comparison hold the same bytes.
constexpr std::string_view kPanstwo = "Państwo"_e;
constexpr std::string_view kPanstwoLower = "państwo"_e;

// Returns a view into the constant table, which stays valid for the whole run, so callers may keep
// it without copying.
std::string_view cellOf(std::uint8_t lang, int id) {
    // The check must come before the cast below, which would turn a negative id into a huge index.
    // An id outside the range gives an empty view and no error.
    if (id < kFirstTextId || id > kLastTextId) return {};
    const UiTextCell& cell = UiTextTable[static_cast<std::size_t>(id)];
    // Only a language that maps to the Spanish index reads the Spanish column; every other value
    // falls back to Polish, so no language is refused.
    return ForeignLangIndex(lang) == kSpanishLangIndex ? cell.Spanish : cell.Polish;
}

}  // namespace

// Replaces what res held, also for an unknown id, which leaves it empty; a text from an earlier
// call does not remain.
void GetText(std::uint8_t lang, int id, std::string& res) { res = cellOf(lang, id); }

// Returns a copy of its own, which the caller may change without touching the table.
std::string GetText(std::uint8_t lang, int id) { return std::string(cellOf(lang, id)); }

void GetTextW(std::uint8_t lang, int id, bool useGiven, std::u16string& res) {
    // The choice of column and the choice of widening language are separate steps: this one may
    // return a Polish word from the Spanish column, and the next lines correct for that.
    const std::string_view cell = cellOf(lang, id);
    // The courtesy form is recognised by its content, so it is caught under any id, 809 among
    // them. The whole cell must match; a longer sentence containing the word is widened in the
    // language asked for. In Polish the test changes nothing that matters, since the cell is
    // Polish anyway.
    const bool polish = cell == kPanstwo || cell == kPanstwoLower || id == kPolishTextId;
    // In the Spanish column, 809 is therefore widened as Polish and keeps its ń, while 812,
    // "hombre", is widened with lang. The value passed on is lang as the caller gave it, not the
    // index that cellOf derived from it. useGiven is handed through without being looked at here.
    res = AnsiToWide(cell, polish ? kPolishLangIndex : lang, useGiven);
}

std::u16string GetTextW(std::uint8_t lang, int id, bool useGiven) {
    std::u16string res;
    // The fourth argument selects the overload above, so the rule for Polish words is kept in one
    // place and both forms give the same text.
    GetTextW(lang, id, useGiven, res);
    return res;
}
