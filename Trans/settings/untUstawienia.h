#pragma once

// Every user preference of the program, and the only code that stores them:
// the global Settings.  Configuration lives in the current user's settings
// key of the running direction (ModeKeys); the product key is read only as a
// fall-back for the interface language, first the user's, then the
// machine's.
//
// The windows read and write the option fields; the engine reads them
// through a snapshot taken when a translation starts (untEngineSettings.h),
// never while a window may be changing them.  Everything here runs on the
// user-interface thread.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "untDesktop.h"
#include "untProfileTekstu.h"
#include "untTrybyPracy.h"
#include "untUtilsTrans.h"

struct TZnajdzOpcje;
struct TEngineSettings;

namespace registry {
class RegistrySession;
class RegistryStore;
}  // namespace registry

// A parameterless handler of a window; the lists call them in the order
// they were added.
using TObjProc = std::function<void()>;
using TObjProcArray = std::vector<TObjProc>;

// The user's letter shortcuts of one row of the letter-shortcut table.
struct TKeyboardMap {
    bool Enabled = false;
    std::int32_t TabNr = 0;
    std::vector<std::string> Shortcuts;  // shortcut text of entry n at n - 1
};

// Loads the dictionaries of the running direction (LoadBoth: the other
// direction's main dictionaries too) and returns what the load passed over
// (missing or unusable files), for the user to be shown.  May throw:
// std::bad_alloc for exhausted memory, anything else for any other failure.
// The settings load with LoadDictionaries once the dictionaries were
// created; tests and tools may put another loader in its place.
using TDictionaryLoader =
    std::function<std::vector<std::string>(bool LoadBoth, const std::string& UserDictionaryFile)>;

// Interface texts kept by the settings, in the interface language.
inline constexpr int kCachedTextIds[] = {21,  22,  23,  24,  26,  27,  28,  32,
                                         101, 117, 119, 128, 129, 133, 134, 142};

// The hot-key identifiers: the registered hot key and a test registration.
inline constexpr int kHotKeyId = 1;
inline constexpr int kTestHotKeyId = 2;

class TTransUstawienia {
public:
    // Creation, before any window: fonts, lists and maps exist, every other
    // field is zero.  Desktop and Messages are not owned and must outlive
    // the object; nullptr: a TRecordingDesktop and TStderrMessages of its own.
    explicit TTransUstawienia(TDesktop* Desktop = nullptr, TUserMessages* Messages = nullptr);
    // Switches the hot key off first.
    ~TTransUstawienia();
    TTransUstawienia(const TTransUstawienia&) = delete;
    TTransUstawienia& operator=(const TTransUstawienia&) = delete;

    // ---- Life cycle --------------------------------------------------------

    // Defaults of every field, the title and icon; once, by the program.
    void InitDefaults();
    // The whole load: registry (every option only when FullLoad), the
    // dictionaries, the profiles, the after-load handlers, the interface
    // language.
    void LoadAll(bool FullLoad);
    // Before-save handlers, then the registry.  False when the settings
    // could not be stored (the stored ones stay as they were).
    bool SaveAll();
    // Saves, switches Mode to PairedMode, reloads without the options: they
    // carry over into the other direction's key.
    void SwitchDirection();

    void LoadFromRegistry(bool FullLoad);
    // Writes the mode key and the profiles as one replacement of the store.
    // False, with the reason on standard error, when that failed.
    bool SaveToRegistry();

    void AddLoadedHandler(TObjProc Handler);
    void AddSavingHandler(TObjProc Handler);
    void AddLanguageHandler(TObjProc Handler);

    // ---- Changes the windows make --------------------------------------------

    // Stores Mode when it is at most 31 and offered by the product.
    void SetWorkMode(std::uint8_t Mode);
    void SetInterfaceLanguage(std::uint8_t Lang);
    void SetSimilarLetters(bool Similar);
    void SetLockKeyboardLayout(bool Lock);
    void SetHotKeyEnabled(bool Enabled);
    // Whether Key with ShiftState (Ctrl 4, Alt 2, Shift 1) can be the hot
    // key: it is the hot key that is on now, or it can be registered.
    bool TestHotKey(std::uint16_t Key, std::uint8_t ShiftState);
    // Makes Key with ShiftState the hot key when TestHotKey allows it.
    bool ChangeHotKey(std::uint16_t Key, std::uint8_t ShiftState);
    std::string HotKeyToText(std::uint16_t Key, std::uint8_t ShiftState) const;
    bool IsTargetLanguage(std::uint8_t Lang) const;
    std::string GetDictionaryPath() const;
    // Fonts, cached texts, profile and work-mode names, language handlers.
    void ApplyInterfaceLanguage();
    void InitInterfaceLanguage();
    void SetEditLanguages();
    void BuildProfileSets();
    void SetProfileNames();

    // A cached interface text (kCachedTextIds); "" for any other id.
    const std::string& CachedText(int Id) const;
    const std::u16string& CachedTextW(int Id) const;
    // Names of a language (Polish, Spanish) in the nominative and the
    // locative, in the interface language; "" for any other language.
    const std::u16string& LanguageName(std::uint8_t Lang) const;
    const std::u16string& LanguageNameLocative(std::uint8_t Lang) const;

    // ---- Letter shortcuts of an edit ------------------------------------------

    // The edit's key events: Ctrl+Alt+key types the letter of the edit's
    // language, and the character the combination would have produced is
    // swallowed.  Key is a virtual-key number, Shift a shift state.
    void EditKeyDown(TShortcutEdit* Sender, std::uint16_t& Key, std::uint8_t Shift);
    void EditKeyPress(TShortcutEdit* Sender, char16_t& Key);
    void EditKeyUp(TShortcutEdit* Sender, std::uint16_t& Key, std::uint8_t Shift);
    // Types the letter of Key into Edit when Key with the modifiers held is
    // a shortcut of the edit's language (of a disabled row too when
    // AnyLanguage); whether it did.  TypeViaKeyboard is not offered here.
    bool HandleCharShortcut(TShortcutEdit& Edit, bool TypeViaKeyboard, bool AnyLanguage,
                            std::uint16_t& Key);

    // ---- Services ------------------------------------------------------------

    TDesktop& Desktop() { return *desktop_; }
    // Messages go to Messages from now on (nullptr: standard error).
    void SetMessages(TUserMessages* Messages);
    TDictionaryLoader DictionaryLoader;  // empty: no dictionaries are loaded

    // ---- Options: one field per stored value, named like it ------------------

    // Used by this system.
    std::uint8_t JezykInterfejsu = 0;
    std::uint8_t TrybPracy = WorkMode::ContextualAutomatic;
    std::uint8_t ObaSlowniki = 0;
    std::uint8_t AutozapisPreferencji = 0;
    std::uint8_t DrugieZnaczenie = 0;
    std::uint8_t TlumaczWielkimi = 0;
    std::uint8_t TlumaczZWielkiej = 0;
    std::uint8_t BezAkcentow = 0;
    std::uint8_t BezAkcentowDuze = 0;
    std::uint8_t TekstArchaiczny = 0;
    std::uint8_t DeuSS = 0;
    std::uint8_t DeuZapisDwiemaLiterami = 0;
    std::uint8_t UzywajArchiwum = 0;
    std::int32_t ArchiwumProcent = 0;
    std::uint8_t ZmieniajSzykPL = 0;
    std::uint8_t PanPaniGrzecznosciowe = 0;
    std::int32_t TekstWyjsciowy = 0;
    std::uint8_t ImperativProsze = 0;
    std::uint8_t EsZaimekUsted = 0;
    std::uint8_t EsZaimekUstedes = 0;
    std::uint8_t EsPodmiotMeski = 0;
    std::uint8_t EsZaimekTuMeski = 0;
    std::uint8_t EsTyWyZWielkiej = 0;
    std::uint8_t RodzajTekstuAuto = 0;
    std::uint8_t ZapamietujPolozenieOkna = 0;
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    std::uint8_t LiteryPodobne = 0;

    // Stored and read back; nothing else in this system reads them.
    std::uint8_t PasekFormatowania = 0, PaskiStanu = 0, PasekStanuProgramu = 0, PasekWymowy = 0,
                 PasekNarzedziowy = 0, IkonyGraficzne = 0, TlumaczPoImporcie = 0, OdrebnyFormat = 0,
                 KursorWDolnym = 0, ZachowujPrzeklad = 0, BlokujUkladKlawiatury = 0,
                 CzcionkaW2K = 0, ZaimekYou = 0, PomijajZaimkiOsobowe = 0, PodmiotMeski = 0,
                 ZmieniajSzykEN = 0, WstawiajPrzedimki = 0, EnTyWyZWielkiej = 0,
                 PrzeszloscDokonane = 0, PrzyszloscDokonane = 0, ModalDokonane = 0, InfDokonane = 0;
    std::int32_t KopiujTekstZrodlowy = 0;
    std::uint8_t TlumaczenieDoArchiwum = 0, SzybkieTlumaczenie = 0, DeuZaimekSie = 0,
                 DeuPodmiotMeski = 0, DeuWariantyArchaiczne = 0, DeuZapisSkroconyE = 0,
                 DeuWylaczZlozenia3 = 0, DeuWylaczZlozenia = 0, DeuZlozeniaWszystkie = 0,
                 DeuTyWyZWielkiej = 0, DeuPomijajZaimkiOsobowe = 0, DeuZmieniajSzyk = 0,
                 DeuWerdenDokonane = 0, FrZaimekVous = 0, FrPodmiotMeski = 0, FrZaimekTuMeski = 0,
                 FrTyWyZWielkiej = 0, FrPomijajZaimkiOsobowe = 0, FrZmieniajSzykPrzydawkiPrzym = 0,
                 FrWlaczRozroznianieA = 0, FrTlumaczOnJakoMy = 0, ItZaimekLei = 0, ItZaimekLoro = 0,
                 ItPodmiotMeski = 0, ItZaimekTuMeski = 0, ItTyWyZWielkiej = 0,
                 ItApostrofJakoAkcent = 0, RuZaimekVy = 0, RuPomijajZaimki = 0,
                 RuKonwersjaNieznanych = 0, RuKonwersjaNietlumaczonych = 0, RuPodmiotMeski = 0,
                 RuSovetskijRadziecki = 0, RuTyWyZWielkiej = 0, PolKonwersjaNieznanych = 0,
                 PolKonwersjaNietlumaczonych = 0, SlownikTranslatora = 0, WyswietlajWymowe = 0,
                 SzybkieSzukanie = 0, WyswietlajZwroty = 0, RusWyswietlajPodHaslem = 0,
                 SledzZdania = 0, SledzSlowa = 0, UzywajAutokorekty = 0,
                 PokazujBiezaceSlowoWSlowniku = 0, PytajCzyZapisac = 0;
    std::string DomyslneRozszerzenie;
    std::uint8_t ZaznaczNieznane = 0, ZaznaczNieprzetlumaczone = 0, ZaznaczWieloznaczne = 0,
                 DrukujHaslo = 0, DrukujNotatki = 0, MatchCase = 0, WholeWord = 0,
                 IgnorujWielkimi = 0, IgnorujZCyframi = 0, IgnorujPowtorzone = 0, ProponujZSG = 0,
                 ProponujZSO = 0, ProponujZSU = 0;
    std::int32_t AutozapisTimeMin = 0;
    std::uint8_t AutozapisTylkoTlum = 0, Autozapis = 0, OdmianaWHincie = 0, PytajCzyNadpisac = 0,
                 UsuwajPrzetlumaczone = 0;
    std::uint8_t RuTranskrypcja = 0;  // always 0 here
    // The window group.
    std::int32_t OknoZdaniaLeftWidth = 0;
    std::uint8_t WidokPoziomy = 0;
    std::int32_t MainRatio = 0, OknoWidthRatio = 0, OknoMiddleRatio = 0, OknoBottomRatio = 0,
                 OknoZdaniaRatio = 0;
    std::uint8_t SlownikWOknie = 0;
    std::int32_t TransSlownikRatio = 0, SlLeft = 0, SlTop = 0, SlWidth = 0, SlHeight = 0,
                 SlListaSlowWidth = 0;
    // The hot-key group; HotKeyModifier holds hot-key modifiers (Ctrl 2).
    std::int32_t HotKey = 0, HotKeyModifier = 0;
    std::uint8_t HotKeyWlaczony = 0, HotKeyAktywujOkno = 0, HotKeySlownik = 0, HotKeyTlumacz = 0,
                 HotKeyTlumaczWyczysc = 0, HotKeyTlumaczOdRazu = 0;

    // ---- Owned objects ------------------------------------------------------

    TTransFont CzcionkaInterfejsu, CzcionkaSlownika, CzcionkaEdycji, CzcionkaListySlow,
        NieznaneCzcionka, NieprzetlumaczoneCzcionka, WieloznaczneCzcionka;
    TProfileTekstu Profiles;
    std::vector<std::string> RecentFiles;  // from "Plik0".."Plik3"
    // One map per row of KeyMapRows(), in that order.
    std::vector<TKeyboardMap> KeyboardMaps;
    std::vector<TTrybRecord> WorkModes;
    TObjProcArray AfterLoadHandlers, BeforeSaveHandlers, LanguageHandlers;

    // ---- Run-time state -----------------------------------------------------

    bool LanguageChangeRequested = false;
    bool DirectionChangeRequested = false;
    bool BothDirectionsLoaded = false;
    bool ShortcutHandled = false;
    // Slot 0 the source language, slot 1 the target language; an edit's Tag
    // chooses its slot.
    std::array<std::uint8_t, 2> EditLanguages{};
    int SystemAnsiCodePage = 0;
    std::uint8_t ThreadLocale = 0;  // Lang of the process's locale
    bool IsWindows2000OrLater = false;
    std::uint32_t KeyboardLayout = 0;  // remembered at creation, and by a lock

private:
    struct CachedEntry {
        std::string Text;
        std::u16string Wide;
    };

    void SetModeIcon();
    void AddBuiltInProfiles();
    void CacheText(int id);
    void ReadOptions(const registry::RegistryStore& hive, const std::string& key);
    bool WriteValues(registry::RegistrySession& hive, const std::string& key) const;
    void ReportLoadFailure(int textId);
    void RefreshCachedTexts();

    std::unique_ptr<TRecordingDesktop> ownDesktop_;
    TDesktop* desktop_;
    TStderrMessages stderrMessages_;
    TUserMessages* messages_;
    std::vector<std::pair<int, CachedEntry>> cached_;
    bool damageReported_ = false;  // the store's unreadable lines were shown
    std::u16string languageNames_[2][2];  // [Polish, Spanish][nominative, locative]
};

// The one instance, between CreateSettings and FreeSettings; nullptr
// outside.
extern TTransUstawienia* Settings;
// Creates Settings (a second call keeps the first object).
void CreateSettings(TDesktop* Desktop = nullptr, TUserMessages* Messages = nullptr);
void FreeSettings();

// The dictionary file extension for a target language: "_pl", "_es".
std::string DefaultExtension(std::uint8_t TargetLanguage);

// What the settings (and the direction's source language) give every
// engine word look-up: the relaxations of the comparison and whether a word
// in capitals, or one that starts with a capital, may match an entry in
// another case.
struct TWordSearchSettings {
    std::uint16_t Flags = 0;
    bool CapitalisedWord = false;
    bool AllCapsWord = false;
};
TWordSearchSettings WordSearchSettings(const TEngineSettings& Options);

// The search options of an engine word look-up, from the settings the
// engine reads (Options) and the direction's source language; the record's
// UseCaseVariants is left as it was.
void InitWordSearchOptions(const TEngineSettings& Options, std::string_view Key, bool SentenceStart,
                           TZnajdzOpcje& Opts);
// The same with the snapshot of the calling thread (EngineSettings()).
void InitWordSearchOptions(std::string_view Key, bool SentenceStart, TZnajdzOpcje& Opts);
