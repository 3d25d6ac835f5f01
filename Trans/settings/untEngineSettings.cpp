/*
 * Copies the options the engine needs into a separate object and publishes it per thread through a
 * thread-local pointer. TakeEngineSettings makes the copy, a TEngineSettingsScope installs it and
 * puts the previous pointer back, and EngineSettings reads it or, with no scope open, copies the
 * live settings afresh.
 */
#include "untEngineSettings.h"

#include "untUstawienia.h"

namespace {
thread_local const TEngineSettings* currentSnapshot = nullptr;
}  // namespace

std::shared_ptr<const TEngineSettings> TakeEngineSettings(const TTransUstawienia& Settings) {
    auto s = std::make_shared<TEngineSettings>();
    s->TrybPracy = Settings.TrybPracy;
    s->UzywajArchiwum = Settings.UzywajArchiwum != 0;
    s->ArchiwumProcent = Settings.ArchiwumProcent;
    s->DrugieZnaczenie = Settings.DrugieZnaczenie != 0;
    s->TlumaczWielkimi = Settings.TlumaczWielkimi != 0;
    s->TlumaczZWielkiej = Settings.TlumaczZWielkiej != 0;
    s->BezAkcentow = Settings.BezAkcentow != 0;
    s->BezAkcentowDuze = Settings.BezAkcentowDuze != 0;
    s->TekstArchaiczny = Settings.TekstArchaiczny != 0;
    s->DeuSS = Settings.DeuSS != 0;
    s->DeuZapisDwiemaLiterami = Settings.DeuZapisDwiemaLiterami != 0;
    s->ZmieniajSzykPL = Settings.ZmieniajSzykPL != 0;
    s->PanPaniGrzecznosciowe = Settings.PanPaniGrzecznosciowe != 0;
    s->TekstWyjsciowy = Settings.TekstWyjsciowy;
    s->ImperativProsze = Settings.ImperativProsze != 0;
    s->EsZaimekUsted = Settings.EsZaimekUsted;
    s->EsZaimekUstedes = Settings.EsZaimekUstedes;
    s->EsPodmiotMeski = Settings.EsPodmiotMeski != 0;
    s->EsZaimekTuMeski = Settings.EsZaimekTuMeski != 0;
    s->EsTyWyZWielkiej = Settings.EsTyWyZWielkiej != 0;
    Settings.Profiles.GetActiveCategories(s->ActiveCategories);
    return s;
}

// A null Snapshot becomes a default TEngineSettings, so snapshot_ is never null. It owns the
// object that currentSnapshot points to.
TEngineSettingsScope::TEngineSettingsScope(std::shared_ptr<const TEngineSettings> Snapshot)
    : snapshot_(Snapshot ? std::move(Snapshot) : std::make_shared<const TEngineSettings>()),
      previous_(currentSnapshot) {
    currentSnapshot = snapshot_.get();
}

// Scopes must close in reverse order on the thread that opened them, since previous_ is a plain
// pointer.
TEngineSettingsScope::~TEngineSettingsScope() { currentSnapshot = previous_; }

const TEngineSettings& EngineSettings() {
    if (currentSnapshot) return *currentSnapshot;
    thread_local TEngineSettings live;
    // Each call overwrites the same object, so a reference kept from an earlier call sees the new
    // values.
    live = Settings ? *TakeEngineSettings(*Settings) : TEngineSettings();
    return live;
}
