#include "untGenOdmianaPl.h"

#include <functional>

#include "untGenPlCzasownikN.h"
#include "untGenPlPrzymiotnikN.h"
#include "untGenPlRzeczownikN.h"

namespace {

const std::string kNoForm;

bool cellInRange(int cellId, int variant) {
    return cellId >= 1 && cellId <= TBaseModulOdmiany::MaxCellId && variant >= 1 &&
           variant <= TBaseModulOdmiany::VariantCount;
}

}  // namespace

TBaseModulOdmiany::TBaseModulOdmiany(TBaseOdmiana* owner, std::uint8_t variant)
    : Owner(owner), Variant(variant) {}

void TBaseModulOdmiany::FinishCreate() {
    SingularOnly = false;
    PluralOnly = false;
    Perfective = false;
    InitCells();
    InitSyncretisms();
}

bool TBaseModulOdmiany::Prepare(std::string_view lemma, std::string_view code) {
    if (lemma.empty()) {
        Lemma.clear();
        BaseLemma.clear();
        Code = code;
        ClearTable();
        return false;
    }
    TModuleState input;
    SaveModuleState(input);
    const std::size_t place =
        (std::hash<std::string_view>{}(lemma) * 31 + std::hash<std::string_view>{}(code)) % KeptParadigmCount;
    std::unique_ptr<TKeptParadigm>& kept = kept_[place];
    if (kept && kept->Filled && kept->KeyLemma == lemma && kept->KeyCode == code && kept->KeyInput == input.Input) {
        restoreKept(*kept);
        return kept->Built;
    }
    Lemma = lemma;
    BaseLemma = lemma;
    Code = code;
    ClearTable();
    const bool built = GenerateParadigm();
    if (!kept) kept = std::make_unique<TKeptParadigm>();
    keep(*kept, lemma, code, input.Input, built);
    return built;
}

void TBaseModulOdmiany::restoreKept(const TKeptParadigm& kept) {
    Lemma = kept.Lemma;
    Code = kept.Code;
    BaseLemma = kept.BaseLemma;
    FixedPrefix = kept.FixedPrefix;
    SingularOnly = kept.SingularOnly;
    PluralOnly = kept.PluralOnly;
    Perfective = kept.Perfective;
    RestoreModuleState(kept.State);
    std::size_t i = 0;
    for (int id : CellIds) {
        if (!cellInRange(id, 1)) continue;
        forms_[static_cast<std::size_t>(id)] = kept.Cells[i++];
    }
}

void TBaseModulOdmiany::keep(TKeptParadigm& kept, std::string_view lemma, std::string_view code, int input,
                             bool built) {
    kept.Filled = false;
    kept.KeyLemma = lemma;
    kept.KeyCode = code;
    kept.KeyInput = input;
    kept.Built = built;
    kept.Lemma = Lemma;
    kept.Code = Code;
    kept.BaseLemma = BaseLemma;
    kept.FixedPrefix = FixedPrefix;
    kept.SingularOnly = SingularOnly;
    kept.PluralOnly = PluralOnly;
    kept.Perfective = Perfective;
    SaveModuleState(kept.State);
    std::size_t i = 0;
    for (int id : CellIds) {
        if (!cellInRange(id, 1)) continue;
        if (i == kept.Cells.size()) kept.Cells.emplace_back();
        kept.Cells[i++] = forms_[static_cast<std::size_t>(id)];
    }
    kept.Cells.resize(i);
    kept.Filled = true;
}

void TBaseModulOdmiany::ClearTable() {
    for (int id : CellIds) {
        if (!cellInRange(id, 1)) continue;
        for (auto& form : forms_[static_cast<std::size_t>(id)]) form.clear();
    }
    FixedPrefix.clear();
}

void TBaseModulOdmiany::SplitAffixes() {
    if (Code.empty()) return;
    const auto blank = Lemma.rfind(' ');
    if (blank == std::string::npos) return;
    FixedPrefix = Lemma.substr(0, blank + 1);
    Lemma.erase(0, blank + 1);
}

void TBaseModulOdmiany::PutBackFixedPrefix() {
    if (FixedPrefix.empty()) return;
    for (int id : CellIds) {
        if (!cellInRange(id, 1)) continue;
        for (int v = 1; v <= VariantCount; ++v) {
            auto& form = forms_[static_cast<std::size_t>(id)][static_cast<std::size_t>(v)];
            if (!form.empty()) form.insert(0, FixedPrefix);
        }
    }
}

const std::string& TBaseModulOdmiany::Form(int cellId, int variant) const {
    if (!cellInRange(cellId, variant)) return kNoForm;
    return forms_[static_cast<std::size_t>(cellId)][static_cast<std::size_t>(variant)];
}

void TBaseModulOdmiany::SetForm(int cellId, int variant, std::string_view text) {
    if (!cellInRange(cellId, variant)) return;
    forms_[static_cast<std::size_t>(cellId)][static_cast<std::size_t>(variant)] = text;
}

void TBaseModulOdmiany::CopyAllVariants(int fromCellId, int toCellId) {
    if (!cellInRange(fromCellId, 1) || !cellInRange(toCellId, 1) || fromCellId == toCellId) return;
    forms_[static_cast<std::size_t>(toCellId)] = forms_[static_cast<std::size_t>(fromCellId)];
}

TOdmianaPolski::TOdmianaPolski()
    : TBaseOdmiana(0),
      NounModule(std::make_unique<TOdmianaPolskiRzeczownik>(this, 0)),
      VerbModule(std::make_unique<TOdmianaPolskiCzasownik>(this, 0)),
      AdjectiveModule(std::make_unique<TOdmianaPolskiPrzymiotnik>(this, 0)) {}

TOdmianaPolski::~TOdmianaPolski() = default;

bool TOdmianaPolski::GenerateEntry(std::string_view lemma, std::string_view entry) {
    const auto star = entry.find(" *");
    const std::string_view code = star == std::string_view::npos ? std::string_view() : entry.substr(star + 2);
    if (code.empty()) return false;
    TBaseModulOdmiany* module = nullptr;
    const char first = code.front();
    if (first >= '0' && first <= '4')
        module = NounModule.get();
    else if (first == '5' || first == '6')
        module = VerbModule.get();
    else if (first == '7' || first == '8' || code == "96")
        module = AdjectiveModule.get();
    return module != nullptr && module->Prepare(lemma, code);
}

TOdmianaPolski* PolishInflection = nullptr;

void CreatePolishInflection() {
    if (PolishInflection == nullptr) PolishInflection = new TOdmianaPolski();
}

void FreePolishInflection() {
    delete PolishInflection;
    PolishInflection = nullptr;
}
