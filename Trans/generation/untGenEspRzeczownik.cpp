/*
 * Builds the singular and up to three plural variants of a Spanish noun, in the rows of the gender
 * its code gives. BuildSpanishNounForms cleans the code, splits the lemma, writes the singular in
 * its row and the plurals in the row after it, then puts the fixed leading words back.
 * GetSpanishNounForm builds a new table on each call and reads variant 1 of one row.
 */
#include "untGenEspRzeczownik.h"

#include <algorithm>

#include "untGenEspPrzymOkr.h"
#include "untGenEspWspolne.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

using namespace SpanishNounRow;

int genderOfCode(const std::string& code) {
    // "12" and "123" also begin with '1', so the codes for either gender are tested before the
    // first digit. The code must not be empty, which BuildSpanishNounForms checks beforehand.
    if (code == "123" || code == "12" || code == "3") return 3;
    if (code[0] == '1' || code == "01") return 1;
    if (code[0] == '2' || code == "02") return 2;
    return 3;
}

// In SpanishNounRow each plural directly follows its singular, so adding 1 to this row gives the
// plural row.
int singularRow(int gender) { return gender == 1 ? msing : gender == 2 ? fsing : mfsing; }

int vowelCount(std::string_view word) {
    constexpr std::string_view kVowels = "aeiouáéíóúüAEIOUÁÉÍÓÚÜ"_e;
    return static_cast<int>(std::count_if(word.begin(), word.end(), [&](char ch) {
        return kVowels.find(ch) != std::string_view::npos;
    }));
}

struct Plurals {
    std::string main, second, third;
};

// The first branch that matches wins, so exceptions must stand above the general ending they would
// fall under. Neither argument may be empty, because the first character of the code and the last
// of the word are read.
Plurals pluralsOf(const std::string& w, const std::string& code) {
    Plurals p;
    // Plural equal to the singular. Without the word list guardapiés would reach és=eses and
    // become guardapieses.
    if (code[0] == '0' || IsInWordList(code, "<10><100><20><200>"_e) ||
        IsInWordList(w, "<guardapiés><hazmerreír><matasiete><sabelotodo>"_e)) {
        p.main = w;
    } else if (LookupRule(w, "val=valles,frac=fraques,gentilhombre=gentileshombres,ricohombre=ricoshombres,ricahembra=ricashembras,mediacaña=mediascañas,hijodalgo=hijosdalgos,cualquiera=cualesquiera,quienquiera=quienesquiera"_e, p.main)) {
    } else if (LookupRule(w, "maravedí=maravedís,fénix=fénices,rondó=rondóes,flamen=flámines"_e, p.main)) {
        LookupRule(w, "maravedí=maravedíes,fénix=fénix,rondó=rondós,flamen=flámenes"_e, p.second);
        // Only maravedí gets a third variant: maravedís, maravedíes, maravedises.
        LookupRule(w, "maravedí=maravedises,"_e, p.third);
    } else if ("aeiouáéíóú"_e.find(w.back()) != std::string_view::npos) {
        // These take a plain s; without the list sofá would become sofaes through á=aes.
        if (IsInWordList(w, "<mamá><papá><sofá><esquí><chacó><dominó><chapó>"_e))
            p.main = w + "s";
        else
            ApplySuffixRules(w, "á=aes,é=és,í=íes,ó=óes,ú=úes,a=as,e=es,i=is,o=os,u=us"_e, p.main, false);
    } else if (LookupRule(w, "lord=lores,carácter=caracteres,régimen=regímenes"_e, p.main)) {
    } else if (IsInWordList(w, "<bloc><club><complot><coñac><ticket>"_e)) {
        p.main = w + "s";
    } else if (IsInWordList(w, "<déficit><superávit><ultimátum>"_e)) {
        p.main = w + "s";
        p.second = w;
    } else if (w == "álbum"_e) {
        p.main = w + "es";
        p.second = w;
    } else if (IsInWordList(w, "<Dios><dios>"_e)) {
        // The general -s branch counts two vowels in dios and would leave it unchanged, as it does
        // lunes.
        p.main = w + "es";
    } else if (ApplySuffixRules(w, "aís=aíses,eís=eíses,oís=oíses,ás=ases,és=eses,ís=ises,ós=oses,ús=uses"_e, p.main, false)) {
    } else if (EndsWith(w, "s", false)) {
        // "mes" -> "meses", but "lunes" and "crisis" do not change.
        p.main = vowelCount(w) < 2 ? w + "es" : w;
    } else if (EndsWith(w, "n", false)) {
        // examen becomes exámen and then exámenes, while canción already has its accent and loses
        // it through ón=ones: canciones.
        ApplySuffixRules(ShiftAccentForPlural(w), "án=anes,én=enes,ín=ines,ón=ones,ún=unes,=es"_e, p.main, false);
    } else {
        ApplySuffixRules(w, "z=ces,x=ces,=es"_e, p.main, false);
    }
    return p;
}

}  // namespace

std::string GetSpanishNounForm(std::string_view lemma, std::string_view code, int number) {
    SpanishNounTable table;
    if (BuildSpanishNounForms(lemma, code, table) != 0) return std::string(lemma);
    const int row = singularRow(table.gender) + (number == 2 ? 1 : 0);
    const std::string& form = table.forms[static_cast<std::size_t>(row)][0];
    return form.empty() ? std::string(lemma) : form;
}

int BuildSpanishNounForms(std::string_view lemma, std::string_view code, SpanishNounTable& table) {
    table = SpanishNounTable{};
    const std::string prepared = PrepareSpanishNominalCode(code);
    const SpanishLemmaParts parts = SplitSpanishLemma(lemma);
    const std::string& w = parts.word;
    if (w.empty() || prepared.empty() || prepared[0] < '0' || prepared[0] > '3') return 1;

    table.gender = genderOfCode(prepared);
    const int row = singularRow(table.gender);
    // A noun coded '0' leaves its singular row empty, which makes GetSpanishNounForm return the
    // lemma for the singular.
    if (prepared[0] != '0') table.forms[row][0] = w;
    const Plurals plural = pluralsOf(w, prepared);
    if (!plural.main.empty()) {
        table.forms[row + 1][0] = plural.main;
        table.forms[row + 1][1] = plural.second;
        table.forms[row + 1][2] = plural.third;
    }
    for (auto& variants : table.forms)
        for (auto& form : variants)
            if (!form.empty()) form.insert(0, parts.prefix);
    return 0;
}
