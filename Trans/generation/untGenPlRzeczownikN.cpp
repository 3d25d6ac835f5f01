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
static_assert(std::size(IrregularCompoundNounForms) == 4 * N::kCellCount);

constexpr std::array<std::string_view, N::kCellCount> kCellNames = {
    "nom", "gen", "dat", "acc", "ins", "loc", "voc", "pnom", "pgen", "pdat", "pacc", "pins", "ploc",
};

// Nouns declined partly like adjectives and partly like nouns in -a; several
// steps of the masculine paradigm treat them alike.
constexpr std::string_view kHrabiaList = "<hrabia><burgrabia><margrabia><wicehrabia><sędzia>"_e;

bool endsWith(std::string_view s, std::string_view suffix) { return EndsWith(s, suffix, false); }
bool endsWithCS(std::string_view s, std::string_view suffix) { return EndsWith(s, suffix, true); }
std::string dropLast(std::string_view s) { return std::string(s.empty() ? s : s.substr(0, s.size() - 1)); }

bool isVowelLetter(char ch) { return EndsWithPolishVowel(std::string_view(&ch, 1)); }
std::string join(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}

// The acute counterpart of c, n, s, z (either case); other letters unchanged.
char acuteOf(char ch) {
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
    const auto at = s.find_last_of(from);
    if (at == std::string::npos) return;
    s[at] = to[from.find(s[at])];
}

// Inserts the mobile e before the last letter of x: "ie" after g or k,
// "e" otherwise ("igł" -> "igieł", "dn" -> "den").  An empty x stays empty.
std::string withMobileE(std::string x) {
    if (x.empty()) return x;
    const std::size_t last = x.size() - 1;
    const bool soft = last >= 1 && (x[last - 1] == 'g' || x[last - 1] == 'k');
    x.insert(last, soft ? "ie" : "e");
    return x;
}

// One generation: the working values and the cell steps.  Each step tries its
// alternatives in order and stops at the first that applies: a bare rule
// list applies when one of its rules hits, an alternative with a condition
// applies when the condition holds, and its rules then write only on a hit.
class NounDeclension {
public:
    explicit NounDeclension(N& module) : m_(module) {}

    bool run();

private:
    N& m_;
    std::string code_;
    int group_ = -1;
    int t_ = 0;
    std::string p_;  // the digits from the second character on
    std::string r_;  // the plural-only tail
    char finalFlag_ = 0;
    std::string L, S, G;
    bool F = false;
    bool stopped_ = false;  // the masculine plural ends early

    // Accessors and rule primitives.
    const std::string& f(int cell, int variant = 1) const { return m_.Form(cell, variant); }
    void put(int cell, std::string_view text, int variant = 1) { m_.SetForm(cell, variant, text); }
    void copyAll(int from, int to) { m_.CopyAllVariants(from, to); }
    bool has(char digit) const { return p_.find(digit) != std::string::npos; }
    bool in(std::string_view list) const { return IsInWordList(L, list, false, false); }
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
    bool lookUp(std::string_view list, int cell, int variant = 1) {
        std::string res;
        if (!LookupRule(L, list, res)) return false;
        put(cell, res, variant);
        return true;
    }
    void indeclinable() {
        for (int cell = N::nom; cell <= N::ploc; ++cell) put(cell, L);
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
    void plocFromPdat() { rules(f(N::pdat), "ym=ych,im=ich,om=ach"_e, N::ploc); }
};

bool NounDeclension::parseCode() {
    code_ = m_.Code;
    // Dictionary codes beginning with '4' reach the plural-only groups
    // through this rewrite; only the first matching rewrite applies.
    if (code_.starts_with("488"))
        code_ = "6" + code_.substr(2);
    else if (code_.starts_with("48") || code_.starts_with("47"))
        code_ = "5" + code_.substr(1);
    else if (code_.starts_with("42"))
        code_[1] = '7';
    else if (code_.starts_with("43"))
        code_[1] = '8';

    if (code_.empty() || code_[0] < '0' || code_[0] > '6') return false;
    group_ = code_[0] - '0';
    t_ = 0;
    if (group_ != 5 && group_ != 6 && code_.size() >= 2) {
        const char c = code_[1];
        if ((c >= '0' && c <= '6') || c == '9') t_ = c - '0';
    }
    if (group_ == 5 || group_ == 6) r_ = code_.substr(1);
    p_.clear();
    for (std::size_t i = 1; i < code_.size(); ++i)
        if (IsDigitChar(code_[i])) p_ += code_[i];
    const char last = code_.back();
    finalFlag_ = (code_.size() >= 2 && (last == '7' || last == '8')) ? last : 0;
    return true;
}

void NounDeclension::prepareStem() {
    S = L;
    if (finalFlag_ == '7') {
        // The mobile e drops out before the endings; a consonant softened by
        // the i before it keeps its softness as an acute letter.
        const auto e = S.rfind('e');
        if (e == std::string::npos) return;
        if (e >= 2 && IsInWordList(LowerCaseCP1250(S.substr(e - 2, 3)), "<sie><nie><cie><zie>"_e, false, false)) {
            S[e - 2] = acuteOf(S[e - 2]);
            S.erase(e - 1, 2);
        } else if (e >= 1 && S[e - 1] == 'i') {
            S.erase(e - 1, 2);
        } else {
            S.erase(e, 1);
        }
    } else if (finalFlag_ == '8') {
        // Only the last vowel of the stem alternates.
        for (std::size_t i = S.size(); i-- > 0;) {
            if (!isVowelLetter(S[i])) continue;
            constexpr std::string_view from = "ąĄóÓ"_e;
            constexpr std::string_view to = "ęĘoO"_e;
            const auto at = from.find(S[i]);
            if (at != std::string_view::npos) S[i] = to[at];
            break;
        }
    }
}

void NounDeclension::irregularCompound() {
    for (std::size_t start = 0; start < IrregularCompoundNounForms.size(); start += N::kCellCount) {
        if (IrregularCompoundNounForms[start].Form != L) continue;
        for (std::size_t i = start; i < start + N::kCellCount; ++i) {
            const auto& rec = IrregularCompoundNounForms[i];
            put(rec.CellId, rec.Form);
            put(rec.CellId, rec.VariantForm, 2);
        }
        if (f(N::pnom).empty()) m_.SingularOnly = true;
        return;
    }
}

bool NounDeclension::run() {
    L = m_.BaseLemma;
    if (!parseCode()) return false;
    if (in(kIrregularCompounds)) {
        irregularCompound();
    } else if (code_ == "5897" || code_ == "6897") {
        pluralOnlyAdjectival();
    } else if (IsInWordList(code_, "<400><401><402>"_e, false, false)) {
        indeclinable();
    } else {
        prepareStem();
        switch (group_) {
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
    put(N::nom, L);
    if (t_ == 9 || endsWithCS(L, "ą"_e) || endsWithCS(L, "u") || (endsWith(L, "e") && t_ != 5)) {
        indeclinable();
        return;
    }
    mascGen();
    const std::string& g = f(N::gen);
    G = (endsWithCS(g, "a") || endsWithCS(g, "u")) ? dropLast(g) : std::string();
    mascDat();
    mascAcc();
    mascIns();
    mascLoc();
    mascVoc();
    if (in("<Noe><Jozue>"_e)) {
        m_.SingularOnly = true;
        return;
    }
    mascPnom();
    if (stopped_) return;
    mascPgen();
    mascPdat();
    // The accusative plural is the genitive for persons, the nominative
    // otherwise.
    if (group_ == 0) {
        put(N::pacc, f(N::pgen));
        put(N::pacc, f(N::pgen, 2), 2);
    } else {
        put(N::pacc, f(N::pnom));
        put(N::pacc, f(N::pnom, 2), 2);
    }
    mascPins();
    mascPloc();
}

void NounDeclension::mascGen() {
    if (lookUp("ojciec=ojca,Ojciec=Ojca,praojciec=praojca,kozioł=kozła,osioł=osła,kocioł=kotła,chrzest=chrztu,dech=tchu,przeddzień=przedednia,deszcz=deszczu,tydzień=tygodnia,garniec=garnca,kwiecień=kwietnia,kościół=kościoła,świat=świata,sąsiad=sąsiada,ksiądz=księdza"_e, N::gen)) {
        lookUp("deszcz=dżdżu"_e, N::gen, 2);
        return;
    }
    if (in("<Czarnogórzec><czerwonoskórzec><marzec><Marzec><dworzec><kobierzec><korzec><kwarzec><proporzec><wzorzec><mędrzec><starzec><gróboskórzec><nurzec>"_e)) {
        rules(L, "rzec=rca"_e, N::gen);
        return;
    }
    if (in("<karzeł><orzeł>"_e)) {
        rules(L, "rzeł=rła"_e, N::gen);
        return;
    }
    if (in("<przechodzień><przychodzień><dzień><grudzień><pracodzień>"_e)) {
        rules(L, "dzień=dnia"_e, N::gen);
        return;
    }
    if (EndsWithPolishVowel(S)) {
        if (EndsWithAny(S, "ą,ó,u"_e, true)) {
            put(N::gen, S);
        } else if (endsWith(S, "e")) {
            if (t_ == 5)
                put(N::gen, S + "go");
            else if (has('6') && t_ == 1)
                put(N::gen, S + "'a");
            else if (has('6'))
                put(N::gen, S + "'u");
            else
                put(N::gen, S);
        } else if (endsWith(S, "ę"_e)) {
            lookUp("książę=księcia,arcyksiążę=arcyksięcia"_e, N::gen);
        } else if (endsWith(S, "i")) {
            rules(S, "li=lego,i=iego"_e, N::gen);
        } else if (rules(S, "ay=aya,ey=eya,oy=oya"_e, N::gen)) {
        } else if (endsWith(S, "y")) {
            if (has('6'))
                put(N::gen, S + "'ego");
            else
                rules(S, "y=ego"_e, N::gen);
        } else if (endsWith(S, "o")) {
            if (in("<Fredro>"_e) || in("<mafiozo><rębajło><strachajło><wykidajło><chamojło>"_e)) {
                rules(L, "o=y"_e, N::gen);
                F = true;
            } else {
                rules(S, "o=a"_e, N::gen);
            }
        } else if (endsWith(S, "a")) {
            if (in(kHrabiaList)) {
                rules(L, "ia=iego"_e, N::gen);
                rules(L, "ia=i"_e, N::gen, 2);
            } else {
                rules(S, "ia=i,la=li,ga=gi,ka=ki,aja=ai,oja=oi,eja=ei,uja=ui,yja=yi,ja=ji,a=y"_e, N::gen);
                F = true;
            }
        }
        return;
    }
    if (S.empty() || !IsConsonantChar(S.back())) return;
    // A soft consonant is written with i before a vowel ending.
    if (!rulesOn(S, "ń=ni,ś=si,ź=zi,ć=ci"_e) && has('6') && EndsWithAny(S, "b,f,m,p,w"_e, false)) S += "i";
    if (group_ != 0 && in("<antrykot><bufor><cekin><for><grot><kilof><klaps><konar><konidiofor><konus><kotlet><lambrekin><liczman><mat><piorun><płat><rentgen><tost><wywijas><zadzior><śmigus><śrubokręt>"_e)) {
        put(N::gen, S + "a");
        put(N::gen, S + "u", 2);
    } else if (group_ != 0 && in("<Dublin><bakłażan><bar><blezer><cirrus><cumulus><folder><jodofor><jonnofor><kantor><karpofor><kilogramometr><kilwater><kostur><kłus><lumen><luminafor><luminofor><migdał><osmofor><por><porofor><puf><sandał><skotofor><zefir>"_e)) {
        put(N::gen, S + "u");
        put(N::gen, S + "a", 2);
    } else if (group_ == 1) {
        put(N::gen, S + (t_ == 1 ? "u" : "a"));
    } else if (!lookUp("wół=wołu,bawół=bawoła"_e, N::gen)) {
        put(N::gen, S + "a");
    }
}

void NounDeclension::mascDat() {
    if (in(kHrabiaList)) {
        rules(L, "ia=iemu"_e, N::dat);
        rules(L, "ia=i"_e, N::dat, 2);
        return;
    }
    if (rules(f(N::gen), "ego=emu"_e, N::dat)) return;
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
    if (F && rules(f(N::gen), "ki=ce,gi=dze,i=i"_e, N::dat)) return;
    if (endsWith(f(N::gen), "y")) {
        std::string x = dropLast(f(N::gen));
        if (!rulesOn(x, "ch=sze,czn=cznie,szn=sznie,st=ście,zd=ździe,zn=źnie,sn=śnie,cz=czy,sz=szy,rz=rzy,dz=dzy,c=cy,t=cie,d=dzie,r=rze,h=że,ł=le"_e)) x += "ie";
        put(N::dat, x);
    }
}

void NounDeclension::mascAcc() {
    if (in(kHrabiaList)) {
        rules(L, "ia=iego"_e, N::acc);
        rules(L, "ia=ię"_e, N::acc, 2);
        return;
    }
    if (rules(L, "a=ę"_e, N::acc)) return;
    if (F && rules(L, "o=ę"_e, N::acc)) return;
    if (group_ == 1) {
        put(N::acc, L);
    } else {
        put(N::acc, f(N::gen));
        put(N::acc, f(N::gen, 2), 2);
    }
}

void NounDeclension::mascIns() {
    if (in(kHrabiaList)) {
        rules(L, "ia=ią"_e, N::ins);
        rules(L, "ia=im"_e, N::ins, 2);
        return;
    }
    if (F) {
        rules(L, "a=ą,o=ą"_e, N::ins);
        return;
    }
    if (rules(f(N::gen), "iego=im,lego=lim,y'ego=ym"_e, N::ins)) return;
    if (endsWith(f(N::gen), "ego")) {
        rules(f(N::gen), endsWith(L, "e") ? "ego=em"_e : "ego=ym"_e, N::ins);
        return;
    }
    if (!G.empty()) rules(G, "k=kiem,g=giem,=em"_e, N::ins);
}

void NounDeclension::mascLoc() {
    if (in(kHrabiaList)) {
        rules(L, "ia=i"_e, N::loc);
        rules(L, "ia=im"_e, N::loc, 2);
        return;
    }
    if (endsWith(f(N::gen), "ego")) {
        copyAll(N::ins, N::loc);
        return;
    }
    if (rules(f(N::gen), "iego=im,lego=lim,y'ego=ym,ego=ym"_e, N::loc)) return;
    if (F) {
        put(N::loc, f(N::dat));
        return;
    }
    if (lookUp("powiat=powiecie,oddział=oddziale"_e, N::loc)) {
        lookUp("powiat=powiacie,oddział=oddziele"_e, N::loc, 2);
        return;
    }
    if (in("<pan><Pan><waćpan><syn><dom><sukinsyn><skurwysyn>"_e)) {
        put(N::loc, L + "u");
        return;
    }
    std::string x = G;
    if (in("<anioł><archanioł><sąsiad><dojazd><kwiat><las><najazd><obiad><objazd><odjazd><podjazd><pojazd><przejazd><przyjazd><rozjazd><wiatr><wjazd><wyjazd><zajazd><zjazd><kościół><popiół><świat><oddział>"_e)) {
        const auto at = x.find_last_of("ao");
        if (at != std::string::npos) x[at] = 'e';
    }
    if (rules(x, "sn=śnie,zn=źnie,sł=śle,zł=źle,ł=le,st=ście,t=cie,zd=ździe,d=dzie,r=rze"_e, N::loc)) return;
    if (EndsWithAny(x, "i,l,j,y,cz,rz,sz,ż,k,g,h,c,dz"_e, true))
        put(N::loc, x + "u");
    else if (EndsWithAny(x, "b,f,m,n,p,s,v,w,x,z"_e, true))
        put(N::loc, x + "ie");
    else if (!x.empty())
        put(N::loc, x + "u");
}

void NounDeclension::mascVoc() {
    if (in("<książę><arcyksiążę>"_e)) {
        put(N::voc, L);
        return;
    }
    if (lookUp("Chrystus=Chryste,lud=ludu,dziad=dziadu,Kozak=Kozacze,pan=panie,waćpan=waćpanie,Pan=Panie,ksiądz=księże,człek=człeku,człowiek=człowieku,bóg=boże,Bóg=Boże,Jezus=Jezu"_e, N::voc)) {
        lookUp("człek=człecze,człowiek=człowiecze"_e, N::voc, 2);
        return;
    }
    if (in("<ojciec><Ojciec><praojciec><chłopiec><chciwiec><głupiec><malec><strzelec><tubylec><zagorzalec><zarozumialec><zuchwalec><zwyrodnialec><cudzoziemiec><gorliwiec><krajowiec><kupiec><niegodziwiec><obcokrajowiec><obrzydliwiec><poczciwiec><szubrawiec><wędrowiec><krawiec><światowiec><wielkoświatowiec><skąpiec>"_e)) {
        rules(G, "c=cze,k=cze"_e, N::voc);
        return;
    }
    if (F && rules(L, "o=o"_e, N::voc)) return;
    if (rules(L, "i=i,y=y,a=o,o=u"_e, N::voc)) return;
    if (has('5')) {
        put(N::voc, L);
        return;
    }
    put(N::voc, f(N::loc));
    if (endsWithCS(L, "iec") || endsWithCS(L, "lec")) rules(G, "c=cze"_e, N::voc, 2);
}

void NounDeclension::mascPnom() {
    if (lookUp("człowiek=ludzie,praczłowiek=praludzie,podczłowiek=podludzie,nadczłowiek=nadludzie,rok=lata,megawatorok=megawatolata,Czech=Czesi,Włoch=Włosi,mnich=mnisi,ksiądz=księża,dzień=dni,śmieć=śmieci,anioł=aniołowie,archanioł=archaniołowie,brat=bracia,sąsiad=sąsiedzi,książę=książęta,arcyksiążę=arcyksiążęta,zakrystian=zakrystiani,diabeł=diabły"_e, N::pnom)) {
        lookUp("dzień=dnie,śmieć=śmiecie,anioł=anieli,archanioł=archanieli,zakrystian=zakrystianie,diabeł=diabli"_e, N::pnom, 2);
        return;
    }
    if (in("<cygan><Cygan><krajan><Hiszpan>"_e)) {
        put(N::pnom, L + "ie");
        return;
    }
    if (in(kHrabiaList)) {
        rules(L, "a=owie"_e, N::pnom);
        return;
    }
    if (!G.empty()) {
        if (code_.find("33") != std::string::npos) {
            put(N::pnom, G + "owie");
            put(N::pnom, G + "y", 2);
        } else if (has('2') && has('3')) {
            rules(G, "k=cy,g=dzy,c=cy,r=rzy,st=ści,d=dzi,t=ci,=i"_e, N::pnom);
            put(N::pnom, G + "owie", 2);
        } else if (has('3')) {
            put(N::pnom, G + "owie");
        } else if (has('2')) {
            rules(G, "k=cy,g=dzy,c=cy,r=rzy,st=ści,d=dzi,t=ci,h=hy,=i"_e, N::pnom);
        } else if (group_ == 1 && endsWith(L, "ans") && !in("<sekans><cosecans><kosekans><renesans><Renesans>"_e)) {
            put(N::pnom, G + "e");
            put(N::pnom, G + "y", 2);
        } else if (group_ == 0 && endsWith(L, "anin")) {
            rules(L, "anin=anie"_e, N::pnom);
        } else if (EndsWithAny(G, "j,i,y,l,cz,rz,sz,ż,c,dz"_e, true)) {
            put(N::pnom, G + "e");
        } else if (endsWithCS(G, "k") || endsWithCS(G, "g")) {
            put(N::pnom, G + "i");
        } else {
            put(N::pnom, G + "y");
        }
        return;
    }
    if (endsWith(f(N::gen), "go")) {
        // The genitive in "'ego" marks a foreign name declined like an
        // adjective, which has no plural.
        if (endsWith(f(N::gen), "'ego")) {
            m_.SingularOnly = true;
            stopped_ = true;
        } else if (L == "narzeczony") {
            put(N::pnom, "narzeczeni");
        } else if (has('3')) {
            rules(L, "y=owie"_e, N::pnom);
        } else if (group_ == 0) {
            rules(L, "ki=cy,gi=dzy,chy=si,hy=si,cy=cy,czy=czy,dy=dzi,sły=śli,zły=źli,ły=li,ony=oni,zny=źni,sny=śni,ry=rzy,szy=si,sty=ści,ty=ci,ży=zi,y=i,i=i"_e, N::pnom);
        } else {
            rules(L, "y=e,li=le,i=ie"_e, N::pnom);
        }
        return;
    }
    if (!F) return;
    // A capitalised masculine noun in -o is a surname, which stays singular.
    if (endsWith(L, "o") && StartsUpper(L)) {
        m_.SingularOnly = true;
        stopped_ = true;
        return;
    }
    if (in("<antypoda><kauzyperda><dławiduda>"_e)) {
        rules(L, "da=dy"_e, N::pnom);
        rules(L, "da=dzi"_e, N::pnom, 2);
    } else if (in("<woźnica><Woźnica><pijanica>"_e)) {
        rules(L, "a=e"_e, N::pnom);
    } else if (in("<mężczyzna>"_e)) {
        rules(L, "zna=źni"_e, N::pnom);
    } else if (in("<dziadyga><kamedula><satrapa>"_e)) {
        rules(L, "a=i"_e, N::pnom);
    } else if (in("<dziadzia>"_e)) {
        rules(L, "a=owie"_e, N::pnom);
    } else if (in("<mąciwoda><nosiwoda><przybłęda><skarżypyta><wagabunda><wiercipięta><woziwoda><łachudra><ciamajda><fujara><maruda><niecnota><niedojda><niedorajda><znajda><zrzęda><satelita><gamajda><niezdara><chamojło><ciura><klecha><przechrzta><rębajło><safanduła><sknera><strachajło><wychrzta><wykidajło><zadziora><sierota><golibroda><haraburda><hałaburda><kostera><moczygęba><moczymorda><paliwoda><przechera><srajda><ślamazara><ględa><kwękała>"_e)) {
        rules(L, "a=y,o=y"_e, N::pnom);
    } else if (has('3')) {
        rules(L, "a=owie"_e, N::pnom);
    } else if (has('2')) {
        rules(L, "ka=cy,ga=dzy,sta=ści,ta=ci,zda=ździ,da=dzi,ra=rzy,za=zi,a=y,o=y"_e, N::pnom);
    } else {
        rules(L, "ca=cy,dza=dze,sza=sze,cza=cze,rza=rze,ża=że,ka=cy,ga=dzy,sta=ści,ta=ci,zda=ździ,da=dzi,ra=rzy,za=zi,la=le,ja=je,a=y,o=y"_e, N::pnom);
    }
}

void NounDeclension::mascPgen() {
    if (lookUp("miesiąc=miesięcy,pieniądz=pieniędzy,zając=zajęcy,człowiek=ludzi,praczłowiek=praludzi,podczłowiek=podludzi,nadczłowiek=nadludzi,rok=lat,megawatorok=megawatolat,przyjaciel=przyjaciół,nieprzyjaciel=nieprzyjaciół,ksiądz=księży,brat=braci,książę=książąt,arcyksiążę=arcyksiążąt,tysiąc=tysięcy,król=królów"_e, N::pgen)) {
        lookUp("król=króli"_e, N::pgen, 2);
        return;
    }
    if (in(kHrabiaList)) {
        rules(L, "a=ów"_e, N::pgen);
        return;
    }
    if (endsWith(L, "anin") && group_ == 0) {
        if (!lookUp("poganin=pogan,mieszczanin=mieszczan,ziemianin=ziemian"_e, N::pgen)) {
            rules(L, "nin=nów"_e, N::pgen);
            rules(L, "in="_e, N::pgen, 2);
        }
        return;
    }
    if (!G.empty()) {
        if (has('4') || has('3')) {
            put(N::pgen, join(G, "ów"_e));
        } else if (endsWith(G, "c") && endsWith(f(N::pnom), "cy")) {
            rules(G, "c=ców"_e, N::pgen);
        } else if (rules(G, "l=li,j=i,i=i,y=yów,c=ców,dz=dzów"_e, N::pgen)) {
            rules(G, "l=lów,j=jów,i=iów,c=cy,dz=dzy"_e, N::pgen, 2);
        } else if (has('1')) {
            rules(G, "rz=rzów,ż=żów,sz=szów,cz=czów,=ów"_e, N::pgen);
            rules(G, "rz=rzy,ż=ży,sz=szy,cz=czy"_e, N::pgen, 2);
        } else {
            rules(G, "rz=rzy,ż=ży,sz=szy,acz=aczy,cz=czów,=ów"_e, N::pgen);
            rules(G, "rz=rzów,ż=żów,sz=szów,acz=aczów,cz=czy"_e, N::pgen, 2);
        }
        return;
    }
    if (endsWith(f(N::gen), "go")) {
        put(N::pgen, L + "ch");
        return;
    }
    if (!F) return;
    if (lookUp("mężczyzna=mężczyzn,kaleka=kalek,zawalidroga=zawalidrogów,cieśla=cieślów,mądrala=mądrali"_e, N::pgen)) {
        lookUp("kaleka=kaleków,zawalidroga=zawalidróg,cieśla=cieśli,mądrala=mądralów"_e, N::pgen, 2);
    } else if (has('3')) {
        rules(L, "a=ów,o=ów"_e, N::pgen);
    } else if (in("<magnificencja><koala>"_e)) {
        rules(L, "a=i"_e, N::pgen);
    } else if (in("<ciemięga><włóczęga><kuternoga><powsinoga><nieboga><rozbijaka><sługa><wyga><zabijaka><zawadiaka><niedołęga><wywłoka><łamaga><ciura><klecha><przechrzta><safanduła><sknera><wychrzta><zadziora>"_e)) {
        rules(L, "a=ów"_e, N::pgen);
        rules(L, "a="_e, N::pgen, 2);
    } else {
        rules(L, "a=ów,o=ów"_e, N::pgen);
    }
}

void NounDeclension::mascPdat() {
    if (lookUp("człowiek=ludziom,praczłowiek=praludziom,podczłowiek=podludziom,nadczłowiek=nadludziom,rok=latom,megawatorok=megawatolatom,przyjaciel=przyjaciołom,nieprzyjaciel=nieprzyjaciołom,ksiądz=księżom,brat=braciom,książę=książętom,arcyksiążę=arcyksiążętom"_e, N::pdat)) return;
    if (endsWith(L, "anin") && group_ == 0) {
        rules(L, "anin=anom"_e, N::pdat);
        return;
    }
    if (rules(L, "a=om,o=om"_e, N::pdat)) return;
    if (endsWith(f(N::gen), "go")) {
        rules(L, "y=ym,i=im"_e, N::pdat);
        return;
    }
    if (!G.empty()) put(N::pdat, G + "om");
}

void NounDeclension::mascPins() {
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
    put(N::nom, L);
    if (t_ == 9 || !EndsWithAny(L, "a,i,ć,ń,ś,ź,l,w,j,z,ż,c,p,b,m"_e, true)) {
        indeclinable();
        return;
    }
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
    if (endsWith(L, "a")) {
        if (lookUp("Mania=Mani,mania=manii"_e, N::gen)) return;
        if (in("<Kalpurnia><Kalifornia>"_e)) {
            rules(L, "ia=ii"_e, N::gen);
        } else if (in("<ziemia><Rumia><chełbia><głębia><skrobia><nitroskrobia><panwia><rękojmia><stułbia><szałwia><Ania><Gdynia><bania><brzoskwinia><ciotunia><babunia><dynia><gunia><jaskinia><kania><pustynia><skrzynia><świnia><świątynia><łania><mamunia><niania><Bośnia><Genia><Gienia><Miśnia><Tonia><cukinia><strzygonia>"_e)) {
            rules(L, "ia=i"_e, N::gen);
        } else if (t_ == 5) {
            rules(L, "ka=kiej,ga=giej,a=ej"_e, N::gen);
        } else if (rules(L, "la=li,ea=ei,oa=oi,ua=ui,sja=sji,cja=cji,zja=zji,jja=jji,ja=i,ka=ki,ga=gi,cia=ci,zia=zi,sia=si"_e, N::gen)) {
            rules(L, "ua=uy"_e, N::gen, 2);
        } else {
            rules(L, "rnia=rni,lnia=lni,jnia=jni,wnia=wni,mnia=mnii,ania=anii,enia=enii,onia=onii,inia=inii,unia=unii,ynia=ynii,nia=ni,ia=ii,a=y"_e, N::gen);
        }
        return;
    }
    if (lookUp("cześć=czci,wesz=wszy,wieś=wsi,płeć=płci,gałąź=gałęzi,głąb=głębi,żołądź=żołędzi,obróż=obroży,uprząż=uprzęży"_e, N::gen)) return;
    if (in("<młódź><powódź><łódź><Łódź>"_e))
        rules(L, "ódź=odzi"_e, N::gen);
    else if (in("<sól><pseudosól>"_e))
        rules(L, "ól=oli"_e, N::gen);
    else
        rules(L, "i=i,j=i,ć=ci,ń=ni,ś=si,ź=zi,l=li,p=pi,b=bi,m=mi,kiew=kwi,giew=gwi,ew=wi,c=cy,cz=czy,rz=rzy,dz=dzy,z=zy,ż=ży"_e, N::gen);
}

void NounDeclension::femDat() {
    if (has('5')) {
        copyAll(N::gen, N::dat);
        return;
    }
    if (lookUp("wataha=wataże,braha=braże"_e, N::dat)) {
        lookUp("wataha=watadze,braha=bradze"_e, N::dat, 2);
        lookUp("wataha=watasze"_e, N::dat, 3);
        return;
    }
    std::string x = L;
    if (in("<gwiazda><jazda><miara><niewiara><wiara><niewiasta><ofiara><rozgwiazda><wiara>"_e)) {
        // The stem vowel alternates a -> e before the soft ending
        // ("gwiazda" -> "gwieździe").
        const auto last = x.rfind('a');
        if (last != std::string::npos && last > 0) {
            const auto butOne = x.rfind('a', last - 1);
            if (butOne != std::string::npos) x[butOne] = 'e';
        }
    }
    if (rules(x, "ka=ce,ga=dze,cha=sze,czna=cznie,szna=sznie,sta=ście,ta=cie,zda=ździe,da=dzie,ra=rze,ha=że,ła=le,zna=źnie,sna=śnie,ua=ui,sza=szy,cza=czy,rza=rzy,ża=ży,ca=cy,dza=dzy"_e, N::dat)) return;
    if (EndsWithAny(x, "ba,fa,ma,na,pa,sa,wa,va,xa,za"_e, true))
        rules(x, "a=ie"_e, N::dat);
    else
        copyAll(N::gen, N::dat);
}

void NounDeclension::femAcc() {
    if (lookUp("pani=panią,Pani=Panią"_e, N::acc)) return;
    if (rules(L, "i=ię"_e, N::acc)) return;
    if (has('5')) {
        rules(L, "a=ą"_e, N::acc);
        return;
    }
    if (rules(L, "a=ę"_e, N::acc)) return;
    put(N::acc, L);
}

void NounDeclension::femIns() {
    if (rules(L, "a=ą,i=ią,j=ją"_e, N::ins)) return;
    for (int v = 1; v <= N::VariantCount; ++v) rules(f(N::gen, v), "li=lą,i=ią,y=ą"_e, N::ins, v);
}

void NounDeclension::femVoc() {
    if (has('5')) {
        put(N::voc, L);
        return;
    }
    if (in("<Andzia><babcia><Ania><ciocia><cizia><gosposia><kicia><mamunia><mamusia><matula><modnisia><niania><skromnisia><strojnisia><babunia><Joasia><Kasia><Krzysia><babunia><ciotunia>"_e)) {
        rules(L, "a=u"_e, N::voc);
        return;
    }
    if (rules(L, "a=o,i=i"_e, N::voc)) return;
    copyAll(N::gen, N::voc);
}

void NounDeclension::femPnom() {
    if (lookUp("szansa=szanse,ansa=anse,ręka=ręce,czeluść=czeluści"_e, N::pnom)) return;
    if (has('5')) {
        rules(L, "ka=kie,ga=gie,a=e"_e, N::pnom);
        return;
    }
    if (rules(L, "ua=uy,ea=ee,ja=je,ia=ie,la=le,sza=sze,cza=cze,rza=rze,ża=że,ca=ce,dza=dze,ka=ki,ga=gi,a=y,i=ie,j=je"_e, N::pnom)) return;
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
    if (!endsWith(L, "a")) {
        // A feminine noun ending in a consonant has the genitive singular
        // in the genitive plural too: noc -> nocy, sól -> soli, wieś -> wsi.
        if (!endsWith(L, "i")) {
            copyAll(N::gen, N::pgen);
        } else if (!rules(L, "ni=ń"_e, N::pgen)) {
            copyAll(N::pnom, N::pgen);
        }
        return;
    }
    if (has('5')) {
        rules(L, "ka=kich,ga=gich,la=lich,ia=ich,a=ych"_e, N::pgen);
        return;
    }
    if (in("<bejca><msza><obroża><rdza><rozprza><szarańcza><wieczerza><wodza>"_e)) {
        rules(L, "a=y"_e, N::pgen);
        return;
    }
    if (in("<Jamajka><Polska><Małopolska><Wielkopolska><alka><arka><beztroska><blanka><Blanka><klęska><łaska><niełaska><soldateska><walka>"_e)) {
        rules(L, "a="_e, N::pgen);
        return;
    }
    if (has('8') || in("<droga><hulajnoga><księga><morga><męka><niedomoga><noga><obłoga><odnoga><ostroga><podłoga><pożoga><przestroga><przysięga><rozłoga><stonoga><toga><trwoga><zapomoga><załoga><śreżoga><kuternoga><powsinoga><białogłowa><rola><topola><głowa><opora><przedkomora><odnowa><ponowa><podwoda>"_e)) {
        std::string x = L;
        alternateLastOorE(x);
        rules(x, "a="_e, N::pgen);
        return;
    }
    if (lookUp("zbroja=zbrój,studnia=studzien,suknia=sukien,wiśnia=wiśni,stajnia=stajni,kuchnia=kuchni,msza=mszy,loża=lóż,zorza=zórz,owca=owiec,rogoża=rogóż,wstęga=wstąg,panna=panien,wanna=wanien,rynna=rynien,królewna=królewien,ćma=ciem,trumna=trumien,grzywna=grzywien,ciżma=ciżem,sarna=saren,troska=trosk"_e, N::pgen)) {
        lookUp("zbroja=zbroi,studnia=studni,suknia=sukni,wiśnia=wisien,stajnia=stajen,kuchnia=kuchen,rogoża=rogoży,wstęga=wstęg,ciżma=ciżm,sarna=sarn"_e, N::pgen, 2);
        return;
    }
    if (in("<klamra><mutra><wydra><zadra>"_e)) {
        rules(L, "ra=er"_e, N::pgen);
        rules(L, "ra=r"_e, N::pgen, 2);
        return;
    }
    if (in("<pardwa><brzytwa><tratwa><łyżwa>"_e)) {
        rules(L, "wa=ew"_e, N::pgen);
        rules(L, "wa=w"_e, N::pgen, 2);
        return;
    }
    if (in("<bitwa><dratwa><poszwa><przyszwa>"_e)) {
        rules(L, "wa=w"_e, N::pgen);
        rules(L, "wa=ew"_e, N::pgen, 2);
        return;
    }
    if (in("<opończa><pomarańcza><prycza><łosza>"_e)) {
        rules(L, "a=y"_e, N::pgen);
        rules(L, "a="_e, N::pgen, 2);
        return;
    }
    if (in("<ankra><cegła><centra><cyberwojna><druhna><flądra><gra><igła><iskra><jodła><karczma><kolendra><kołdra><kra><kukła><kurwa><listwa><mgła><miotła><moszna><pchła><perła><pluskwa><pochwa><podeszwa><salamandra><skra><sosna><torba><wełna><wiosna><wojna><łza><ćwikła><rwa><krzta><dna><jagła>"_e)) {
        put(N::pgen, withMobileE(dropLast(L)));
        return;
    }
    if (in("<chochla><grobla><przerębla><szpachla><szufla><tafla>"_e)) {
        rules(L, "la=li"_e, N::pgen);
        rules(L, "la=el"_e, N::pgen, 2);
        return;
    }
    if (has('1')) {
        rules(L, "la=l,nia=ń,sia=ś,zia=ź,cia=ć,ia=,a="_e, N::pgen);
        return;
    }
    if (has('4') && EndsWithAny(L, "la,ja,ia"_e, true)) {
        copyAll(N::gen, N::pgen);
        return;
    }
    // After a consonant "-nia" keeps its soft "-ni" (sypialnia -> sypialni,
    // zbrodnia -> zbrodni); only after a vowel does it shorten to "-ń"
    // (świnia -> świń).
    if (endsWith(L, "nia") && L.size() >= 4 && !isVowelLetter(L[L.size() - 4])) {
        rules(L, "nia=ni"_e, N::pgen);
        return;
    }
    if (rules(L, "la=l,nia=ń,sia=ś,zia=ź,cia=ć,cja=cji,sja=sji,zja=zji,ja=j,ia=ii"_e, N::pgen)) return;
    const bool kaAfterVowel = endsWith(L, "ka") && L.size() >= 3 && isVowelLetter(L[L.size() - 3]);
    if (kaAfterVowel) {
        rules(L, "ka=k"_e, N::pgen);
    } else if (!rules(L, "śka=siek,ćka=ciek,ńka=niek,źka=ziek,kka=kk"_e, N::pgen)) {
        rules(L, "ka=ek,ga=g,ea=ei,ua=ui,oa=oi,a="_e, N::pgen);
    }
}

void NounDeclension::femPdat() {
    if (has('5')) {
        rules(L, "ka=kim,ga=gim,la=lim,ia=im,a=ym"_e, N::pdat);
        return;
    }
    if (rules(L, "a=om,i=iom,j=jom"_e, N::pdat)) return;
    rules(f(N::gen), "li=lom,i=iom,y=om"_e, N::pdat);
}

// ------------------------------------------------------------------- neuter

void NounDeclension::neuter() {
    put(N::nom, L);
    const bool declines = t_ != 9 && !in("<banjo>"_e) && (EndsWithAny(L, "e,o,ę"_e, true) || endsWith(L, "um"));
    if (!declines) {
        indeclinable();
        return;
    }
    neutGen();
    if (lookUp("południe=południowi"_e, N::dat))
        lookUp("południe=południu"_e, N::dat, 2);
    else if (!rules(f(N::gen), "ego=emu,a=u"_e, N::dat))
        put(N::dat, f(N::gen));
    put(N::acc, L);
    neutIns();
    neutLoc();
    put(N::voc, L);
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
        put(N::gen, L);
        return;
    }
    if (has('5')) {
        rules(L, "e=ego"_e, N::gen);
        return;
    }
    if (rules(L, "e=a,o=a,um=um"_e, N::gen)) return;
    if (in("<brzemię><ciemię><imię><nasienie><plemię><przedramię><ramię><siemię><strzemię><szlemię><wymię><znamię><ślemię>"_e))
        rules(L, "ę=enia"_e, N::gen);
    else
        rules(L, "ę=ęcia"_e, N::gen);
}

void NounDeclension::neutIns() {
    if (in("<Zakopane>"_e) || code_.find("55") != std::string::npos) {
        put(N::ins, L + "m");
        return;
    }
    if (!rules(f(N::gen), "kiego=kim,giego=gim,lego=lim,iego=im,ego=ym,ka=kiem,ga=giem,a=em"_e, N::ins))
        put(N::ins, f(N::gen));
}

void NounDeclension::neutLoc() {
    if (lookUp("dobro=dobru,zło=złu,ciasto=cieście,ciało=ciele,gniazdo=gnieździe,miasto=mieście,trójmiasto=trójmieście,światło=świetle,lato=lecie"_e, N::loc)) return;
    if (endsWith(L, "o")) {
        rules(L, "sto=ście,to=cie,zdo=ździe,do=dzie,zło=źle,sło=śle,ło=le,ro=rze,smo=śmie,ko=ku,go=gu,ho=hu,co=cu,io=iu,o=ie"_e, N::loc);
    } else if (has('5')) {
        put(N::loc, f(N::ins));
    } else if (endsWithCS(L, "ę"_e) || endsWithCS(L, "e")) {
        rules(f(N::gen), "a=u,e=e"_e, N::loc);
    } else {
        put(N::loc, L);
    }
}

void NounDeclension::neutPnom() {
    if (lookUp("nasienie=nasiona,oko=oczy,ucho=uszy,dziecko=dzieci,ziele=zioła,niebo=niebiosa"_e, N::pnom)) {
        lookUp("oko=oka,ucho=ucha,niebo=nieba"_e, N::pnom, 2);
    } else if (in(kFaksymileList)) {
        rules(L, "e=ia"_e, N::pnom);
    } else if (endsWith(L, "e")) {
        rules(L, has('5') ? "e=e"_e : "e=a"_e, N::pnom);
    } else if (endsWith(L, "ę"_e)) {
        rules(f(N::gen), "enia=ona,ęcia=ęta"_e, N::pnom);
    } else {
        rules(L, "um=a,o=a"_e, N::pnom);
    }
}

void NounDeclension::neutPgen() {
    if (lookUp("radio=radiów,studio=studiów,przysłowie=przysłów,oko=oczu,ucho=uszu,nasienie=nasion,dziecko=dzieci,niebo=niebios,złoże=złóż,drewno=drewien,gówno=gówien,gumno=gumien,płótno=płócien,półpłótno=półpłócien,ziarno=ziarn,jarzmo=jarzm,pasmo=pasm,ziele=ziół"_e, N::pgen)) {
        lookUp("oko=ok,ucho=uch,niebo=nieb,złoże=złoży,ziarno=ziaren,jarzmo=jarzem,pasmo=pasem,"_e, N::pgen, 2);
        return;
    }
    if (in(kFaksymileList)) {
        rules(L, "e=iów"_e, N::pgen);
        return;
    }
    if (in("<morze><pole><Morze><zboże><łoże>"_e)) {
        std::string x = L;
        for (auto& ch : x)
            if (ch == 'o') ch = "ó"_e[0];
        put(N::pgen, dropLast(x));
        return;
    }
    if (has('5')) {
        rules(L, "ie=ich,le=lich,e=ych"_e, N::pgen);
        return;
    }
    if (endsWith(L, "e")) {
        if (has('4'))
            rules(L, "ie=i,le=li,rze=rzy,sze=szy,cze=czy,dze=dzy,ce=cy,że=ży,e=y"_e, N::pgen);
        else
            rules(L, "cie=ć,nie=ń,zie=ź,sie=ś,e="_e, N::pgen);
        return;
    }
    if (in("<czoło><dobro><dwusłowo><półsłowo><sioło><supersłowo><słowo><zioło><koło><półświęto><święto>"_e)) {
        std::string x = dropLast(L);
        alternateLastOorE(x);
        put(N::pgen, x);
        return;
    }
    if (in("<mięsko><błocko><manko>"_e)) {
        rules(L, "ko=ek"_e, N::pgen);
        return;
    }
    if (rules(L, "sko=sk"_e, N::pgen)) return;
    if (endsWith(L, "ko") && L.size() >= 3 && isVowelLetter(L[L.size() - 3])) {
        rules(L, "ko=k"_e, N::pgen);
        return;
    }
    if (rules(L, "ko=ek"_e, N::pgen)) return;
    if (in("<karło><rzemiosło><truchło>"_e)) {
        rules(L, "o="_e, N::pgen);
        return;
    }
    if (has('7') || in("<berło><biodro><chuchro><czółno><cło><dno><futro><jądro><kojądro><kowłókno><lustro><międzypiętro><okno><olstro><piekło><piętro><podpiętro><podziarno><puzdro><półpiętro><półsukno><srebro><sukno><szkło><tarło><tło><wiadro><włókno><zgrzebło><zło><źdźbło><łajno><żebro><Brno><ciepło>"_e)) {
        put(N::pgen, withMobileE(dropLast(L)));
        return;
    }
    if (rules(L, "dło=deł,tło=teł,sło=seł,zło=zeł,gno=gien,gło=gieł,io=iów,o="_e, N::pgen)) return;
    if (endsWith(L, "ę"_e))
        rules(f(N::pnom), "ęta=ąt,ona=on"_e, N::pgen);
    else
        rules(L, "um=ów"_e, N::pgen);
}

void NounDeclension::neutPdat() {
    if (has('5'))
        rules(f(N::pgen), "ch=m"_e, N::pdat);
    else
        rules(f(N::pnom), "a=om,i=iom,y=om"_e, N::pdat);
}

// -------------------------------------------------------------- plural-only

void NounDeclension::pluralOnly() {
    m_.PluralOnly = true;
    put(N::pnom, L);
    if (L == "Państwo"_e || L == "państwo"_e) {
        // The courtesy plural of "pan" and "pani" declines like a neuter
        // singular.
        const std::string x = dropLast(L);
        put(N::pgen, x + "a");
        put(N::pdat, x + "u");
        put(N::pacc, f(N::pgen));
        put(N::pins, x + "em");
        put(N::ploc, x + "ie");
        return;
    }
    // The stem keeps the whole lemma when no ending rule hits.
    std::string x = L;
    if (code_ == "5817") {
    } else if (L == "przyjaciele") {
        x = "przyjacioł"_e;
    } else if (r_.starts_with("89")) {
        rulesOn(x, "owie=,dzy=g,dzi=d,acy=ak,ecy=ek,icy=ik,ocy=ok,ycy=yk,nie=n,rzy=r,ści=st,ci=t,e=,i=,y=,a="_e);
    } else {
        rulesOn(x, "owie=,ręce=ręk,e=,i=,y=,a="_e);
    }

    if (!lookUp("przyjaciele=przyjaciół,ziemie=ziem,oczy=oczu,pieniądze=pieniędzy"_e, N::pgen)) {
        if (r_.starts_with("7")) {
            std::string g = L;
            if (!rulesOn(g, "cie=ć,nie=ń,zie=ź,cia=ć,nia=ń,zia=ź"_e)) g = x;
            const std::string head = code_.substr(0, 3);
            if (head == "571" || head == "572") {
                const int pos = LastConsonantPos(g);
                if (pos >= 1) g.insert(static_cast<std::size_t>(pos - 1), head == "571" ? "e" : "ie");
            } else if (head == "575") {
                ReplaceRightmostByRules("o=ó"_e, 1, g);
            } else if (head == "576") {
                ReplaceRightmostByRules("ę=ą"_e, 1, g);
            }
            put(N::pgen, g);
        } else if (r_.starts_with("8")) {
            if (r_ == "817" || r_ == "8917") {
                put(N::pgen, x);
            } else if (r_ == "810" || r_ == "8910") {
                rules(L, "ie=i,je=i,ia=i"_e, N::pgen);
            } else if (r_.starts_with("811")) {
                put(N::pgen, x + "i");
                put(N::pgen, join(x, "ów"_e), 2);
            } else if (r_.starts_with("812")) {
                put(N::pgen, join(x, "ów"_e));
                put(N::pgen, x + "i", 2);
            } else if (r_.starts_with("81") || r_.starts_with("891")) {
                put(N::pgen, x + "i");
            } else if (r_.starts_with("82") || r_.starts_with("892")) {
                put(N::pgen, x + "y");
            } else if (r_.starts_with("86") || r_.starts_with("896")) {
                put(N::pgen, x);
            } else {
                put(N::pgen, join(x, "ów"_e));
            }
        }
    }
    put(N::pdat, x + "om");
    put(N::pacc, f(group_ == 6 ? N::pgen : N::pnom));
    if (!lookUp("przyjaciele=przyjaciółmi,dzieci=dziećmi,pieniądze=pieniędzmi,nadludzie=nadludźmi,podludzie=podludźmi,praludzie=praludźmi,ludzie=ludźmi"_e, N::pins))
        put(N::pins, x + "ami");
    if (L == "Prusy") {
        put(N::ploc, "Prusach");
        put(N::ploc, "Prusiech", 2);
    } else if (!lookUp("przyjaciele=przyjacielach,Włochy=Włoszech,Węgry=Węgrzech,Niemcy=Niemczech"_e, N::ploc)) {
        put(N::ploc, x + "ach");
    }
}

void NounDeclension::pluralOnlyAdjectival() {
    m_.PluralOnly = true;
    put(N::pnom, L);
    std::string x;
    if (endsWith(L, "e") && !endsWithCS(L, "ie") && !endsWithCS(L, "le")) {
        x = dropLast(L);
        put(N::pgen, x + "ych");
        put(N::pdat, x + "ym");
        put(N::pacc, L);
    } else if (endsWithCS(L, "i") || endsWithCS(L, "rzy")) {
        if (L == "starsi")
            x = "starsz";
        else if (L == "źli"_e)
            x = "zł"_e;
        else if (L == "weseli")
            x = "wesoł"_e;
        else {
            // The stem keeps the whole lemma when no ending rule hits.
            x = L;
            rulesOn(x, "rzy=r,eni=on,li=ł,i="_e);
        }
        put(N::pgen, x + "ych");
        put(N::pdat, x + "ym");
        put(N::pacc, f(N::pgen));
    } else {
        pluralOnly();
        return;
    }
    put(N::pins, x + "ymi");
    put(N::ploc, x + "ych");
}

}  // namespace

TOdmianaPolskiRzeczownik::TOdmianaPolskiRzeczownik(TBaseOdmiana* owner, std::uint8_t variant)
    : TBaseModulOdmiany(owner, variant) {
    FinishCreate();
}

void TOdmianaPolskiRzeczownik::InitCells() {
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
    SplitAffixes();
    BaseLemma = StripTrailingDigits(Lemma);
    SingularOnly = false;
    PluralOnly = false;
    NounDeclension declension(*this);
    if (!declension.run()) return false;
    PutBackFixedPrefix();
    return true;
}

std::string TOdmianaPolskiRzeczownik::GetNounForm(std::string_view lemma, std::string_view code, int caseNo,
                                                  int number) {
    if (!Prepare(lemma, code)) return std::string(lemma);
    if (SingularOnly) number = 1;
    if (PluralOnly) number = 2;
    if (caseNo < 1 || caseNo > 7) caseNo = 1;
    if (number < 1 || number > 2) number = 1;
    int cell = caseNo;
    if (number == 2) cell = caseNo == 7 ? pnom : pnom + caseNo - 1;
    return Form(cell);
}
