#include "untGenTlumaczEs.h"

#include <array>

#include "untGenEspCzasownik.h"
#include "untGenEspPrzymOkr.h"
#include "untGenEspRzeczownik.h"

namespace {

// By (Kind - 1) * 4 + (Gender - 1), plus 2 for the plural.  Spanish has no
// indefinite plural article here ("unos" is a determiner of its own).
constexpr std::array<std::string_view, 8> SpanishArticleTable = {"el", "la", "los", "las",
                                                                 "un", "una", "",   ""};

// Marks that may follow a grammar code in a dictionary entry; the code ends
// before them.
constexpr char kCodeEndMarks[] = {static_cast<char>(0x86), static_cast<char>(0x87)};

std::string paradigmCode(std::string_view code) {
    std::string result(code);
    for (const char mark : kCodeEndMarks) {
        const std::size_t at = result.find(mark);
        if (at != std::string::npos) result.erase(at);
    }
    if (!result.empty() && result.front() == '*') result.erase(0, 1);
    return result;
}

}  // namespace

std::string GetSpanishArticle(int kind, int number, int gender) {
    if (kind < 1 || kind > 2 || gender < 1 || gender > 2) return {};
    const int index = (kind - 1) * 4 + (gender - 1) + (number == 2 ? 2 : 0);
    return std::string(SpanishArticleTable[static_cast<std::size_t>(index)]);
}

std::string GenerateSpanishForm(std::string_view lemma, std::string_view code, int gender,
                                int number, int /*grammaticalCase*/, int verbPerson, int verbTense,
                                int verbGender, int verbNumber, bool negated,
                                bool /*afterPreposition*/, int /*transitivityCode*/) {
    const std::string c = paradigmCode(code);
    std::string result;
    if (!c.empty()) {
        const char first = c.front();
        if (first >= '0' && first <= '3')
            result = GetSpanishNounForm(lemma, c, number);
        else if (first >= '4' && first <= '6')
            result = GetSpanishVerbForm(lemma, c, verbTense, verbPerson, verbNumber, verbGender, negated);
        else if (first == '7' || c == "96")
            result = GetSpanishAdjectiveForm(lemma, c, number, gender);
    }
    return result.empty() ? std::string(lemma) : result;
}
