#pragma once

// The paradigm-table engine of Polish inflection.  A module holds the whole
// paradigm of one lemma at a time: a table of named cells (one per
// grammatical form), each with up to four variant forms.  Inflecting a word
// means storing the lemma and its grammar code, clearing the table, letting
// the module's rules fill every cell, then reading one cell.  A text asks
// for the same few lemmas again and again, so each module keeps the
// paradigms it built last and puts a kept one back instead of building it
// again.  The verb module, asked for one form, builds its table in parts
// and adds a part when a form of it is first read (untGenPlCzasownikN.h).
//
// The modules keep all their state in their fields and the owner is one
// shared object, so inflection is not re-entrant; only the translation
// worker uses it, one request at a time.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TOdmianaPolskiRzeczownik;
class TOdmianaPolskiCzasownik;
class TOdmianaPolskiPrzymiotnik;

// The owner of one language's inflection modules.
class TBaseOdmiana {
public:
    explicit TBaseOdmiana(std::uint8_t language) : Language(language) {}
    virtual ~TBaseOdmiana() = default;
    TBaseOdmiana(const TBaseOdmiana&) = delete;
    TBaseOdmiana& operator=(const TBaseOdmiana&) = delete;

    // Prepares the module that serves the code of Entry (the text after
    // " *") with Lemma; false when no module serves the code or the module
    // cannot build the paradigm.
    virtual bool GenerateEntry(std::string_view lemma, std::string_view entry) = 0;

    std::uint8_t Language;  // 0 Polish
};

// One inflection module.  Cells are addressed by id 1..MaxCellId, variants
// by 1..VariantCount; variant 1 is the form callers read, the others hold
// alternative forms from which further cells of the same variant derive.
class TBaseModulOdmiany {
public:
    static constexpr int MaxCellId = 84;
    static constexpr int VariantCount = 4;

    TBaseModulOdmiany(TBaseOdmiana* owner, std::uint8_t variant);
    virtual ~TBaseModulOdmiany() = default;
    TBaseModulOdmiany(const TBaseModulOdmiany&) = delete;
    TBaseModulOdmiany& operator=(const TBaseModulOdmiany&) = delete;

    // Stores the lemma and the code, clears the table and builds the
    // paradigm; false for an empty lemma (no rule runs) or when the code
    // names no paradigm.  A paradigm built before from the same lemma, code
    // and module state is put back whole instead.
    bool Prepare(std::string_view lemma, std::string_view code);
    // How many paradigms a module keeps, in sets of kKeptWays places
    // (untGenCommon.h) that their lemma and code hash to.
    static constexpr std::size_t KeptParadigmCount = 512;
    // Empties every variant of every cell of the module, and FixedPrefix.
    void ClearTable();
    // A lemma of several words (with a code) keeps its leading words, with
    // the blank after them, in FixedPrefix; Lemma becomes its last word.
    void SplitAffixes();
    // Puts FixedPrefix back in front of every non-empty form: the last step
    // of every paradigm.
    void PutBackFixedPrefix();

    // A form of the table; empty for an id or variant out of range.  The
    // rules read the table more often than anything else: inline.
    const std::string& Form(int cellId, int variant = 1) const {
        static const std::string kNoForm;
        if (cellId < 1 || cellId > MaxCellId || variant < 1 || variant > VariantCount) return kNoForm;
        return cell(cellId)[static_cast<std::size_t>(variant - 1)];
    }
    // Writes a form; an id or variant out of range is ignored.
    void SetForm(int cellId, int variant, std::string_view text);
    void SetForm(int cellId, std::string_view text) { SetForm(cellId, 1, text); }
    // Copies variants 1..VariantCount of one cell into another.
    void CopyAllVariants(int fromCellId, int toCellId);

    TBaseOdmiana* Owner;   // not owned
    std::uint8_t Variant;  // 0 main module; 1 verbal noun, 2 active and 3 passive participle
    std::string Lemma;     // after SplitAffixes only the last word
    std::string Code;      // the grammar code (the text after " *")
    std::string BaseLemma; // Lemma without its trailing homonym digits
    std::string FixedPrefix;
    bool SingularOnly = false;
    bool PluralOnly = false;
    bool Perfective = false;
    std::vector<int> CellIds;
    std::vector<std::string> CellNames;
    int CellCount = 0;

protected:
    // The rest of construction, which needs the concrete module: every
    // concrete module's constructor ends with it.
    void FinishCreate();

    virtual void InitCells() = 0;
    // The two slots of a diagnostic paradigm report, which this program does
    // not produce.
    virtual void InitSyncretisms() = 0;
    virtual bool GenerateParadigm() = 0;
    virtual void AfterGenerate() = 0;

    // A concrete module's own fields that a paradigm reads (Input) or sets
    // (the others), kept with the paradigm.  The flags above are no input:
    // a module that sets them sets them on every build.
    struct TModuleState {
        int Input = 0;
        int Number = 0;
        std::string Text;
    };
    virtual void SaveModuleState(TModuleState&) const {}
    virtual void RestoreModuleState(const TModuleState&) {}
    // A kept paradigm has been put back.  A module that builds its paradigm
    // in parts completes here the parts its request wants.
    virtual void Restored() {}
    // Runs Step, a later part of the paradigm read now, as a part of its
    // build: the cells it writes and the module state it leaves are kept
    // with that paradigm.
    template <typename Step>
    void ExtendParadigm(Step step) {
        struct Building {
            bool& flag;
            ~Building() { flag = false; }
        } const building{building_};
        building_ = true;
        step();
        if (current_ != nullptr) SaveModuleState(current_->State);
    }

private:
    // The variants of one cell, variant V at V - 1.
    using TCell = std::array<std::string, VariantCount>;
    using TCells = std::vector<TCell>;
    // A built paradigm: the lemma, the code and the module's input it was
    // built from, then everything the build left in the module.  Its cells
    // are the table itself: a paradigm is built in place and read in place,
    // so neither keeping it nor putting it back copies a form.
    struct TKeptParadigm {
        bool Filled = false;
        std::string KeyLemma;
        std::string KeyCode;
        int KeyInput = 0;
        bool Built = false;
        std::string Lemma;
        std::string Code;
        std::string BaseLemma;
        std::string FixedPrefix;
        bool SingularOnly = false;
        bool PluralOnly = false;
        bool Perfective = false;
        TModuleState State;
        // The cells of CellIds, by row_: rowCount_ of them in a block.
        TCell* Cells = nullptr;
    };
    void restoreKept(TKeptParadigm& kept);
    void keep(TKeptParadigm& kept, std::string_view lemma, std::string_view code, int input, bool built);
    // The cell a form lives in: the row of the current table for a cell of
    // CellIds, else a cell of the module's own that no request clears.
    TCell& cell(int cellId);
    const TCell& cell(int cellId) const {
        const int row = row_[static_cast<std::size_t>(cellId)];
        return row >= 0 ? table_[row] : loose_[static_cast<std::size_t>(cellId)];
    }
    // Before a write from outside a build: the table read now becomes a
    // copy of its own, so that the kept paradigm still holds what its build
    // left when it is put back.
    void tableChanged();

    // Where each cell of CellIds lives in a table; -1 for the others.
    std::array<std::int16_t, MaxCellId + 1> row_{};
    std::size_t rowCount_ = 0;
    // The table read now: a kept paradigm's cells, or scratch_ before the
    // first request and after a request with an empty lemma.
    TCell* table_ = nullptr;
    TKeptParadigm* current_ = nullptr;
    bool building_ = false;
    TCells scratch_;
    std::array<TCell, MaxCellId + 1> loose_;
    // A place of the kept paradigms: made on its first use; LastUse is when
    // its paradigm was last built or put back (useClock_, 0 never).
    struct TKeptPlace {
        std::unique_ptr<TKeptParadigm> Paradigm;
        std::uint64_t LastUse = 0;
    };
    std::array<TKeptPlace, KeptParadigmCount> kept_;
    // Counts the requests that reach the kept paradigms.
    std::uint64_t useClock_ = 0;
    // The cells of the kept paradigms, handed to places in the order they
    // are first used, from blocks of tables: one large allocation per table
    // would cost the allocator more than most builds do.  A place keeps its
    // cells, so there are at most KeptParadigmCount tables.
    static constexpr std::size_t kTablesPerBlock = 16;
    std::vector<std::unique_ptr<TCell[]>> cellBlocks_;
    std::size_t tablesTakenFromBlock_ = kTablesPerBlock;
};

// The Polish owner: the noun, verb and adjective modules, created with it
// and freed with it.
class TOdmianaPolski final : public TBaseOdmiana {
public:
    TOdmianaPolski();
    ~TOdmianaPolski() override;

    // Codes beginning '0'..'4' go to the noun module, '5' and '6' to the verb
    // module, '7', '8' and the code "96" to the adjective module.
    bool GenerateEntry(std::string_view lemma, std::string_view entry) override;

    std::unique_ptr<TOdmianaPolskiRzeczownik> NounModule;
    std::unique_ptr<TOdmianaPolskiCzasownik> VerbModule;
    std::unique_ptr<TOdmianaPolskiPrzymiotnik> AdjectiveModule;
};

// The single Polish owner; null outside CreatePolishInflection ..
// FreePolishInflection.
extern TOdmianaPolski* PolishInflection;

// Start-up and shutdown, single-threaded.  Creating twice keeps the first
// owner; freeing without an owner does nothing.
void CreatePolishInflection();
void FreePolishInflection();
