/*
 * Runs the storage and the request path of the Polish paradigm tables. TOdmianaPolski picks a
 * module by the grammar code, and the module's Prepare either points table_ at a paradigm it has
 * kept or lets GenerateParadigm fill the cells of a kept place directly. Writes made outside a
 * build first move the table to scratch_, so kept paradigms are not altered by them. A module must
 * have gone through FinishCreate before its first request, since that lays out the rows and the
 * scratch table.
 */
#include "untGenOdmianaPl.h"

#include <algorithm>
#include <functional>

#include "untGenCommon.h"
#include "untGenPlCzasownikN.h"
#include "untGenPlPrzymiotnikN.h"
#include "untGenPlRzeczownikN.h"

namespace {

bool cellInRange(int cellId, int variant) {
    return cellId >= 1 && cellId <= TBaseModulOdmiany::MaxCellId && variant >= 1 &&
           variant <= TBaseModulOdmiany::VariantCount;
}

}  // namespace

TBaseModulOdmiany::TBaseModulOdmiany(TBaseOdmiana* owner, std::uint8_t variant)
    : Owner(owner), Variant(variant) {
    row_.fill(-1);
}

// Kept apart from the constructor because InitCells is virtual and the concrete module does not
// exist yet while the base is being constructed. Rows are numbered in the order of CellIds,
// skipping ids out of range or already placed: ids 5, 9, 5 give rows 0 and 1 and a rowCount_ of 2.
void TBaseModulOdmiany::FinishCreate() {
    SingularOnly = false;
    PluralOnly = false;
    Perfective = false;
    InitCells();
    InitSyncretisms();
    row_.fill(-1);
    rowCount_ = 0;
    for (int id : CellIds) {
        if (!cellInRange(id, 1) || row_[static_cast<std::size_t>(id)] >= 0) continue;
        row_[static_cast<std::size_t>(id)] = static_cast<std::int16_t>(rowCount_++);
    }
    scratch_.assign(rowCount_, {});
    table_ = scratch_.data();
}

TBaseModulOdmiany::TCell& TBaseModulOdmiany::cell(int cellId) {
    const int row = row_[static_cast<std::size_t>(cellId)];
    return row >= 0 ? table_[row] : loose_[static_cast<std::size_t>(cellId)];
}

void TBaseModulOdmiany::tableChanged() {
    // A build writes into its own kept cells, and with no current paradigm the table is already
    // scratch_. Clearing current_ below means that only the first outside write pays for the copy.
    if (building_ || current_ == nullptr) return;
    std::copy(table_, table_ + rowCount_, scratch_.begin());
    table_ = scratch_.data();
    current_ = nullptr;
}

bool TBaseModulOdmiany::Prepare(std::string_view lemma, std::string_view code) {
    if (lemma.empty()) {
        Lemma.clear();
        BaseLemma.clear();
        Code = code;
        // Dropping the current paradigm before ClearTable makes it clear scratch_ and leaves the
        // kept cells alone.
        current_ = nullptr;
        table_ = scratch_.data();
        ClearTable();
        return false;
    }
    TModuleState input;
    // The input is read before the build, because it is part of the key and the build may change
    // the module's state.
    SaveModuleState(input);
    // The place of the set the request hashes to that holds it, else an
    // unused one, else the one used least recently.
    const std::size_t hash = std::hash<std::string_view>{}(lemma) * 31 + std::hash<std::string_view>{}(code);
    bool found = false;
    TKeptPlace& place = KeptPlace(
        std::span<TKeptPlace>(kept_), hash, useClock_,
        [&](const TKeptPlace& p) {
            // Different requests can share a hash, so the whole key is compared. Filled is false
            // for a place whose build did not finish.
            const TKeptParadigm* way = p.Paradigm.get();
            return way && way->Filled && way->KeyLemma == lemma && way->KeyCode == code &&
                   way->KeyInput == input.Input;
        },
        found);
    if (found) {
        restoreKept(*place.Paradigm);
        Restored();
        // Failed builds are kept too, so repeating such a request returns false again without
        // running the rules.
        return place.Paradigm->Built;
    }
    std::unique_ptr<TKeptParadigm>& kept = place.Paradigm;
    if (!kept) {
        // The counter starts at kTablesPerBlock, so the first new place allocates a block and the
        // seventeenth opens the second. Growing cellBlocks_ moves only the owning pointers, so the
        // Cells addresses stay valid.
        if (tablesTakenFromBlock_ == kTablesPerBlock) {
            cellBlocks_.push_back(std::make_unique<TCell[]>(kTablesPerBlock * rowCount_));
            tablesTakenFromBlock_ = 0;
        }
        kept = std::make_unique<TKeptParadigm>();
        kept->Cells = cellBlocks_.back().get() + tablesTakenFromBlock_++ * rowCount_;
    }
    // The paradigm this place held is built over: it is no longer kept,
    // whatever the build does.
    kept->Filled = false;
    current_ = kept.get();
    table_ = kept->Cells;
    Lemma = lemma;
    BaseLemma = lemma;
    Code = code;
    // Resets the flag even if GenerateParadigm throws. Were it left true, later outside writes
    // would go straight into a kept paradigm.
    struct Building {
        bool& flag;
        explicit Building(bool& f) : flag(f) { flag = true; }
        ~Building() { flag = false; }
        Building(const Building&) = delete;
        Building& operator=(const Building&) = delete;
    };
    bool built = false;
    {
        const Building building(building_);
        ClearTable();
        built = GenerateParadigm();
    }
    // The key uses the request's own lemma and code, since the rules may have changed the fields,
    // as SplitAffixes does with Lemma.
    keep(*kept, lemma, code, input.Input, built);
    return built;
}

void TBaseModulOdmiany::restoreKept(TKeptParadigm& kept) {
    Lemma = kept.Lemma;
    Code = kept.Code;
    BaseLemma = kept.BaseLemma;
    FixedPrefix = kept.FixedPrefix;
    SingularOnly = kept.SingularOnly;
    PluralOnly = kept.PluralOnly;
    Perfective = kept.Perfective;
    RestoreModuleState(kept.State);
    // Only pointers change here; the cells are read where they were built.
    current_ = &kept;
    table_ = kept.Cells;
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
    // Set last, so a copy that throws part way leaves the place unfilled and it cannot be matched.
    kept.Filled = true;
}

void TBaseModulOdmiany::ClearTable() {
    tableChanged();
    for (int id : CellIds) {
        if (!cellInRange(id, 1)) continue;
        for (auto& form : cell(id)) form.clear();
    }
    FixedPrefix.clear();
}

// For example, "dobry wieczór" leaves "dobry " in FixedPrefix and "wieczór" in Lemma. BaseLemma is
// not touched.
void TBaseModulOdmiany::SplitAffixes() {
    if (Code.empty()) return;
    const auto blank = Lemma.rfind(' ');
    if (blank == std::string::npos) return;
    FixedPrefix = Lemma.substr(0, blank + 1);
    Lemma.erase(0, blank + 1);
}

// FixedPrefix stays set afterwards, so a second call in the same build would add the words twice.
void TBaseModulOdmiany::PutBackFixedPrefix() {
    if (FixedPrefix.empty()) return;
    tableChanged();
    for (int id : CellIds) {
        if (!cellInRange(id, 1)) continue;
        auto& forms = cell(id);
        for (auto& form : forms)
            if (!form.empty()) form.insert(0, FixedPrefix);
    }
}

void TBaseModulOdmiany::SetForm(int cellId, int variant, std::string_view text) {
    if (!cellInRange(cellId, variant)) return;
    // Must run before cell(), because it may switch table_ to the scratch copy.
    tableChanged();
    cell(cellId)[static_cast<std::size_t>(variant - 1)] = text;
}

void TBaseModulOdmiany::CopyAllVariants(int fromCellId, int toCellId) {
    if (!cellInRange(fromCellId, 1) || !cellInRange(toCellId, 1) || fromCellId == toCellId) return;
    tableChanged();
    cell(toCellId) = cell(fromCellId);
}

TOdmianaPolski::TOdmianaPolski()
    : TBaseOdmiana(0),
      NounModule(std::make_unique<TOdmianaPolskiRzeczownik>(this, 0)),
      VerbModule(std::make_unique<TOdmianaPolskiCzasownik>(this, 0)),
      AdjectiveModule(std::make_unique<TOdmianaPolskiPrzymiotnik>(this, 0)) {}

// Defined here because destroying the unique_ptr members needs the complete module types, which
// the header only declares.
TOdmianaPolski::~TOdmianaPolski() = default;

bool TOdmianaPolski::GenerateEntry(std::string_view lemma, std::string_view entry) {
    const auto star = entry.find(" *");
    // The code starts two characters past the blank, after the star: "x *12" gives "12". A missing
    // or empty code is refused before its first character is read.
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
    // Resetting to null lets CreatePolishInflection make a new owner later.
    PolishInflection = nullptr;
}
