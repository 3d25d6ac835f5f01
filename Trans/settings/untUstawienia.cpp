/*
 * Keeps the options of the running product and direction in one object and moves them between
 * memory, the registry store and the desktop. The table kValues drives defaults, reading and
 * writing of the numbers; strings, fonts, letter shortcuts and profiles have their own code.
 * InitDefaults has to come before LoadAll, because a load leaves many fields without a stored
 * value as they are. LoadAll reads the store, loads the dictionaries, rebuilds the profiles and
 * ends in ApplyInterfaceLanguage. Registry keys are computed from AppId and Mode at the time of
 * use, so saving must precede a change of Mode.
 */
#include "untUstawienia.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <optional>
#include <span>

#include "Registry.h"
#include "untCodePage.h"
#include "untEngineSettings.h"
#include "untTransSlowniki.h"
#include "untTransSlownikiTypy.h"
#include "untTransTeksty.h"
#include "untUtils.h"

// The shared instance: null until CreateSettings and again after FreeSettings. Code that uses it
// has to run between the two.
TTransUstawienia* Settings = nullptr;

namespace {

using T = TTransUstawienia;

// How a stored value becomes its field.
enum class Kind : std::uint8_t {
    Flag,     // a number, true when not 0; a byte field of 0 or 1
    Byte,     // a number of which a byte field keeps the low byte
    Integer,  // a 32-bit number
};

// What is done with a value after it was read.
enum class Rule : std::uint8_t {
    Keep,             // taken as read
    AboveMaxBecomes,  // a byte above Max becomes Replacement
    NegativeToZero,
    AcceptBelow,   // a byte below Max is taken, any other leaves the field
    NotRead,       // stored only: what is read is ignored
    Bounds,        // one of four bounds read together (see kBoundGroups)
    HotKeySwitch,  // switches the hot key on or off
    Special,       // read by code of its own (interface language, work mode)
};

// When a value is written.
enum class Group : std::uint8_t {
    Options,   // only while AutozapisPreferencji is on
    Autosave,  // always (AutozapisPreferencji itself)
    Window,    // only while ZapamietujPolozenieOkna is on
    HotKeys,   // with the options, after the fonts and letter shortcuts
};

// One of ByteField and IntField is set and the other is null; the helpers below see to that, and
// defaults, loading and StoredNumber choose the field by this test. Max and Replacement count only
// for the rules that use them: AboveMaxBecomes needs both, AcceptBelow only Max.
struct ValueRow {
    std::string_view Name;
    Kind Type;
    std::uint8_t T::*ByteField;
    std::int32_t T::*IntField;
    std::int32_t Default;
    Rule LoadRule;
    std::int32_t Max;
    std::int32_t Replacement;
    Group WrittenWith;
};

constexpr ValueRow Flag(std::string_view name, std::uint8_t T::*field, std::int32_t def,
                        Rule rule = Rule::Keep, Group group = Group::Options) {
    return {name, Kind::Flag, field, nullptr, def, rule, 0, 0, group};
}
constexpr ValueRow Byte(std::string_view name, std::uint8_t T::*field, std::int32_t def,
                        Rule rule = Rule::Keep, std::int32_t max = 0, std::int32_t replacement = 0,
                        Group group = Group::Options) {
    return {name, Kind::Byte, field, nullptr, def, rule, max, replacement, group};
}
constexpr ValueRow Int(std::string_view name, std::int32_t T::*field, std::int32_t def,
                       Rule rule = Rule::Keep, Group group = Group::Options) {
    return {name, Kind::Integer, nullptr, field, def, rule, 0, 0, group};
}
// A row for a choice numbered 0 to max. With EsZaimekUstedes (max 3, replacement 0) a stored 3 is
// kept and a stored 7 becomes 0; with DeuZaimekSie (max 4, replacement 4) a stored 5 becomes 4.
constexpr ValueRow Above(std::string_view name, std::uint8_t T::*field, std::int32_t def,
                         std::int32_t max, std::int32_t replacement) {
    return Byte(name, field, def, Rule::AboveMaxBecomes, max, replacement);
}

constexpr Group W = Group::Window;
constexpr Group H = Group::HotKeys;

// Every numeric value of the mode key, in the order they are written within
// their group: the interface language, the work mode and the both-directions
// flag lead the options.  The strings (recent files, default extension), the
// fonts and the letter shortcuts are stored by code of their own.
constexpr ValueRow kValues[] = {
    Byte("JezykInterfejsu", &T::JezykInterfejsu, 0, Rule::Special),
    Byte("TrybPracy", &T::TrybPracy, WorkMode::ContextualAutomatic, Rule::Special),
    Flag("ObaSlowniki", &T::ObaSlowniki, 0),
    Flag("AutozapisPreferencji", &T::AutozapisPreferencji, 1, Rule::Keep, Group::Autosave),
    Flag("DrugieZnaczenie", &T::DrugieZnaczenie, 1),
    Flag("TlumaczWielkimi", &T::TlumaczWielkimi, 1),
    Flag("TlumaczZWielkiej", &T::TlumaczZWielkiej, 1),
    Flag("BezAkcentow", &T::BezAkcentow, 0),
    Flag("BezAkcentowDuze", &T::BezAkcentowDuze, 0),
    Flag("TekstArchaiczny", &T::TekstArchaiczny, 0),
    Flag("DeuSS", &T::DeuSS, 1),
    Flag("DeuZapisDwiemaLiterami", &T::DeuZapisDwiemaLiterami, 0),
    Flag("UzywajArchiwum", &T::UzywajArchiwum, 1),
    Int("ArchiwumProcent", &T::ArchiwumProcent, 100),
    Flag("ZmieniajSzykPL", &T::ZmieniajSzykPL, 1),
    Flag("PanPaniGrzecznosciowe", &T::PanPaniGrzecznosciowe, 0),
    Int("TekstWyjsciowy", &T::TekstWyjsciowy, 0, Rule::NegativeToZero),
    Flag("ImperativProsze", &T::ImperativProsze, 0),
    Above("EsZaimekUsted", &T::EsZaimekUsted, 0, 1, 0),
    Above("EsZaimekUstedes", &T::EsZaimekUstedes, 0, 3, 0),
    Flag("EsPodmiotMeski", &T::EsPodmiotMeski, 1),
    Flag("EsZaimekTuMeski", &T::EsZaimekTuMeski, 1),
    Flag("EsTyWyZWielkiej", &T::EsTyWyZWielkiej, 0),
    Flag("RodzajTekstuAuto", &T::RodzajTekstuAuto, 0),
    Flag("ZapamietujPolozenieOkna", &T::ZapamietujPolozenieOkna, 1),
    Flag("LiteryPodobne", &T::LiteryPodobne, 0),

    Flag("PasekFormatowania", &T::PasekFormatowania, 1),
    Flag("PaskiStanu", &T::PaskiStanu, 1),
    Flag("PasekStanuProgramu", &T::PasekStanuProgramu, 1),
    Flag("PasekWymowy", &T::PasekWymowy, 0),
    Flag("PasekNarzedziowy", &T::PasekNarzedziowy, 1),
    Flag("IkonyGraficzne", &T::IkonyGraficzne, 0, Rule::NotRead),
    Flag("TlumaczPoImporcie", &T::TlumaczPoImporcie, 0),
    Flag("OdrebnyFormat", &T::OdrebnyFormat, 0),
    Flag("KursorWDolnym", &T::KursorWDolnym, 1),
    Flag("ZachowujPrzeklad", &T::ZachowujPrzeklad, 0),
    Flag("BlokujUkladKlawiatury", &T::BlokujUkladKlawiatury, 1),
    Flag("CzcionkaW2K", &T::CzcionkaW2K, 0, Rule::NotRead),  // default: the platform's
    Above("ZaimekYou", &T::ZaimekYou, 0, 7, 0),
    Flag("PomijajZaimkiOsobowe", &T::PomijajZaimkiOsobowe, 1),
    Flag("PodmiotMeski", &T::PodmiotMeski, 1),
    Flag("ZmieniajSzykEN", &T::ZmieniajSzykEN, 1),
    Flag("WstawiajPrzedimki", &T::WstawiajPrzedimki, 1),
    Flag("EnTyWyZWielkiej", &T::EnTyWyZWielkiej, 0),
    Flag("PrzeszloscDokonane", &T::PrzeszloscDokonane, 1),
    Flag("PrzyszloscDokonane", &T::PrzyszloscDokonane, 1),
    Flag("ModalDokonane", &T::ModalDokonane, 1),
    Flag("InfDokonane", &T::InfDokonane, 1),
    Int("KopiujTekstZrodlowy", &T::KopiujTekstZrodlowy, 0),
    Flag("TlumaczenieDoArchiwum", &T::TlumaczenieDoArchiwum, 0),
    Flag("SzybkieTlumaczenie", &T::SzybkieTlumaczenie, 0),
    Above("DeuZaimekSie", &T::DeuZaimekSie, 4, 4, 4),
    Flag("DeuPodmiotMeski", &T::DeuPodmiotMeski, 1),
    Flag("DeuWariantyArchaiczne", &T::DeuWariantyArchaiczne, 0),
    Flag("DeuZapisSkroconyE", &T::DeuZapisSkroconyE, 0),
    Flag("DeuWylaczZlozenia3", &T::DeuWylaczZlozenia3, 0),
    Flag("DeuWylaczZlozenia", &T::DeuWylaczZlozenia, 0),
    Flag("DeuZlozeniaWszystkie", &T::DeuZlozeniaWszystkie, 0),
    Flag("DeuTyWyZWielkiej", &T::DeuTyWyZWielkiej, 0),
    Flag("DeuPomijajZaimkiOsobowe", &T::DeuPomijajZaimkiOsobowe, 1),
    Flag("DeuZmieniajSzyk", &T::DeuZmieniajSzyk, 1),
    Flag("DeuWerdenDokonane", &T::DeuWerdenDokonane, 1),
    Above("FrZaimekVous", &T::FrZaimekVous, 0, 6, 0),
    Flag("FrPodmiotMeski", &T::FrPodmiotMeski, 1),
    Flag("FrZaimekTuMeski", &T::FrZaimekTuMeski, 1),
    Flag("FrTyWyZWielkiej", &T::FrTyWyZWielkiej, 0),
    Flag("FrPomijajZaimkiOsobowe", &T::FrPomijajZaimkiOsobowe, 1),
    Flag("FrZmieniajSzykPrzydawkiPrzym", &T::FrZmieniajSzykPrzydawkiPrzym, 1),
    Flag("FrWlaczRozroznianieA", &T::FrWlaczRozroznianieA, 0),
    Flag("FrTlumaczOnJakoMy", &T::FrTlumaczOnJakoMy, 0),
    Above("ItZaimekLei", &T::ItZaimekLei, 0, 1, 0),
    Above("ItZaimekLoro", &T::ItZaimekLoro, 0, 2, 0),
    Flag("ItPodmiotMeski", &T::ItPodmiotMeski, 1),
    Flag("ItZaimekTuMeski", &T::ItZaimekTuMeski, 1),
    Flag("ItTyWyZWielkiej", &T::ItTyWyZWielkiej, 0),
    Flag("ItApostrofJakoAkcent", &T::ItApostrofJakoAkcent, 1),
    Above("RuZaimekVy", &T::RuZaimekVy, 0, 6, 0),
    Flag("RuPomijajZaimki", &T::RuPomijajZaimki, 1),
    Above("RuKonwersjaNieznanych", &T::RuKonwersjaNieznanych, 0, 2, 0),
    Above("RuKonwersjaNietlumaczonych", &T::RuKonwersjaNietlumaczonych, 0, 2, 0),
    Flag("RuPodmiotMeski", &T::RuPodmiotMeski, 1, Rule::NotRead),
    Flag("RuSovetskijRadziecki", &T::RuSovetskijRadziecki, 1),
    Flag("RuTyWyZWielkiej", &T::RuTyWyZWielkiej, 0),
    Above("PolKonwersjaNieznanych", &T::PolKonwersjaNieznanych, 1, 2, 1),
    Above("PolKonwersjaNietlumaczonych", &T::PolKonwersjaNietlumaczonych, 1, 2, 1),
    Flag("SlownikTranslatora", &T::SlownikTranslatora, 0),
    Above("WyswietlajWymowe", &T::WyswietlajWymowe, 0, 2, 0),
    Flag("SzybkieSzukanie", &T::SzybkieSzukanie, 1),
    Flag("WyswietlajZwroty", &T::WyswietlajZwroty, 1),
    Flag("RusWyswietlajPodHaslem", &T::RusWyswietlajPodHaslem, 1),
    Flag("SledzZdania", &T::SledzZdania, 0),
    Flag("SledzSlowa", &T::SledzSlowa, 0),
    Flag("UzywajAutokorekty", &T::UzywajAutokorekty, 1),
    Flag("PokazujBiezaceSlowoWSlowniku", &T::PokazujBiezaceSlowoWSlowniku, 1),
    Flag("PytajCzyZapisac", &T::PytajCzyZapisac, 1),
    Flag("ZaznaczNieznane", &T::ZaznaczNieznane, 1),
    Flag("ZaznaczNieprzetlumaczone", &T::ZaznaczNieprzetlumaczone, 1),
    Flag("ZaznaczWieloznaczne", &T::ZaznaczWieloznaczne, 1),
    Flag("DrukujHaslo", &T::DrukujHaslo, 1),
    Flag("DrukujNotatki", &T::DrukujNotatki, 1),
    Flag("MatchCase", &T::MatchCase, 0),
    Flag("WholeWord", &T::WholeWord, 0),
    Flag("IgnorujWielkimi", &T::IgnorujWielkimi, 1),
    Flag("IgnorujZCyframi", &T::IgnorujZCyframi, 1),
    Flag("IgnorujPowtorzone", &T::IgnorujPowtorzone, 0),
    Flag("ProponujZSG", &T::ProponujZSG, 1),
    Flag("ProponujZSO", &T::ProponujZSO, 1),
    Flag("ProponujZSU", &T::ProponujZSU, 1),
    Int("AutozapisTimeMin", &T::AutozapisTimeMin, 10),
    Flag("AutozapisTylkoTlum", &T::AutozapisTylkoTlum, 1),
    Flag("Autozapis", &T::Autozapis, 0),
    Flag("OdmianaWHincie", &T::OdmianaWHincie, 0),
    Flag("PytajCzyNadpisac", &T::PytajCzyNadpisac, 1),
    Flag("UsuwajPrzetlumaczone", &T::UsuwajPrzetlumaczone, 1),
    // Read in every load, and always as 0: this system has no transcription.
    Flag("RuTranskrypcja", &T::RuTranskrypcja, 0, Rule::Special),

    Int("Left", &T::Left, -1, Rule::Bounds, W),
    Int("Top", &T::Top, -1, Rule::Bounds, W),
    Int("Width", &T::Width, -1, Rule::Bounds, W),
    Int("Height", &T::Height, -1, Rule::Bounds, W),
    Int("OknoZdaniaLeftWidth", &T::OknoZdaniaLeftWidth, -1, Rule::Keep, W),
    Flag("WidokPoziomy", &T::WidokPoziomy, 1, Rule::Keep, W),
    Int("MainRatio", &T::MainRatio, 50, Rule::Keep, W),
    Int("OknoWidthRatio", &T::OknoWidthRatio, 50, Rule::Keep, W),
    Int("OknoMiddleRatio", &T::OknoMiddleRatio, 40, Rule::Keep, W),
    Int("OknoBottomRatio", &T::OknoBottomRatio, 30, Rule::Keep, W),
    Int("OknoZdaniaRatio", &T::OknoZdaniaRatio, 50, Rule::Keep, W),
    Byte("SlownikWOknie", &T::SlownikWOknie, 0, Rule::AcceptBelow, 3, 0, W),
    Int("TransSlownikRatio", &T::TransSlownikRatio, 20, Rule::Keep, W),
    Int("SlLeft", &T::SlLeft, 0, Rule::Bounds, W),
    Int("SlTop", &T::SlTop, 0, Rule::Bounds, W),
    Int("SlWidth", &T::SlWidth, 0, Rule::Bounds, W),
    Int("SlHeight", &T::SlHeight, 0, Rule::Bounds, W),
    Int("SlListaSlowWidth", &T::SlListaSlowWidth, 0, Rule::Keep, W),

    Int("HotKey", &T::HotKey, 'T', Rule::Keep, H),
    Int("HotKeyModifier", &T::HotKeyModifier, kHotKeyCtrl, Rule::Keep, H),
    Flag("HotKeyWlaczony", &T::HotKeyWlaczony, 0, Rule::HotKeySwitch, H),
    Flag("HotKeyAktywujOkno", &T::HotKeyAktywujOkno, 1, Rule::Keep, H),
    Flag("HotKeySlownik", &T::HotKeySlownik, 1, Rule::Keep, H),
    Flag("HotKeyTlumacz", &T::HotKeyTlumacz, 0, Rule::Keep, H),
    Flag("HotKeyTlumaczWyczysc", &T::HotKeyTlumaczWyczysc, 0, Rule::Keep, H),
    Flag("HotKeyTlumaczOdRazu", &T::HotKeyTlumaczOdRazu, 0, Rule::Keep, H),
};

// Window bounds are taken only as a whole: a window placed with some of its
// bounds from one run and the others from the defaults could land anywhere.
constexpr std::int32_t T::*kBoundGroups[2][4] = {
    {&T::Left, &T::Top, &T::Width, &T::Height},
    {&T::SlLeft, &T::SlTop, &T::SlWidth, &T::SlHeight},
};
// Has to match kBoundGroups cell by cell: ReadOptions reads the value named at [g][i] and puts it
// into the member at [g][i], so reordering one table alone would, for example, turn a stored width
// into a height.
constexpr std::string_view kBoundNames[2][4] = {
    {"Left", "Top", "Width", "Height"},
    {"SlLeft", "SlTop", "SlWidth", "SlHeight"},
};

// The same row serves reading and writing, so a change of Prefix or Flags applies to both
// directions at once, and values stored under an old prefix would no longer be found.
struct FontRow {
    TTransFont T::*Font;
    std::string_view Prefix;
    int Flags;
};
// The interface, dictionary, word-list and edit fonts keep name and size,
// the marker fonts of unknown, untranslated and ambiguous words style and
// colour.
constexpr FontRow kFonts[] = {
    {&T::CzcionkaInterfejsu, "CzcionkaInterfejsu", kFontName | kFontSize},
    {&T::CzcionkaSlownika, "CzcionkaSlownika", kFontName | kFontSize},
    {&T::CzcionkaListySlow, "CzcionkaListySlow", kFontName | kFontSize},
    {&T::CzcionkaEdycji, "CzcionkaEdycji", kFontName | kFontSize},
    {&T::NieznaneCzcionka, "NieznaneCzcionka", kFontStyle | kFontColour},
    {&T::NieprzetlumaczoneCzcionka, "NieprzetlumaczoneCzcionka", kFontStyle | kFontColour},
    {&T::WieloznaczneCzcionka, "WieloznaczneCzcionka", kFontStyle | kFontColour},
};

// The names run from Plik0 to Plik3. RecentFiles itself may be longer, but entries past the fourth
// are not written.
constexpr int kRecentFileCount = 4;
constexpr int kProfileNameId = 1751;       // the name of profile code c is 1751 + c
constexpr int kLastNamedProfileCode = 55;  // texts exist for codes 0..55
constexpr int kDictionaryLoadOutOfMemory = 128;
constexpr int kDictionaryLoadFailed = 129;
// Names of the two languages: nominative and locative.
constexpr int kLanguageNameIds[2][2] = {{11, 14}, {42, 43}};

std::string RecentFileName(int i) { return "Plik" + std::to_string(i); }
// Builds the names of a letter map's values: the row's name followed by "1" is the shortcut of its
// first letter, followed by "_TabNr" it is the tab number. These suffixes count from 1, unlike
// those of the recent files.
std::string NumberedName(std::string_view base, std::string_view suffix) {
    return std::string(base) + std::string(suffix);
}

// Fixed included sets of built-in profiles (and of dictionary fields without
// a profile): a profile stands for its field and the fields close to it.
constexpr int kNoCode = -1;  // fills the rows up
// The set replaces what a profile included before, so each row lists the profile's own code as
// well: profile 3 gets 3, 4, 44 and 48. The relation is not mutual: profile 19 includes 9, but
// profile 9 does not include 19.
struct ProfileSet {
    std::array<int, 3> Codes;  // the profiles that get the set
    std::array<int, 4> Set;
};
constexpr ProfileSet kProfileSets[] = {
    {{3, kNoCode, kNoCode}, {3, 4, 44, 48}},               // biology: botany, zoology, anatomy
    {{5, kNoCode, kNoCode}, {5, 58, kNoCode, kNoCode}},    // building
    {{8, 52, 53}, {8, 52, 53, kNoCode}},                   // economy, finance, accounting
    {{9, kNoCode, kNoCode}, {9, 40, 46, kNoCode}},         // electronics: telephony, radio
    {{11, kNoCode, kNoCode}, {2, 11, kNoCode, kNoCode}},   // physics: astronomy
    {{14, kNoCode, kNoCode}, {14, 26, kNoCode, kNoCode}},  // geology: mineralogy
    {{16, 54, kNoCode}, {16, 54, kNoCode, kNoCode}},       // grammar, linguistics
    {{19, kNoCode, kNoCode}, {9, 19, 40, kNoCode}},        // computing: electronics, telephony
    {{20, kNoCode, kNoCode}, {20, 22, 34, 41}},       // communication: aviation, cars, railways
    {{24, kNoCode, kNoCode}, {11, 24, 49, kNoCode}},  // mathematics: physics, geometry
    {{25, kNoCode, kNoCode}, {25, 42, 48, kNoCode}},  // medicine: veterinary, anatomy
    {{38, kNoCode, kNoCode}, {38, 55, kNoCode, kNoCode}},  // theatre: art
    {{39, kNoCode, kNoCode}, {39, 46, 47, kNoCode}},       // technology: radio, mechanics
    {{44, kNoCode, kNoCode}, {44, 50, kNoCode, kNoCode}},  // zoology: ornithology
    {{55, kNoCode, kNoCode}, {23, 38, 55, kNoCode}},       // art: painting, theatre
};

// The step through an unsigned type gives negative numbers a definite low byte: -1 becomes 255 and
// 256 becomes 0.
std::uint8_t LowByte(std::int32_t v) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) & 0xFFu);
}

// An interface language a stored number can name: one of the direction's
// two languages, else Polish.
std::uint8_t ValidInterfaceLanguage(std::int32_t stored) {
    // The range is tested before the number is narrowed to a byte. Without this test a stored 261
    // would turn into 5, the index of Spanish, and could pass as a valid choice.
    if (stored < 0 || stored > 7) return kPolishLangIndex;
    const auto lang = static_cast<std::uint8_t>(stored);
    return lang == SourceLang || lang == TargetLang ? lang : kPolishLangIndex;
}

// The stored interface language: the mode key's, else the product key's of
// the user, else of the machine.
std::optional<std::int32_t> StoredInterfaceLanguage(const registry::RegistryStore* modeHive) {
    // With an open store the mode key is read from it; with null each lookup goes through
    // RegReadInteger. The first value found ends the search even if it names no usable language:
    // the callers then turn it into Polish through ValidInterfaceLanguage and do not try the next
    // key.
    std::int32_t v = 0;
    if (modeHive) {
        if (auto stored = modeHive->readInteger(ModeKeys(AppId, Mode), "JezykInterfejsu"))
            return stored;
    } else if (RegReadInteger(registry::RegistryRoot::CurrentUser, ModeKeys(AppId, Mode),
                              "JezykInterfejsu", v)) {
        return v;
    }
    if (RegReadInteger(registry::RegistryRoot::CurrentUser, ProductKeys(AppId), "JezykInterfejsu",
                       v))
        return v;
    if (RegReadInteger(registry::RegistryRoot::LocalMachine, ProductKeys(AppId), "JezykInterfejsu",
                       v))
        return v;
    return std::nullopt;
}

// Byte fields are unsigned, so they widen to 0..255 and are never written as negative numbers;
// integer fields go out unchanged, including the -1 that Left, Top and others have by default.
std::int32_t StoredNumber(const TTransUstawienia& s, const ValueRow& row) {
    return row.ByteField ? s.*row.ByteField : s.*row.IntField;
}

// Opens the user's hive read-only; nullopt, with the reason on standard
// error, when it cannot be read.
std::optional<registry::RegistrySession> OpenUserHive() {
    std::string message;
    auto session =
        registry::RegistrySession::open(registry::RegistryRoot::CurrentUser, true, &message);
    if (!session) std::fprintf(stderr, "settings not read: %s\n", message.c_str());
    return session;
}

}  // namespace

// ---- Creation -----------------------------------------------------------------

TTransUstawienia::TTransUstawienia(TDesktop* Desktop, TUserMessages* Messages)
    : desktop_(Desktop), messages_(Messages ? Messages : &stderrMessages_) {
    // Without a desktop from the caller the object makes and owns a recording one. A desktop
    // passed in is only borrowed. Either way desktop_ is set from here on, and the methods below
    // use it without testing it.
    if (!desktop_) {
        ownDesktop_ = std::make_unique<TRecordingDesktop>();
        desktop_ = ownDesktop_.get();
    }
    // Until the dictionaries exist there is nothing to load them into.
    DictionaryLoader = [](bool LoadBoth, const std::string& UserDictionaryFile) {
        // MainDictionary is tested when the loader runs, not when it is set up, so the settings
        // may be created before the dictionaries. An empty result here means that LoadAll has no
        // notes to show.
        if (!MainDictionary) return std::vector<std::string>();
        LoadDictionaries(LoadBoth, UserDictionaryFile);
        return DictionaryLoadNotes();
    };
    // Map r belongs to row r of KeyMapRows. Defaults, loading, saving and HandleCharShortcut all
    // index both lists with the same r, so the size must be right before any of them runs.
    KeyboardMaps.resize(KeyMapRows().size());
    // Entries are made here, still without text, and CacheText only fills entries that exist. An
    // id missing from kCachedTextIds is therefore not cached by a call to CacheText, and looking
    // it up gives an empty text.
    for (int id : kCachedTextIds) cached_.push_back({id, {}});
    KeyboardLayout = desktop_->ActiveKeyboardLayout();
}

TTransUstawienia::~TTransUstawienia() {
    // The hot key is registered exactly while the flag is on, as SetHotKeyEnabled keeps them in
    // step. It is released through desktop_, so a desktop passed in by the caller must still exist
    // when the settings are freed.
    if (HotKeyWlaczony) desktop_->UnregisterHotKey(kHotKeyId);
}

// Null goes back to the object's own receiver, as in the constructor, so messages_ can be used
// without a test. A receiver passed in stays the caller's and must outlive its use here, or be
// replaced by another call first.
void TTransUstawienia::SetMessages(TUserMessages* Messages) {
    messages_ = Messages ? Messages : &stderrMessages_;
}

void CreateSettings(TDesktop* Desktop, TUserMessages* Messages) {
    // A second call keeps the existing object and ignores its arguments; to change the desktop the
    // settings have to be freed and created again.
    if (!Settings) Settings = new TTransUstawienia(Desktop, Messages);
}

void FreeSettings() {
    delete Settings;
    // Cleared so that CreateSettings can make a new object, and so that a second FreeSettings
    // deletes a null pointer, which does nothing.
    Settings = nullptr;
}

std::string DefaultExtension(std::uint8_t TargetLanguage) {
    // The mask drops the high bit of the language number, so 0x85 is treated as 5 and gives "_es".
    // A language other than these two gets no extension.
    switch (TargetLanguage & 0x7F) {
        case kPolishLangIndex: return "_pl";
        case kSpanishLangIndex: return "_es";
        default: return {};
    }
}

// ---- Defaults -------------------------------------------------------------------

void TTransUstawienia::SetModeIcon() {
    desktop_->SetApplicationIcon(std::string(ModeIcons(AppId, Mode)));
}

// Appends only what is missing: with three profiles present the first one added takes offer[3].
// Calling it again changes nothing, and profiles beyond the offer are left alone. The new ones
// have no name until SetProfileNames runs, which is why that method calls this one first.
void TTransUstawienia::AddBuiltInProfiles() {
    const std::span<const int> offer = SubjectFieldOffer(AppId);
    while (Profiles.Count() < static_cast<int>(offer.size()))
        Profiles.Add("", offer[static_cast<std::size_t>(Profiles.Count())]);
}

void TTransUstawienia::InitInterfaceLanguage() {
    JezykInterfejsu = kPolishLangIndex;
    // Null because no store is open yet at this point. Polish, set above, stays in force when none
    // of the keys holds a value.
    if (auto stored = StoredInterfaceLanguage(nullptr))
        JezykInterfejsu = ValidInterfaceLanguage(*stored);
    // Texts are fetched by InterfaceLang while JezykInterfejsu is the value that gets saved. The
    // two have to change together, here as in ReadOptions and SetInterfaceLanguage, or the
    // interface would show one language and store another.
    InterfaceLang = JezykInterfejsu;
}

// Refreshes an existing cache entry in the current interface language, as 8-bit and as wide text.
// After InterfaceLang changes the entries hold the old language until RefreshCachedTexts calls
// this for each of them.
void TTransUstawienia::CacheText(int id) {
    for (auto& [cachedId, entry] : cached_)
        if (cachedId == id) {
            GetText(InterfaceLang, id, entry.Text);
            // Widened as the interface language's text, whatever the system's
            // own code page.
            GetTextW(InterfaceLang, id, false, entry.Wide);
        }
}

// Puts the object into the state from which a load starts. Where ReadOptions finds no usable value
// it mostly leaves the field alone, so what is set here is what the user then gets; on a first
// start it is also what is written to the new key.
void TTransUstawienia::InitDefaults() {
    LanguageChangeRequested = false;
    DirectionChangeRequested = false;
    BothDirectionsLoaded = false;
    ShortcutHandled = false;
    // The main window retitles the application in the interface language
    // later; until then the title names the direction.
    desktop_->SetApplicationTitle(std::string(ModeTitles(AppId, Mode)) + VersionText);
    SetModeIcon();
    AddBuiltInProfiles();
    WorkModes = OfferedWorkModes(AppId);
    // Has to come before the two texts are cached, because CacheText fetches them by
    // InterfaceLang.
    InitInterfaceLanguage();
    // Ready before the first dictionary load, which may fail.
    CacheText(kDictionaryLoadOutOfMemory);
    CacheText(kDictionaryLoadFailed);

    // Covers rows of every load rule, also those that ReadOptions skips. The interface language is
    // left out because it has just been taken from the store, and the table's default would
    // overwrite it.
    for (const ValueRow& row : kValues) {
        if (row.Name == "JezykInterfejsu") continue;  // InitInterfaceLanguage's
        if (row.ByteField)
            this->*row.ByteField = static_cast<std::uint8_t>(row.Default);
        else
            this->*row.IntField = row.Default;
    }
    DomyslneRozszerzenie = DefaultExtension(TargetLang);
    RecentFiles.clear();

    CzcionkaInterfejsu = {"Arial", 8, 0, kColourBlack, kDefaultCharset};
    CzcionkaSlownika = {"Arial", 12, 0, kColourBlack, kDefaultCharset};
    CzcionkaListySlow = CzcionkaInterfejsu;
    CzcionkaEdycji = {"Arial", 10, 0, kColourBlack, kDefaultCharset};
    NieznaneCzcionka = {"Arial", 10, 0, kColourRed, kDefaultCharset};
    NieprzetlumaczoneCzcionka = {"Arial", 10, 0, kColourRed, kDefaultCharset};
    WieloznaczneCzcionka = {"Arial", 10, 0, kColourTeal, kDefaultCharset};

    IsWindows2000OrLater = IsWin2000OrLater();
    // Replaces the 0 from the table, so it has to follow the loop over kValues. A stored value
    // does not change it either, since its row has the rule NotRead.
    CzcionkaW2K = IsWindows2000OrLater ? 1 : 0;
    ThreadLocale = LocaleLang;
    SystemAnsiCodePage = desktop_->SystemAnsiCodePage();

    const auto rows = KeyMapRows();
    // Rebuilds each shortcut list in the order of the row's Entries. That order is the only link
    // between a shortcut and its letter: HandleCharShortcut finds position n in Shortcuts and
    // inserts the letter of Entries[n].
    for (std::size_t r = 0; r < rows.size(); ++r) {
        TKeyboardMap& map = KeyboardMaps[r];
        map.Enabled = true;
        map.TabNr = 1;
        map.Shortcuts.clear();
        for (const TMapKeyEntry& entry : rows[r].Entries)
            map.Shortcuts.emplace_back(entry.Shortcut);
    }
}

// ---- Loading --------------------------------------------------------------------

void TTransUstawienia::SetEditLanguages() {
    // The index is the Tag of an edit: 0 for the source text, 1 for the translation.
    // HandleCharShortcut looks the language up here, so the pair has to be set again after each
    // change of direction, which LoadAll does.
    EditLanguages[0] = SourceLang;
    EditLanguages[1] = TargetLang;
}

// Reads the options proper, on a full load only. Recent files, the default extension and
// RuTranskrypcja are read by LoadFromRegistry in each load. As SwitchDirection asks for a load
// that is not full, the options in memory stay in force across a change of direction.
void TTransUstawienia::ReadOptions(const registry::RegistryStore& hive, const std::string& key) {
    // Letter shortcuts.
    const auto rows = KeyMapRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        TKeyboardMap& map = KeyboardMaps[r];
        const std::string_view name = rows[r].Name;
        if (auto enabled = hive.readInteger(key, name)) map.Enabled = *enabled != 0;
        // Gives each letter a place even when nothing is stored for it; a shortcut without a
        // stored string keeps its present one. The stored names count from 1 and the list from 0,
        // so the name ending in "1" fills Shortcuts[0].
        map.Shortcuts.resize(rows[r].Entries.size());
        for (std::size_t n = 1; n <= rows[r].Entries.size(); ++n)
            if (auto text = hive.readString(key, NumberedName(name, std::to_string(n))))
                map.Shortcuts[n - 1] = *text;
        // One tab in this system, whatever was stored.
        if (hive.valueExists(key, NumberedName(name, "_TabNr"))) map.TabNr = 1;
    }

    if (auto stored = StoredInterfaceLanguage(&hive))
        JezykInterfejsu = ValidInterfaceLanguage(*stored);
    InterfaceLang = JezykInterfejsu;
    // Differs from the rows below: when the value is missing or not offered by the product, the
    // field does not keep its mode but goes to ContextualAutomatic. This is why the row of
    // TrybPracy has the rule Special.
    TrybPracy = StoredWorkMode(hive.readInteger(key, "TrybPracy"), AppId);

    for (const ValueRow& row : kValues) {
        // The interface language and work mode were read above, RuTranskrypcja is handled by
        // LoadFromRegistry, and the bounds follow after this loop, since they need all four values
        // at once.
        if (row.LoadRule == Rule::Special || row.LoadRule == Rule::NotRead ||
            row.LoadRule == Rule::Bounds)
            continue;
        // A value of another kind is as good as missing: the field keeps what
        // it has and the next value is read.
        const std::optional<std::int32_t> stored = hive.readInteger(key, row.Name);
        if (!stored) continue;
        std::int32_t v = *stored;
        // In this switch "break" goes on to the assignment below with v as it then is, while
        // "continue" moves to the next row and leaves the field untouched.
        switch (row.LoadRule) {
            case Rule::NegativeToZero:
                if (v < 0) v = 0;
                break;
            case Rule::AboveMaxBecomes:
                // The limit is tested on the low byte, which is also what the assignment below
                // keeps. With Max 3, a stored 258 counts as 2 and is accepted as 2, while a stored
                // 5 is replaced.
                if (LowByte(v) > row.Max) v = row.Replacement;
                break;
            case Rule::AcceptBelow:
                // For SlownikWOknie, where Max is 3, the numbers 0, 1 and 2 are taken; 3 or more
                // keeps the value the field already has instead of putting in a replacement.
                if (LowByte(v) >= row.Max) continue;
                break;
            // SetHotKeyEnabled registers the key and then sets the flag itself. Storing the flag
            // here first would make it see no change and skip the registration. It uses HotKey and
            // HotKeyModifier, so their rows have to stay before this one in kValues.
            case Rule::HotKeySwitch: SetHotKeyEnabled(v != 0); continue;
            default: break;
        }
        // Flags are compared with 0 in full width: a stored 256 switches a flag on, whereas its
        // low byte alone would be 0 and switch it off. Integers are taken whole, with no limit of
        // their own here.
        if (row.IntField)
            this->*row.IntField = v;
        else if (row.Type == Kind::Flag)
            this->*row.ByteField = v != 0 ? 1 : 0;
        else
            this->*row.ByteField = LowByte(v);
    }

    // The two windows are independent of each other, but within one group a single missing number
    // discards the rest: Left, Top and Width without Height change none of the four fields.
    for (std::size_t g = 0; g < std::size(kBoundGroups); ++g) {
        std::optional<std::int32_t> bounds[4];
        bool all = true;
        for (std::size_t i = 0; i < 4; ++i) {
            bounds[i] = hive.readInteger(key, kBoundNames[g][i]);
            all = all && bounds[i];
        }
        if (all)
            for (std::size_t i = 0; i < 4; ++i) this->*kBoundGroups[g][i] = *bounds[i];
    }

    for (const FontRow& font : kFonts)
        ReadFontFromRegistry(hive, key, this->*font.Font, font.Prefix, font.Flags);
}

void TTransUstawienia::LoadFromRegistry(bool FullLoad) {
    const std::string key(ModeKeys(AppId, Mode));
    auto hive = OpenUserHive();
    if (!hive) return;  // an unreadable store is neither read nor overwritten
    // Settings on lines that cannot be read take their defaults; the user is
    // told, once, which lines they are and where they are kept.
    if (!hive->skippedLines().empty() && !damageReported_) {
        messages_->ShowMessage(Utf8ToWide(hive->damageReport()));
        damageReported_ = true;
    }
    if (!hive->store().keyExists(key)) {
        // First start in this direction: the key gets what is in memory.
        SaveToRegistry();
        // SaveToRegistry writes through a session of its own, so the store is opened again here in
        // order to see the key that was just made.
        hive = OpenUserHive();
        if (!hive) return;
    }
    const registry::RegistryStore& store = hive->store();
    // The key is still absent when the save did not succeed. The load then ends quietly and the
    // values in memory remain in use.
    if (!store.keyExists(key)) return;

    // Emptied so that no files of the previous direction stay in the list. Empty strings are
    // skipped and later files move up: with Plik0 and Plik2 filled and Plik1 empty, the list has
    // two entries.
    RecentFiles.clear();
    for (int i = 0; i < kRecentFileCount; ++i)
        if (auto file = store.readString(key, RecentFileName(i)); file && !file->empty())
            RecentFiles.push_back(*file);
    // An empty stored string is taken as the user's choice of no extension; only a missing value
    // keeps the one in memory.
    if (auto extension = store.readString(key, "DomyslneRozszerzenie"))
        DomyslneRozszerzenie = *extension;
    if (store.valueExists(key, "RuTranskrypcja")) RuTranskrypcja = 0;

    if (FullLoad) ReadOptions(store, key);
}

// Uses the text cached beforehand, so that reporting a lack of memory does not first need a table
// lookup and a conversion. An id that is not in the cache would show an empty message, so both
// failure texts have to be among kCachedTextIds.
void TTransUstawienia::ReportLoadFailure(int textId) {
    messages_->ShowMessage(CachedTextW(textId));
}

// The order of steps matters. The options come before the dictionaries, because ObaSlowniki
// decides whether both directions are loaded. The profiles are complete before the
// AfterLoadHandlers run, and the interface texts come last, so that the LanguageHandlers find
// everything in place.
void TTransUstawienia::LoadAll(bool FullLoad) {
    SetEditLanguages();
    SetModeIcon();
    LoadFromRegistry(FullLoad);

    std::vector<std::string> notes;
    try {
        const std::string path = GetDictionaryPath();
        if (DictionaryLoader) notes = DictionaryLoader(ObaSlowniki != 0, path);
        // An exception from the loader skips this line, so a failed load does not set the flag.
        // Once set it stays set in later loads, even if ObaSlowniki has been switched off
        // meanwhile.
        BothDirectionsLoaded = BothDirectionsLoaded || ObaSlowniki != 0;
    } catch (const std::bad_alloc&) {
        ReportLoadFailure(kDictionaryLoadOutOfMemory);
    } catch (...) {
        // The start-up or the switch goes on with what was loaded.
        ReportLoadFailure(kDictionaryLoadFailed);
    }
    // A missing or unusable data file leaves texts untranslated: the user
    // is told which and why, as the load found it.
    if (!notes.empty()) {
        // All notes go into one text, one note to a line, so the user closes a single message
        // however many files had a problem.
        std::string text;
        for (const std::string& note : notes) text += (text.empty() ? "" : "\n") + note;
        messages_->ShowMessage(Utf8ToWide(text));
    }

    // Profiles of the previous direction must not remain. If the store cannot be opened the list
    // is empty at this point, and BuildProfileSets then fills it with the built-in profiles.
    Profiles.Clear();
    if (auto hive = OpenUserHive()) Profiles.LoadFromRegistry(hive->store(), ModeKeys(AppId, Mode));
    BuildProfileSets();

    for (const TObjProc& handler : AfterLoadHandlers) handler();
    ApplyInterfaceLanguage();
}

// ---- Saving ---------------------------------------------------------------------

bool TTransUstawienia::WriteValues(registry::RegistrySession& hive, const std::string& key) const {
    // These writes reach the session only. The first one that fails ends WriteValues with false,
    // and SaveToRegistry then discards all that was written before it.
    auto writeRow = [&](const ValueRow& row) {
        return hive.writeInteger(key, row.Name, StoredNumber(*this, row));
    };
    auto writeGroup = [&](Group group) {
        for (const ValueRow& row : kValues)
            if (row.WrittenWith == group && !writeRow(row)) return false;
        return true;
    };

    // The window values do not depend on AutozapisPreferencji. ZapamietujPolozenieOkna itself,
    // however, belongs to the options, so switching it off reaches the store only when the options
    // are saved too.
    if (ZapamietujPolozenieOkna && !writeGroup(Group::Window)) return false;
    // All four names are written each time, unused ones as empty strings, so a list that became
    // shorter leaves no old entries behind. With two files Plik2 and Plik3 are stored empty, and
    // LoadFromRegistry skips them.
    for (int i = 0; i < kRecentFileCount; ++i) {
        const std::string file = i < static_cast<int>(RecentFiles.size())
                                     ? RecentFiles[static_cast<std::size_t>(i)]
                                     : "";
        if (!hive.writeString(key, RecentFileName(i), file)) return false;
    }
    if (!writeGroup(Group::Autosave)) return false;
    // The switch was written just before, so turning it off is itself remembered. From here on the
    // stored options, fonts, shortcuts and profiles keep their earlier values, and this counts as
    // success.
    if (!AutozapisPreferencji) return true;

    if (!writeGroup(Group::Options)) return false;
    if (!hive.writeString(key, "DomyslneRozszerzenie", DomyslneRozszerzenie)) return false;
    for (const FontRow& font : kFonts)
        if (!WriteFontToRegistry(hive, key, this->*font.Font, font.Prefix, font.Flags))
            return false;
    const auto rows = KeyMapRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TKeyboardMap& map = KeyboardMaps[r];
        const std::string_view name = rows[r].Name;
        if (!hive.writeInteger(key, name, map.Enabled ? 1 : 0)) return false;
        for (std::size_t n = 1; n <= map.Shortcuts.size(); ++n)
            if (!hive.writeString(key, NumberedName(name, std::to_string(n)), map.Shortcuts[n - 1]))
                return false;
        if (!hive.writeInteger(key, NumberedName(name, "_TabNr"), map.TabNr)) return false;
    }
    // Written apart from the options only for the sake of the order; both groups depend on the
    // same switch. The profiles close the save, and their result becomes the result of the whole.
    if (!writeGroup(Group::HotKeys)) return false;
    return Profiles.SaveToRegistry(hive, key);
}

bool TTransUstawienia::SaveToRegistry() {
    const std::string key(ModeKeys(AppId, Mode));
    std::unique_ptr<TRegHandle> reg;
    if (!RegOpen(reg, registry::RegistryRoot::CurrentUser, key, false)) {
        std::fprintf(stderr, "settings not saved: the settings store cannot be opened\n");
        return false;
    }
    // Everything goes into the session first and reaches the store in one
    // replacement, or not at all.
    if (!WriteValues(reg->Session, reg->Key)) {
        reg->Session.discard();
        reg.reset();
        std::fprintf(stderr, "settings not saved: a value could not be written under %s\n",
                     key.c_str());
        return false;
    }
    // Closing is what brings the session's values into the store, so success is known only now and
    // its result is passed on.
    return RegClose(reg);
}

bool TTransUstawienia::SaveAll() {
    // The handlers run before anything is written, so what they put into the fields is part of
    // this save. SaveToRegistry called directly, as on the first start in a direction, does not
    // run them.
    for (const TObjProc& handler : BeforeSaveHandlers) handler();
    return SaveToRegistry();
}

// Saving comes first because the key follows from Mode: after SetMode the values of the old
// direction would land under the key of the new one. LoadAll(false) then fetches the new
// direction's recent files, extension, dictionaries and profiles and leaves the other options as
// they are.
void TTransUstawienia::SwitchDirection() {
    DirectionChangeRequested = false;
    SaveAll();
    SetMode(PairedMode);
    InitCharSets(SourceLang);
    LoadAll(false);
    BothDirectionsLoaded = true;
}

// Handlers are called in the order in which they were added, which holds for all three lists.
// Whatever a handler refers to has to live as long as the handler can still be called.
void TTransUstawienia::AddLoadedHandler(TObjProc Handler) {
    AfterLoadHandlers.push_back(std::move(Handler));
}
void TTransUstawienia::AddSavingHandler(TObjProc Handler) {
    BeforeSaveHandlers.push_back(std::move(Handler));
}
void TTransUstawienia::AddLanguageHandler(TObjProc Handler) {
    LanguageHandlers.push_back(std::move(Handler));
}

// ---- Changes --------------------------------------------------------------------

void TTransUstawienia::SetWorkMode(std::uint8_t Mode) {
    // The parameter hides the global Mode, the direction, inside this method. A work mode that the
    // product does not offer leaves the present one in place without any report.
    if (IsWorkModeAllowed(AppId, Mode)) TrybPracy = Mode;
}

// The request counts as served even when the language stays the same, so the flag is cleared
// first. Unlike a stored language, Lang is not checked against the direction's languages here; the
// caller has to pass one that the text table knows.
void TTransUstawienia::SetInterfaceLanguage(std::uint8_t Lang) {
    LanguageChangeRequested = false;
    if (Lang == JezykInterfejsu) return;
    JezykInterfejsu = Lang;
    InterfaceLang = Lang;
    ApplyInterfaceLanguage();
}

void TTransUstawienia::SetSimilarLetters(bool Similar) {
    // The setting is passed on when the screen font is set up, so a change needs the whole
    // refresh; an unchanged value is stopped here to spare the handlers a needless call.
    if ((LiteryPodobne != 0) == Similar) return;
    LiteryPodobne = Similar ? 1 : 0;
    ApplyInterfaceLanguage();
}

// Locking takes the layout active at this moment as the one to keep, and locking again takes a new
// one. Unlocking leaves the remembered layout as it is.
void TTransUstawienia::SetLockKeyboardLayout(bool Lock) {
    BlokujUkladKlawiatury = Lock ? 1 : 0;
    if (Lock) KeyboardLayout = desktop_->ActiveKeyboardLayout();
}

void TTransUstawienia::SetHotKeyEnabled(bool Enabled) {
    // Keeps registering and unregistering in strict alternation. It also means that a new key or
    // modifier has no effect while the hot key stays on: it has to be switched off and on again,
    // as ChangeHotKey does.
    if ((HotKeyWlaczony != 0) == Enabled) return;
    if (Enabled)
        desktop_->RegisterHotKey(kHotKeyId, LowByte(HotKeyModifier),
                                 static_cast<std::uint16_t>(HotKey));
    else
        desktop_->UnregisterHotKey(kHotKeyId);
    HotKeyWlaczony = Enabled ? 1 : 0;
}

bool TTransUstawienia::TestHotKey(std::uint16_t Key, std::uint8_t ShiftState) {
    const std::uint8_t modifiers = KeyStateToHotKeyModifiers(ShiftState);
    // The combination already in use by this object counts as available. Trying to register it a
    // second time would fail, and the user could not confirm the present hot key unchanged.
    if (HotKeyWlaczony && Key == HotKey && modifiers == HotKeyModifier) return true;
    // A trial registration is the test. It uses an id of its own, so the real hot key stays
    // registered, and it is taken back at once.
    if (!desktop_->RegisterHotKey(kTestHotKeyId, modifiers, Key)) return false;
    desktop_->UnregisterHotKey(kTestHotKeyId);
    return true;
}

// The old combination is released before the fields change, and the new one is registered only
// after both are set, because SetHotKeyEnabled reads them. If the hot key was off, it stays off
// and only the fields change. A refused combination changes nothing.
bool TTransUstawienia::ChangeHotKey(std::uint16_t Key, std::uint8_t ShiftState) {
    if (!TestHotKey(Key, ShiftState)) return false;
    const bool wasOn = HotKeyWlaczony != 0;
    SetHotKeyEnabled(false);
    HotKey = Key;
    HotKeyModifier = KeyStateToHotKeyModifiers(ShiftState);
    SetHotKeyEnabled(wasOn);
    return true;
}

std::string TTransUstawienia::HotKeyToText(std::uint16_t Key, std::uint8_t ShiftState) const {
    return ShortCutToText(Key, ShiftState);
}

bool TTransUstawienia::IsTargetLanguage(std::uint8_t Lang) const { return Lang == TargetLang; }

// The leading "::" selects the free function; without it the method would call itself without end.
std::string TTransUstawienia::GetDictionaryPath() const { return ::GetDictionaryPath(); }

// ---- Letter shortcuts ---------------------------------------------------------------

bool TTransUstawienia::HandleCharShortcut(TShortcutEdit& Edit, bool /*TypeViaKeyboard*/,
                                          bool AnyLanguage, std::uint16_t& Key) {
    // A read-only edit takes no letters, whatever text it holds.
    if (Edit.ReadOnly()) return false;
    // The tag is used as an index into EditLanguages, which has places for the two texts of the
    // direction only, so edits with another tag are left to their normal input.
    const int tag = Edit.Tag();
    if (tag != 0 && tag != 1) return false;
    const std::uint8_t lang = EditLanguages[static_cast<std::size_t>(tag)];
    const auto rows = KeyMapRows();
    std::size_t r = 0;
    while (r < rows.size() && rows[r].Lang != (lang & 0x7F)) ++r;
    // AnyLanguage overrides the user's switch for the map, but not HasMap: a language without a
    // map gets no letters in either case.
    if (r == rows.size() || !rows[r].HasMap || !(AnyLanguage || KeyboardMaps[r].Enabled))
        return false;

    const std::uint8_t state = ModifierStateOf(desktop_->KeyState());
    // Shift is removed from the combination before the search and only chooses between capital and
    // small letter. One stored shortcut thus serves both: pressed alone it gives the small letter,
    // with Shift added the capital.
    const bool upper = (state & kShiftStateShift) != 0;
    const std::string text =
        ShortCutToText(Key, static_cast<std::uint8_t>(state & ~kShiftStateShift));
    // A key without a text must stop here, since it would otherwise match the first letter whose
    // shortcut is stored as an empty string.
    if (text.empty()) return false;
    const std::vector<std::string>& shortcuts = KeyboardMaps[r].Shortcuts;
    const auto found = std::find(shortcuts.begin(), shortcuts.end(), text);
    const auto n = static_cast<std::size_t>(found - shortcuts.begin());
    // The position found is used as an index into Entries, so it is checked against that list as
    // well, in case Shortcuts is the longer of the two. With equal shortcuts the first letter in
    // the list wins.
    if (found == shortcuts.end() || n >= rows[r].Entries.size()) return false;
    const TMapKeyEntry& entry = rows[r].Entries[n];
    if (entry.Capital.empty() || entry.Capital[0] == 0) return false;

    // Tells EditKeyPress to swallow the character that the same keystroke may still produce;
    // otherwise the edit would receive it in addition to the inserted letter.
    ShortcutHandled = true;
    std::string letter;
    ConvertSimilarLetters(std::string(upper ? entry.Capital : entry.Small), lang,
                          LiteryPodobne != 0, letter, false);
    InsertTextIntoEdit(letter, Edit, lang, false);
    return true;
}

void TTransUstawienia::EditKeyDown(TShortcutEdit* Sender, std::uint16_t& Key,
                                   std::uint8_t /*Shift*/) {
    if (Sender && Key > 30) HandleCharShortcut(*Sender, false, false, Key);
}

void TTransUstawienia::EditKeyPress(TShortcutEdit* /*Sender*/, char16_t& Key) {
    // A zero cancels the character. The flag is cleared with it, so only one character is
    // swallowed for each shortcut handled.
    if (!ShortcutHandled) return;
    Key = 0;
    ShortcutHandled = false;
}

void TTransUstawienia::EditKeyUp(TShortcutEdit* /*Sender*/, std::uint16_t& /*Key*/,
                                 std::uint8_t /*Shift*/) {
    // Some combinations produce no character, so EditKeyPress does not come to clear the flag.
    // Without this line the next ordinary letter typed would be lost.
    ShortcutHandled = false;
}

// ---- Interface language -----------------------------------------------------------

void TTransUstawienia::RefreshCachedTexts() {
    for (int id : kCachedTextIds) CacheText(id);
    // The first index is the language, 0 for Polish and 1 for Spanish, the second the form, 0
    // nominative and 1 locative. LanguageName and LanguageNameLocative rely on the same order.
    for (int lang = 0; lang < 2; ++lang)
        for (int form = 0; form < 2; ++form)
            GetTextW(InterfaceLang, kLanguageNameIds[lang][form], false,
                     languageNames_[lang][form]);
}

void TTransUstawienia::ApplyInterfaceLanguage() {
    // A separate font takes the result, so that the character set chosen for the interface
    // language does not get into CzcionkaInterfejsu, which is the user's setting.
    TTransFont screen;
    CopyFontAttributes(screen, CzcionkaInterfejsu, InterfaceLang,
                       kFontName | kFontSize | kFontCharset, LiteryPodobne != 0);
    desktop_->SetScreenFonts(screen);
    RefreshCachedTexts();
    SetProfileNames();
    NameWorkModes(WorkModes, InterfaceLang);
    // Called last, so that handlers which redraw captions or lists already find the new fonts,
    // cached texts, profile names and work mode names.
    for (const TObjProc& handler : LanguageHandlers) handler();
}

// The reference points into the cache, whose entries are refilled in place: after a change of
// language it shows the new text, so a caller that needs the old one must copy it. An unknown id
// refers to a static empty string, which stays valid.
const std::string& TTransUstawienia::CachedText(int Id) const {
    static const std::string none;
    for (const auto& [id, entry] : cached_)
        if (id == Id) return entry.Text;
    return none;
}

const std::u16string& TTransUstawienia::CachedTextW(int Id) const {
    static const std::u16string none;
    for (const auto& [id, entry] : cached_)
        if (id == Id) return entry.Wide;
    return none;
}

const std::u16string& TTransUstawienia::LanguageName(std::uint8_t Lang) const {
    static const std::u16string none;
    if (Lang == kPolishLangIndex) return languageNames_[0][0];
    if (Lang == kSpanishLangIndex) return languageNames_[1][0];
    return none;
}

const std::u16string& TTransUstawienia::LanguageNameLocative(std::uint8_t Lang) const {
    static const std::u16string none;
    if (Lang == kPolishLangIndex) return languageNames_[0][1];
    if (Lang == kSpanishLangIndex) return languageNames_[1][1];
    return none;
}

// ---- Profiles -------------------------------------------------------------------

void TTransUstawienia::BuildProfileSets() {
    // A store that held fewer profiles than the product offers gets the
    // missing built-in ones here, so that they have their fixed sets too.
    AddBuiltInProfiles();
    const std::span<const int> offer = SubjectFieldOffer(AppId);
    // Position i of the list belongs to offer[i], whatever the store held there: the code is put
    // right and the set starts again with the profile's own field. A code that is no category
    // leaves the set empty.
    for (std::size_t i = 0; i < offer.size(); ++i) {
        TProfilTekstu& profile = *Profiles.GetItem(static_cast<int>(i));
        profile.Code = offer[i];
        profile.Included.reset();
        if (IsCategoryCode(offer[i])) profile.Included.set(static_cast<std::size_t>(offer[i]));
    }
    // This pass takes in the profiles after the built-in ones too. Code 8 gets 8, 52 and 53
    // wherever it appears, while a later profile whose code is in none of the Codes keeps the set
    // it was loaded with.
    for (int i = 0; i < Profiles.Count(); ++i) {
        TProfilTekstu& profile = *Profiles.GetItem(i);
        for (const ProfileSet& set : kProfileSets)
            if (std::find(set.Codes.begin(), set.Codes.end(), profile.Code) != set.Codes.end()) {
                profile.Included.reset();
                for (int code : set.Set)
                    if (code != kNoCode) profile.Included.set(static_cast<std::size_t>(code));
            }
    }
}

void TTransUstawienia::SetProfileNames() {
    AddBuiltInProfiles();
    for (int i = 0; i < Profiles.Count(); ++i) {
        TProfilTekstu& profile = *Profiles.GetItem(i);
        // The last name is text 1751 + 55 = 1806. A higher code would fetch some other text of the
        // table, so such a profile keeps the name it has.
        if (profile.Code < 0 || profile.Code > kLastNamedProfileCode) continue;
        std::string name = GetText(InterfaceLang, kProfileNameId + profile.Code);
        // Texts keep their accelerator markers when fetched, and in a plain name the "&" would be
        // a stray character.
        std::erase(name, '&');
        profile.Name = std::move(name);
    }
}

// ---- Search options of the engine -------------------------------------------------

TWordSearchSettings WordSearchSettings(const TEngineSettings& Options) {
    // Spanish words are found without their accents in any case; a Polish
    // source only when the user asks for it.
    const bool spanish = SourceLang == kSpanishLangIndex;
    // The fixed bits make 0x360, and each condition below adds its own. With DeuSS on and the
    // other options off, a Spanish source gives 0x360 + 0x1 + 0x2 + 0x4 = 0x367, a Polish one
    // 0x364.
    std::uint16_t flags = 0x300 | 0x60;
    if (spanish || Options.BezAkcentowDuze) flags |= 0x1;
    if (spanish || Options.BezAkcentow) flags |= 0x2;
    if (Options.DeuSS) flags |= 0x4;
    if (Options.DeuZapisDwiemaLiterami) flags |= 0x8;
    if (Options.TekstArchaiczny) flags |= 0x90;  // every simulated word class
    return {flags, Options.TlumaczZWielkiej, Options.TlumaczWielkimi};
}

// Opts serves as input as well as target: its UseCaseVariants is passed as an argument, so the
// caller has to set it before this call.
void InitWordSearchOptions(const TEngineSettings& Options, std::string_view Key, bool SentenceStart,
                           TZnajdzOpcje& Opts) {
    const TWordSearchSettings search = WordSearchSettings(Options);
    InitFindOptionsEx(Key, SentenceStart, search.CapitalisedWord, search.AllCapsWord, search.Flags, false,
                      Opts.UseCaseVariants, Opts);
}

// Asks EngineSettings() anew in each call instead of keeping a copy, so a search uses the options
// that function gives at that moment.
void InitWordSearchOptions(std::string_view Key, bool SentenceStart, TZnajdzOpcje& Opts) {
    InitWordSearchOptions(EngineSettings(), Key, SentenceStart, Opts);
}
