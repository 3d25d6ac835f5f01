#pragma once

// What the engine reads of the settings, frozen when a translation starts.
// The options dialog stays open to the user while a translation runs; the
// engine reads this copy instead of the live settings, so a change made
// there, or a profile deleted, applies from the next translation on and
// never under a running one.

#include <cstdint>
#include <memory>

#include "untProfileTekstu.h"
#include "untStaleApp.h"

class TTransUstawienia;

struct TEngineSettings {
    std::uint8_t TrybPracy = WorkMode::ContextualAutomatic;
    bool UzywajArchiwum = true;
    std::int32_t ArchiwumProcent = 100;
    bool DrugieZnaczenie = true;
    bool TlumaczWielkimi = true;
    bool TlumaczZWielkiej = true;
    bool BezAkcentow = false;
    bool BezAkcentowDuze = false;
    bool TekstArchaiczny = false;
    bool DeuSS = true;
    bool DeuZapisDwiemaLiterami = false;
    bool ZmieniajSzykPL = true;
    bool PanPaniGrzecznosciowe = false;
    std::int32_t TekstWyjsciowy = 0;
    bool ImperativProsze = false;
    std::uint8_t EsZaimekUsted = 0;
    std::uint8_t EsZaimekUstedes = 0;
    bool EsPodmiotMeski = true;
    bool EsZaimekTuMeski = true;
    bool EsTyWyZWielkiej = false;
    // The union of the ticked text profiles (GetActiveCategories).
    TCategorySet ActiveCategories = TCategorySet().set(0);
};

// A copy of what the engine reads of Settings now.
std::shared_ptr<const TEngineSettings> TakeEngineSettings(const TTransUstawienia& Settings);

// Makes Snapshot the settings of the calling thread for the scope's life
// (scopes nest; the previous one comes back at the end).  A translation
// worker opens one around its whole run.
class TEngineSettingsScope {
public:
    explicit TEngineSettingsScope(std::shared_ptr<const TEngineSettings> Snapshot);
    ~TEngineSettingsScope();
    TEngineSettingsScope(const TEngineSettingsScope&) = delete;
    TEngineSettingsScope& operator=(const TEngineSettingsScope&) = delete;

private:
    std::shared_ptr<const TEngineSettings> snapshot_;
    const TEngineSettings* previous_;
};

// The settings of the calling thread: its scope's snapshot.  Outside a scope
// (the user-interface thread, which is the one that changes Settings) a copy
// of Settings taken now, or the defaults while there is no Settings.
const TEngineSettings& EngineSettings();

// The work mode of the calling thread's settings, for the predicates of the
// identity (IsNonContextualMode, ChoosesNoTranslation, ...).
inline unsigned CurrentWorkMode() { return EngineSettings().TrybPracy; }
