/*
 * Builds the four gender and number forms of a Spanish adjective or determiner from its masculine
 * singular. GetSpanishAdjectiveForm fills a fresh table through BuildSpanishAdjectiveForms and
 * reads one row of it. The build sets the fixed leading words aside, derives the feminine from the
 * last word, pluralises both singulars and puts the leading words back. Word lists and whole-word
 * lookups run before the general suffix rules, because irregular words can end like regular ones.
 */
#include "untGenEspPrzymOkr.h"

#include "untGenEspWspolne.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

enum AdjectiveRow { kMascSingular = 0, kMascPlural = 1, kFemSingular = 2, kFemPlural = 3 };

constexpr std::string_view kSpanishVowels = "aeiouáéíóúüAEIOUÁÉÍÓÚÜ"_e;
constexpr std::string_view kAccentedVowels = "áéíóúÁÉÍÓÚ"_e;

bool isSpanishVowel(char ch) { return kSpanishVowels.find(ch) != std::string_view::npos; }

std::string feminineSingular(const std::string& w) {
    std::string result;
    // These words have one form for both genders. They must be caught before the suffix rules,
    // where mejor would match or=ora and cortés would match és=esa.
    if (IsInWordList(w, "<anterior><inferior><interior><mayor><mejor><menor><posterior><superior><exterior><peor><cortés><montés><descortés><ruín>"_e))
        return w;
    if (LookupRule(w, "generador=generadora,motor=motora"_e, result)) return result;
    if (LookupRule(w, "andaluz=andaluza,español=española"_e, result)) return result;
    if (IsInWordList(w, "<este><éste><ese><ése><aquel><aquél>"_e)) {
        result = w;
        ApplySuffixRules(w, "e=a,l=lla"_e, result, false);
        return result;
    }
    if (LookupRule(w, "algún=alguna,ningún=ninguna"_e, result)) return result;
    if (ApplySuffixRules(w, "o=a,án=ana,ón=ona,or=ora,ín=ina,és=esa,ete=eta,ote=ota"_e, result, false))
        return result;
    return w;
}

std::string pluralOf(const std::string& s) {
    std::string result;
    if (s.empty()) return result;
    if (LookupRule(s, "algún=algunos,ningún=ningunos,este=estos,éste=éstos,ese=esos,ése=ésos,aquel=aquellos,aquél=aquéllos,cualquiera=cualesquiera"_e, result))
        return result;
    if (EndsWith(s, "í"_e, false)) return s + "es";
    if (EndsWithAny(s, "a,e,i,o,u,á,é,ó,ú"_e, true)) return s + "s";
    if (EndsWith(s, "s", true) || EndsWith(s, "n", true)) {
        // The accent is shifted before the ending goes on: joven becomes jóven, and the empty
        // suffix then gives jóvenes. cortés already has an accent, so it passes unchanged and
        // és=eses gives corteses.
        ApplySuffixRules(ShiftAccentForPlural(s), "ás=ases,és=eses,ís=ises,ós=oses,ús=uses,án=anes,én=enes,ín=ines,ón=ones,ún=unes,=es"_e, result, false);
        return result;
    }
    ApplySuffixRules(s, "z=ces,x=ces,=es"_e, result, false);
    return result;
}

}  // namespace

std::string GetSpanishAdjectiveForm(std::string_view lemma, std::string_view code, int number,
                                    int gender) {
    SpanishAdjectiveTable table;
    if (BuildSpanishAdjectiveForms(lemma, code, table) != 0) return std::string(lemma);
    // The sum follows the order of AdjectiveRow: plural adds 1 and feminine adds 2, so a feminine
    // plural is row 3.
    const int row = (number == 2 ? 1 : 0) + (gender == 2 ? 2 : 0);
    const std::string& form = table.forms[static_cast<std::size_t>(row)];
    return form.empty() ? std::string(lemma) : form;
}

int BuildSpanishAdjectiveForms(std::string_view lemma, std::string_view code,
                               SpanishAdjectiveTable& table) {
    table = SpanishAdjectiveTable{};
    const std::string prepared = PrepareSpanishNominalCode(code);
    const SpanishLemmaParts parts = SplitSpanishLemma(lemma);
    const std::string& w = parts.word;
    if (w.empty() || prepared.empty() || (prepared[0] != '7' && prepared[0] != '9')) return 1;

    if (prepared == "78") {  // invariable
        table.forms.fill(w);
    } else {
        table.forms[kMascSingular] = w;
        table.forms[kFemSingular] = feminineSingular(w);
        table.forms[kMascPlural] = pluralOf(table.forms[kMascSingular]);
        // Needs the feminine singular filled first: español gives española, then españolas.
        table.forms[kFemPlural] = pluralOf(table.forms[kFemSingular]);
    }
    for (auto& form : table.forms)
        if (!form.empty()) form.insert(0, parts.prefix);
    return 0;
}

std::string ShiftAccentForPlural(std::string_view word) {
    std::string result(word);
    // last and before each stop one past the vowel they find, so 0 means there was none. In joven
    // last stops at 4 and before at 2, and the o at index 1 takes the accent. A word with a single
    // vowel, such as gris, comes back unchanged.
    std::size_t last = word.size();
    while (last > 0 && !isSpanishVowel(word[last - 1])) --last;
    if (last == 0) return result;
    std::size_t before = last - 1;
    while (before > 0 && !isSpanishVowel(word[before - 1])) --before;
    if (before == 0) return result;
    const bool accented = kAccentedVowels.find(word[last - 1]) != std::string_view::npos ||
                          kAccentedVowels.find(word[before - 1]) != std::string_view::npos;
    if (!accented) result[before - 1] = AccentVowel(result[before - 1]);
    return result;
}

