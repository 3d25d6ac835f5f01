/*
 * Builds the declension table of a Polish noun from its lemma and a numeric dictionary code: seven
 * singular cells and six plural ones, some with second or third variants. GenerateParadigm strips
 * homonym digits and hands the module to a NounDeclension, which parses the code, prepares a stem
 * and runs the masculine, feminine, neuter or plural-only paradigm. The cell steps write straight
 * into the module and read back cells filled earlier, so their order matters: the genitive feeds
 * much of the singular, and the dative plural feeds the instrumental and locative plural. Within a
 * step, word lists of exceptions come before code digits, and those before general ending rules.
 * Two flags on the module record nouns that lack one number, and GetNounForm consults them when it
 * picks a single cell.
 */
#include "untGenPlRzeczownikN.h"

#include <array>
#include <iterator>

#include "untCharSets.h"
#include "untEngineText.h"
#include "untGenCommon.h"
#include "untWordLists.h"

namespace {

using N = TOdmianaPolskiRzeczownik;

// Compound words whose first part is declined too; the second form is the
// variant in which only the last part changes.  A word without plural
// records has no plural.
constexpr std::string_view kIrregularCompounds =
    "<Wielkanoc><rzeczpospolita><Białystok><Krasnystaw>"_e;

// Each word takes a block of 13 records in cell order, and its first record must be the
// nominative, because irregularCompound finds a block by comparing that record with the lemma. An
// empty first form in the nominative plural marks the word as singular only; rzeczpospolita has
// plural forms and so escapes that. A new word needs both a block here and an entry in
// kIrregularCompounds.
constexpr std::array<TOdmianaRec, 52> IrregularCompoundNounForms = {{
    {N::nom,  "Wielkanoc"_e,          ""_e},
    {N::gen,  "Wielkiejnocy"_e,       "Wielkanocy"_e},
    {N::dat,  "Wielkiejnocy"_e,       "Wielkanocy"_e},
    {N::acc,  "Wielkanoc"_e,          ""_e},
    {N::ins,  "Wielkąnocą"_e,         "Wielkanocą"_e},
    {N::loc,  "Wielkiejnocy"_e,       "Wielkanocy"_e},
    {N::voc,  "Wielkanocy"_e,         ""_e},
    {N::pnom, ""_e,                   ""_e},
    {N::pgen, ""_e,                   ""_e},
    {N::pdat, ""_e,                   ""_e},
    {N::pacc, ""_e,                   ""_e},
    {N::pins, ""_e,                   ""_e},
    {N::ploc, ""_e,                   ""_e},

    {N::nom,  "rzeczpospolita"_e,      ""_e},
    {N::gen,  "rzeczypospolitej"_e,    "rzeczpospolitej"_e},
    {N::dat,  "rzeczypospolitej"_e,    "rzeczpospolitej"_e},
    {N::acc,  "rzeczpospolitą"_e,      ""_e},
    {N::ins,  "rzecząpospolitą"_e,     "rzeczpospolitą"_e},
    {N::loc,  "rzeczypospolitej"_e,    "rzeczpospolitej"_e},
    {N::voc,  "rzeczypospolita"_e,     ""_e},
    {N::pnom, "rzeczypospolite"_e,     "rzeczpospolite"_e},
    {N::pgen, "rzeczypospolitych"_e,   "rzeczpospolitych"_e},
    {N::pdat, "rzeczompospolitym"_e,   "rzeczpospolitym"_e},
    {N::pacc, "rzeczypospolite"_e,     "rzeczpospolite"_e},
    {N::pins, "rzeczamipospolitymi"_e, "rzeczpospolitymi"_e},
    {N::ploc, "rzeczachpospolitych"_e, "rzeczpospolitych"_e},

    {N::nom,  "Białystok"_e,          ""_e},
    {N::gen,  "Białegostoku"_e,       ""_e},
    {N::dat,  "Białemustokowi"_e,     ""_e},
    {N::acc,  "Białystok"_e,          ""_e},
    {N::ins,  "Białymstokiem"_e,      ""_e},
    {N::loc,  "Białymstoku"_e,        ""_e},
    {N::voc,  "Białystoku"_e,         ""_e},
    {N::pnom, ""_e,                   ""_e},
    {N::pgen, ""_e,                   ""_e},
    {N::pdat, ""_e,                   ""_e},
    {N::pacc, ""_e,                   ""_e},
    {N::pins, ""_e,                   ""_e},
    {N::ploc, ""_e,                   ""_e},

    {N::nom,  "Krasnystaw"_e,         ""_e},
    {N::gen,  "Krasnegostawu"_e,      ""_e},
    {N::dat,  "Krasnemustawowi"_e,    ""_e},
    {N::acc,  "Krasnystaw"_e,         ""_e},
    {N::ins,  "Krasnymstawem"_e,      ""_e},
    {N::loc,  "Krasnymstawie"_e,      ""_e},
    {N::voc,  "Krasnystawie"_e,       ""_e},
    {N::pnom, ""_e,                   ""_e},
    {N::pgen, ""_e,                   ""_e},
    {N::pdat, ""_e,                   ""_e},
    {N::pacc, ""_e,                   ""_e},
    {N::pins, ""_e,                   ""_e},
    {N::ploc, ""_e,                   ""_e},
}};
// This ties the table to four whole blocks. It catches a changed cell count, but not records put
// in the wrong order inside a block.
static_assert(std::size(IrregularCompoundNounForms) == 4 * N::kCellCount);

// The order must follow the cell ids, since InitCells reads the name of cell id at index id - 1.
// There is no entry for a plural vocative; GetNounForm answers that request with the nominative
// plural.
constexpr std::array<std::string_view, N::kCellCount> kCellNames = {
    "nom", "gen", "dat", "acc", "ins", "loc", "voc", "pnom", "pgen", "pdat", "pacc", "pins", "ploc",
};

// Nouns declined partly like adjectives and partly like nouns in -a; several
// steps of the masculine paradigm treat them alike.
constexpr std::string_view kHrabiaList = "<hrabia><burgrabia><margrabia><wicehrabia><sędzia>"_e;

bool endsWith(std::string_view s, std::string_view suffix) { return EndsWith(s, suffix, false); }
bool endsWithCS(std::string_view s, std::string_view suffix) { return EndsWith(s, suffix, true); }
// An empty string comes back empty, so callers may drop a letter without checking the length
// first.
std::string dropLast(std::string_view s) { return std::string(s.empty() ? s : s.substr(0, s.size() - 1)); }

// The view covers the one-byte parameter, which lives until the call returns. One byte is enough
// because the working strings hold each Polish letter in a single byte.
bool isVowelLetter(char ch) { return EndsWithPolishVowel(std::string_view(&ch, 1)); }
std::string join(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}

// The acute counterpart of c, n, s, z (either case); other letters unchanged.
char acuteOf(char ch) {
    // The two strings are parallel: a letter found at position 1 of the first, n, is replaced by
    // position 1 of the second, ń. That works only while both hold one byte per letter, which is
    // why the Polish one carries the _e suffix and the plain ASCII one can do without it.
    constexpr std::string_view plain = "cnszCNSZ";
    constexpr std::string_view acute = "ćńśźĆŃŚŹ"_e;
    const auto at = plain.find(ch);
    return at == std::string_view::npos ? ch : acute[at];
}

// Replaces the last 'o' or 'ę' of s (whichever comes last): 'ę' by 'ą' and
// 'o' by 'ó'.  Nothing happens when s holds neither.
void alternateLastOorE(std::string& s) {
    constexpr std::string_view from = "oę"_e;
    constexpr std::string_view to = "óą"_e;
    // Searching from the right changes a single letter: "szkoła" becomes "szkóła" and "księga"
    // becomes "ksiąga", and the caller then cuts the final vowel. A caller whose word ends in o
    // must cut that o first, or the ending would be altered instead of the stem.
    const auto at = s.find_last_of(from);
    if (at == std::string::npos) return;
    s[at] = to[from.find(s[at])];
}

// Inserts the mobile e before the last letter of x: "ie" after g or k,
// "e" otherwise ("igł" -> "igieł", "dn" -> "den").  An empty x stays empty.
std::string withMobileE(std::string x) {
    if (x.empty()) return x;
    const std::size_t last = x.size() - 1;
    // The length test keeps a one-letter x from reading before its start. For "gr" the last letter
    // is at 1 and g stands before it, so "ie" goes in and gives "gier"; "cł" has c there and gives
    // "ceł".
    const bool soft = last >= 1 && (x[last - 1] == 'g' || x[last - 1] == 'k');
    x.insert(last, soft ? "ie" : "e");
    return x;
}

// What a noun code says, read once per generation.  The first character is
// the group (0 masculine personal, 1 inanimate, 2 animate, 3 feminine, 4
// neuter, 5 and 6 plural-only); the second, when it is 0..6 or 9, the
// subtype; the digits after the first mark features, and a digit means
// something different in each gender, so each predicate names one meaning
// and only the steps of its gender ask it.
struct NounCode {
    std::string text;         // the code after the rewrite of codes in '4'
    int group = -1;
    int subtype = 0;
    // The group character is left out on purpose: a neuter code starts with 4, and counting that 4
    // would make genitivePluralInY true for each neuter noun. The subtype digit is included, so
    // subtype 5 also satisfies hasDigit('5').
    std::string digits;       // every digit from the second character on
    std::string pluralTail;   // groups 5 and 6: the code after its group
    char finalFlag = 0;       // the last character when it is '7' or '8'

    // Position plays no part here, so a digit counts whether it stands as subtype, in the middle
    // or as the final flag. Anything that must depend on position has to use subtype, finalFlag or
    // contains.
    bool hasDigit(char digit) const { return digits.find(digit) != std::string::npos; }
    bool contains(std::string_view s) const { return text.find(s) != std::string::npos; }

    // Every gender.
    bool indeclinable() const { return subtype == 9; }
    // This is narrower than declinedAsAdjective, which accepts a 5 anywhere after the group.
    // Swapping one for the other changes the forms of nouns whose 5 stands later in the code.
    bool adjectivalSubtype() const { return subtype == 5; }  // subtype 5
    bool mobileE() const { return finalFlag == '7'; }         // pies -> psa
    bool alternatesStemVowel() const { return finalFlag == '8'; }  // stół -> stołu

    // Masculine.
    bool genitiveInU() const { return subtype == 1; }  // inanimate: domu, not doma
    // 6: a soft ending: an apostrophe before the ending of a foreign name
    // (Goethe'a) or an i after a labial (gołąb -> gołębia).
    bool softEnding() const { return hasDigit('6'); }
    bool vocativeIsNominative() const { return hasDigit('5'); }
    bool personalPluralSoftened() const { return hasDigit('2'); }  // Polak -> Polacy
    bool pluralInOwie() const { return hasDigit('3'); }             // syn -> synowie
    // A code with "33" also contains the single digit 3, so this must be asked before
    // pluralInOwie, as mascPnom does.
    bool pluralInOwieOrY() const { return contains("33"); }
    bool genitivePluralInOw() const { return hasDigit('4') || hasDigit('3'); }
    // 1: after rz, ż, sz and cz the genitive plural -ów comes first.
    bool hushingStemPrefersOw() const { return hasDigit('1'); }

    // Feminine and neuter.
    bool declinedAsAdjective() const { return hasDigit('5'); }  // the digit 5 anywhere
    bool genitivePluralAlternates() const { return hasDigit('8'); }   // szkoła -> szkół
    bool genitivePluralDropsI() const { return hasDigit('1'); }       // ziemia -> ziem
    bool genitivePluralIsGenitive() const { return hasDigit('4'); }   // feminine -la/-ja/-ia
    bool genitivePluralInY() const { return hasDigit('4'); }          // neuter -e: wybrzeży
    bool instrumentalInM() const { return contains("55"); }           // neuter adjectival
    bool genitivePluralWithMobileE() const { return hasDigit('7'); }  // neuter: okno -> okien
};

// One generation: the working values and the cell steps.  Each step tries its
// alternatives in order and stops at the first that applies: a bare rule
// list applies when one of its rules hits, an alternative with a condition
// applies when the condition holds, and its rules then write only on a hit.
class NounDeclension {
public:
    explicit NounDeclension(N& module) : m_(module) {}

    bool run();

private:
    // The module is held by reference and its cells are the only output, so an object of this
    // class must not outlive it. GenerateParadigm creates one on the stack for each run, which
    // also resets the flags below.
    N& m_;
    NounCode code_;
    std::string lemma_;         // the base lemma, without homonym digits
    // Filled by prepareStem for the four gender groups and for plural-only nouns, but read by
    // mascGen alone, which may also extend it with an i. The other paradigms work from the lemma.
    std::string stem_;          // the lemma prepared for the endings
    // It is empty when the genitive ends in anything but a or u, and the later masculine steps use
    // that as a test. "kota" gives "kot", while "poety" and "chorego" give nothing and lead to the
    // feminine-like or adjectival branches.
    std::string genitiveStem_;  // masculine: the genitive without its -a/-u
    // Set by mascGen when it chooses a genitive in -y or -i for a noun in -a or -o. The later
    // steps rely on it, so mascGen has to run before them.
    bool likeFeminine_ = false;  // masculine declined like a feminine in -a/-o
    bool stopped_ = false;  // the masculine plural ends early

    // Accessors and rule primitives.
    const std::string& f(int cell, int variant = 1) const { return m_.Form(cell, variant); }
    // The text stands before the variant here, the reverse of SetForm, so that the variant can
    // default to 1.
    void put(int cell, std::string_view text, int variant = 1) { m_.SetForm(cell, variant, text); }
    void copyAll(int from, int to) { m_.CopyAllVariants(from, to); }
    bool in(std::string_view list) const { return IsInWordList(lemma_, list, false, false); }
    // The result is built in a local string and the cell is written only on a hit, so a miss
    // leaves the earlier content alone and the caller can go on to its next alternative. A rule
    // with nothing before the equals sign, such as "=em", serves as the default at the end of a
    // list. Longer endings stand before the shorter ones they contain; keep that order when adding
    // rules.
    bool rules(std::string_view x, std::string_view list, int cell, int variant = 1) {
        std::string res;
        if (!ApplySuffixRules(x, list, res, false)) return false;
        put(cell, res, variant);
        return true;
    }
    // Rules on a working value, which keeps its text when none hits.
    static bool rulesOn(std::string& x, std::string_view list) {
        std::string res;
        if (!ApplySuffixRules(x, list, res, false)) return false;
        x = res;
        return true;
    }
    // Unlike rules, this matches the whole lemma against "word=form" pairs and never looks at a
    // stem. Steps often call it twice, the second time for variant 2 with just those words that
    // have another form.
    bool lookUp(std::string_view list, int cell, int variant = 1) {
        std::string res;
        if (!LookupRule(lemma_, list, res)) return false;
        put(cell, res, variant);
        return true;
    }
    // The lemma goes into all 13 cells as variant 1. The singular-only and plural-only flags are
    // not touched, so both numbers stay available to GetNounForm.
    void indeclinable() {
        for (int cell = N::nom; cell <= N::ploc; ++cell) put(cell, lemma_);
    }

    bool parseCode();
    void prepareStem();
    void irregularCompound();

    void masculine();
    void mascGen();
    void mascDat();
    void mascAcc();
    void mascIns();
    void mascLoc();
    void mascVoc();
    void mascPnom();
    void mascPgen();
    void mascPdat();
    void mascPins();
    void mascPloc();

    void feminine();
    void femGen();
    void femDat();
    void femAcc();
    void femIns();
    void femVoc();
    void femPnom();
    void femPgen();
    void femPdat();

    void neuter();
    void neutGen();
    void neutIns();
    void neutLoc();
    void neutPnom();
    void neutPgen();
    void neutPdat();

    void pluralOnly();
    void pluralOnlyAdjectival();
    // The plural oblique cases shared by all genders: instrumental and
    // locative from the dative.
    void pinsFromPdat() { rules(f(N::pdat), "ym=ymi,im=imi,om=ami"_e, N::pins); }
    // Like pinsFromPdat, this needs the dative plural to be in place: "oknom" gives "oknach" and
    // "chorym" gives "chorych". An empty dative matches none of the endings and leaves the cell as
    // it was.
    void plocFromPdat() { rules(f(N::pdat), "ym=ych,im=ich,om=ach"_e, N::ploc); }
};

// Returns false for an empty code or one whose first character, after the rewrite, is not 0 to 6;
// run then stops before any cell is written. Traced: "4897" becomes "5897", "48897" becomes
// "6897", and "475" becomes "575".
bool NounDeclension::parseCode() {
    std::string code = m_.Code;
    // Dictionary codes beginning with '4' reach the plural-only groups
    // through this rewrite; only the first matching rewrite applies.
    if (code.starts_with("488"))
        code = "6" + code.substr(2);
    else if (code.starts_with("48") || code.starts_with("47"))
        code = "5" + code.substr(1);
    else if (code.starts_with("42"))
        code[1] = '7';
    else if (code.starts_with("43"))
        code[1] = '8';

    code_ = NounCode{};
    code_.text = code;
    if (code.empty() || code[0] < '0' || code[0] > '6') return false;
    code_.group = code[0] - '0';
    const bool pluralOnly = code_.group == 5 || code_.group == 6;
    // Plural-only codes get no subtype, since their second character belongs to pluralTail and is
    // compared there as text. A 7 or 8 in second place is not a subtype either and leaves 0.
    if (!pluralOnly && code.size() >= 2) {
        const char c = code[1];
        if ((c >= '0' && c <= '6') || c == '9') code_.subtype = c - '0';
    }
    if (pluralOnly) code_.pluralTail = code.substr(1);
    for (std::size_t i = 1; i < code.size(); ++i)
        if (IsDigitChar(code[i])) code_.digits += code[i];
    const char last = code.back();
    // The length test stops a lone group digit from being taken for a flag. Since a single
    // character is kept, a code can ask for the mobile e or for the vowel change, but not for
    // both.
    code_.finalFlag = (code.size() >= 2 && (last == '7' || last == '8')) ? last : 0;
    return true;
}

void NounDeclension::prepareStem() {
    stem_ = lemma_;
    if (code_.mobileE()) {
        // The mobile e drops out before the endings; a consonant softened by
        // the i before it keeps its softness as an acute letter.
        const auto e = stem_.rfind('e');
        // With no e in the lemma the stem simply stays equal to it. CP1250 text is one byte per
        // letter, so the offsets before e below are letter offsets.
        if (e == std::string::npos) return;
        // In "wrzesień" the last e is at 6 and the three letters from 4 are "sie", so s becomes ś
        // and "ie" goes, leaving "wrześń"; mascGen then writes ń as "ni" and reaches "września".
        // The length check on e comes first because the subtraction would wrap for an e near the
        // start.
        if (e >= 2 && IsInWordList(LowerCaseCP1250(stem_.substr(e - 2, 3)), "<sie><nie><cie><zie>"_e, false, false)) {
            stem_[e - 2] = acuteOf(stem_[e - 2]);
            stem_.erase(e - 1, 2);
        } else if (e >= 1 && stem_[e - 1] == 'i') {
            // The i merely marked softness before the e that is leaving, so both go: "pies"
            // becomes "ps" and "chłopiec" becomes "chłopc".
            stem_.erase(e - 1, 2);
        } else {
            stem_.erase(e, 1);
        }
    } else if (code_.alternatesStemVowel()) {
        // Only the last vowel of the stem alternates.
        for (std::size_t i = stem_.size(); i-- > 0;) {
            // The loop stops at the last vowel whether or not it changes, so a ó or ą further left
            // is never touched. "stół" becomes "stoł" and "gołąb" becomes "gołęb".
            if (!isVowelLetter(stem_[i])) continue;
            constexpr std::string_view from = "ąĄóÓ"_e;
            constexpr std::string_view to = "ęĘoO"_e;
            const auto at = from.find(stem_[i]);
            if (at != std::string_view::npos) stem_[i] = to[at];
            break;
        }
    }
}

void NounDeclension::irregularCompound() {
    // The step of one block means that only nominatives are compared with the lemma, and the
    // comparison is exact. Both variants are written for each record, including the empty ones.
    for (std::size_t start = 0; start < IrregularCompoundNounForms.size(); start += N::kCellCount) {
        if (IrregularCompoundNounForms[start].Form != lemma_) continue;
        for (std::size_t i = start; i < start + N::kCellCount; ++i) {
            const auto& rec = IrregularCompoundNounForms[i];
            put(rec.CellId, rec.Form);
            put(rec.CellId, rec.VariantForm, 2);
        }
        // Read after the block has been copied, because the flag depends on the cell just written.
        // It makes GetNounForm answer plural requests with the singular.
        if (f(N::pnom).empty()) m_.SingularOnly = true;
        return;
    }
}

bool NounDeclension::run() {
    lemma_ = m_.BaseLemma;
    if (!parseCode()) return false;
    // The order of these tests is part of the rules. The compounds need a valid code but then
    // ignore its content, the two adjectival codes must be caught before the general plural-only
    // group, and the three neuter codes make a word indeclinable whatever its ending. The stem is
    // prepared after that because these branches do not use it.
    if (in(kIrregularCompounds)) {
        irregularCompound();
    } else if (code_.text == "5897" || code_.text == "6897") {
        pluralOnlyAdjectival();
    } else if (IsInWordList(code_.text, "<400><401><402>"_e, false, false)) {
        indeclinable();
    } else {
        prepareStem();
        switch (code_.group) {
            case 0:
            case 1:
            case 2: masculine(); break;
            case 3: feminine(); break;
            case 4: neuter(); break;
            default: pluralOnly(); break;
        }
    }
    return true;
}

// ---------------------------------------------------------------- masculine

void NounDeclension::masculine() {
    put(N::nom, lemma_);
    // A noun in -e declines here only with subtype 5, which gives it a genitive in -ego. Without
    // that subtype, or with -ą, -u or subtype 9, the lemma fills all cells and no later step runs.
    if (code_.indeclinable() || endsWithCS(lemma_, "ą"_e) || endsWithCS(lemma_, "u") || (endsWith(lemma_, "e") && !code_.adjectivalSubtype())) {
        indeclinable();
        return;
    }
    // The genitive comes first because the steps below read it and sort nouns by it: -a or -u
    // fills genitiveStem_, -ego or -iego means adjectival forms, and -y or -i with likeFeminine_
    // set means forms like a feminine. After that the locative needs the dative or instrumental,
    // and the vocative needs the locative.
    mascGen();
    const std::string& g = f(N::gen);
    genitiveStem_ = (endsWithCS(g, "a") || endsWithCS(g, "u")) ? dropLast(g) : std::string();
    mascDat();
    mascAcc();
    mascIns();
    mascLoc();
    mascVoc();
    // These names have no plural, so the paradigm ends with the singular cells filled.
    if (in("<Noe><Jozue>"_e)) {
        m_.SingularOnly = true;
        return;
    }
    mascPnom();
    // mascPnom sets the flag when it discovers a surname or foreign name without plural. Going on
    // would let the later plural steps derive forms from the singular.
    if (stopped_) return;
    mascPgen();
    mascPdat();
    // The accusative plural is the genitive for persons, the nominative
    // otherwise.
    if (code_.group == 0) {
        put(N::pacc, f(N::pgen));
        put(N::pacc, f(N::pgen, 2), 2);
    } else {
        put(N::pacc, f(N::pnom));
        put(N::pacc, f(N::pnom, 2), 2);
    }
    // Both remaining steps fall back on the dative plural, so mascPdat must already have run.
    mascPins();
    mascPloc();
}

void NounDeclension::mascGen() {
    // Whole-word exceptions are tried before any ending rule, since their stems change in ways the
    // code digits cannot express, such as "tydzień" and "tygodnia". Of these words only "deszcz"
    // gets a second genitive.
    if (lookUp("ojciec=ojca,Ojciec=Ojca,praojciec=praojca,kozioł=kozła,osioł=osła,kocioł=kotła,chrzest=chrztu,dech=tchu,przeddzień=przedednia,deszcz=deszczu,tydzień=tygodnia,garniec=garnca,kwiecień=kwietnia,kościół=kościoła,świat=świata,sąsiad=sąsiada,ksiądz=księdza"_e, N::gen)) {
        lookUp("deszcz=dżdżu"_e, N::gen, 2);
        return;
    }
    // Here "rz" hardens to r as the e drops out: "marzec" ends in "rzec" and becomes "marca".
    // Removing only the e, as prepareStem does, would leave "marzc".
    if (in("<Czarnogórzec><czerwonoskórzec><marzec><Marzec><dworzec><kobierzec><korzec><kwarzec><proporzec><wzorzec><mędrzec><starzec><gróboskórzec><nurzec>"_e)) {
        rules(lemma_, "rzec=rca"_e, N::gen);
        return;
    }
    if (in("<karzeł><orzeł>"_e)) {
        rules(lemma_, "rzeł=rła"_e, N::gen);
        return;
    }
    if (in("<przechodzień><przychodzień><dzień><grudzień><pracodzień>"_e)) {
        rules(lemma_, "dzień=dnia"_e, N::gen);
        return;
    }
    if (EndsWithPolishVowel(stem_)) {
        // From here a stem in a vowel picks its genitive by that vowel, and the choice settles the
        // type of the whole paradigm. The function returns at the end of this block, so the
        // consonant rules below never see such a stem.
        if (EndsWithAny(stem_, "ą,ó,u"_e, true)) {
            put(N::gen, stem_);
        } else if (endsWith(stem_, "e")) {
            if (code_.adjectivalSubtype())
                put(N::gen, stem_ + "go");
            else if (code_.softEnding() && code_.genitiveInU())
                put(N::gen, stem_ + "'a");
            else if (code_.softEnding())
                put(N::gen, stem_ + "'u");
            else
                put(N::gen, stem_);
        } else if (endsWith(stem_, "ę"_e)) {
            lookUp("książę=księcia,arcyksiążę=arcyksięcia"_e, N::gen);
        } else if (endsWith(stem_, "i")) {
            rules(stem_, "li=lego,i=iego"_e, N::gen);
        } else if (rules(stem_, "ay=aya,ey=eya,oy=oya"_e, N::gen)) {
        } else if (endsWith(stem_, "y")) {
            // The endings -ay, -ey and -oy have been taken by the preceding rule, which adds a
            // plain a, so this branch gets the remaining nouns in -y. "chory" becomes "chorego";
            // with digit 6 the y is kept and "'ego" added, a mark that mascIns and mascPnom look
            // for.
            if (code_.softEnding())
                put(N::gen, stem_ + "'ego");
            else
                rules(stem_, "y=ego"_e, N::gen);
        } else if (endsWith(stem_, "o")) {
            if (in("<Fredro>"_e) || in("<mafiozo><rębajło><strachajło><wykidajło><chamojło>"_e)) {
                // These nouns take the feminine-like path: "rębajło" gives "rębajły". Other nouns
                // in -o get -a below, for example "dziadunio" and "dziadunia", and go on as
                // ordinary masculines with a genitive stem.
                rules(lemma_, "o=y"_e, N::gen);
                likeFeminine_ = true;
            } else {
                rules(stem_, "o=a"_e, N::gen);
            }
        } else if (endsWith(stem_, "a")) {
            // These words must be caught before the general -a rules, which would set
            // likeFeminine_ and lose the adjectival genitive. "hrabia" gets "hrabiego" first and
            // "hrabi" as variant 2.
            if (in(kHrabiaList)) {
                rules(lemma_, "ia=iego"_e, N::gen);
                rules(lemma_, "ia=i"_e, N::gen, 2);
            } else {
                // The general rule a=y stands last because k, g, l, j and soft stems need i:
                // "poeta" gives "poety" but "kolega" gives "kolegi".
                rules(stem_, "ia=i,la=li,ga=gi,ka=ki,aja=ai,oja=oi,eja=ei,uja=ui,yja=yi,ja=ji,a=y"_e, N::gen);
                likeFeminine_ = true;
            }
        }
        return;
    }
    // An empty stem, or one ending in neither a vowel nor a consonant, leaves the genitive empty
    // and with it genitiveStem_.
    if (stem_.empty() || !IsConsonantChar(stem_.back())) return;
    // A soft consonant is written with i before a vowel ending.
    if (!rulesOn(stem_, "ń=ni,ś=si,ź=zi,ć=ci"_e) && code_.softEnding() && EndsWithAny(stem_, "b,f,m,p,w"_e, false)) stem_ += "i";
    // The two lists hold nouns that take both endings and differ in which comes first: here -a is
    // variant 1, in the next list -u is. They come before the code, whose subtype can express only
    // one ending, and they are skipped for persons.
    if (code_.group != 0 && in("<antrykot><bufor><cekin><for><grot><kilof><klaps><konar><konidiofor><konus><kotlet><lambrekin><liczman><mat><piorun><płat><rentgen><tost><wywijas><zadzior><śmigus><śrubokręt>"_e)) {
        put(N::gen, stem_ + "a");
        put(N::gen, stem_ + "u", 2);
    } else if (code_.group != 0 && in("<Dublin><bakłażan><bar><blezer><cirrus><cumulus><folder><jodofor><jonnofor><kantor><karpofor><kilogramometr><kilwater><kostur><kłus><lumen><luminafor><luminofor><migdał><osmofor><por><porofor><puf><sandał><skotofor><zefir>"_e)) {
        put(N::gen, stem_ + "u");
        put(N::gen, stem_ + "a", 2);
    } else if (code_.group == 1) {
        // Subtype 1 chooses -u for inanimate nouns, so a noun like "dom" gives "domu" and one like
        // "nos" gives "nosa". Outside this group the subtype has no say and -a is the default.
        put(N::gen, stem_ + (code_.genitiveInU() ? "u" : "a"));
    } else if (!lookUp("wół=wołu,bawół=bawoła"_e, N::gen)) {
        put(N::gen, stem_ + "a");
    }
}

void NounDeclension::mascDat() {
    if (in(kHrabiaList)) {
        rules(lemma_, "ia=iemu"_e, N::dat);
        rules(lemma_, "ia=i"_e, N::dat, 2);
        return;
    }
    // This catches adjectival genitives, "chorego" becoming "choremu". The hrabia group is handled
    // above because its genitive also ends in -ego, yet it needs a second dative.
    if (rules(f(N::gen), "ego=emu"_e, N::dat)) return;
    // These nouns take -u instead of the usual -owi, so they must precede the general rule.
    // Working from the genitive brings the shortened stem along: "psa" gives "psu".
    if (in("<książę><arcyksiążę><ojciec><Ojciec><praojciec><pan><Pan><waćpan><bóg><Bóg><świat><kot><kat><diabeł><pies><kozioł><osioł><lew><chłopiec><ksiądz><brat>"_e)) {
        rules(f(N::gen), "a=u"_e, N::dat);
        return;
    }
    if (in("<człek><kiep><dziad><chłop>"_e)) {
        rules(f(N::gen), "a=u"_e, N::dat);
        rules(f(N::gen), "a=owi"_e, N::dat, 2);
        return;
    }
    if (in("<sen><bez>"_e)) {
        rules(f(N::gen), "u=u"_e, N::dat);
        rules(f(N::gen), "u=owi"_e, N::dat, 2);
        return;
    }
    if (rules(f(N::gen), "a=owi,u=owi"_e, N::dat)) return;
    if (likeFeminine_ && rules(f(N::gen), "ki=ce,gi=dze,i=i"_e, N::dat)) return;
    // Feminine-like nouns with a genitive in -y soften the last consonant. "poety" loses its y,
    // and "poet" becomes "poecie" through t=cie; "mężczyzny" goes through zn=źnie to "mężczyźnie".
    // Clusters precede single letters for that reason, and a stem with no rule just takes "ie", as
    // "satrap" does.
    if (endsWith(f(N::gen), "y")) {
        std::string x = dropLast(f(N::gen));
        if (!rulesOn(x, "ch=sze,czn=cznie,szn=sznie,st=ście,zd=ździe,zn=źnie,sn=śnie,cz=czy,sz=szy,rz=rzy,dz=dzy,c=cy,t=cie,d=dzie,r=rze,h=że,ł=le"_e)) x += "ie";
        put(N::dat, x);
    }
}

void NounDeclension::mascAcc() {
    if (in(kHrabiaList)) {
        rules(lemma_, "ia=iego"_e, N::acc);
        rules(lemma_, "ia=ię"_e, N::acc, 2);
        return;
    }
    // This comes before the group test, so a noun in -a gets -ę even if it is inanimate. After it,
    // inanimate nouns repeat the nominative, while persons and animals repeat both variants of the
    // genitive.
    if (rules(lemma_, "a=ę"_e, N::acc)) return;
    if (likeFeminine_ && rules(lemma_, "o=ę"_e, N::acc)) return;
    if (code_.group == 1) {
        put(N::acc, lemma_);
    } else {
        put(N::acc, f(N::gen));
        put(N::acc, f(N::gen, 2), 2);
    }
}

void NounDeclension::mascIns() {
    if (in(kHrabiaList)) {
        rules(lemma_, "ia=ią"_e, N::ins);
        rules(lemma_, "ia=im"_e, N::ins, 2);
        return;
    }
    if (likeFeminine_) {
        rules(lemma_, "a=ą,o=ą"_e, N::ins);
        return;
    }
    // The soft endings and the form with the apostrophe are tried before plain -ego: "y'ego"
    // collapses to "ym", and "iego" to "im". A plain -ego then depends on the lemma, -em for nouns
    // in -e and -ym for the rest.
    if (rules(f(N::gen), "iego=im,lego=lim,y'ego=ym"_e, N::ins)) return;
    if (endsWith(f(N::gen), "ego")) {
        rules(f(N::gen), endsWith(lemma_, "e") ? "ego=em"_e : "ego=ym"_e, N::ins);
        return;
    }
    // k and g take an i before the ending, so "ptak" gives "ptakiem"; the empty left side covers
    // all other stems, as in "kotem".
    if (!genitiveStem_.empty()) rules(genitiveStem_, "k=kiem,g=giem,=em"_e, N::ins);
}

void NounDeclension::mascLoc() {
    // The group needs its own branch ahead of the -ego test below, which would copy the
    // instrumental and so put -ą into the locative.
    if (in(kHrabiaList)) {
        rules(lemma_, "ia=i"_e, N::loc);
        rules(lemma_, "ia=im"_e, N::loc, 2);
        return;
    }
    if (endsWith(f(N::gen), "ego")) {
        copyAll(N::ins, N::loc);
        return;
    }
    // Feminine-like nouns share one form for dative and locative, taken below from the dative
    // already written.
    if (rules(f(N::gen), "iego=im,lego=lim,y'ego=ym,ego=ym"_e, N::loc)) return;
    if (likeFeminine_) {
        put(N::loc, f(N::dat));
        return;
    }
    if (lookUp("powiat=powiecie,oddział=oddziale"_e, N::loc)) {
        lookUp("powiat=powiacie,oddział=oddziele"_e, N::loc, 2);
        return;
    }
    if (in("<pan><Pan><waćpan><syn><dom><sukinsyn><skurwysyn>"_e)) {
        put(N::loc, lemma_ + "u");
        return;
    }
    std::string x = genitiveStem_;
    // The stem vowel changes to e before the softened ending. For "kwiat" the last a or o is at 2,
    // giving "kwiet" and then "kwiecie"; for "kościół" the stem "kościoł" becomes "kościeł" and
    // then "kościele".
    if (in("<anioł><archanioł><sąsiad><dojazd><kwiat><las><najazd><obiad><objazd><odjazd><podjazd><pojazd><przejazd><przyjazd><rozjazd><wiatr><wjazd><wyjazd><zajazd><zjazd><kościół><popiół><świat><oddział>"_e)) {
        const auto at = x.find_last_of("ao");
        if (at != std::string::npos) x[at] = 'e';
    }
    if (rules(x, "sn=śnie,zn=źnie,sł=śle,zł=źle,ł=le,st=ście,t=cie,zd=ździe,d=dzie,r=rze"_e, N::loc)) return;
    // Consonants that the softening rules above do not cover split in two: soft, hushing and velar
    // ones take -u ("ptaku", "koniu"), the others -ie ("chlebie"). A stem in neither list takes
    // -u, and an empty stem writes nothing.
    if (EndsWithAny(x, "i,l,j,y,cz,rz,sz,ż,k,g,h,c,dz"_e, true))
        put(N::loc, x + "u");
    else if (EndsWithAny(x, "b,f,m,n,p,s,v,w,x,z"_e, true))
        put(N::loc, x + "ie");
    else if (!x.empty())
        put(N::loc, x + "u");
}

void NounDeclension::mascVoc() {
    if (in("<książę><arcyksiążę>"_e)) {
        put(N::voc, lemma_);
        return;
    }
    if (lookUp("Chrystus=Chryste,lud=ludu,dziad=dziadu,Kozak=Kozacze,pan=panie,waćpan=waćpanie,Pan=Panie,ksiądz=księże,człek=człeku,człowiek=człowieku,bóg=boże,Bóg=Boże,Jezus=Jezu"_e, N::voc)) {
        lookUp("człek=człecze,człowiek=człowiecze"_e, N::voc, 2);
        return;
    }
    if (in("<ojciec><Ojciec><praojciec><chłopiec><chciwiec><głupiec><malec><strzelec><tubylec><zagorzalec><zarozumialec><zuchwalec><zwyrodnialec><cudzoziemiec><gorliwiec><krajowiec><kupiec><niegodziwiec><obcokrajowiec><obrzydliwiec><poczciwiec><szubrawiec><wędrowiec><krawiec><światowiec><wielkoświatowiec><skąpiec>"_e)) {
        rules(genitiveStem_, "c=cze,k=cze"_e, N::voc);
        return;
    }
    // Must precede the next rule list, in which o=u would change "mafiozo"; feminine-like nouns in
    // -o keep the nominative instead.
    if (likeFeminine_ && rules(lemma_, "o=o"_e, N::voc)) return;
    if (rules(lemma_, "i=i,y=y,a=o,o=u"_e, N::voc)) return;
    if (code_.vocativeIsNominative()) {
        put(N::voc, lemma_);
        return;
    }
    // The default vocative is the locative, so mascLoc must have run. Nouns in -iec and -lec
    // outside the list above get a second form: "Niemiec" has "Niemcu" and then "Niemcze".
    put(N::voc, f(N::loc));
    if (endsWithCS(lemma_, "iec") || endsWithCS(lemma_, "lec")) rules(genitiveStem_, "c=cze"_e, N::voc, 2);
}

void NounDeclension::mascPnom() {
    // Suppletive and irregular plurals come before the code digits, which could not produce
    // "ludzie" from "człowiek". The genitive, dative and instrumental steps carry matching lists,
    // so a new suppletive word needs an entry in each of them.
    if (lookUp("człowiek=ludzie,praczłowiek=praludzie,podczłowiek=podludzie,nadczłowiek=nadludzie,rok=lata,megawatorok=megawatolata,Czech=Czesi,Włoch=Włosi,mnich=mnisi,ksiądz=księża,dzień=dni,śmieć=śmieci,anioł=aniołowie,archanioł=archaniołowie,brat=bracia,sąsiad=sąsiedzi,książę=książęta,arcyksiążę=arcyksiążęta,zakrystian=zakrystiani,diabeł=diabły"_e, N::pnom)) {
        lookUp("dzień=dnie,śmieć=śmiecie,anioł=anieli,archanioł=archanieli,zakrystian=zakrystianie,diabeł=diabli"_e, N::pnom, 2);
        return;
    }
    if (in("<cygan><Cygan><krajan><Hiszpan>"_e)) {
        put(N::pnom, lemma_ + "ie");
        return;
    }
    if (in(kHrabiaList)) {
        rules(lemma_, "a=owie"_e, N::pnom);
        return;
    }
    if (!genitiveStem_.empty()) {
        // Combinations are tested before single digits, because "33", and 2 together with 3, would
        // also satisfy the simpler tests below. Digit 2 softens the stem, so "Polak" goes through
        // k=cy to "Polacy"; digit 3 adds -owie.
        if (code_.pluralInOwieOrY()) {
            put(N::pnom, genitiveStem_ + "owie");
            put(N::pnom, genitiveStem_ + "y", 2);
        } else if (code_.personalPluralSoftened() && code_.pluralInOwie()) {
            rules(genitiveStem_, "k=cy,g=dzy,c=cy,r=rzy,st=ści,d=dzi,t=ci,=i"_e, N::pnom);
            put(N::pnom, genitiveStem_ + "owie", 2);
        } else if (code_.pluralInOwie()) {
            put(N::pnom, genitiveStem_ + "owie");
        } else if (code_.personalPluralSoftened()) {
            rules(genitiveStem_, "k=cy,g=dzy,c=cy,r=rzy,st=ści,d=dzi,t=ci,h=hy,=i"_e, N::pnom);
        } else if (code_.group == 1 && endsWith(lemma_, "ans") && !in("<sekans><cosecans><kosekans><renesans><Renesans>"_e)) {
            put(N::pnom, genitiveStem_ + "e");
            put(N::pnom, genitiveStem_ + "y", 2);
        } else if (code_.group == 0 && endsWith(lemma_, "anin")) {
            rules(lemma_, "anin=anie"_e, N::pnom);
        } else if (EndsWithAny(genitiveStem_, "j,i,y,l,cz,rz,sz,ż,c,dz"_e, true)) {
            put(N::pnom, genitiveStem_ + "e");
        } else if (endsWithCS(genitiveStem_, "k") || endsWithCS(genitiveStem_, "g")) {
            put(N::pnom, genitiveStem_ + "i");
        } else {
            put(N::pnom, genitiveStem_ + "y");
        }
        return;
    }
    if (endsWith(f(N::gen), "go")) {
        // The genitive in "'ego" marks a foreign name declined like an
        // adjective, which has no plural.
        if (endsWith(f(N::gen), "'ego")) {
            m_.SingularOnly = true;
            stopped_ = true;
        } else if (lemma_ == "narzeczony") {
            // The general rule ony=oni would yield "narzeczoni", so this word is fixed by hand.
            put(N::pnom, "narzeczeni");
        } else if (code_.pluralInOwie()) {
            rules(lemma_, "y=owie"_e, N::pnom);
        } else if (code_.group == 0) {
            // Persons soften the last consonant, "chory" giving "chorzy", with clusters such as
            // sty and zny listed before the single letter. Nouns that are not persons simply take
            // -e below.
            rules(lemma_, "ki=cy,gi=dzy,chy=si,hy=si,cy=cy,czy=czy,dy=dzi,sły=śli,zły=źli,ły=li,ony=oni,zny=źni,sny=śni,ry=rzy,szy=si,sty=ści,ty=ci,ży=zi,y=i,i=i"_e, N::pnom);
        } else {
            rules(lemma_, "y=e,li=le,i=ie"_e, N::pnom);
        }
        return;
    }
    if (!likeFeminine_) return;
    // A capitalised masculine noun in -o is a surname, which stays singular.
    if (endsWith(lemma_, "o") && StartsUpper(lemma_)) {
        m_.SingularOnly = true;
        stopped_ = true;
        return;
    }
    // The word lists keep plurals that digit 2 or the default rules would soften: "maruda" stays
    // hard as "marudy". Nouns in no list follow the digits and then the default list, where
    // "kolega" gives "koledzy" and "kierowca" gives "kierowcy".
    if (in("<antypoda><kauzyperda><dławiduda>"_e)) {
        rules(lemma_, "da=dy"_e, N::pnom);
        rules(lemma_, "da=dzi"_e, N::pnom, 2);
    } else if (in("<woźnica><Woźnica><pijanica>"_e)) {
        rules(lemma_, "a=e"_e, N::pnom);
    } else if (in("<mężczyzna>"_e)) {
        rules(lemma_, "zna=źni"_e, N::pnom);
    } else if (in("<dziadyga><kamedula><satrapa>"_e)) {
        rules(lemma_, "a=i"_e, N::pnom);
    } else if (in("<dziadzia>"_e)) {
        rules(lemma_, "a=owie"_e, N::pnom);
    } else if (in("<mąciwoda><nosiwoda><przybłęda><skarżypyta><wagabunda><wiercipięta><woziwoda><łachudra><ciamajda><fujara><maruda><niecnota><niedojda><niedorajda><znajda><zrzęda><satelita><gamajda><niezdara><chamojło><ciura><klecha><przechrzta><rębajło><safanduła><sknera><strachajło><wychrzta><wykidajło><zadziora><sierota><golibroda><haraburda><hałaburda><kostera><moczygęba><moczymorda><paliwoda><przechera><srajda><ślamazara><ględa><kwękała>"_e)) {
        rules(lemma_, "a=y,o=y"_e, N::pnom);
    } else if (code_.pluralInOwie()) {
        rules(lemma_, "a=owie"_e, N::pnom);
    } else if (code_.personalPluralSoftened()) {
        rules(lemma_, "ka=cy,ga=dzy,sta=ści,ta=ci,zda=ździ,da=dzi,ra=rzy,za=zi,a=y,o=y"_e, N::pnom);
    } else {
        rules(lemma_, "ca=cy,dza=dze,sza=sze,cza=cze,rza=rze,ża=że,ka=cy,ga=dzy,sta=ści,ta=ci,zda=ździ,da=dzi,ra=rzy,za=zi,la=le,ja=je,a=y,o=y"_e, N::pnom);
    }
}

void NounDeclension::mascPgen() {
    if (lookUp("miesiąc=miesięcy,pieniądz=pieniędzy,zając=zajęcy,człowiek=ludzi,praczłowiek=praludzi,podczłowiek=podludzi,nadczłowiek=nadludzi,rok=lat,megawatorok=megawatolat,przyjaciel=przyjaciół,nieprzyjaciel=nieprzyjaciół,ksiądz=księży,brat=braci,książę=książąt,arcyksiążę=arcyksiążąt,tysiąc=tysięcy,król=królów"_e, N::pgen)) {
        lookUp("król=króli"_e, N::pgen, 2);
        return;
    }
    if (in(kHrabiaList)) {
        rules(lemma_, "a=ów"_e, N::pgen);
        return;
    }
    // Nouns in -anin lose the suffix. The three looked-up words have one form, the others two:
    // "Rosjanin" gives "Rosjanów" through nin=nów, and "Rosjan" as variant 2.
    if (endsWith(lemma_, "anin") && code_.group == 0) {
        if (!lookUp("poganin=pogan,mieszczanin=mieszczan,ziemianin=ziemian"_e, N::pgen)) {
            rules(lemma_, "nin=nów"_e, N::pgen);
            rules(lemma_, "in="_e, N::pgen, 2);
        }
        return;
    }
    if (!genitiveStem_.empty()) {
        if (code_.genitivePluralInOw()) {
            // Once the nominative plural is known to end in -cy, a stem in c takes -ców alone, so
            // "chłopcy" gives "chłopców" and no second form. This is why mascPnom must run first.
            put(N::pgen, join(genitiveStem_, "ów"_e));
        } else if (endsWith(genitiveStem_, "c") && endsWith(f(N::pnom), "cy")) {
            rules(genitiveStem_, "c=ców"_e, N::pgen);
        } else if (rules(genitiveStem_, "l=li,j=i,i=i,y=yów,c=ców,dz=dzów"_e, N::pgen)) {
            // The second list has no default entry, unlike the lists below that end in =ów, so a
            // variant 2 arises just for the endings it names.
            rules(genitiveStem_, "l=lów,j=jów,i=iów,c=cy,dz=dzy"_e, N::pgen, 2);
        } else if (code_.hushingStemPrefersOw()) {
            rules(genitiveStem_, "rz=rzów,ż=żów,sz=szów,cz=czów,=ów"_e, N::pgen);
            rules(genitiveStem_, "rz=rzy,ż=ży,sz=szy,cz=czy"_e, N::pgen, 2);
        } else {
            // The two lists are mirror images: what is variant 1 here is variant 2 below, and
            // digit 1 swaps the preference for rz, ż and sz. "acz" precedes "cz" because "gracz"
            // prefers "graczy" while "klucz" prefers "kluczów". A stem such as "kot" hits only the
            // default and gets one form.
            rules(genitiveStem_, "rz=rzy,ż=ży,sz=szy,acz=aczy,cz=czów,=ów"_e, N::pgen);
            rules(genitiveStem_, "rz=rzów,ż=żów,sz=szów,acz=aczów,cz=czy"_e, N::pgen, 2);
        }
        return;
    }
    if (endsWith(f(N::gen), "go")) {
        // Adjectival masculines in -y or -i add "ch" to the lemma: "chory" gives "chorych". The
        // hrabia group shares the -ego genitive and has been dealt with above.
        put(N::pgen, lemma_ + "ch");
        return;
    }
    if (!likeFeminine_) return;
    if (lookUp("mężczyzna=mężczyzn,kaleka=kalek,zawalidroga=zawalidrogów,cieśla=cieślów,mądrala=mądrali"_e, N::pgen)) {
        lookUp("kaleka=kaleków,zawalidroga=zawalidróg,cieśla=cieśli,mądrala=mądralów"_e, N::pgen, 2);
    } else if (code_.pluralInOwie()) {
        rules(lemma_, "a=ów,o=ów"_e, N::pgen);
    } else if (in("<magnificencja><koala>"_e)) {
        rules(lemma_, "a=i"_e, N::pgen);
    } else if (in("<ciemięga><włóczęga><kuternoga><powsinoga><nieboga><rozbijaka><sługa><wyga><zabijaka><zawadiaka><niedołęga><wywłoka><łamaga><ciura><klecha><przechrzta><safanduła><sknera><wychrzta><zadziora>"_e)) {
        rules(lemma_, "a=ów"_e, N::pgen);
        rules(lemma_, "a="_e, N::pgen, 2);
    } else {
        rules(lemma_, "a=ów,o=ów"_e, N::pgen);
    }
}

void NounDeclension::mascPdat() {
    if (lookUp("człowiek=ludziom,praczłowiek=praludziom,podczłowiek=podludziom,nadczłowiek=nadludziom,rok=latom,megawatorok=megawatolatom,przyjaciel=przyjaciołom,nieprzyjaciel=nieprzyjaciołom,ksiądz=księżom,brat=braciom,książę=książętom,arcyksiążę=arcyksiążętom"_e, N::pdat)) return;
    if (endsWith(lemma_, "anin") && code_.group == 0) {
        rules(lemma_, "anin=anom"_e, N::pdat);
        return;
    }
    // Nouns in -a and -o build this from the lemma, having no usable genitive stem in the
    // feminine-like case: "poeta" gives "poetom". The hrabia group passes here too, before the
    // -ego test below could claim it.
    if (rules(lemma_, "a=om,o=om"_e, N::pdat)) return;
    if (endsWith(f(N::gen), "go")) {
        rules(lemma_, "y=ym,i=im"_e, N::pdat);
        return;
    }
    if (!genitiveStem_.empty()) put(N::pdat, genitiveStem_ + "om");
}

void NounDeclension::mascPins() {
    // Only words whose form cannot be derived are listed: "braciom" would give "braciami", not
    // "braćmi". The rest change -om to -ami.
    if (lookUp("człowiek=ludźmi,praczłowiek=praludźmi,podczłowiek=podludźmi,nadczłowiek=nadludźmi,rok=latami,przyjaciel=przyjaciółmi,nieprzyjaciel=nieprzyjaciółmi,ksiądz=księżmi,brat=braćmi,gość=gośćmi,liść=liśćmi,pieniądz=pieniędzmi,koń=końmi,gwóźdź=gwoździami"_e, N::pins)) {
        lookUp("rok=laty,gwóźdź=gwoźdźmi"_e, N::pins, 2);
        return;
    }
    pinsFromPdat();
}

void NounDeclension::mascPloc() {
    if (lookUp("przyjaciel=przyjaciołach,nieprzyjaciel=nieprzyjaciołach,ksiądz=księżach,brat=braciach"_e, N::ploc)) return;
    plocFromPdat();
}

// ----------------------------------------------------------------- feminine

void NounDeclension::feminine() {
    put(N::nom, lemma_);
    // The lemma must end in one of these letters to be declined; a feminine noun with another
    // ending keeps the same form in all cells.
    if (code_.indeclinable() || !EndsWithAny(lemma_, "a,i,ć,ń,ś,ź,l,w,j,z,ż,c,p,b,m"_e, true)) {
        indeclinable();
        return;
    }
    // The order follows the dependencies: dative, instrumental, vocative and the plural of
    // consonant stems read the genitive, the locative copies the dative, the genitive plural may
    // copy the nominative plural, and the last two cases derive from the dative plural.
    femGen();
    femDat();
    femAcc();
    femIns();
    if (lookUp("ręka=ręce"_e, N::loc))
        lookUp("ręka=ręku"_e, N::loc, 2);
    else
        copyAll(N::dat, N::loc);
    femVoc();
    femPnom();
    femPgen();
    femPdat();
    copyAll(N::pnom, N::pacc);
    if (lookUp("kość=kośćmi,skroń=skrońmi,dłoń=dłońmi,nić=nićmi,gałąź=gałęźmi,ręka=rękoma"_e, N::pins))
        lookUp("skroń=skroniami,gałąź=gałęziami,ręka=rękami"_e, N::pins, 2);
    else
        pinsFromPdat();
    plocFromPdat();
}

void NounDeclension::femGen() {
    if (endsWith(lemma_, "a")) {
        if (lookUp("Mania=Mani,mania=manii"_e, N::gen)) return;
        if (in("<Kalpurnia><Kalifornia>"_e)) {
            rules(lemma_, "ia=ii"_e, N::gen);
        } else if (in("<ziemia><Rumia><chełbia><głębia><skrobia><nitroskrobia><panwia><rękojmia><stułbia><szałwia><Ania><Gdynia><bania><brzoskwinia><ciotunia><babunia><dynia><gunia><jaskinia><kania><pustynia><skrzynia><świnia><świątynia><łania><mamunia><niania><Bośnia><Genia><Gienia><Miśnia><Tonia><cukinia><strzygonia>"_e)) {
            // These take a single i, "ziemia" giving "ziemi". The general list below would double
            // it through ia=ii or through one of its -nia rules, as it rightly does for "armia"
            // and "linia".
            rules(lemma_, "ia=i"_e, N::gen);
        } else if (code_.adjectivalSubtype()) {
            // Only a 5 in subtype position gives -ej here. The later steps test for a 5 anywhere
            // in the code and copy or adapt whatever genitive was written.
            rules(lemma_, "ka=kiej,ga=giej,a=ej"_e, N::gen);
        } else if (rules(lemma_, "la=li,ea=ei,oa=oi,ua=ui,sja=sji,cja=cji,zja=zji,jja=jji,ja=i,ka=ki,ga=gi,cia=ci,zia=zi,sia=si"_e, N::gen)) {
            // It can hit only nouns in -ua, which thus have two genitives: "statua" gives "statui"
            // and "statuy".
            rules(lemma_, "ua=uy"_e, N::gen, 2);
        } else {
            // The -nia rules distinguish by the letter before: "kopalnia" goes through lnia=lni to
            // "kopalni", "linia" through inia=inii to "linii". They must stay ahead of nia=ni, and
            // that one ahead of ia=ii.
            rules(lemma_, "rnia=rni,lnia=lni,jnia=jni,wnia=wni,mnia=mnii,ania=anii,enia=enii,onia=onii,inia=inii,unia=unii,ynia=ynii,nia=ni,ia=ii,a=y"_e, N::gen);
        }
        return;
    }
    if (lookUp("cześć=czci,wesz=wszy,wieś=wsi,płeć=płci,gałąź=gałęzi,głąb=głębi,żołądź=żołędzi,obróż=obroży,uprząż=uprzęży"_e, N::gen)) return;
    if (in("<młódź><powódź><łódź><Łódź>"_e))
        rules(lemma_, "ódź=odzi"_e, N::gen);
    else if (in("<sól><pseudosól>"_e))
        rules(lemma_, "ól=oli"_e, N::gen);
    else
        rules(lemma_, "i=i,j=i,ć=ci,ń=ni,ś=si,ź=zi,l=li,p=pi,b=bi,m=mi,kiew=kwi,giew=gwi,ew=wi,c=cy,cz=czy,rz=rzy,dz=dzy,z=zy,ż=ży"_e, N::gen);
}

void NounDeclension::femDat() {
    if (code_.declinedAsAdjective()) {
        copyAll(N::gen, N::dat);
        return;
    }
    if (lookUp("wataha=wataże,braha=braże"_e, N::dat)) {
        lookUp("wataha=watadze,braha=bradze"_e, N::dat, 2);
        lookUp("wataha=watasze"_e, N::dat, 3);
        return;
    }
    std::string x = lemma_;
    if (in("<gwiazda><jazda><miara><niewiara><wiara><niewiasta><ofiara><rozgwiazda><wiara>"_e)) {
        // The stem vowel alternates a -> e before the soft ending
        // ("gwiazda" -> "gwieździe").
        const auto last = x.rfind('a');
        // The check on last keeps last - 1 from wrapping around. In "wiara" the final a is at 4
        // and the one before it at 2, so x becomes "wiera" and ra=rze gives "wierze".
        if (last != std::string::npos && last > 0) {
            const auto butOne = x.rfind('a', last - 1);
            if (butOne != std::string::npos) x[butOne] = 'e';
        }
    }
    if (rules(x, "ka=ce,ga=dze,cha=sze,czna=cznie,szna=sznie,sta=ście,ta=cie,zda=ździe,da=dzie,ra=rze,ha=że,ła=le,zna=źnie,sna=śnie,ua=ui,sza=szy,cza=czy,rza=rzy,ża=ży,ca=cy,dza=dzy"_e, N::dat)) return;
    // Stems in these letters just add -ie, "mapa" giving "mapie". What remains, soft stems and
    // nouns ending in a consonant, has the same form as the genitive, and copyAll carries its
    // variants along.
    if (EndsWithAny(x, "ba,fa,ma,na,pa,sa,wa,va,xa,za"_e, true))
        rules(x, "a=ie"_e, N::dat);
    else
        copyAll(N::gen, N::dat);
}

void NounDeclension::femAcc() {
    // This precedes the rule i=ię, which suits "bogini" but would turn "pani" into "panię".
    if (lookUp("pani=panią,Pani=Panią"_e, N::acc)) return;
    if (rules(lemma_, "i=ię"_e, N::acc)) return;
    if (code_.declinedAsAdjective()) {
        rules(lemma_, "a=ą"_e, N::acc);
        return;
    }
    if (rules(lemma_, "a=ę"_e, N::acc)) return;
    put(N::acc, lemma_);
}

void NounDeclension::femIns() {
    if (rules(lemma_, "a=ą,i=ią,j=ją"_e, N::ins)) return;
    // For nouns ending in a consonant each genitive variant yields its own instrumental: "nocy"
    // gives "nocą" and "soli" gives "solą". An empty variant matches no ending and writes nothing.
    for (int v = 1; v <= N::VariantCount; ++v) rules(f(N::gen, v), "li=lą,i=ią,y=ą"_e, N::ins, v);
}

void NounDeclension::femVoc() {
    if (code_.declinedAsAdjective()) {
        put(N::voc, lemma_);
        return;
    }
    // Pet names take -u in place of the regular -o, so they are caught before the rule a=o. Nouns
    // ending in a consonant fall through to the genitive, "nocy".
    if (in("<Andzia><babcia><Ania><ciocia><cizia><gosposia><kicia><mamunia><mamusia><matula><modnisia><niania><skromnisia><strojnisia><babunia><Joasia><Kasia><Krzysia><babunia><ciotunia>"_e)) {
        rules(lemma_, "a=u"_e, N::voc);
        return;
    }
    if (rules(lemma_, "a=o,i=i"_e, N::voc)) return;
    copyAll(N::gen, N::voc);
}

void NounDeclension::femPnom() {
    if (lookUp("szansa=szanse,ansa=anse,ręka=ręce,czeluść=czeluści"_e, N::pnom)) return;
    if (code_.declinedAsAdjective()) {
        rules(lemma_, "ka=kie,ga=gie,a=e"_e, N::pnom);
        return;
    }
    if (rules(lemma_, "ua=uy,ea=ee,ja=je,ia=ie,la=le,sza=sze,cza=cze,rza=rze,ża=że,ca=ce,dza=dze,ka=ki,ga=gi,a=y,i=ie,j=je"_e, N::pnom)) return;
    // This is a copy, so writing the plural cells cannot disturb it. Each branch below tests or
    // alters the genitive ending: rules such as li=li or wi=wi keep the genitive itself, as in
    // "myśli" and "brwi", where the last list would add an e. By that last list "noc" gives "noce"
    // and "kość" gives "kości".
    const std::string g = f(N::gen);
    if (in("<myśl>"_e)) {
        rules(g, "li=li"_e, N::pnom);
    } else if (in("<Białoruś><gęś><nurogęś><pierś>"_e)) {
        rules(g, "si=si"_e, N::pnom);
    } else if (in("<gawiedź><miedź><odpowiedź><piędź><podpowiedź><spowiedź><szadź><więź><wypowiedź><zapowiedź><śniedź>"_e)) {
        rules(g, "zi=zi"_e, N::pnom);
    } else if (in("<bojaźń><bezdeń><bruń><cieśń><pieśń>"_e)) {
        rules(g, "ni=ni"_e, N::pnom);
    } else if (in("<brew><krew>"_e)) {
        rules(g, "wi=wi"_e, N::pnom);
    } else if (in("<Prypeć><barć><garść><kiść><knieć><kopyść><nać><ortęć><paproć><pieczęć><płoć><rzyć><troć><waszeć><waszmość><śnieć><płeć>"_e)) {
        rules(g, "ci=cie"_e, N::pnom);
    } else if (in("<mysz><wesz><rzecz>"_e)) {
        rules(g, "y=y"_e, N::pnom);
    } else if (in("<połać><postać>"_e)) {
        // These nouns have both plurals, "postacie" before "postaci"; the next list has the same
        // pair in the opposite order.
        if (!g.empty()) put(N::pnom, g + "e");
        put(N::pnom, g, 2);
    } else if (in("<chuć><perć><powięź><zamieć>"_e)) {
        put(N::pnom, g);
        if (!g.empty()) put(N::pnom, g + "e", 2);
    } else {
        rules(g, "ci=ci,li=le,i=ie,y=e"_e, N::pnom);
    }
}

void NounDeclension::femPgen() {
    if (!endsWith(lemma_, "a")) {
        // A feminine noun ending in a consonant has the genitive singular
        // in the genitive plural too: noc -> nocy, sól -> soli, wieś -> wsi.
        if (!endsWith(lemma_, "i")) {
            // A noun in -i drops it after n, "bogini" giving "bogiń"; otherwise it takes the
            // nominative plural, which therefore must be filled already.
            copyAll(N::gen, N::pgen);
        } else if (!rules(lemma_, "ni=ń"_e, N::pgen)) {
            copyAll(N::pnom, N::pgen);
        }
        return;
    }
    if (code_.declinedAsAdjective()) {
        rules(lemma_, "ka=kich,ga=gich,la=lich,ia=ich,a=ych"_e, N::pgen);
        return;
    }
    if (in("<bejca><msza><obroża><rdza><rozprza><szarańcza><wieczerza><wodza>"_e)) {
        rules(lemma_, "a=y"_e, N::pgen);
        return;
    }
    if (in("<Jamajka><Polska><Małopolska><Wielkopolska><alka><arka><beztroska><blanka><Blanka><klęska><łaska><niełaska><soldateska><walka>"_e)) {
        rules(lemma_, "a="_e, N::pgen);
        return;
    }
    if (code_.genitivePluralAlternates() || in("<droga><hulajnoga><księga><morga><męka><niedomoga><noga><obłoga><odnoga><ostroga><podłoga><pożoga><przestroga><przysięga><rozłoga><stonoga><toga><trwoga><zapomoga><załoga><śreżoga><kuternoga><powsinoga><białogłowa><rola><topola><głowa><opora><przedkomora><odnowa><ponowa><podwoda>"_e)) {
        // The vowel is changed while the final a is still there, which does no harm because only o
        // and ę are sought: "droga" becomes "dróga" and then "dróg".
        std::string x = lemma_;
        alternateLastOorE(x);
        rules(x, "a="_e, N::pgen);
        return;
    }
    // Irregular words come ahead of the digit tests and ending rules below. The second table gives
    // an alternative to some of them, such as "studzien" and "studni"; a word missing from it has
    // one form.
    if (lookUp("zbroja=zbrój,studnia=studzien,suknia=sukien,wiśnia=wiśni,stajnia=stajni,kuchnia=kuchni,msza=mszy,loża=lóż,zorza=zórz,owca=owiec,rogoża=rogóż,wstęga=wstąg,panna=panien,wanna=wanien,rynna=rynien,królewna=królewien,ćma=ciem,trumna=trumien,grzywna=grzywien,ciżma=ciżem,sarna=saren,troska=trosk"_e, N::pgen)) {
        lookUp("zbroja=zbroi,studnia=studni,suknia=sukni,wiśnia=wisien,stajnia=stajen,kuchnia=kuchen,rogoża=rogoży,wstęga=wstęg,ciżma=ciżm,sarna=sarn"_e, N::pgen, 2);
        return;
    }
    if (in("<klamra><mutra><wydra><zadra>"_e)) {
        rules(lemma_, "ra=er"_e, N::pgen);
        rules(lemma_, "ra=r"_e, N::pgen, 2);
        return;
    }
    if (in("<pardwa><brzytwa><tratwa><łyżwa>"_e)) {
        rules(lemma_, "wa=ew"_e, N::pgen);
        rules(lemma_, "wa=w"_e, N::pgen, 2);
        return;
    }
    if (in("<bitwa><dratwa><poszwa><przyszwa>"_e)) {
        rules(lemma_, "wa=w"_e, N::pgen);
        rules(lemma_, "wa=ew"_e, N::pgen, 2);
        return;
    }
    if (in("<opończa><pomarańcza><prycza><łosza>"_e)) {
        rules(lemma_, "a=y"_e, N::pgen);
        rules(lemma_, "a="_e, N::pgen, 2);
        return;
    }
    if (in("<ankra><cegła><centra><cyberwojna><druhna><flądra><gra><igła><iskra><jodła><karczma><kolendra><kołdra><kra><kukła><kurwa><listwa><mgła><miotła><moszna><pchła><perła><pluskwa><pochwa><podeszwa><salamandra><skra><sosna><torba><wełna><wiosna><wojna><łza><ćwikła><rwa><krzta><dna><jagła>"_e)) {
        // Without the inserted e these would end in a hard cluster: "igła" is cut to "igł" and
        // comes out as "igieł".
        put(N::pgen, withMobileE(dropLast(lemma_)));
        return;
    }
    if (in("<chochla><grobla><przerębla><szpachla><szufla><tafla>"_e)) {
        rules(lemma_, "la=li"_e, N::pgen);
        rules(lemma_, "la=el"_e, N::pgen, 2);
        return;
    }
    if (code_.genitivePluralDropsI()) {
        // Digit 1 bares the stem even where the rules further down would keep an ending: "ziemia"
        // gives "ziem", whereas ia=ii would give "ziemii".
        rules(lemma_, "la=l,nia=ń,sia=ś,zia=ź,cia=ć,ia=,a="_e, N::pgen);
        return;
    }
    if (code_.genitivePluralIsGenitive() && EndsWithAny(lemma_, "la,ja,ia"_e, true)) {
        copyAll(N::gen, N::pgen);
        return;
    }
    // After a consonant "-nia" keeps its soft "-ni" (sypialnia -> sypialni,
    // zbrodnia -> zbrodni); only after a vowel does it shorten to "-ń"
    // (świnia -> świń).
    if (endsWith(lemma_, "nia") && lemma_.size() >= 4 && !isVowelLetter(lemma_[lemma_.size() - 4])) {
        rules(lemma_, "nia=ni"_e, N::pgen);
        return;
    }
    if (rules(lemma_, "la=l,nia=ń,sia=ś,zia=ź,cia=ć,cja=cji,sja=sji,zja=zji,ja=j,ia=ii"_e, N::pgen)) return;
    // After a vowel the k can end the word, so "apteka" gives "aptek"; the rule ka=ek would make
    // it "apteek". After a consonant an e is needed, and "matka" gives "matek".
    const bool kaAfterVowel = endsWith(lemma_, "ka") && lemma_.size() >= 3 && isVowelLetter(lemma_[lemma_.size() - 3]);
    if (kaAfterVowel) {
        rules(lemma_, "ka=k"_e, N::pgen);
    } else if (!rules(lemma_, "śka=siek,ćka=ciek,ńka=niek,źka=ziek,kka=kk"_e, N::pgen)) {
        rules(lemma_, "ka=ek,ga=g,ea=ei,ua=ui,oa=oi,a="_e, N::pgen);
    }
}

void NounDeclension::femPdat() {
    if (code_.declinedAsAdjective()) {
        rules(lemma_, "ka=kim,ga=gim,la=lim,ia=im,a=ym"_e, N::pdat);
        return;
    }
    // Nouns in -a, -i and -j go by the lemma, the others by the genitive, whose stem is already
    // adjusted: "soli" gives "solom" and "kości" gives "kościom".
    if (rules(lemma_, "a=om,i=iom,j=jom"_e, N::pdat)) return;
    rules(f(N::gen), "li=lom,i=iom,y=om"_e, N::pdat);
}

// ------------------------------------------------------------------- neuter

void NounDeclension::neuter() {
    put(N::nom, lemma_);
    // Endings other than -e, -o, -ę and -um leave the word undeclined, as do subtype 9 and the
    // listed exception.
    const bool declines = !code_.indeclinable() && !in("<banjo>"_e) && (EndsWithAny(lemma_, "e,o,ę"_e, true) || endsWith(lemma_, "um"));
    if (!declines) {
        indeclinable();
        return;
    }
    neutGen();
    if (lookUp("południe=południowi"_e, N::dat))
        lookUp("południe=południu"_e, N::dat, 2);
    else if (!rules(f(N::gen), "ego=emu,a=u"_e, N::dat))
        put(N::dat, f(N::gen));
    put(N::acc, lemma_);
    neutIns();
    neutLoc();
    put(N::voc, lemma_);
    // The genitive plural of nouns in -ę reads the nominative plural, and the dative plural reads
    // one of the two, so these three steps must keep this order before the derived cases.
    neutPnom();
    neutPgen();
    neutPdat();
    copyAll(N::pnom, N::pacc);
    if (lookUp("dziecko=dziećmi,oko=oczyma,ucho=uszami"_e, N::pins))
        lookUp("oko=oczami,ucho=uszyma"_e, N::pins, 2);
    else
        pinsFromPdat();
    plocFromPdat();
}

constexpr std::string_view kFaksymileList = "<faksymile><facsimile>"_e;

void NounDeclension::neutGen() {
    if (in(kFaksymileList)) {
        put(N::gen, lemma_);
        return;
    }
    if (code_.declinedAsAdjective()) {
        rules(lemma_, "e=ego"_e, N::gen);
        return;
    }
    // um=um writes the unchanged lemma and counts as a hit, so "muzeum" does not reach the rules
    // for -ę. Those split by stem: "imię" gives "imienia" and "cielę" gives "cielęcia".
    if (rules(lemma_, "e=a,o=a,um=um"_e, N::gen)) return;
    if (in("<brzemię><ciemię><imię><nasienie><plemię><przedramię><ramię><siemię><strzemię><szlemię><wymię><znamię><ślemię>"_e))
        rules(lemma_, "ę=enia"_e, N::gen);
    else
        rules(lemma_, "ę=ęcia"_e, N::gen);
}

void NounDeclension::neutIns() {
    if (in("<Zakopane>"_e) || code_.instrumentalInM()) {
        // The m goes directly on the lemma, "Zakopane" giving "Zakopanem", where the genitive
        // route below would end in -ym. For adjectival nouns neutLoc then takes over the same
        // form.
        put(N::ins, lemma_ + "m");
        return;
    }
    if (!rules(f(N::gen), "kiego=kim,giego=gim,lego=lim,iego=im,ego=ym,ka=kiem,ga=giem,a=em"_e, N::ins))
        put(N::ins, f(N::gen));
}

void NounDeclension::neutLoc() {
    // These words also change their stem vowel, "miasto" to "mieście", which the ending rules for
    // -o cannot do.
    if (lookUp("dobro=dobru,zło=złu,ciasto=cieście,ciało=ciele,gniazdo=gnieździe,miasto=mieście,trójmiasto=trójmieście,światło=świetle,lato=lecie"_e, N::loc)) return;
    if (endsWith(lemma_, "o")) {
        rules(lemma_, "sto=ście,to=cie,zdo=ździe,do=dzie,zło=źle,sło=śle,ło=le,ro=rze,smo=śmie,ko=ku,go=gu,ho=hu,co=cu,io=iu,o=ie"_e, N::loc);
    } else if (code_.declinedAsAdjective()) {
        put(N::loc, f(N::ins));
    } else if (endsWithCS(lemma_, "ę"_e) || endsWithCS(lemma_, "e")) {
        // "pola" gives "polu" and "imienia" gives "imieniu"; e=e serves the nouns whose genitive
        // is the unchanged lemma. Nouns in -um drop through to the lemma.
        rules(f(N::gen), "a=u,e=e"_e, N::loc);
    } else {
        put(N::loc, lemma_);
    }
}

void NounDeclension::neutPnom() {
    if (lookUp("nasienie=nasiona,oko=oczy,ucho=uszy,dziecko=dzieci,ziele=zioła,niebo=niebiosa"_e, N::pnom)) {
        lookUp("oko=oka,ucho=ucha,niebo=nieba"_e, N::pnom, 2);
    } else if (in(kFaksymileList)) {
        rules(lemma_, "e=ia"_e, N::pnom);
    } else if (endsWith(lemma_, "e")) {
        rules(lemma_, code_.declinedAsAdjective() ? "e=e"_e : "e=a"_e, N::pnom);
    } else if (endsWith(lemma_, "ę"_e)) {
        // The genitive already tells the two classes of -ę apart, so it is used instead of a
        // second word list: "imienia" gives "imiona" and "cielęcia" gives "cielęta".
        rules(f(N::gen), "enia=ona,ęcia=ęta"_e, N::pnom);
    } else {
        rules(lemma_, "um=a,o=a"_e, N::pnom);
    }
}

void NounDeclension::neutPgen() {
    if (lookUp("radio=radiów,studio=studiów,przysłowie=przysłów,oko=oczu,ucho=uszu,nasienie=nasion,dziecko=dzieci,niebo=niebios,złoże=złóż,drewno=drewien,gówno=gówien,gumno=gumien,płótno=płócien,półpłótno=półpłócien,ziarno=ziarn,jarzmo=jarzm,pasmo=pasm,ziele=ziół"_e, N::pgen)) {
        lookUp("oko=ok,ucho=uch,niebo=nieb,złoże=złoży,ziarno=ziaren,jarzmo=jarzem,pasmo=pasem,"_e, N::pgen, 2);
        return;
    }
    if (in(kFaksymileList)) {
        rules(lemma_, "e=iów"_e, N::pgen);
        return;
    }
    if (in("<morze><pole><Morze><zboże><łoże>"_e)) {
        std::string x = lemma_;
        // Each o in the word becomes ó, then the final e is cut: "morze" gives "mórz" and "pole"
        // gives "pól". The index takes the single byte of the encoded letter.
        for (auto& ch : x)
            if (ch == 'o') ch = "ó"_e[0];
        put(N::pgen, dropLast(x));
        return;
    }
    if (code_.declinedAsAdjective()) {
        rules(lemma_, "ie=ich,le=lich,e=ych"_e, N::pgen);
        return;
    }
    if (endsWith(lemma_, "e")) {
        // Digit 4 keeps a vowel ending, "wybrzeże" giving "wybrzeży"; otherwise the e is dropped
        // and a soft stem gets its acute letter, as in "zadanie" and "zadań".
        if (code_.genitivePluralInY())
            rules(lemma_, "ie=i,le=li,rze=rzy,sze=szy,cze=czy,dze=dzy,ce=cy,że=ży,e=y"_e, N::pgen);
        else
            rules(lemma_, "cie=ć,nie=ń,zie=ź,sie=ś,e="_e, N::pgen);
        return;
    }
    if (in("<czoło><dobro><dwusłowo><półsłowo><sioło><supersłowo><słowo><zioło><koło><półświęto><święto>"_e)) {
        // The final o has to go first, or alternateLastOorE would change it instead of the stem
        // vowel. "słowo" is cut to "słow" and becomes "słów"; "święto" becomes "świąt".
        std::string x = dropLast(lemma_);
        alternateLastOorE(x);
        put(N::pgen, x);
        return;
    }
    if (in("<mięsko><błocko><manko>"_e)) {
        // Listed ahead of the next rule, since sko=sk would turn "mięsko" into "mięsk" and not
        // "mięsek".
        rules(lemma_, "ko=ek"_e, N::pgen);
        return;
    }
    if (rules(lemma_, "sko=sk"_e, N::pgen)) return;
    // After a vowel the k stands alone, "mleko" giving "mlek"; the rule below adds an e after a
    // consonant, as in "jabłko" and "jabłek".
    if (endsWith(lemma_, "ko") && lemma_.size() >= 3 && isVowelLetter(lemma_[lemma_.size() - 3])) {
        rules(lemma_, "ko=k"_e, N::pgen);
        return;
    }
    if (rules(lemma_, "ko=ek"_e, N::pgen)) return;
    if (in("<karło><rzemiosło><truchło>"_e)) {
        rules(lemma_, "o="_e, N::pgen);
        return;
    }
    if (code_.genitivePluralWithMobileE() || in("<berło><biodro><chuchro><czółno><cło><dno><futro><jądro><kojądro><kowłókno><lustro><międzypiętro><okno><olstro><piekło><piętro><podpiętro><podziarno><puzdro><półpiętro><półsukno><srebro><sukno><szkło><tarło><tło><wiadro><włókno><zgrzebło><zło><źdźbło><łajno><żebro><Brno><ciepło>"_e)) {
        // "okno" is cut to "okn", and the k before the last letter brings in "ie" for "okien";
        // "piętro" has t there and gives "pięter".
        put(N::pgen, withMobileE(dropLast(lemma_)));
        return;
    }
    // The closing rule o= accepts any remaining noun in -o, so what follows concerns just -ę and
    // -um. The cluster rules before it supply the e, as in "mydło" and "mydeł", and the listed
    // words above are exempt from that.
    if (rules(lemma_, "dło=deł,tło=teł,sło=seł,zło=zeł,gno=gien,gło=gieł,io=iów,o="_e, N::pgen)) return;
    if (endsWith(lemma_, "ę"_e))
        rules(f(N::pnom), "ęta=ąt,ona=on"_e, N::pgen);
    else
        rules(lemma_, "um=ów"_e, N::pgen);
}

void NounDeclension::neutPdat() {
    if (code_.declinedAsAdjective())
        rules(f(N::pgen), "ch=m"_e, N::pdat);
    else
        rules(f(N::pnom), "a=om,i=iom,y=om"_e, N::pdat);
}

// -------------------------------------------------------------- plural-only

void NounDeclension::pluralOnly() {
    // The flag makes GetNounForm use the plural for any requested number, since no singular cell
    // is written here.
    m_.PluralOnly = true;
    put(N::pnom, lemma_);
    if (lemma_ == "Państwo"_e || lemma_ == "państwo"_e) {
        // The courtesy plural of "pan" and "pani" declines like a neuter
        // singular.
        const std::string x = dropLast(lemma_);
        put(N::pgen, x + "a");
        put(N::pdat, x + "u");
        put(N::pacc, f(N::pgen));
        put(N::pins, x + "em");
        put(N::ploc, x + "ie");
        return;
    }
    // The stem keeps the whole lemma when no ending rule hits.
    std::string x = lemma_;
    // This code keeps the entire lemma as stem, hence the empty branch: "drzwi" gives "drzwi",
    // "drzwiom", "drzwiami" and "drzwiach". The general rules would strip the i and lose it in the
    // endings.
    if (code_.text == "5817") {
    } else if (lemma_ == "przyjaciele") {
        x = "przyjacioł"_e;
    } else if (code_.pluralTail.starts_with("89")) {
        // A tail starting with 89 undoes the softening of a personal plural to recover the stem:
        // "rodacy" goes through acy=ak to "rodak", from which "rodaków" and "rodakom" follow. The
        // bare vowels stand last so that they do not pre-empt the longer endings.
        rulesOn(x, "owie=,dzy=g,dzi=d,acy=ak,ecy=ek,icy=ik,ocy=ok,ycy=yk,nie=n,rzy=r,ści=st,ci=t,e=,i=,y=,a="_e);
    } else {
        rulesOn(x, "owie=,ręce=ręk,e=,i=,y=,a="_e);
    }

    if (!lookUp("przyjaciele=przyjaciół,ziemie=ziem,oczy=oczu,pieniądze=pieniędzy"_e, N::pgen)) {
        if (code_.pluralTail.starts_with("7")) {
            // The genitive gets its own working string because the stem x is still needed for the
            // later cases: "sanie" gives "sań" here, but "saniom" is built on "sani".
            std::string g = lemma_;
            if (!rulesOn(g, "cie=ć,nie=ń,zie=ź,cia=ć,nia=ń,zia=ź"_e)) g = x;
            // The third digit selects a repair of the bare stem. For 571 an e is set before the
            // last consonant, "majtk" becoming "majtek"; 575 turns "wrot" into "wrót". The
            // position is counted from 1, so pos - 1 is the index of the consonant itself, and a
            // value below 1 leaves the word alone.
            const std::string head = code_.text.substr(0, 3);
            if (head == "571" || head == "572") {
                const int pos = LastConsonantPos(g);
                if (pos >= 1) g.insert(static_cast<std::size_t>(pos - 1), head == "571" ? "e" : "ie");
            } else if (head == "575") {
                ReplaceRightmostByRules("o=ó"_e, 1, g);
            } else if (head == "576") {
                ReplaceRightmostByRules("ę=ą"_e, 1, g);
            }
            put(N::pgen, g);
        } else if (code_.pluralTail.starts_with("8")) {
            if (code_.pluralTail == "817" || code_.pluralTail == "8917") {
                // The longer and exact tails are tested first, because "817", "810", "811" and
                // "812" would otherwise be taken by the "81" prefix further down. The pair 811 and
                // 812 gives the same two forms in opposite order. A tail that matches nothing gets
                // -ów.
                put(N::pgen, x);
            } else if (code_.pluralTail == "810" || code_.pluralTail == "8910") {
                rules(lemma_, "ie=i,je=i,ia=i"_e, N::pgen);
            } else if (code_.pluralTail.starts_with("811")) {
                put(N::pgen, x + "i");
                put(N::pgen, join(x, "ów"_e), 2);
            } else if (code_.pluralTail.starts_with("812")) {
                put(N::pgen, join(x, "ów"_e));
                put(N::pgen, x + "i", 2);
            } else if (code_.pluralTail.starts_with("81") || code_.pluralTail.starts_with("891")) {
                put(N::pgen, x + "i");
            } else if (code_.pluralTail.starts_with("82") || code_.pluralTail.starts_with("892")) {
                put(N::pgen, x + "y");
            } else if (code_.pluralTail.starts_with("86") || code_.pluralTail.starts_with("896")) {
                put(N::pgen, x);
            } else {
                put(N::pgen, join(x, "ów"_e));
            }
        }
    }
    put(N::pdat, x + "om");
    // Needs the genitive plural written above. Group 6 takes the accusative from the genitive, as
    // persons do, and group 5 from the nominative.
    put(N::pacc, f(code_.group == 6 ? N::pgen : N::pnom));
    if (!lookUp("przyjaciele=przyjaciółmi,dzieci=dziećmi,pieniądze=pieniędzmi,nadludzie=nadludźmi,podludzie=podludźmi,praludzie=praludźmi,ludzie=ludźmi"_e, N::pins))
        put(N::pins, x + "ami");
    if (lemma_ == "Prusy") {
        put(N::ploc, "Prusach");
        put(N::ploc, "Prusiech", 2);
    } else if (!lookUp("przyjaciele=przyjacielach,Włochy=Włoszech,Węgry=Węgrzech,Niemcy=Niemczech"_e, N::ploc)) {
        put(N::ploc, x + "ach");
    }
}

void NounDeclension::pluralOnlyAdjectival() {
    m_.PluralOnly = true;
    put(N::pnom, lemma_);
    std::string x;
    // Nouns in -e without a soft stem are not personal here, so the accusative repeats the lemma:
    // "drobne" gives "drobnych", "drobnym" and again "drobne".
    if (endsWith(lemma_, "e") && !endsWithCS(lemma_, "ie") && !endsWithCS(lemma_, "le")) {
        x = dropLast(lemma_);
        put(N::pgen, x + "ych");
        put(N::pdat, x + "ym");
        put(N::pacc, lemma_);
    } else if (endsWithCS(lemma_, "i") || endsWithCS(lemma_, "rzy")) {
        // These three would come out wrong from the rules below: i= would leave "stars", and li=ł
        // would give "źł" and "weseł". The regular cases do work there, "chorzy" going through
        // rzy=r to "chor" and "mali" through li=ł to "mał". The accusative then follows the
        // genitive.
        if (lemma_ == "starsi")
            x = "starsz";
        else if (lemma_ == "źli"_e)
            x = "zł"_e;
        else if (lemma_ == "weseli")
            x = "wesoł"_e;
        else {
            // The stem keeps the whole lemma when no ending rule hits.
            x = lemma_;
            rulesOn(x, "rzy=r,eni=on,li=ł,i="_e);
        }
        put(N::pgen, x + "ych");
        put(N::pdat, x + "ym");
        put(N::pacc, f(N::pgen));
    } else {
        // Endings outside both patterns, -ie and -le among them, are declined as ordinary
        // plural-only nouns. That function fills the remaining cells itself, so the adjectival
        // endings below must be skipped.
        pluralOnly();
        return;
    }
    put(N::pins, x + "ymi");
    put(N::ploc, x + "ych");
}

}  // namespace

TOdmianaPolskiRzeczownik::TOdmianaPolskiRzeczownik(TBaseOdmiana* owner, std::uint8_t variant)
    : TBaseModulOdmiany(owner, variant) {
    // In a constructor body, virtual calls already resolve to this class's overrides, which would
    // not be so during the base constructor.
    FinishCreate();
}

void TOdmianaPolskiRzeczownik::InitCells() {
    // Both lists are cleared first so that a repeated call does not append the cells twice, and
    // they are filled side by side so that an id and its name share one index.
    CellIds.clear();
    CellNames.clear();
    for (int id = nom; id <= ploc; ++id) {
        CellIds.push_back(id);
        CellNames.emplace_back(kCellNames[static_cast<std::size_t>(id - 1)]);
    }
    CellCount = kCellCount;
}

void TOdmianaPolskiRzeczownik::InitSyncretisms() {}

void TOdmianaPolskiRzeczownik::AfterGenerate() {}

bool TOdmianaPolskiRzeczownik::GenerateParadigm() {
    // Affixes are split off before the lemma is read, and homonym digits are removed because word
    // lists and ending rules need the bare word. The two number flags are reset since the same
    // module serves one noun after another, and a paradigm only ever sets them to true.
    SplitAffixes();
    BaseLemma = StripTrailingDigits(Lemma);
    SingularOnly = false;
    PluralOnly = false;
    NounDeclension declension(*this);
    if (!declension.run()) return false;
    // The fixed prefix returns after the cells are complete, as the rules and lists match words
    // without it. When the code is rejected this is skipped and the caller gets false.
    PutBackFixedPrefix();
    return true;
}

std::string TOdmianaPolskiRzeczownik::GetNounForm(std::string_view lemma, std::string_view code, int caseNo,
                                                  int number) {
    // If no paradigm can be prepared, the lemma is returned as it came in. Otherwise a noun
    // limited to one number overrides the requested number, so asking for the plural of a
    // singular-only noun yields its singular form.
    if (!Prepare(lemma, code)) return std::string(lemma);
    if (SingularOnly) number = 1;
    if (PluralOnly) number = 2;
    // Out-of-range arguments fall back to the nominative and the singular instead of failing.
    if (caseNo < 1 || caseNo > 7) caseNo = 1;
    if (number < 1 || number > 2) number = 1;
    int cell = caseNo;
    // Plural cells run in the same order as the singular ones, so case 3 gives pnom + 2, the
    // dative plural. Case 7 has no cell of its own and would run past the last one, hence the
    // nominative plural.
    if (number == 2) cell = caseNo == 7 ? pnom : pnom + caseNo - 1;
    return Form(cell);
}
