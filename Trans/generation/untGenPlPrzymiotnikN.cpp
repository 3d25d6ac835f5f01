/*
 * Inflects Polish adjectives by deriving two stems from the masculine lemma, one for endings such
 * as -ego and one for -m and -ch, and joining the endings to them in decline. GetAdjectiveForm
 * first turns the requested degree into a lemma, has the paradigm prepared for it, and then picks
 * one cell through kSelection. GenerateAdjectiveForms goes round the class: it hands decline its
 * own rule lists and lays the cells out in the global AdjectiveForms, again in kSelection order.
 * Both routes bring a feminine or neuter lemma to the masculine before declining, since the lists
 * are keyed on that form.
 */
#include "untGenPlPrzymiotnikN.h"

#include <array>
#include <iterator>

#include "untEngineText.h"
#include "untGenCommon.h"
#include "untWordLists.h"

std::array<std::string, kAdjectiveFormCount> AdjectiveForms;

namespace {

using A = TOdmianaPolskiPrzymiotnik;

// Read at index id - 1, so the order has to follow the Cell enum exactly.
constexpr std::array<std::string_view, A::kCellCount> kCellNames = {
    "mnom", "mgen", "mdat", "mzacc", "mnzacc", "mins", "mloc", "mvoc",
    "fnom", "fgen", "fdat", "facc", "fins", "floc", "fvoc",
    "nnom", "ngen", "ndat", "nacc", "nins", "nloc", "nvoc",
    "pznom", "pnznom", "pgen", "pdat", "pzacc", "pnzacc", "pins", "ploc",
    "adv",
};
// A name left out would leave the last entries empty.
static_assert(kCellNames.back() == "adv");

// The cells of the cases 1..7 by [Gender 0..4][number 1..2].
using CaseCells = std::array<A::Cell, 7>;
// The seventh entry repeats the nominative, because the plural has no vocative cell of its own.
constexpr CaseCells kPersonalPluralCells = {A::pznom, A::pgen, A::pdat, A::pzacc, A::pins, A::ploc, A::pznom};
constexpr CaseCells kOtherPluralCells = {A::pnznom, A::pgen, A::pdat, A::pnzacc, A::pins, A::ploc, A::pnznom};
// The three masculine rows differ in the singular only in the accusative: gender 1 takes mnzacc,
// equal to the nominative, while 0 and 2 take mzacc, equal to the genitive. In the plural gender 0
// stands alone against the other four.
constexpr std::array<std::array<CaseCells, 2>, 5> kSelection = {{
    {{{A::mnom, A::mgen, A::mdat, A::mzacc, A::mins, A::mloc, A::mvoc}, kPersonalPluralCells}},
    {{{A::mnom, A::mgen, A::mdat, A::mnzacc, A::mins, A::mloc, A::mvoc}, kOtherPluralCells}},
    {{{A::mnom, A::mgen, A::mdat, A::mzacc, A::mins, A::mloc, A::mvoc}, kOtherPluralCells}},
    {{{A::fnom, A::fgen, A::fdat, A::facc, A::fins, A::floc, A::fvoc}, kOtherPluralCells}},
    {{{A::nnom, A::ngen, A::ndat, A::nacc, A::nins, A::nloc, A::nvoc}, kOtherPluralCells}},
}};

// Comparatives that are not formed by rule.
constexpr std::string_view kComparatives =
    "nowy=nowszy,zdrowy=zdrowszy,surowy=surowszy,czysty=czystszy,ciężki=cięższy,biały=bielszy,blady=bledszy,bliski=bliższy,brzydki=brzydszy,cienki=cieńszy,czerwony=czerwieńszy,częsty=częstszy,daleki=dalszy,dobry=lepszy,duży=większy,dziki=dzikszy,gęsty=gęstszy,gładki=gładszy,głęboki=głębszy,gorący=gorętszy,krótki=krótszy,lekki=lżejszy,mały=mniejszy,mądry=mądrzejszy,miękki=miększy,niski=niższy,prędki=prędszy,prosty=prostszy,rosły=roślejszy,rzadki=rzadszy,słodki=słodszy,szalony=szaleńszy,szeroki=szerszy,szybki=szybszy,śmiały=śmielszy,świeży=świeższy,tłusty=tłustszy,twardy=twardszy,wąski=węższy,wesoły=weselszy,wielki=większy,wysoki=wyższy,zielony=zieleńszy,zły=gorszy,zwięzły=zwięźlejszy"_e;

// Adjectives (and endings) that compare only with "bardziej".
constexpr std::string_view kAnalyticOnly =
    "<chory><żelazny><konny><pochyły><szary><mokry><ponury><prawy><lewy><górny><dolny>"_e;
// Several listed comparatives belong to words with these endings ("nowy" in -owy, "bliski" in
// -ski), so kComparatives must be consulted before this list. An unlisted word such as "domowy"
// stays with "bardziej domowy".
constexpr std::string_view kAnalyticEndings = "yły,szły,sty,any,ony,ki,ski,owy"_e;

// A hard stem after a consonant cluster takes "-ejszy"; these endings
// after a vowel take the short "-szy".
constexpr std::string_view kClusterEndings = "by,dy,hy,py,gi,pi";
constexpr std::string_view kShortEndings = "gi,pi,ły,ny,ry,ty,wy,ni,by,dy,hy,py"_e;
// Replaces the ending as a whole, softening the consonant where needed: "drogi" gives "droższy".
// The last entry serves stems that do not change, as in "młody" to "młodszy".
constexpr std::string_view kShortComparative = "gi=ższy,pi=pszy,ły=lszy,ny=ńszy,ni=ńszy,y=szy"_e;
constexpr std::string_view kLongComparative =
    "sły=ślejszy,zły=źlejszy,ły=lejszy,czny=czniejszy,szny=szniejszy,rzny=rzniejszy,sny=śniejszy,zny=źniejszy,ny=niejszy,ni=niejszy,ry=rzejszy,ty=ciejszy,wy=wiejszy"_e;

constexpr std::string_view kAdverbComparatives = "daleko=dalej,wysoko=wyżej"_e;

// Codes whose words are not declined: indeclinable adjectives and adverbs.
constexpr std::string_view kUndeclinedCodes = "<79><799><70><8>";

// Selects the lemmas that carry a particle; kParticleRules then cuts off the same endings, so the
// two lists have to stay in step.
constexpr std::string_view kParticleEndings = "ś,ż,że,kolwiek"_e;
constexpr std::string_view kParticleRules = "ś=,że=,ż=,kolwiek="_e;

// The first two entries restore the lost vowel of "jeden". By "a=y" alone "jedna" would become
// "jedny" and miss the pronoun lists, which are keyed on "jeden".
constexpr std::string_view kMasculineRules = "jedna=jeden,jedne=jeden,ka=ki,ga=gi,la=li,ia=i,a=y,le=li,ie=i,e=y"_e;
// The results are bare stems and not words: "pewien" gives "pewn", from which "pewnego" and
// "pewnej" are built.
constexpr std::string_view kObliqueLookup =
    "ów=ow,pewien=pewn,winien=winn,niejeden=niejedn,jeden=jedn,żaden=żadn,tamten=tamt,ten=t"_e;
constexpr std::string_view kObliqueRules = "ój=oj,wszystek=wszystki,pełen=pełn,wesół=wesoł,y=,a=,li=l,yi=yj"_e;
// The same without "yi=yj", as the numerals decline their ordinals.
constexpr std::string_view kObliqueRulesShort = "ój=oj,wszystek=wszystki,pełen=pełn,wesół=wesoł,y=,a=,li=l"_e;
constexpr std::string_view kYLookup =
    "ów=owy,pewien=pewny,winien=winny,niejeden=niejedny,jeden=jedny,żaden=żadny,tamten=tamty,ten=ty"_e;
// Results end in y or i, ready for -m, -ch and -mi: "mój" becomes "moi" and then "moim", "moich",
// "moimi".
constexpr std::string_view kYRules = "ój=oi,wszystek=wszystki,j=i,pełen=pełny,wesół=wesoły,a=y,y=y,i=i"_e;

// The masculine personal plural: participles in -ony soften to -eni
// ("zmęczony" -> "zmęczeni"), while the other lists keep "-oni" after ł, w
// and r.
constexpr std::string_view kPassivePersonalPlural =
    "ki=cy,gi=dzy,ony=eni,szny=szni,rzny=rzni,czny=czni,dzny=dzni,zny=źni,sny=śni,ry=rzy,szy=si,sty=ści,ty=ci,ży=zi,chy=si,hy=si,cy=cy,czy=czy,dy=dzi,sły=śli,szły=szli,czły=czli,rzły=rzli,zły=źli,ły=li,y=i,i=i"_e;
constexpr std::string_view kPersonalPlural =
    "zielony=zieloni,wesoły=weseli,ciony=ceni,dziony=dzeni,szny=szni,rzny=rzni,czny=czni,dzny=dzni,łony=łoni,wony=woni,rony=roni,ki=cy,gi=dzy,ony=eni,zny=źni,sny=śni,ry=rzy,szy=si,sty=ści,ty=ci,duży=duzi,ży=ży,chy=si,hy=si,cy=cy,czy=czy,dzy=dzy,dy=dzi,sły=śli,szły=szli,czły=czli,rzły=rzli,zły=źli,ły=li,y=i,i=i"_e;

// Adverbs in -o of adjectives whose ending the rules below would give -e
// ("wolny" -> "wolno", not "wolnie"): which of the two an adjective takes
// is a matter of the word, not of its ending.
constexpr std::string_view kLexicalAdverbs =
    "wolny=wolno,powolny=powoli,łatwy=łatwo,głośny=głośno,trudny=trudno,zimny=zimno,smutny=smutno,równy=równo,ciemny=ciemno,czarny=czarno,mocny=mocno,dawny=dawno,niedawny=niedawno,późny=późno,brudny=brudno,słony=słono,żywy=żywo,krzywy=krzywo,żółty=żółto,złoty=złoto,bogaty=bogato,gęsty=gęsto,lewy=lewo,prawy=prawo,nowoczesny=nowocześnie,wczesny=wcześnie"_e;

constexpr std::string_view kAdverbRules =
    "cały=cało,chytry=chytrze,ciepły=ciepło,czerwony=czerwono,częsty=często,czysty=czysto,dobry=dobrze,goły=goło,mądry=mądrze,mdły=mdło,miły=miło,okrągły=okrągło,prosty=prosto,szczery=szczerze,szczodry=szczodrze,śmiały=śmiało,wesoły=wesoło,zielony=zielono,świadomy=świadomie,późniejszy=później,zupełny=zupełnie,pełny=pełno,pusty=pusto,tłusty=tłusto,biały=biało,cały=cało,mały=mało,czny=cznie,szny=sznie,rzny=rznie,omy=omo,ony=enie,owy=owo,sny=sno,zny=źnie,sły=śle,sty=ście,szły=szle,zły=źle,ki=ko,li=lo,ły=le,my=mie,ny=nie,pi=pio,ry=ro,ty=cie,wy=wie,y=o,ni=nio,yi=yjo,gi=go,ki=ko,li=lo,i=io,go=go"_e;
// The shorter list with which the numerals form their adverbs.
constexpr std::string_view kAdverbRulesShort =
    "cały=cało,chytry=chytrze,ciepły=ciepło,czerwony=czerwono,częsty=często,czysty=czysto,dobry=dobrze,goły=goło,mądry=mądrze,mdły=mdło,miły=miło,okrągły=okrągło,prosty=prosto,szczery=szczerze,szczodry=szczodrze,śmiały=śmiało,wesoły=wesoło,zielony=zielono,świadomy=świadomie,późniejszy=później,zupełny=zupełnie,pełny=pełno,pusty=pusto,tłusty=tłusto,biały=biało,cały=cało,mały=mało,czny=cznie,szny=sznie,rzny=rznie,omy=omo,ony=enie,owy=owo,sny=sno,zny=źnie,sły=śle,sty=ście,zły=źle,ki=ko,li=lo,ły=le,my=mie,ny=nie,pi=pio,ry=ro,ty=cie,wy=wie,y=o,ni=nio,i=io,go=go"_e;

constexpr std::string_view kAllWords = "<wszyscy><wszystkie>"_e;

std::string join(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}

// A miss comes back as an empty string, which callers take as the signal to try the suffix rules
// or a default ending.
std::string lookUp(std::string_view key, std::string_view list) {
    std::string res;
    LookupRule(key, list, res);
    return res;
}

// The rules' result, or empty when none hits.
std::string rulesOr(std::string_view s, std::string_view list) {
    std::string res;
    ApplySuffixRules(s, list, res, false);
    return res;
}

// The rule lists one declension reads; the module and the 48-form routine
// differ in a few of them.
struct DeclensionLists {
    // Applied to the masculine lemma when kObliqueLookup has no entry for it.
    std::string_view oblique;
    // Applied to the stem in y or i, not to the lemma itself.
    std::string_view personalPlural;
    // Applied to the masculine lemma when kLexicalAdverbs has no entry for it.
    std::string_view adverb;
};

// The cells of one lemma (index = cell id), from the masculine lemma I and
// its stems.
using Cells = std::array<std::string, A::kCellCount + 1>;

// Brings I to the masculine; true for a feminine lemma.
bool toMasculine(std::string& I) {
    // Only -a marks the lemma as feminine. A lemma in -e is converted too ("ładne" to "ładny") but
    // returns false, so it does not tie the caller to one gender.
    const bool feminine = EndsWith(I, "a");
    if (feminine || EndsWith(I, "e")) {
        std::string res;
        if (ApplySuffixRules(I, kMasculineRules, res, false)) I = res;
    }
    return feminine;
}

Cells decline(std::string_view I, std::string_view code, const DeclensionLists& lists) {
    // Slot 0 stays empty, as cell ids start at 1.
    Cells c;
    // An indeclinable adjective fills every cell with itself, the adverb cell included, so each
    // request gets the same word.
    if (code == "79" || code == "799") {
        for (int id = A::mnom; id <= A::adv; ++id) c[static_cast<std::size_t>(id)] = I;
        return c;
    }
    // An adverb has no case forms: only its own cell is filled and the others stay empty.
    if (code == "70" || code == "8") {
        c[A::adv] = I;
        return c;
    }
    // O carries the endings -ego, -emu, -ej, -e, -a and -ą. "ładny" loses its y and gives "ładn",
    // "ładnego"; "tani" meets no rule and is kept whole for "taniego"; "ten" is listed as "t" for
    // "tego".
    std::string O = lookUp(I, kObliqueLookup);
    if (O.empty() && !ApplySuffixRules(I, lists.oblique, O, false)) O = I;
    // Y carries -m, -ch and -mi. Lemmas already in y or i stay as they are, while one ending in a
    // consonant that no rule covers gets a y: "sam" becomes "samy", hence "samym" and "samych".
    std::string Y = lookUp(I, kYLookup);
    if (Y.empty() && !ApplySuffixRules(I, kYRules, Y, false)) Y = join(I, "y");

    c[A::mnom] = I;
    c[A::mgen] = join(O, "ego");
    c[A::mdat] = join(O, "emu");
    c[A::mzacc] = c[A::mgen];
    c[A::mnzacc] = I;
    c[A::mins] = join(Y, "m");
    c[A::mloc] = c[A::mins];
    c[A::mvoc] = I;

    c[A::pznom] = lookUp(I, "wszystek=wszyscy,ten=ci"_e);
    // Starts from Y because the rules expect a final y or i. That is how "sam", through "samy",
    // reaches "sami".
    if (c[A::pznom].empty()) c[A::pznom] = rulesOr(Y, lists.personalPlural);
    c[A::pnznom] = join(O, "e");
    c[A::pgen] = join(Y, "ch");
    c[A::pdat] = join(Y, "m");
    c[A::pzacc] = c[A::pgen];
    c[A::pnzacc] = c[A::pnznom];
    c[A::pins] = join(Y, "mi");
    c[A::ploc] = join(Y, "ch");

    c[A::fnom] = lookUp(I, "wszystek=wszystka"_e);
    // After k and g the i must go before -a: "wielki" gives "wielka", where O alone would yield
    // "wielkia". Other stems in i keep it, as in "tani" to "tania".
    if (c[A::fnom].empty() && !ApplySuffixRules(I, "ki=ka,gi=ga", c[A::fnom], false)) c[A::fnom] = join(O, "a");
    c[A::fgen] = join(O, "ej");
    c[A::fdat] = c[A::fgen];
    c[A::facc] = lookUp(I, "ten=tę,wszystek=wszystką"_e);
    if (c[A::facc].empty() && !ApplySuffixRules(I, "ki=ką,gi=gą"_e, c[A::facc], false))
        c[A::facc] = join(O, "ą"_e);
    // "ten" is the one word here whose instrumental "tą" differs from its accusative "tę"; all
    // others copy facc, so that cell must be filled first.
    c[A::fins] = lookUp(I, "ten=tą"_e);
    if (c[A::fins].empty()) c[A::fins] = c[A::facc];
    c[A::floc] = c[A::fgen];
    c[A::fvoc] = c[A::fnom];

    // These pronouns take -o in the neuter. Everything else takes -e on O, as in "ładne".
    c[A::nnom] = lookUp(I, "ów=owo,niejeden=niejedno,jeden=jedno,sam=samo,ten=to,tamten=tamto,wszystek=wszystko"_e);
    if (c[A::nnom].empty()) c[A::nnom] = join(O, "e");
    c[A::ngen] = join(O, "ego");
    c[A::ndat] = join(O, "emu");
    c[A::nacc] = c[A::nnom];
    c[A::nins] = join(Y, "m");
    c[A::nloc] = c[A::nins];
    c[A::nvoc] = c[A::nnom];

    c[A::adv] = lookUp(I, kLexicalAdverbs);
    // Works on the lemma and not on Y, so a pronoun such as "sam" hits no rule and its adverb cell
    // stays empty. From "samy" it would wrongly get an adverb.
    if (c[A::adv].empty()) c[A::adv] = rulesOr(I, lists.adverb);
    return c;
}

// The particle after a form: "że" / "ż" go by the sound, "ż" after a vowel
// ("tegoż", "taż") and "że" after a consonant ("tenże", "tymże").
std::string withParticle(std::string_view form, std::string_view particle) {
    if (particle == "że"_e || particle == "ż"_e) return join(form, EndsWithPolishVowel(form) ? "ż"_e : "że"_e);
    return join(form, particle);
}

}  // namespace

TOdmianaPolskiPrzymiotnik::TOdmianaPolskiPrzymiotnik(TBaseOdmiana* owner, std::uint8_t variant)
    : TBaseModulOdmiany(owner, variant) {
    FinishCreate();
}

void TOdmianaPolskiPrzymiotnik::InitCells() {
    // Clearing first keeps a repeated call from appending the cells twice.
    CellIds.clear();
    CellNames.clear();
    for (int id = mnom; id <= adv; ++id) {
        CellIds.push_back(id);
        CellNames.emplace_back(kCellNames[static_cast<std::size_t>(id - 1)]);
    }
    CellCount = kCellCount;
}

// Cells that share a form are copied inside decline, for example mzacc from mgen.
void TOdmianaPolskiPrzymiotnik::InitSyncretisms() {}

void TOdmianaPolskiPrzymiotnik::AfterGenerate() {}

bool TOdmianaPolskiPrzymiotnik::GenerateParadigm() {
    SplitAffixes();
    BaseLemma = StripTrailingDigits(Lemma);
    // Reset for each paradigm, so that a feminine lemma handled earlier does not impose its gender
    // on this one.
    GenderOverride = OwnerGender;
    if (Code == "777") FixedPrefix.clear();
    std::string I = BaseLemma;
    std::string particle;
    // "tenże" is declined as "ten" and the particle is put back on each form below, giving "tegoż"
    // but "tymże". With any other code the particle stays empty and forms are stored without one.
    if (Code == "96" && EndsWithAny(I, kParticleEndings, true)) {
        if (EndsWith(I, "kolwiek"))
            particle = "kolwiek";
        else if (EndsWith(I, "że"_e))
            particle = "że"_e;
        else if (EndsWith(I, "ż"_e))
            particle = "ż"_e;
        else
            particle = RightStr(I, 1);
        std::string res;
        if (ApplySuffixRules(I, kParticleRules, res, false)) I = res;
    }
    // Has to precede toMasculine, which would turn "wszystkie" into "wszystki" and so miss every
    // entry keyed on "wszystek".
    if (I == "wszyscy" || I == "wszystkie") I = "wszystek";
    // Codes in kUndeclinedCodes are kept away from toMasculine, because a final vowel says nothing
    // about gender there: the adverb "dobrze" would turn into "dobrzy".
    if (!IsInWordList(Code, kUndeclinedCodes) && toMasculine(I)) GenderOverride = 3;
    const Cells cells = decline(I, Code, {kObliqueRules, Variant == 3 ? kPassivePersonalPlural : kPersonalPlural,
                                          kAdverbRules});
    for (int id = mnom; id <= adv; ++id) {
        const std::string& form = cells[static_cast<std::size_t>(id)];
        // Empty cells are skipped, since otherwise they would be stored as a bare prefix or
        // particle.
        if (!form.empty()) SetForm(id, join(FixedPrefix, withParticle(form, particle)));
    }
    return true;
}

std::string TOdmianaPolskiPrzymiotnik::GetAdjectiveForm(std::string_view lemma, std::string_view code, int caseNo,
                                                        int number, int gender, int degree, bool wantAdverb) {
    // A comparative is declined as a lemma in its own right: "duży" in degree 1 becomes "większy",
    // whose masculine personal plural is then "więksi". An adverb request keeps the positive lemma
    // here, and its degree is applied to the finished adverb below.
    const std::string declined = wantAdverb ? std::string(lemma) : MakeDegreeLemma(lemma, code, degree);
    if (!Prepare(declined, code)) return std::string(lemma);
    // Must come after Prepare, as the override belongs to the paradigm just prepared. It replaces
    // the caller's gender, so a lemma in -a answers with feminine forms even when gender 0 is
    // asked for.
    if (GenderOverride >= 0) gender = GenderOverride;
    // The table has rows for the five genders only; the two plural-only
    // genders read as their singular counterparts.
    if (gender < 0 || gender > 6) gender = 1;
    if (gender == 5) gender = 1;
    if (gender == 6) gender = 0;
    if (number < 1 || number > 2) number = 1;
    if (caseNo < 1 || caseNo > 7) caseNo = 1;
    // These two lemmas are plural themselves, so the requested number is ignored. The gender still
    // chooses between "wszyscy" and "wszystkie".
    if (IsInWordList(lemma, kAllWords)) number = 2;
    if (wantAdverb) {
        const std::string& adverb = Form(adv);
        // Code "8" makes MakeDegreeLemma use the adverb list: "wysoki" gives "wysoko", which in
        // degree 2 becomes "najwyżej".
        return adverb.empty() ? std::string() : MakeDegreeLemma(adverb, "8", degree);
    }
    // Gender, number and case have all been forced into range above, so the three indexes stay
    // inside the table.
    return Form(kSelection[static_cast<std::size_t>(gender)][static_cast<std::size_t>(number - 1)]
                          [static_cast<std::size_t>(caseNo - 1)]);
}

std::string MakeDegreeLemma(std::string_view lemma, std::string_view code, int degree) {
    // Any degree other than 1 or 2 counts as the positive.
    if (degree != 1 && degree != 2) return std::string(lemma);
    std::string comparative;
    bool found = false;
    if (code == "7") {
        found = LookupRule(lemma, kComparatives, comparative);
        if (!found && !IsInWordList(lemma, kAnalyticOnly, true) && !EndsWithAny(lemma, kAnalyticEndings, true)) {
            // Looks at the letter before the two-letter ending. "tani" has a vowel there and takes
            // the short "tańszy"; "ładny" has a consonant and takes the long "ładniejszy".
            const bool vowelBefore = lemma.size() > 2 && EndsWithPolishVowel(lemma.substr(0, lemma.size() - 2));
            const bool cluster = EndsWithAny(lemma, kClusterEndings, true) && !vowelBefore;
            // A word in kClusterEndings with a consonant before the ending gets no rule at all and
            // falls through to the phrase at the end: "hardy" becomes "bardziej hardy".
            if (!cluster) {
                if (EndsWithAny(lemma, kShortEndings, true) && vowelBefore)
                    found = ApplySuffixRules(lemma, kShortComparative, comparative, false);
                else
                    found = ApplySuffixRules(lemma, kLongComparative, comparative, false);
            }
        }
    } else if (code == "70" || code == "8") {
        found = LookupRule(lemma, kAdverbComparatives, comparative);
    }
    // The superlative is always built on the comparative, so the lists need to hold only the
    // latter.
    if (found) return degree == 1 ? comparative : join("naj", comparative);
    return join(degree == 1 ? "bardziej " : "najbardziej ", lemma);
}

int GenerateAdjectiveForms(std::string_view lemma, std::string_view code) {
    // Done before the checks, so a call that returns 1 or 2 leaves all forms empty instead of
    // those of the previous word.
    for (auto& form : AdjectiveForms) form.clear();
    const std::string word = TextBeforeSet(lemma, CharSet());
    const std::string c = TextBeforeSet(code, CharSet());
    if (word.empty()) return 1;
    if (c.empty()) return 2;
    // Only the text after the last blank is declined, and the rest, blank included, goes before
    // each form: "sto pierwszy" gives "sto pierwszego".
    const auto blank = word.rfind(' ');
    const std::string prefix = blank == std::string::npos ? std::string() : word.substr(0, blank + 1);
    std::string I = blank == std::string::npos ? word : word.substr(blank + 1);
    if (I == "wszyscy" || I == "wszystkie") I = "wszystek";
    // The result is not needed, because the array holds every gender and there is no request to
    // redirect.
    toMasculine(I);
    const Cells cells = decline(I, c, {kObliqueRulesShort, kPersonalPlural, kAdverbRulesShort});

    // Positions 0..34 by gender and case, then the two plurals, then the
    // adverb.
    std::array<A::Cell, kAdjectiveFormCount> order{};
    // Five genders of seven cases make 35 entries, two plurals of six make 12, and the adverb
    // brings the total to 48, the size of the array. The feminine dative, for instance, lands at 3
    // * 7 + 2 = 23.
    std::size_t at = 0;
    for (const auto& byNumber : kSelection)
        for (const A::Cell cell : byNumber[0]) order[at++] = cell;
    // Stops before the seventh entry, the vocative, which only repeats the nominative.
    for (std::size_t i = 0; i < 6; ++i) order[at++] = kPersonalPluralCells[i];
    for (std::size_t i = 0; i < 6; ++i) order[at++] = kOtherPluralCells[i];
    order[at++] = A::adv;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string& form = cells[static_cast<std::size_t>(order[i])];
        // A cell without a form leaves its position empty instead of holding just the prefix.
        if (!form.empty()) AdjectiveForms[i] = join(prefix, form);
    }
    return 0;
}
