#include "untGenOdmianaPl.h"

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
    Lemma = lemma;
    BaseLemma = lemma;
    Code = code;
    ClearTable();
    if (Lemma.empty()) return false;
    return GenerateParadigm();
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
