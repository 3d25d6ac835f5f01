// The last pass before the translations are chosen, run in every work mode:
// the Spanish words that Polish expresses by case alone (articles, and the
// prepositions whose key says they only mark a case) go silent, the
// courtesy pronouns take the Polish forms the user chose, and "el mismo"
// becomes "ten sam".

#include "untTranslatorEs.h"

#include "untEngineSettings.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {


// The genitive "de", "de" and "a" before an infinitive, the personal "a"
// and "de" after "ciudad": the case of the phrase after them says it all.
constexpr TLiteralWordList kCaseOnlyPrepositions{"<de1><de5><a1><a2><a5><de7>"};

// How "usted" is rendered, by the setting's value: a man, a woman.
constexpr std::string_view kSingularForms[] = {"pan *036", "pani *3"};
// How "ustedes" is rendered: men, women, a mixed group, the plain plural.
constexpr std::string_view kPluralForms[] = {"panowie *488", "panie *47", "państwo *488"_e, "wy *90"};

// The form chosen by Choice; a value outside the table gives the first one.
template <std::size_t N>
std::string chosenForm(const std::string_view (&forms)[N], int choice, bool capital) {
    const std::string_view form = choice >= 0 && static_cast<std::size_t>(choice) < N ? forms[choice] : forms[0];
    return capital ? Capitalize(form, true) : std::string(form);
}

}  // namespace

void TWypowiedzenieEs::FormalAddressSingular(bool capital, std::string& text) {
    text = chosenForm(kSingularForms, EngineSettings().EsZaimekUsted, capital);
}

void TWypowiedzenieEs::FormalAddressPlural(bool capital, std::string& text) {
    text = chosenForm(kPluralForms, EngineSettings().EsZaimekUstedes, capital);
}

void TWypowiedzenieEs::TranslateFormalAddress() {
    for (int a = 0; a < Words.Count(); ++a) {
        TWypSlowoEs& word = Words.WordAt(a);
        if (word.Category == kSpanishArticleCategory || IsInWordList(word.Text, kCaseOnlyPrepositions)) word.IsOutput = false;
        // A view compares the lengths first, as a string against a C
        // literal does not.
        const std::string_view headword = word.SourceText;
        std::string forced;
        if (IsInWordList(headword, "<usted><Usted>"_wl)) {
            FormalAddressSingular(headword == "Usted", forced);
        } else if (IsInWordList(headword, "<ustedes><Ustedes>"_wl)) {
            FormalAddressPlural(headword == "Ustedes", forced);
        } else if (headword == "mismo" &&
                   PhraseInList(a - 1, 2, "<el mismo><la misma><los mismos><las mismas>")) {
            forced = "ten *96 sam *96";
        }
        if (!forced.empty()) word.ForceTranslation(forced);
    }
}
