/*
 * Derives the forms of a Polish verb from its infinitive and code digits, and returns the one a
 * request selects. The third person singular present is the seed: VerbConjugation gets the other
 * present forms from it, then the past, and from those two the remaining tenses, participles and
 * verbal noun, mostly through suffix rules. The cells live in the module, and builtParts_ records
 * which parts are filled, so GetVerbForm starts with the present and formOf adds what a cell
 * needs. Participles and the verbal noun are passed on to adjective and noun modules for their
 * case forms.
 */
#include "untGenPlCzasownikN.h"

#include <array>
#include <iterator>

#include "untEngineText.h"
#include "untGenCommon.h"
#include "untGenPlPrzymiotnikN.h"
#include "untGenPlRzeczownikN.h"
#include "untWordLists.h"

namespace {

using V = TOdmianaPolskiCzasownik;

// InitCells takes the name of cell id from index id - 1, so the names must stay in the order of
// the ids.
constexpr std::array<std::string_view, V::kCellCount> kCellNames = {
    "inf",
    "p1", "p1f", "p2", "p2f", "p3", "p3f", "p3n", "p4", "p4f", "p5", "p5f", "p6", "p6f",
    "i1m", "i1f", "i2m", "i2f", "i3m", "i3f", "i3n", "i4m", "i4f", "i5m", "i5f", "i6m", "i6f",
    "pt1m", "pt1f", "pt2m", "pt2f", "pt3m", "pt3f", "pt3n", "pt4m", "pt4f", "pt5m", "pt5f", "pt6m", "pt6f",
    "f1", "f1m", "f1f", "f2", "f2m", "f2f", "f3", "f3m", "f3f", "f3n", "f4", "f4m", "f4f", "f5", "f5m",
    "f5f", "f6", "f6m", "f6f",
    "iv1", "iv2", "iv3", "iv4", "iv5", "iv6",
    "cn1m", "cn1f", "cn2m", "cn2f", "cn3m", "cn3f", "cn3n", "cn4m", "cn4f", "cn5m", "cn5f", "cn6m", "cn6f",
    "ppd", "ppds", "ppa", "pp", "rzeczodsl", "noto",
};
// A name left out would leave the last entries empty.
static_assert(kCellNames.back() == "noto");

// "powinien" has no infinitive and no tenses of its own beyond these: the
// forms of the cells p1 .. i6f in id order.
constexpr std::array<std::string_view, V::i6f - V::p1 + 1> kPowinienForms = {
    "powinienem"_e, "powinnam"_e, "powinieneś"_e, "powinnaś"_e, "powinien"_e, "powinna"_e,
    "powinno"_e, "powinniśmy"_e, "powinnyśmy"_e, "powinniście"_e, "powinnyście"_e, "powinni"_e,
    "powinny"_e, "powinienem był"_e, "powinnam była"_e, "powinieneś był"_e, "powinnaś była"_e,
    "powinien był"_e, "powinna była"_e, "powinno było"_e, "powinniśmy byli"_e,
    "powinnyśmy były"_e, "powinniście byli"_e, "powinnyście były"_e, "powinni byli"_e,
    "powinny były"_e,
};
// There are 26 strings, thirteen present and thirteen past. One too few would compile with an
// empty last entry, which this check catches.
static_assert(kPowinienForms.back() == "powinny były"_e);

// The cells of persons 1..6 by [verb-form code 1..10][gender class 1..3].
using PersonCells = std::array<V::Cell, 6>;
using ClassCells = std::array<PersonCells, 3>;
// For verb forms that do not depend on the gender class.
constexpr ClassCells same(PersonCells cells) { return {cells, cells, cells}; }
// For verb forms without persons, so that the person index may take any value and still reach the
// same cell.
constexpr PersonCells every(V::Cell cell) { return {cell, cell, cell, cell, cell, cell}; }

// Indexed by verbForm - 1, genderClass_ - 1 and person - 1: form 2, class 2, person 3 is
// [1][1][2], the cell i3f. Where classes differ, class 3 departs from class 1 only in the third
// person singular, which takes the neuter cell.
constexpr std::array<ClassCells, 10> kSelection = {{
    same({V::p1, V::p2, V::p3, V::p4, V::p5, V::p6}),
    {{{V::i1m, V::i2m, V::i3m, V::i4m, V::i5m, V::i6m},
      {V::i1f, V::i2f, V::i3f, V::i4f, V::i5f, V::i6f},
      {V::i1m, V::i2m, V::i3n, V::i4m, V::i5m, V::i6m}}},
    same({V::f1, V::f2, V::f3, V::f4, V::f5, V::f6}),
    {{{V::cn1m, V::cn2m, V::cn3m, V::cn4m, V::cn5m, V::cn6m},
      {V::cn1f, V::cn2f, V::cn3f, V::cn4f, V::cn5f, V::cn6f},
      {V::cn1m, V::cn2m, V::cn3n, V::cn4m, V::cn5m, V::cn6m}}},
    same({V::iv1, V::iv2, V::iv3, V::iv4, V::iv5, V::iv6}),
    same(every(V::ppd)),
    same(every(V::pp)),
    same(every(V::ppds)),
    same(every(V::rzeczodsl)),
    {{{V::pt1m, V::pt2m, V::pt3m, V::pt4m, V::pt5m, V::pt6m},
      {V::pt1f, V::pt2f, V::pt3f, V::pt4f, V::pt5f, V::pt6f},
      {V::pt1m, V::pt2m, V::pt3n, V::pt4m, V::pt5m, V::pt6m}}},
}};

// "powinien" marks gender in the present too, which the first row of kSelection cannot express:
// class 2, person 3 is p3f, "powinna".
constexpr ClassCells kPowinienPresent = {{
    {V::p1, V::p2, V::p3, V::p4, V::p5, V::p6},
    {V::p1f, V::p2f, V::p3f, V::p4f, V::p5f, V::p6f},
    {V::p1, V::p2, V::p3n, V::p4f, V::p5f, V::p6f},
}};

// "móc", "musieć" and "chcieć" say "będę mógł" rather than "będę móc".
constexpr ClassCells kPastFuture = {{
    {V::f1m, V::f2m, V::f3m, V::f4m, V::f5m, V::f6m},
    {V::f1f, V::f2f, V::f3f, V::f4f, V::f5f, V::f6f},
    {V::f1m, V::f2m, V::f3n, V::f4m, V::f5m, V::f6m},
}};

// "który" by [number 1..2][Gender 0..4].
constexpr std::array<std::array<std::string_view, 5>, 2> kKtory = {{
    {"który"_e, "który"_e, "który"_e, "która"_e, "które"_e},
    {"którzy"_e, "które"_e, "które"_e, "które"_e, "które"_e},
}};

// The impersonal constructions of the three verbs that have their own, by
// verb-form code 21..24.
struct ImpersonalTexts {
    std::string_view verb;
    // Indexed by the distance from pvfImpersonalPresent: present, past, future, conditional.
    std::array<std::string_view, 4> texts;
};
constexpr std::array<ImpersonalTexts, 3> kImpersonal = {{
    {"powinien"_e, {"powinno się"_e, "powinno było się"_e, "powinno się"_e, "powinno byłoby się"_e}},
    {"móc"_e, {"można"_e, "można było"_e, "można będzie"_e, "można byłoby"_e}},
    {"musieć"_e, {"trzeba"_e, "trzeba było"_e, "trzeba będzie"_e, "trzeba byłoby"_e}},
}};

std::string join(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}

// The parts a paradigm is built in, as bits, in the order of a whole build.
// A part reads only the cells of the parts it needs (partsToRead) and its
// own, so building a part later gives the forms a whole build gives.
enum VerbPart : unsigned {
    kPresent = 1U << 0,       // inf, p1 .. p6f
    kPast = 1U << 1,          // i1m .. i6f
    kImperative = 1U << 2,    // iv1 .. iv6
    kSubjunctive = 1U << 3,   // pt1m .. pt6f
    kFuture = 1U << 4,        // f1 .. f6f
    kConditional = 1U << 5,   // cn1m .. cn6f
    kParticiples = 1U << 6,   // ppd, ppa
    kPassive = 1U << 7,       // ppds, pp, rzeczodsl, noto
};
// Eight parts give the mask 255. A new part needs a wider shift here, or it would be left out of
// whole builds.
constexpr unsigned kWholeParadigm = (1U << 8) - 1;

VerbPart partOf(int cellId) {
    // The tests lean on the order of the cell ids: each range is known to start where the previous
    // one ended. That order is not the build order, as imperative cells come after the future
    // ones.
    if (cellId <= V::p6f) return kPresent;
    if (cellId <= V::i6f) return kPast;
    if (cellId <= V::pt6f) return kSubjunctive;
    if (cellId <= V::f6f) return kFuture;
    if (cellId <= V::iv6) return kImperative;
    if (cellId <= V::cn6f) return kConditional;
    if (cellId == V::ppd || cellId == V::ppa) return kParticiples;
    return kPassive;
}

// The parts that must be in the table before a form of cellId is read.
unsigned partsToRead(int cellId) {
    const VerbPart part = partOf(cellId);
    // The imperative and the present participles are derived from p1, p3 and p6 alone. The rest
    // also read past cells: cn3f needs conditional, present and past, 32 + 1 + 2 = 35.
    const bool onPresentOnly = part == kPresent || part == kImperative || part == kParticiples;
    return part | kPresent | (onPresentOnly ? 0U : static_cast<unsigned>(kPast));
}

// One generation: the working values and the steps, in the order in which
// later cells read earlier ones.  "Each variant" runs a step on variant k of
// its source into variant k of its target, k = 1..4, skipping empty sources.
class VerbConjugation {
public:
    VerbConjugation(V& module, std::string_view digits) : m_(module), I(module.BaseLemma), D(digits) {}

    // "powinien" has only its own present and past.
    void powinien();
    // Builds Parts (VerbPart bits), in the order of a whole build; each
    // part's own needs are among them or in the table.
    void build(unsigned parts);

private:
    V& m_;
    const std::string I;
    // A view of the caller's digits, which must outlive this object; both uses create it as a
    // temporary over digits_.
    const std::string_view D;

    bool has(char digit) const { return D.find(digit) != std::string_view::npos; }

    // Reads and writes go straight to the module's table, so what one step puts is what the next
    // step reads, even in a later build.
    const std::string& f(int cell, int variant = 1) const { return m_.Form(cell, variant); }
    void put(int cell, std::string_view text, int variant = 1) { m_.SetForm(cell, variant, text); }
    bool is(std::string_view word) const { return I == word; }
    bool in(std::string_view list) const { return IsInWordList(I, list); }
    static bool ends(std::string_view s, std::string_view ending) { return EndsWith(s, ending, false); }
    static bool endsAny(std::string_view s, std::string_view items) { return EndsWithAny(s, items, true); }
    bool rulesOn(std::string_view s, std::string_view list, int cell, int variant = 1) {
        // The result goes through a temporary, so a cell keeps its content when no rule fits. The
        // return value lets the callers chain rule lists as alternatives.
        std::string res;
        if (!ApplySuffixRules(s, list, res, false)) return false;
        put(cell, res, variant);
        return true;
    }
    bool rules(std::string_view list, int cell, int variant = 1) { return rulesOn(I, list, cell, variant); }
    // The first variant after k in which the cell is still empty; 0 when none.
    int firstEmptyAfter(int cell, int k) const {
        // Starts after k, so the form just written in variant k is not replaced by its own
        // alternative.
        for (int l = k + 1; l <= TBaseModulOdmiany::VariantCount; ++l)
            if (f(cell, l).empty()) return l;
        return 0;
    }
    // Rules into the first later empty variant, when there is one.
    void rulesLater(std::string_view s, std::string_view list, int cell, int k) {
        // With no empty variant left the alternative form is dropped.
        if (const int l = firstEmptyAfter(cell, k)) rulesOn(s, list, cell, l);
    }
    // Text before / after each non-empty variant of a source cell.
    void eachJoined(std::string_view before, int from, std::string_view after, int to) {
        for (int k = 1; k <= TBaseModulOdmiany::VariantCount; ++k) {
            const std::string& s = f(from, k);
            if (!s.empty()) put(to, join(join(before, s), after), k);
        }
    }
    void eachRules(int from, std::string_view list, int to) {
        for (int k = 1; k <= TBaseModulOdmiany::VariantCount; ++k) {
            const std::string& s = f(from, k);
            if (!s.empty()) rulesOn(s, list, to, k);
        }
    }

    void present();
    void firstPerson();
    void thirdPlural();
    void pastMasculine();
    void pastMasculineNaC();
    void pastMasculineEc();
    void pastFeminine();
    void pastPlural();
    void imperative();
    void imperativeFromI(int j);
    void imperativeFromY(int j);
    void imperativeFromE(int j, const std::string& s);
    void future();
    void participles();
    void passiveParticiple();
    void passiveParticipleSc();
    void passiveParticipleC();
    void verbalNoun();
};

void VerbConjugation::present() {
    // Up to three third-person forms are taken over, and their variant numbers carry through the
    // steps that work variant by variant.
    const PresentForms forms = PresentThirdPersonForms(I, D);
    for (int v = 1; v <= 3; ++v) put(V::p3, forms[static_cast<std::size_t>(v - 1)], v);
}

// Turns each third person singular into a first person by its final vowel; the infinitive settles
// the cases where that vowel is ambiguous. It must run before thirdPlural, which reads p1.
void VerbConjugation::firstPerson() {
    if (ends(I, "jeść"_e)) {
        rules("jeść=jem"_e, V::p1);
        return;
    }
    if (is("być"_e)) {
        put(V::p1, "jestem");
        return;
    }
    for (int k = 1; k <= TBaseModulOdmiany::VariantCount; ++k) {
        const std::string& s = f(V::p3, k);
        if (s.empty()) continue;
        if (ends(s, "e")) {
            // These few take -em where other presents in -e take -ę: "umie" gives "umiem".
            if (ends(I, "wiedzieć"_e) || in("<rozumieć><umieć><wyrozumieć><zrozumieć><porozumieć><śmieć>"_e)) {
                rulesOn(s, "e=em", V::p1, k);
            } else if (rulesOn(s, "pierze=piorę,bierze=biorę,weźmie=wezmę,jedzie=jadę,niesie=niosę,gniecie=gniotę,miecie=miotę,wiedzie=wiodę,wlecze=wlokę,plecie=plotę,wiezie=wiozę,rwie=rwę,zwie=zwę,jmie=jmę,dmie=dmę,dzie=dę,cie=tę,ssie=ssę,sie=sę,zie=zę"_e, V::p1, k)) {
                // "wlecze" has two first persons: "wlokę" from the list above and "wlekę" as a
                // further variant.
                rulesLater(s, "wlecze=wlekę"_e, V::p1, k);
            } else if (!(ends(I, "ać"_e) && rulesOn(s, "cze=czę,że=żę,rze=rzę"_e, V::p1, k))) {
                // After the -ać verbs are dealt with, cz and ż go back to k and g: "płakać",
                // "płacze" keeps cz in "płaczę", but "piec", "piecze" gives "piekę".
                rulesOn(s, "cze=kę,że=gę,rze=rę,śnie=snę,źnie=znę,nie=nę,ce=cę,e=ę"_e, V::p1, k);
            }
        } else if (ends(s, "i")) {
            // Verbs in -i change the consonant before -ę: "nosi" gives "noszę", "chodzi" gives
            // "chodzę", "jeździ" gives "jeżdżę".
            rulesOn(s, "czci=czczę,rzci=rzczę,ści=szczę,ździ=żdżę,ei=eję,oi=oję,ai=aję,dzi=dzę,ci=cę,si=szę,zi=żę,li=lę,pomni=pomnę,ni=nię,i=ię"_e, V::p1, k);
        } else {
            // "słyszy" gives "słyszę", "czyta" gives "czytam".
            rulesOn(s, "y=ę,a=am"_e, V::p1, k);
        }
    }
}

void VerbConjugation::thirdPlural() {
    // The exceptions come first because the general rule at the end works on p1 and would go
    // astray: "dam" would give "dają" instead of "dadzą", and "wiem" would give "wieją". Regular
    // verbs follow it: "piszę", "piszą"; "umiem", "umieją"; "czytam", "czytają".
    if (in("<dać><dodać><nadać><naddać><oddać><odprzedać><odsprzedać><podać><poddać><przedać><rozdać><rozprzedać><sprzedać><udać><wdać><wydać><wyprzedać><wysprzedać><zadać><zaprzedać><zdać>"_e))
        rules("ać=adzą"_e, V::p6);
    else if (ends(I, "wiedzieć"_e))
        rules("wiedzieć=wiedzą"_e, V::p6);
    else if (ends(I, "jeść"_e))
        rules("jeść=jedzą"_e, V::p6);
    else if (is("być"_e))
        put(V::p6, "są"_e);
    else
        eachRules(V::p1, "ę=ą,em=eją,am=ają"_e, V::p6);
}

// Sorts the verbs in -nąć into those that lose the -ną- in the past, those that keep it and those
// that allow both. Where both exist, the preferred form goes into variant 1.
void VerbConjugation::pastMasculineNaC() {
    if (rules("rosnąć=rósł,więznąć=wiązł,grzęznąć=grzązł"_e, V::i3m)) {
    } else if (rules("zlęknąć=zląkł,klęknąć=kląkł,lęknąć=ląkł,ulęgnąć=ulęgnął,zalęgnąć=zalągł,lęgnąć=lągł,przysięgnąć=przysiągł,dosięgnąć=dosięgnął,przeschnąć=przesechł,eschnąć=sechł,schnąć=sechł,blednąć=bladł,więdnąć=wiądł,przęgnąć=przągł,moknąć=mókł,ziębnąć=ziąbł,chłodnąć=chłódł,klęsnąć=klęsł"_e, V::i3m)) {
        // The same verbs again with their second form: "schnąć" has "sechł" above and "schnął"
        // here. "klęsnąć" even fills three variants.
        rules("zlęknąć=zlęknął,klęknąć=klęknął,ulęgnąć=ulągł,zalęgnąć=zalęgnął,lęgnąć=lęgnął,dosięgnąć=dosiągł,przeschnąć=przeschnął,eschnąć=eschnął,schnąć=schnął,blednąć=blednął,więdnąć=więdnął,przęgnąć=przęgnął,moknąć=moknął,ziębnąć=ziębnął,chłodnąć=chłodnął,klęsnąć=kląsł"_e, V::i3m, 2);
        rules("klęsnąć=klęsnął"_e, V::i3m, 3);
    } else if (endsAny(I, "biegnąć,mierzchnąć,legnąć,wyknąć,bladnąć"_e)) {
        rules("nąć=ł"_e, V::i3m);
    } else if (endsAny(I, "obrzęknąć,klapnąć,przeniknąć,wyniknąć,cisnąć"_e)) {
        // Here the long form leads, "cisnął" before "cisł"; the next group has the same two
        // endings the other way round, "gasł" before "gasnął".
        rules("nąć=nął"_e, V::i3m);
        rules("nąć=ł"_e, V::i3m, 2);
    } else if (endsAny(I, "blaknąć,błysnąć,braknąć,brzydnąć,buchnąć,chrypnąć,chudnąć,cichnąć,cieknąć,cierpnąć,czeznąć,gadnąć,gasnąć,głuchnąć,kisnąć,krzepnąć,kwitnąć,marznąć,mięknąć,mierznąć,milknąć,niknąć,odgadnąć,pierzchnąć,prysnąć,puchnąć,pełznąć,rzednąć,siąknąć,słabnąć,tęchnąć,stygnąć,ślepnąć,śmierdnąć,trysnąć,wilgnąć,wisnąć,żółknąć"_e)) {
        rules("nąć=ł"_e, V::i3m);
        rules("nąć=nął"_e, V::i3m, 2);
    } else {
        // A verb in no list keeps the suffix: "kopnąć" gives "kopnął".
        rules("nąć=nął"_e, V::i3m);
    }
}

void VerbConjugation::pastMasculineEc() {
    // Must be tested before the long rule list below, whose short endings also fit these verbs:
    // drzeć=darł would turn "mądrzeć" into "mądarł" instead of "mądrzał".
    if (endsAny(I, "mamleć,skamleć,skomleć,ciepleć,szczupleć,sklamrzeć,mądrzeć,wietrzeć,patrzeć"_e)) {
        rules("eć=ał"_e, V::i3m);
    } else if (in("<odewrzeć><przywrzeć><rozewrzeć><wywrzeć><zewrzeć>"_e)) {
        rules("ewrzeć=warł,wrzeć=warł"_e, V::i3m);
    } else if (is("zawrzeć"_e)) {
        // Two verbs spelt alike: "zawrzeć" (close) and "zawrzeć" (boil).
        if (has('8')) {
            put(V::i3m, "zawarł"_e);
        } else if (has('7')) {
            put(V::i3m, "zawrzał"_e);
        } else {
            // Without a deciding digit both verbs remain possible, so both pasts are kept, with
            // "zawarł" first.
            put(V::i3m, "zawarł"_e);
            put(V::i3m, "zawrzał"_e, 2);
        }
    } else if (is("wrzeć"_e)) {
        put(V::i3m, "wrzał"_e);
    } else if (rules("przemleć=przemełł,emleć=mełł,mleć=mełł,epleć=pełł,pleć=pełł,przeżreć=przeżarł,zeżreć=zżarł,eżreć=żarł,żreć=żarł,emrzeć=marł,mrzeć=marł,przedrzeć=przedarł,edrzeć=darł,drzeć=darł,przetrzeć=przetarł,rozetrzeć=roztarł,zetrzeć=starł,etrzeć=tarł,trzeć=tarł,przeprzeć=przeparł,rozeprzeć=rozparł,zeprzeć=sparł,eprzeć=parł,wesprzeć=wsparł,przeć=parł,eć=ał"_e, V::i3m)) {
        rules("przemleć=przemielił,emleć=mielił,mleć=mielił,epleć=pielił,pleć=pielił,zeżreć=zeżarł"_e, V::i3m, 2);
    }
}

// Fills i3m, from which the rest of the past is mostly derived. The infinitive's ending chooses
// the rules; for -ść and -c verbs it hides the stem consonant, and the present has to reveal it.
void VerbConjugation::pastMasculine() {
    if (ends(I, "nąć"_e)) {
        pastMasculineNaC();
    } else if (ends(I, "eć"_e)) {
        pastMasculineEc();
    } else if (ends(I, "ść"_e)) {
        if (rules("jeść=jadł,iść=szedł,pójść=poszedł,wzejść=wzeszedł,przejść=przeszedł,ejść=szedł,jść=szedł,gnieść=gniótł,nieść=niósł,wieść=wiódł,mieść=miótł,pleść=plótł,siąść=siadł,trząść=trząsł,prząść=prządł,bóść=bódł,kłaść=kładł"_e, V::i3m))
            return;
        // The present tells d from s: "paść" with "padnie" gives "padł", with "pasie" it gives
        // "pasł". Each present variant yields the past of the same variant.
        for (int k = 1; k <= TBaseModulOdmiany::VariantCount; ++k) {
            const std::string& s = f(V::p3, k);
            if (s.empty()) continue;
            if (EndsWith(s, "dnie") || EndsWith(s, "dzie"))
                rules("ść=dł"_e, V::i3m, k);
            else if (ends(s, "śnie"_e) || ends(s, "sie"))
                rules("ść=sł"_e, V::i3m, k);
        }
        // When the present shows neither consonant, d is assumed.
        if (f(V::i3m).empty()) rules("ść=dł"_e, V::i3m);
    } else if (ends(I, "źć"_e)) {
        rules("wieźć=wiózł,leźć=lazł,źć=zł"_e, V::i3m);
    } else if (ends(I, "c")) {
        if (is("oblec")) {
            put(V::i3m, "obległ"_e);
            put(V::i3m, "oblókł"_e, 2);
            put(V::i3m, "oblekł"_e, 3);
        } else if (in("<przeoblec><przyoblec>")) {
            rules("oblec=oblókł"_e, V::i3m);
            rules("oblec=oblekł"_e, V::i3m, 2);
        } else if (!rules("wlec=wlókł"_e, V::i3m)) {
            // The -c of the infinitive stands for k or g: "piecze" leads to "piekł", "strzeże" to
            // "strzegł" and "biegnie" to "biegł".
            for (int k = 1; k <= TBaseModulOdmiany::VariantCount; ++k) {
                const std::string& s = f(V::p3, k);
                if (s.empty()) continue;
                if (ends(s, "gnie") || ends(s, "że"_e))
                    rules("c=gł"_e, V::i3m, k);
                else if (ends(s, "knie") || ends(s, "cze"))
                    rules("c=kł"_e, V::i3m, k);
            }
            if (f(V::i3m).empty()) rules("c=kł"_e, V::i3m);
        }
    } else {
        // "pisać" gives "pisał", "robić" gives "robił", and the bare ć=ł covers words such as
        // "być", "był".
        rules("ać=ał,ić=ił,ć=ł"_e, V::i3m);
    }
}

void VerbConjugation::pastFeminine() {
    // Verbs of going cannot be derived from their masculine form "szedł", so they start from the
    // infinitive: "przejść" gives "przeszła". "pójść" needs its own line because its prefix vowel
    // changes, too.
    if (ends(I, "jść"_e)) {
        if (is("pójść"_e))
            put(V::i3f, "poszła"_e);
        else
            rules("jść=szła"_e, V::i3f);
    } else if (is("iść"_e)) {
        put(V::i3f, "szła"_e);
    } else {
        for (int k = 1; k <= TBaseModulOdmiany::VariantCount; ++k) {
            const std::string& s = f(V::i3m, k);
            if (s.empty()) continue;
            // The vowel before ł changes once an ending follows: "niósł" gives "niosła", "zaczął"
            // gives "zaczęła". Where no rule fits, a plain -a is added.
            if (!rulesOn(s, "obsechł=obeschła,zsechł=zeschła,podsechł=podeschła,sechł=schła,ądł=ędła,ódł=odła,ągł=ęgła,ógł=ogła,ókł=okła,ąkł=ękła,ąsł=ęsła,ósł=osła,ótł=otła,ózł=ozła,ązł=ęzła,ął=ęła"_e, V::i3f, k))
                put(V::i3f, join(s, "a"), k);
        }
    }
    eachRules(V::i3f, "a=o", V::i3n);
    // The first person opens ó to o but keeps ą, unlike the feminine: "mógł" gives "mogłem", while
    // "zaczął" gives "zacząłem". The second person is then made from this cell, so the order
    // matters.
    eachRules(V::i3m, "ógł=ogłem,ósł=osłem,ódł=odłem,ótł=otłem,ózł=ozłem,ókł=okłem,ł=łem"_e, V::i1m);
    eachJoined("", V::i3f, "m", V::i1f);
    eachRules(V::i1m, "m=ś"_e, V::i2m);
    eachJoined("", V::i3f, "ś"_e, V::i2f);
}

void VerbConjugation::pastPlural() {
    const std::string& p3 = f(V::p3);
    // Verbs such as "śmiać", present "śmieje", have two personal plurals: "śmiali" and, as variant
    // 2, "śmieli".
    if (endsAny(I, "mamlać,skamlać,kaszlać"_e) || ((ends(I, "iać"_e) || ends(I, "lać"_e)) && ends(p3, "eje"))) {
        rules("ać=ali"_e, V::i6m);
        rules("ać=eli"_e, V::i6m, 2);
    } else if (rules("ać=ali"_e, V::i6m)) {
    } else if (endsAny(I, "mamleć,skamleć,skomleć,kaszleć"_e)) {
        rules("eć=ali"_e, V::i6m);
        rules("eć=eli"_e, V::i6m, 2);
    } else if (ends(I, "eć"_e) && ends(f(V::i3m), "ał"_e)) {
        // Restores the e of the infinitive: "widział" gives "widzieli", where the general rule
        // ła=li would give "widziali".
        rulesOn(f(V::i3m), "ał=eli"_e, V::i6m);
    } else {
        // Works from the feminine because its vowel is already open, then softens the consonant:
        // "niosła" gives "nieśli", "wiozła" gives "wieźli", "mogła" gives "mogli".
        eachRules(V::i3f, "pachniała=pachnieli,szła=szli,wiodła=wiedli,jadła=jedli,siadła=siedli,bladła=bledli,siadła=siedli,wlokła=wlekli,niosła=nieśli,sła=śli,plotła=pletli,gniotła=gnietli,miotła=mietli,wiozła=wieźli,lazła=leźli,zła=źli,ła=li"_e, V::i6m);
    }
    // The non-personal plural needs no softening: "pisała" gives "pisały". Persons 4 and 5 are
    // then the two plurals with -śmy and -ście.
    eachRules(V::i3f, "a=y", V::i6f);
    eachJoined("", V::i6m, "śmy"_e, V::i4m);
    eachJoined("", V::i6f, "śmy"_e, V::i4f);
    eachJoined("", V::i6m, "ście"_e, V::i5m);
    eachJoined("", V::i6f, "ście"_e, V::i5f);
}

// Builds the second person imperative for a present in -i. The same j numbers the present variant
// and the target variant, and alternatives go to later empty ones.
void VerbConjugation::imperativeFromI(int j) {
    std::string looked;
    if (LookupRule(I, "tlić=tlij,widzieć=zobacz,bać=bój"_e, looked)) {
        put(V::iv2, looked, j);
    } else if (rules("stać=stój,spać=śpij,mleć=miel,mielić=miel,pielić=piel"_e, V::iv2, j)) {
    } else if (endsAny(I, "czernić,drażnić,pełnić,waśnić,przyjaźnić"_e)) {
        // After a consonant -nij comes first and the short form second: "pełnić" gives "pełnij",
        // then "pełń".
        rules("nić=nij"_e, V::iv2, j);
        rulesLater(I, "nić=ń"_e, V::iv2, j);
    } else if (endsAny(I, "anić,enić,onić,unić,inić,ynić"_e)) {
        // After a vowel the short form is enough: "ranić" gives "rań".
        rules("nić=ń"_e, V::iv2, j);
    } else if (rules("wgłębić=wgłęb,bluźnić=bluźnij,chodzić=chodź,młodzić=młódź,godzić=gódź,grodzić=gródź,wodzić=wódź,bździć=bździj,gzić=gzij,mszyć=mszyj,omszyć=omszyj,ozić=óź,odzić=ódź,zić=ź,zadowolić=zadowól,zespolić=zespól,solić=sól,zwolić=zwól,golić=gól,olić=ól,clić=clij,cnić=cnij,drwić=drwij,gzić=gzij,kpić=kpij,mdlić=mdlij,mścić=mścij,mglić=mglij,mszyć=mszyj,pstrzyć=pstrzyj,szklić=szklij,śnić=śnij,tkwić=tkwij,chrzcić=chrzcij,czcić=czcij,modlić=módl,ćmić=ćmij,obić=ób,owić=ów,omić=om,cić=ć,sić=ś,oić=ój,eić=ej,aić=aj,nić=nij,ić=,bździeć=bździj,rzmieć=rzmij,pomnieć=pomnij,cieć=ć,zieć=ź,sieć=ś,nieć=ń,ieć=,leć=l"_e, V::iv2, j)) {
        // Second forms, mostly with the vowel left as in the infinitive: "golić" has "gól" from
        // the rules above and "gol" here.
        rulesLater(I, "wgłębić=wgłąb,bluźnić=bluźń,młodzić=młodź,grodzić=grodź,wodzić=wodź,ozić=oź,odzić=odź,golić=gol,olić=ol"_e, V::iv2, j);
    }
}

// The same step for a present in -y. The listed groups differ in whether o becomes ó and whether
// -yj is needed; the rest just lose their ending.
void VerbConjugation::imperativeFromY(int j) {
    if (rules("spojrzeć=spójrz,drożyć=dróż,wilżyć=wilż"_e, V::iv2, j)) {
        rulesLater(I, "spojrzeć=spojrzyj,drożyć=droż"_e, V::iv2, j);
    } else if (EndsWith(I, "przysporzyć"_e) || EndsWith(I, "korzyć"_e)) {
        rules("orzyć=órz"_e, V::iv2, j);
        rulesLater(I, "orzyć=orz"_e, V::iv2, j);
    } else if (endsAny(I, "morzyć,tworzyć,sporzyć,upokorzyć"_e)) {
        // "tworzyć" gives "twórz", without a second form in o.
        rules("orzyć=órz"_e, V::iv2, j);
    } else if (endsAny(I, "łożyć,mnożyć,trwożyć"_e)) {
        rules("ożyć=óż"_e, V::iv2, j);
    } else if (endsAny(I, "lżyć,mżyć,skrzyć,pstrzyć"_e)) {
        // Without -yj these stems would end in a bare consonant cluster: "lżyć" gives "lżyj" and,
        // in the next group, "drżeć" gives "drżyj".
        rules("yć=yj"_e, V::iv2, j);
    } else if (endsAny(I, "jrzeć,drżeć,rżeć"_e)) {
        rules("eć=yj"_e, V::iv2, j);
    } else {
        // "uczyć" gives "ucz", "słyszeć" gives "słysz".
        rules("eć=,yć="_e, V::iv2, j);
    }
}

// The step for a present in -e. Irregular verbs are tried first, by present or infinitive, and
// general endings last, so moving a branch can change which rule a verb meets.
void VerbConjugation::imperativeFromE(int j, const std::string& s) {
    if (rulesOn(s, "ściele=ściel,śle=ślij,stanie=stań"_e, V::iv2, j)) {
    } else if (ends(s, "aje")) {
        // A present in -aje does not show the verb's type, so the infinitive decides: "najeść"
        // gives "najedz", while "dawać" with "daje" gets its -wa- back as "dawaj".
        if (ends(I, "jeść"_e))
            rules("jeść=jedz"_e, V::iv2, j);
        else if (ends(I, "awać"_e))
            rulesOn(s, "aje=awaj", V::iv2, j);
        else
            rulesOn(s, "aje=aj", V::iv2, j);
    } else if (in("<rozumieć><wyrozumieć><zrozumieć><porozumieć><umieć><śmieć>"_e)) {
        rules("eć=ej"_e, V::iv2, j);
    } else if (rules("jeść=jedz,wiedzieć=wiedz,mamlać=mamlaj,mamleć=mamlaj,skamleć=skaml,skomleć=skoml,kaszleć=kaszl,kaszlać=kaszl,łgać=łżyj,ssać=ssij,łżeć=łżyj,słać=ślij,rwać=rwij,zwać=zwij,wziąć=weź,żreć=żryj,prząść=prządź,trząść=trząś,bóść=bódź,wzmóc=wzmóż,móc=móż"_e, V::iv2, j)) {
        rulesLater(I, "skamleć=skamlij,skomleć=skomlij,kaszleć=kaszlaj,kaszlać=kaszlaj,bóść=bodź"_e, V::iv2, j);
    } else if (ends(I, "eć"_e) && rulesOn(s, "rze=rzyj", V::iv2, j)) {
    } else if (rulesOn(s, "wre=wrzyj,będzie=bądź,chce=chciej"_e, V::iv2, j)) {
    } else if ((EndsWith(s, "mie") || EndsWith(s, "nie")) && EndsWithPolishVowel(DropRight(s, 3))) {
        // After a vowel the soft ending drops to a bare consonant: "stanie"
        // -> "stań", "zdejmie" -> "zdejm".
        rulesOn(s, "mie=m,nie=ń"_e, V::iv2, j);
    } else if (rulesOn(s, "mie=mij,nie=nij", V::iv2, j)) {
    } else {
        // What is left loses its ending and softens where needed: "niesie" gives "nieś", "bije"
        // gives "bij", "pisze" gives "pisz". Endings in -mie and -nie have been taken above,
        // "kopnie" as "kopnij".
        rulesOn(s, "zie=ź,sie=ś,cie=ć,nie=ń,ie=,je=j,e="_e, V::iv2, j);
    }
}

// Derives iv2 from each present variant, choosing the helper by its last vowel, then builds the
// other persons. The first and the third persons are "niech" with a present form, so the present
// must be in the table.
void VerbConjugation::imperative() {
    for (int j = 1; j <= TBaseModulOdmiany::VariantCount; ++j) {
        const std::string s = f(V::p3, j);
        if (s.empty()) continue;
        if (is("mieć"_e)) {
            put(V::iv2, "miej");
        } else if (is("być"_e)) {
            put(V::iv2, "bądź"_e);
        } else if (rules("rozumieć=rozumiej"_e, V::iv2)) {
            // Both forms are written to fixed variants, whatever j is, so further present variants
            // only repeat the same result.
            rules("rozumieć=rozum"_e, V::iv2, 2);
        } else if (ends(s, "i")) {
            imperativeFromI(j);
        } else if (ends(s, "y")) {
            imperativeFromY(j);
        } else if (ends(s, "a")) {
            rulesOn(s, "a=aj", V::iv2, j);
        } else if (ends(s, "e")) {
            imperativeFromE(j, s);
        }
    }
    // "pisz" gives "piszmy" and "piszcie"; an empty iv2 variant leaves both empty as well.
    eachJoined("", V::iv2, "my", V::iv4);
    eachJoined("", V::iv2, "cie", V::iv5);
    eachJoined("niech ", V::p1, "", V::iv1);
    eachJoined("niech ", V::p3, "", V::iv3);
    eachJoined("niech ", V::p6, "", V::iv6);
    // The loops above would have made "niech jestem" from the present, so these three persons are
    // overwritten with the "będę" stem.
    if (is("być"_e)) {
        put(V::iv1, "niech będę"_e);
        put(V::iv3, "niech będzie"_e);
        put(V::iv6, "niech będą"_e);
    }
}

// Chooses one of three futures: the own forms of "być", the present forms of a perfective verb, or
// "będę" with the infinitive and with the past.
void VerbConjugation::future() {
    static constexpr std::array<V::Cell, 6> plain = {V::f1, V::f2, V::f3, V::f4, V::f5, V::f6};
    if (is("być"_e)) {
        constexpr std::array<std::string_view, 6> forms = {"będę"_e, "będziesz"_e, "będzie"_e,
                                                           "będziemy"_e, "będziecie"_e, "będą"_e};
        for (std::size_t i = 0; i < plain.size(); ++i) put(plain[i], forms[i]);
        return;
    }
    // The present form of a perfective verb has future meaning, so its cells are copied with all
    // their variants, and the gendered future cells stay empty.
    if (m_.Perfective) {
        constexpr std::array<V::Cell, 6> present = {V::p1, V::p2, V::p3, V::p4, V::p5, V::p6};
        for (std::size_t i = 0; i < plain.size(); ++i) m_.CopyAllVariants(present[i], plain[i]);
        return;
    }
    // "będę" and its persons, each followed by a blank.
    constexpr std::array<std::string_view, 6> aux = {"będę "_e, "będziesz "_e, "będzie "_e,
                                                     "będziemy "_e, "będziecie "_e, "będą "_e};
    constexpr std::array<V::Cell, 6> masculine = {V::f1m, V::f2m, V::f3m, V::f4m, V::f5m, V::f6m};
    constexpr std::array<V::Cell, 6> feminine = {V::f1f, V::f2f, V::f3f, V::f4f, V::f5f, V::f6f};
    for (std::size_t i = 0; i < plain.size(); ++i) {
        put(plain[i], join(aux[i], I));
        // The past participle-like form agrees in number: persons 1 to 3 take the singular, 4 to 6
        // the plural, as in "będę pisał" and "będziemy pisali". Only the first variant is used.
        const std::string& m = f(i < 3 ? V::i3m : V::i6m);
        const std::string& fem = f(i < 3 ? V::i3f : V::i6f);
        if (!m.empty()) put(masculine[i], join(aux[i], m));
        if (!fem.empty()) put(feminine[i], join(aux[i], fem));
    }
    // The neuter exists for the third person alone: "będzie pisało".
    if (!f(V::i3n).empty()) put(V::f3n, join(aux[2], f(V::i3n)));
}

void VerbConjugation::participles() {
    // Two stems are possible here, "wrząc" and "wrąc"; the general step would give just the one
    // found in p6.
    if (in("<wrzeć><zawrzeć>"_e)) {
        rules("wrzeć=wrząc"_e, V::ppd);
        rules("wrzeć=wrąc"_e, V::ppd, 2);
    } else if (!rules("być=będąc"_e, V::ppd)) {
        // "piszą" gives "pisząc", and the adjective "piszący" is made from that. "być" is kept out
        // because "są" would give "sąc".
        eachJoined("", V::p6, "c", V::ppd);
    }
    eachJoined("", V::ppd, "y", V::ppa);
}

// Handles passive participles of verbs in -ść. Intransitive ones get a form in -ły in the same
// cell, as "siąść" gives "siadły".
void VerbConjugation::passiveParticipleSc() {
    if (rules("jeść=jedzony,pójść=poszły,jść=szły,róść=rosły,siąść=siadły,bóść=bodzony,kraść=kradziony"_e, V::pp)) {
        rules("róść=rośnięty"_e, V::pp, 2);
    } else if (is("iść"_e)) {
        put(V::pp, "chodzony");
    } else if (ends(I, "paść"_e)) {
        // The present again separates two verbs: with "padnie" the results are "padły" and
        // "padnięty", with "pasie" it is "pasiony".
        for (int k = 1; k <= TBaseModulOdmiany::VariantCount; ++k) {
            const std::string& s = f(V::p3, k);
            if (ends(s, "padnie")) {
                rules("paść=padły"_e, V::pp, k);
                rulesLater(I, "paść=padnięty"_e, V::pp, k);
            } else if (ends(s, "pasie")) {
                rules("paść=pasiony"_e, V::pp, k);
            }
        }
    } else {
        // "niesie" gives "niesiony".
        eachRules(V::p3, "e=ony", V::pp);
    }
}

void VerbConjugation::passiveParticipleC() {
    // Tested by itself first, because "strzec" also ends in "rzec", whose rule would make
    // "strzeknięty" of it.
    if (rules("strzec=strzeżony"_e, V::pp)) {
    } else if (rules("rzec=rzeknięty,ciec=cieknięty,zapobiec=zapobiegnięty,przęgnąć=przężony,przysięgnąć=przysiężony"_e, V::pp)) {
        rules("rzec=rzeczony,ciec=ciekły,zapobiec=zapobieżony,przęgnąć=przęgnięty,przysięgnąć=przysięgnięty"_e, V::pp, 2);
    } else if (is("oblec")) {
        put(V::pp, "oblężony"_e);
        put(V::pp, "obleczony", 2);
    } else if (in("<przeoblec><przyoblec>")) {
        rules("oblec=obleczony", V::pp);
    } else {
        // A present in -nie has no usable stem, so the past plural serves: "biegnie" with "biegły"
        // gives "biegnięty". Otherwise the present does: "piecze" gives "pieczony".
        for (int k = 1; k <= TBaseModulOdmiany::VariantCount; ++k) {
            const std::string& s = f(V::p3, k);
            if (s.empty()) continue;
            if (ends(s, "nie"))
                rulesOn(f(V::i6f, k), "ły=nięty"_e, V::pp, k);
            else
                rulesOn(s, "e=ony", V::pp, k);
        }
    }
}

// Fills pp by the infinitive's ending, then ppds from the masculine past. It reads present and
// past cells, and verbalNoun depends on its result.
void VerbConjugation::passiveParticiple() {
    const std::string& p3 = f(V::p3);
    if (rules("słonić=słonięty"_e, V::pp)) {
        rules("słonić=słoniony"_e, V::pp, 2);
    } else if (rules("ać=any"_e, V::pp)) {
    } else if (ends(I, "ąć"_e)) {
        rules("klęknąć=klęknięty,lęknąć=lęknięty,blednąć=bladły,zdechnąć=zdechły,rosnąć=rosły,snąć=śnięty,rznąć=rznięty,znąć=źnięty,nąć=nięty,ąć=ęty"_e, V::pp);
        rules("klęknąć=klękły,lęknąć=lękniony,rosnąć=rośnięty"_e, V::pp, 2);
    } else if (ends(I, "eć"_e)) {
        // Verbs of becoming, with a present in -eje, get -ały: "łysieć" gives "łysiały".
        if (ends(p3, "eje")) {
            rules("eć=ały"_e, V::pp);
        } else if (!rules("pachnieć=pachniały"_e, V::pp)) {
            for (int k = 1; k <= TBaseModulOdmiany::VariantCount; ++k) {
                const std::string& s = f(V::i3m, k);
                // A past in -ał says nothing useful here and is skipped, which leaves "widzieć" to
                // the eć=any rule below, "widziany". Others are formed from the past: "tarł" gives
                // "tarty", "mełł" gives "mielony".
                if (s.empty() || ends(s, "ał"_e)) continue;
                rulesOn(s, "mełł=mielony,mielił=mielony,pełł=pielony,pielił=pielony,bódł=bodzony,marł=marły,ł=ty"_e, V::pp, k);
            }
            if (f(V::pp).empty()) rules("eć=any"_e, V::pp);
        }
    } else if (ends(I, "ić"_e)) {
        // "bić" with "bije" gives "bity". Other verbs start from p6, where the consonant has
        // already changed: "noszą" gives "noszony".
        if (ends(p3, "ije"))
            rules("ić=ity"_e, V::pp);
        else
            eachRules(V::p6, "ą=ony"_e, V::pp);
    } else if (ends(I, "yć"_e)) {
        // Compounds of "być" split into -byty for those listed and -były for others with a present
        // in "będzie". They are tested before the -yje and general cases, "myty" and "uczony".
        if (in("<dobyć><nabyć><obyć><odbyć><przebyć><wydobyć><wyzbyć><zbyć><zdobyć>"_e))
            rules("być=byty"_e, V::pp);
        else if (is("być"_e))
            put(V::pp, "były"_e);
        else if (ends(p3, "będzie"_e))
            rules("być=były"_e, V::pp);
        else if (ends(p3, "yje"))
            rules("yć=yty"_e, V::pp);
        else
            eachRules(V::p6, "ą=ony"_e, V::pp);
    } else if (ends(I, "uć"_e)) {
        rules("uć=uty"_e, V::pp);
    } else if (ends(I, "ść"_e)) {
        passiveParticipleSc();
    } else if (ends(I, "źć"_e)) {
        rules("grząźć=grzęźnięty,źć=ziony"_e, V::pp);
    } else if (!ends(I, "c")) {
        eachRules(V::p3, "e=ony", V::pp);
    } else {
        passiveParticipleC();
    }
    // Runs whatever branch was taken above. After a vowel ł turns into w, after a consonant it
    // stays: "napisał" gives "napisawszy", "zjadł" gives "zjadłszy".
    eachRules(V::i3m, "ał=awszy,ął=ąwszy,eł=ewszy,ęł=ęwszy,ił=iwszy,oł=owszy,ół=ówszy,uł=uwszy,ył=ywszy,ł=łszy"_e, V::ppds);
}

// Derives the verbal noun and the impersonal -no/-to form. Both read pp, so passiveParticiple must
// have run.
void VerbConjugation::verbalNoun() {
    if (is("mieć"_e)) {
        put(V::rzeczodsl, "mienie");
    } else if (rules("mieć=mienie,rosnąć=rośnięcie,róść=rośnięcie,chcieć=chcenie,pachnieć=pachnienie,rznąć=rznięcie,znąć=źnięcie,snąć=śnięcie,nąć=nięcie,ździeć=ździenie,dzieć=dzenie,zieć=żenie,sieć=szenie,ścieć=ścienie,cieć=cenie,jść=jście"_e, V::rzeczodsl)) {
    } else if (ends(I, "wrzeć"_e)) {
        // The two pasts lead to two nouns: "zawarł" gives "zawarcie" and "zawrzał" gives
        // "zawrzenie", in matching variants.
        eachRules(V::i3m, "ał=enie,rł=rcie"_e, V::rzeczodsl);
    } else if (endsAny(f(V::p3), "eje,i,y") && rules("eć=enie"_e, V::rzeczodsl)) {
    } else {
        // "pisany" gives "pisanie", "robiony" gives "robienie", "bity" gives "bicie".
        eachRules(V::pp, "ciony=cenie,dziony=dzenie,ony=enie,any=anie,ty=cie,siadły=siądnięcie,ły=cie"_e, V::rzeczodsl);
    }
    for (int k = 1; k <= TBaseModulOdmiany::VariantCount; ++k) {
        const std::string& s = f(V::pp, k);
        // The test itself writes the cell: "pisany" gives "pisano", "bity" gives "bito". Only
        // participles that fit neither ending go on, and those in -ły get "się": "umarły" gives
        // "umarło się".
        if (s.empty() || rulesOn(s, "ny=no,ty=to", V::noto, k)) continue;
        std::string res;
        if (ApplySuffixRules(s, "ły=ło"_e, res, false)) put(V::noto, join(res, " się"_e), k);
    }
}

void VerbConjugation::powinien() {
    // Relies on the ids from p1 to i6f being consecutive and in the order of kPowinienForms.
    for (int id = V::p1; id <= V::i6f; ++id) put(id, kPowinienForms[static_cast<std::size_t>(id - V::p1)]);
}

// The order of the blocks matters: the past consults the present, and the later parts read both. A
// part not asked for must already be in the table if a requested one needs it.
void VerbConjugation::build(unsigned parts) {
    if ((parts & kPresent) != 0) {
        present();
        firstPerson();
        // "jest" cannot take the personal endings -sz, -my and -cie, which suit the other verbs:
        // "pisze" gives "piszesz".
        if (is("być"_e)) {
            put(V::p2, "jesteś"_e);
            put(V::p4, "jesteśmy"_e);
            put(V::p5, "jesteście"_e);
        } else {
            eachJoined("", V::p3, "sz", V::p2);
            eachJoined("", V::p3, "my", V::p4);
            eachJoined("", V::p3, "cie", V::p5);
        }
        thirdPlural();
    }
    if ((parts & kPast) != 0) {
        // In this order only: the feminine is made from the masculine, and the plural from the
        // feminine.
        pastMasculine();
        pastFeminine();
        pastPlural();
    }
    if ((parts & kImperative) != 0) imperative();
    // The subjunctive: "aby" with the person ending, then the past form.
    struct Compound {
        V::Cell cell;
        // The subjunctive attaches it to "aby", the conditional to the past form itself.
        std::string_view ending;
        V::Cell past;
    };
    // The person ending moves to "aby", so persons 1 and 2 use the bare third-person past: "aby" +
    // "ś" + " " + "pisał" is "abyś pisał".
    static constexpr std::array<Compound, 13> subjunctive = {{
        {V::pt1m, "m", V::i3m}, {V::pt2m, "ś"_e, V::i3m}, {V::pt3m, "", V::i3m},
        {V::pt1f, "m", V::i3f}, {V::pt2f, "ś"_e, V::i3f}, {V::pt3f, "", V::i3f},
        {V::pt3n, "", V::i3n},
        {V::pt4m, "śmy"_e, V::i6m}, {V::pt5m, "ście"_e, V::i6m}, {V::pt6m, "", V::i6m},
        {V::pt4f, "śmy"_e, V::i6f}, {V::pt5f, "ście"_e, V::i6f}, {V::pt6f, "", V::i6f},
    }};
    if ((parts & kSubjunctive) != 0)
        for (const auto& c : subjunctive) eachJoined(join(join("aby", c.ending), " "), c.past, "", c.cell);
    if ((parts & kFuture) != 0) future();
    // Here the ending follows the past form without a blank: "pisał" + "byś" is "pisałbyś". The
    // plural persons start from the third-person plural in the same way.
    static constexpr std::array<Compound, 13> conditional = {{
        {V::cn1m, "bym", V::i3m}, {V::cn2m, "byś"_e, V::i3m}, {V::cn3m, "by", V::i3m},
        {V::cn1f, "bym", V::i3f}, {V::cn2f, "byś"_e, V::i3f}, {V::cn3f, "by", V::i3f},
        {V::cn3n, "by", V::i3n},
        {V::cn4m, "byśmy"_e, V::i6m}, {V::cn5m, "byście"_e, V::i6m}, {V::cn6m, "by", V::i6m},
        {V::cn4f, "byśmy"_e, V::i6f}, {V::cn5f, "byście"_e, V::i6f}, {V::cn6f, "by", V::i6f},
    }};
    if ((parts & kConditional) != 0)
        for (const auto& c : conditional) eachJoined("", c.past, c.ending, c.cell);
    if ((parts & kParticiples) != 0) participles();
    if ((parts & kPassive) != 0) {
        passiveParticiple();
        verbalNoun();
    }
}

}  // namespace

// The modules decline what this class derives: two adjective modules for the active and the
// passive participle, and a noun module for the verbal noun.
TOdmianaPolskiCzasownik::TOdmianaPolskiCzasownik(TBaseOdmiana* owner, std::uint8_t variant)
    : TBaseModulOdmiany(owner, variant),
      ActiveParticipleModule(std::make_unique<TOdmianaPolskiPrzymiotnik>(owner, 2)),
      PassiveParticipleModule(std::make_unique<TOdmianaPolskiPrzymiotnik>(owner, 3)),
      VerbalNounModule(std::make_unique<TOdmianaPolskiRzeczownik>(owner, 1)) {
    FinishCreate();
}

// Defined here, where the included headers make the module types complete, as deleting them
// through std::unique_ptr requires.
TOdmianaPolskiCzasownik::~TOdmianaPolskiCzasownik() = default;

// Lists the ids from inf to noto without gaps. Since names are read at id - 1, inf must be 1.
void TOdmianaPolskiCzasownik::InitCells() {
    CellIds.clear();
    CellNames.clear();
    for (int id = inf; id <= noto; ++id) {
        CellIds.push_back(id);
        CellNames.emplace_back(kCellNames[static_cast<std::size_t>(id - 1)]);
    }
    CellCount = kCellCount;
}

void TOdmianaPolskiCzasownik::InitSyncretisms() {}

void TOdmianaPolskiCzasownik::AfterGenerate() {}

bool TOdmianaPolskiCzasownik::GenerateParadigm() {
    SplitAffixes();
    BaseLemma = StripTrailingDigits(Lemma);
    SingularOnly = false;
    PluralOnly = false;
    // A leading '6' in the code marks the perfective. Digits after the first character are kept as
    // hints for the rules, so "67" means perfective with digits_ "7".
    Perfective = !Code.empty() && Code.front() == '6';
    digits_.clear();
    for (std::size_t i = 1; i < Code.size(); ++i)
        if (IsDigitChar(Code[i])) digits_ += Code[i];
    SetForm(inf, BaseLemma);
    // Must be cleared for every new lemma; bits left from the last verb would make buildParts skip
    // parts that are not there.
    builtParts_ = 0;
    if (BaseLemma == "powinien") {
        VerbConjugation(*this, digits_).powinien();
        // Its remaining cells stay empty on purpose: marking everything as built keeps formOf from
        // running the general rules on this word.
        builtParts_ = kWholeParadigm;
    } else {
        // The prefix goes in front of every form at the end of the build,
        // and later parts read earlier forms: such a lemma is built whole.
        buildParts(wantWhole_ || !FixedPrefix.empty() ? kWholeParadigm : kPresent);
    }
    PutBackFixedPrefix();
    return true;
}

void TOdmianaPolskiCzasownik::buildParts(unsigned parts) {
    // Parts already present are masked out, so extending a paradigm adds to it without deriving
    // earlier cells again.
    VerbConjugation(*this, digits_).build(parts & ~builtParts_);
    builtParts_ |= parts;
}

void TOdmianaPolskiCzasownik::Restored() {
    // Tops up a partial paradigm when the whole one is wanted. During GetVerbForm the flag is off,
    // and the parts are added by formOf instead.
    if (wantWhole_ && builtParts_ != kWholeParadigm) ExtendParadigm([this] { buildParts(kWholeParadigm); });
}

// Makes sure that a cell's part and its sources exist, then returns the form. For cn3f on a fresh
// verb only the present is there, so past and conditional are added; a second request finds them
// built.
const std::string& TOdmianaPolskiCzasownik::formOf(int cellId) {
    const unsigned parts = partsToRead(cellId);
    if ((builtParts_ & parts) != parts) ExtendParadigm([this, parts] { buildParts(parts); });
    return Form(cellId);
}

std::string TOdmianaPolskiCzasownik::GetVerbForm(std::string_view lemma, std::string_view code, int gender,
                                                 int verbGender, int number, int /*verbNumber*/, int verbForm,
                                                 int person, int caseNo) {
    // The plural is carried by the person; the subject's gender only tells
    // personal from non-personal there.
    if (person >= 4 && person <= 6)
        genderClass_ = verbGender != 0 ? 2 : 1;
    else if (person == 9)
        genderClass_ = 3;
    else
        genderClass_ = (verbGender >= 0 && verbGender <= 2) ? 1 : verbGender == 3 ? 2 : 3;
    // Must follow the choice of class above: person 9 has become class 3 there and turns into the
    // third person here, so the past reads i3n, "pisało".
    if (person < 1 || person > 6) person = 3;
    number = number == 2 ? 2 : 1;
    if (gender < 0 || gender > 4) gender = 1;
    // Sets wantWhole_ back to true on every return path, including the early one when Prepare
    // fails, so that a partial build is limited to this call.
    struct PartialBuild {
        bool& wantWhole;
        ~PartialBuild() { wantWhole = true; }
    } const partial{wantWhole_};
    wantWhole_ = false;
    if (!Prepare(lemma, code)) return std::string(lemma);

    const auto cls = static_cast<std::size_t>(genderClass_ - 1);
    const auto who = static_cast<std::size_t>(person - 1);
    // A compound whose verb form is missing would be a bare auxiliary: the
    // result is empty instead, and the caller falls back to the lemma.
    auto withForm = [](std::string_view before, const std::string& form, std::string_view after) {
        return form.empty() ? std::string() : join(join(before, form), after);
    };
    // Comes before the general selection, which would ignore gender and return "powinien" for
    // "powinna".
    if (verbForm == pvfPresent && BaseLemma == "powinien") return formOf(kPowinienPresent[cls][who]);
    // Reads the present cells directly, which gives the same forms as the copied future cells
    // without building that part. It also keeps perfective verbs from the compound future below.
    if (verbForm == pvfFuture && Perfective) return formOf(kSelection[0][cls][who]);
    if (verbForm == pvfFuture && IsInWordList(BaseLemma, "<móc><musieć><chcieć>"_e))
        return formOf(kPastFuture[cls][who]);
    // The passive participle and the verbal noun are left out because they need a case; the switch
    // declines them. The codes in this range must match the rows of kSelection.
    if (verbForm >= pvfPresent && verbForm <= pvfSubjunctive && verbForm != pvfPassiveParticiple &&
        verbForm != pvfVerbalNoun)
        return formOf(kSelection[static_cast<std::size_t>(verbForm - 1)][cls][who]);
    switch (verbForm) {
        case pvfImperativeThird: return formOf(iv3);
        case pvfImperativeSecondPlural: return formOf(iv5);
        case pvfImperativeThirdPlural: return formOf(iv6);
        case pvfImpersonalPresent:
        case pvfImpersonalPast:
        case pvfImpersonalFuture:
        case pvfImpersonalConditional: {
            // Needs the four impersonal codes to be consecutive, so that the offset is 0..3.
            const auto at = static_cast<std::size_t>(verbForm - pvfImpersonalPresent);
            for (const auto& own : kImpersonal)
                if (BaseLemma == own.verb) return std::string(own.texts[at]);
            // "pisze się"; the past is "pisano", the future "będzie się pisać" and the conditional
            // "pisałoby się".
            if (verbForm == pvfImpersonalPresent) return withForm("", formOf(p3), " się"_e);
            if (verbForm == pvfImpersonalPast) return formOf(noto);
            if (verbForm == pvfImpersonalFuture)
                return Perfective ? withForm("", formOf(p3), " się"_e) : withForm("będzie się "_e, formOf(inf), "");
            return withForm("", formOf(cn3n), " się"_e);
        }
        case pvfPassiveParticiple:
            // The participle serves as the lemma of an adjective, so case, number and gender come
            // from that module; the person is not used.
            return PassiveParticipleModule->GetAdjectiveForm(formOf(pp), "7", caseNo, number, gender, 0, false);
        case pvfActiveParticiple:
            return ActiveParticipleModule->GetAdjectiveForm(formOf(ppa), "7", caseNo, number, gender, 0, false);
        case pvfVerbalNoun: return VerbalNounModule->GetNounForm(formOf(rzeczodsl), "4", caseNo, number);
        case pvfRelative: {
            // The relative agrees with its noun: personal plural "którzy
            // pisali", every other plural "które pisały".
            Cell past = i3m;
            // Genders 0 to 2 share i3m in the singular, "który pisał"; gender 3 gives "która
            // pisała" and gender 4 "które pisało".
            if (number == 2)
                past = gender == 0 ? i6m : i6f;
            else if (gender == 3)
                past = i3f;
            else if (gender == 4)
                past = i3n;
            return withForm(join(kKtory[static_cast<std::size_t>(number - 1)][static_cast<std::size_t>(gender)], " "),
                            formOf(past), "");
        }
        // An unknown verb-form code gives back the lemma as it was passed in, with any trailing
        // digits still on it.
        default: return std::string(lemma);
    }
}
