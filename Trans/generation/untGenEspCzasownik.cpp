/*
 * Conjugates a Spanish verb by filling a table of forms from its infinitive and then picking one
 * form by tense, person and negation. A request passes through the per-thread cache, which builds
 * a table on a miss, and the selection adds the reflexive pronoun, the auxiliary and any written
 * accent. The builder derives slots from slots it has already filled, so the order of its steps
 * matters. An empty string means "no such form" throughout: derivation steps pass it on and the
 * selection answers it with the lemma.
 */
#include "untGenEspCzasownik.h"

#include <functional>
#include <memory>
#include <vector>

#include "untGenEspWspolne.h"
#include "untGramatyka.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

using namespace SpanishVerbSlot;

// Irregular families and stem-change classes as SpanishVerbClass reports them.
constexpr int kFamilyTenerVenir = 101;
constexpr int kFamilyDecir = 102;
constexpr int kFamilyHacer = 103;
constexpr int kFamilyPoner = 104;
constexpr int kFamilyTraer = 105;
constexpr int kFamilyVer = 106;

// The slots of the finite tenses 1..9, by person 1..6.
constexpr std::array<std::array<int, 6>, 9> kTenseSlots = {{
    {pr1, pr2, pr3, pr4, pr5, pr6},
    {i13, i2, i13, i4, i5, i6},
    {ps1, ps2, ps3, ps4, ps5, ps6},
    {f1, f2, f3, f4, f5, f6},
    {c13, c2, c13, c4, c5, c6},
    {spr13, spr2, spr13, spr4, spr5, spr6},
    {si13, si2, si13, si4, si5, si6},
    {sib13, sib2, sib13, sib4, sib5, sib6},
    {sf13, sf2, sf13, sf4, sf5, sf6},
}};

// Indexed by person - 1, with the plural persons as 4 to 6; persons 3 and 6 share "se".
constexpr std::array<std::string_view, 6> kReflexivePronouns = {"me", "te", "se", "nos", "os", "se"};
constexpr std::array<std::string_view, 6> kHaberPresent = {"he", "has", "ha", "hemos", "habéis"_e, "han"};
constexpr std::array<std::string_view, 6> kHaberSubjunctive = {"haya", "hayas", "haya", "hayamos", "hayáis"_e, "hayan"};

// Count is one past the last slot, so it is refused as well.
bool isSlot(int slot) { return slot >= 0 && slot < SpanishVerbSlot::Count; }

// Fills one verb table from the infinitive I.  Every step writes a slot only
// when its rule hits, so a slot whose rules all miss stays empty and the
// selection then falls back to the lemma.
class SpanishVerbBuilder {
public:
    // The lemma keeps its "se" and serves the infinitive slot, while the infinitive comes without
    // it and feeds the ending rules. The table is held by reference and must outlive the builder.
    SpanishVerbBuilder(SpanishVerbTable& table, std::string lemma, std::string infinitive)
        : table_(table), lemma_(std::move(lemma)), I_(std::move(infinitive)) {
        // Sets the irregular family F_ and the stem-change class K_, which the later steps branch
        // on.
        SpanishVerbClass(I_, F_, K_);
        // Conjugation group 3 takes what is left, so it covers both "ir" and the accented "ír" of
        // "reír".
        G_ = EndsWith(I_, "ar") ? 1 : EndsWith(I_, "er") ? 2 : 3;
    }

    // The order follows the derivations: pr3 gives pr1, pr2, pr6 and usually iv2; pr1 gives the
    // present subjunctive; ps3 gives ps6, and ps6 gives the imperfect and future subjunctives. A
    // step moved ahead of its source would find empty slots and leave its own empty.
    void build() {
        at(inf) = lemma_;
        presentThird();
        presentFirst();
        presentOthers();
        imperfect();
        preterite();
        futureAndConditional();
        presentSubjunctive();
        imperfectSubjunctives();
        imperative();
        gerund();
        participles();
    }

private:
    // Variants count from 1 while the array counts from 0. Nothing is range-checked here, so
    // callers must stay within 1 to SpanishVerbVariantCount.
    std::string& at(int slot, int variant = 1) { return table_.forms[slot][variant - 1]; }

    bool inList(std::string_view list) const { return IsInWordList(I_, list); }

    // The rules applied to Source, written into the slot on a hit.  An empty
    // source gives no form: an empty pattern would otherwise turn nothing
    // into a bare ending.
    bool rules(std::string_view source, std::string_view list, int slot, int variant = 1) {
        if (source.empty()) return false;
        // The result is built apart from the slot, so a miss leaves the slot as it was and the
        // source may itself be text from the table.
        std::string result;
        if (!ApplySuffixRules(source, list, result, false)) return false;
        at(slot, variant) = std::move(result);
        return true;
    }

    // Exceptions are keyed by a full word, mostly the infinitive, whereas rules() works on
    // endings. The returned flag lets callers try the exceptions first and fall through to the
    // regular rules.
    bool lookup(std::string_view key, std::string_view list, int slot, int variant = 1) {
        std::string result;
        if (!LookupRule(key, list, result)) return false;
        at(slot, variant) = std::move(result);
        return true;
    }

    // An empty source writes nothing; otherwise a missing form would become a bare "s" or "n" and
    // pass for a real one.
    void append(int from, std::string_view ending, int to, int variant = 1) {
        if (!at(from, variant).empty()) at(to, variant) = at(from, variant) + std::string(ending);
    }

    // Carries alternatives along in parallel: variant 2 of the source yields variant 2 of the
    // target. With "irgue" and "yergue" in pr3, the rule "gue=go" gives "irgo" and "yergo" in pr1.
    void perVariantRules(int from, std::string_view list, int to) {
        for (int v = 1; v <= SpanishVerbVariantCount; ++v) rules(std::string(at(from, v)), list, to, v);
    }

    void perVariantAppend(int from, std::string_view ending, int to) {
        for (int v = 1; v <= SpanishVerbVariantCount; ++v) append(from, ending, to, v);
    }

    // The preterite and the gerund change the stem vowel of classes 2, 4
    // and 5 the short way ("durmió", "sintiendo", "pidiendo").
    std::string pastStem() const {
        // Other classes keep the plain infinitive, since their diphthong belongs to the present
        // only: "contar" gives "contó", not "cuentó".
        return (K_ == 2 || K_ == 4 || K_ == 5) ? ApplySpanishStemChange(I_, K_, true) : I_;
    }

    // The third person comes first because it shows the stem change and the other present persons
    // are cut from it. Whole-word exceptions are tried before endings, and endings before the
    // stem-change classes.
    void presentThird() {
        if (lookup(I_, "estar=está,haber=ha,ir=va,ser=es,antever=antevé,entrever=entrevé,prever=prevé,erguir=irgue,podrir=pudre,inmiscuir=inmiscuye,poder=puede,querer=quiere"_e, pr3)) {
            // Reached only after a hit above, so variant 2 never stands without a variant 1.
            lookup(I_, "erguir=yergue,inmiscuir=inmiscue"_e, pr3, 2);
        } else if (inList("<aviar><ampliar><confiar><contrariar><criar><chirriar><desafiar><enfriar><enviar><espiar><expiar><extraviar><fiar><fotografiar><guiar><liar><rociar>"_e)) {
            // These verbs stress the i ("enviar" gives "envía"); they must be caught before the
            // general "iar=ia" of the next branch, which would give "envia".
            rules(I_, "iar=ía"_e, pr3);
        } else if (rules(I_, "iar=ia,cuar=cua,guar=gua,uar=úa,eñir=iñe,eír=íe,güir=guye,oír=oye"_e, pr3)) {
        } else if (K_ == 7) {
            // Class 7 yields the finished third person ("jugar" gives "juega"), so no ending is
            // exchanged afterwards.
            at(pr3) = ApplySpanishStemChange(I_, 7);
        } else {
            // The stem changes while the infinitive ending is still there, then the ending is
            // exchanged: "contar" becomes "cuentar" and then "cuenta". The longer "guir" and "uir"
            // stand before "ir", which they contain.
            rules(ApplySpanishStemChange(I_, K_, false), "guir=gue,uir=uye,ar=a,er=e,ir=e"_e, pr3);
        }
    }

    void presentFirst() {
        // "desasir" is keyed by its infinitive without "se": the stem is
        // looked up, and "desasirse" would never be found ("desaso").
        if (lookup(I_, "dar=doy,estar=estoy,haber=he,ir=voy,saber=sé,ser=soy,asir=asgo,desasir=desasgo,caber=quepo,caer=caigo,decaer=decaigo,raer=raigo,recaer=recaigo,oír=oigo,desoír=desoigo,placer=plazco,complacerse=me complazco,salir=salgo,valer=valgo,mecer=mezo,remecer=remezo,roer=roigo,yacer=yazco"_e, pr1)) {
            lookup(I_, "roer=roo,yacer=yazgo"_e, pr1, 2);
            lookup(I_, "roer=royo,yacer=yago"_e, pr1, 3);
        } else if (F_ == kFamilyHacer) {
            // The pattern is "acer" rather than "hacer", so that "satisfacer" fits too and gives
            // "satisfago".
            rules(I_, "acer=ago"_e, pr1);
        } else if (F_ == kFamilyPoner) {
            rules(I_, "poner=pongo"_e, pr1);
        } else if (F_ == kFamilyTraer) {
            rules(I_, "traer=traigo"_e, pr1);
        } else if (F_ == kFamilyVer) {
            rules(I_, "ver=veo"_e, pr1);
        } else if (F_ == kFamilyDecir) {
            rules(I_, "decir=digo"_e, pr1);
        } else if (F_ == kFamilyTenerVenir) {
            rules(I_, "tener=tengo,venir=vengo"_e, pr1);
        } else if (!rules(I_, "ducir=duzco,ucir=uzco,acer=azco,ecer=ezco,icer=izco,ocer=ozco,ucer=uzco"_e, pr1)) {
            // Regular verbs take the first person from the third, which brings the stem change
            // along: "cuenta" gives "cuento". The longer endings keep the consonant's sound before
            // o: "protege" gives "protejo", "vence" gives "venzo" and "sigue" gives "sigo".
            perVariantRules(pr3, G_ == 1 ? "a=o"_e : "ge=jo,ce=zo,gue=go,que=co,e=o"_e, pr1);
        }
    }

    void presentOthers() {
        // Persons 2 and 6 share the stressed stem of pr3 ("cuenta", "cuentas", "cuentan"). Persons
        // 4 and 5 stress the ending and are cut from the infinitive instead, so they show no stem
        // change: "contamos", "contáis".
        if (!lookup(I_, "ser=eres"_e, pr2)) perVariantAppend(pr3, "s", pr2);
        if (lookup(I_, "ser=somos,podrir=pudrimos,haber=hemos,ir=vamos"_e, pr4))
            lookup(I_, "haber=habemos"_e, pr4, 2);
        else
            rules(I_, "r=mos"_e, pr4);
        // The one-syllable forms are listed because the ending rules would put an accent on them,
        // as in "dáis" from "dar".
        if (!lookup(I_, "ser=sois,podrir=pudrís,haber=habéis,ir=vais,dar=dais,ver=veis,"_e, pr5))
            rules(I_, "ar=áis,er=éis,ir=ís,ír=ís"_e, pr5);
        if (!lookup(I_, "ser=son"_e, pr6)) perVariantAppend(pr3, "n", pr6);
    }

    void imperfect() {
        // The slot i13 serves persons 1 and 3, and the remaining persons are derived from it.
        if (!lookup(I_, "ser=era,ir=iba,podrir=pudría"_e, i13)) {
            if (F_ == kFamilyVer)
                rules(I_, "ver=veía"_e, i13);
            else
                rules(I_, "ar=aba,er=ía,ir=ía,ír=ía"_e, i13);
        }
        append(i13, "s", i2);
        // The stress stays on the same vowel when "mos" is added, so "aba" needs a new accent
        // ("hablaba", "hablábamos"), while "comía" already has one and only gains "mos".
        rules(std::string(at(i13)), "era=éramos,iba=íbamos,aba=ábamos,a=amos"_e, i4);
        append(i13, "is", i5);
        append(i13, "n", i6);
    }

    void preterite() {
        // Irregular first persons end in an unaccented e or i ("tuve", "di"), regular ones mostly
        // in é or í. The steps below tell the two kinds apart by that last letter, so an accent in
        // these lists also steers ps2, ps3 and ps6.
        if (!lookup(I_, "andar=anduve,caber=cupe,dar=di,estar=estuve,haber=hube,ir=fui,ser=fui,poder=pude,querer=quise,saber=supe,ver=vi,podrir=pudrí"_e, ps1)) {
            switch (F_) {
                case kFamilyDecir: rules(I_, "decir=dije"_e, ps1); break;
                case kFamilyHacer: rules(I_, "acer=ice"_e, ps1); break;
                case kFamilyPoner: rules(I_, "poner=puse"_e, ps1); break;
                case kFamilyTenerVenir: rules(I_, "tener=tuve,venir=vine"_e, ps1); break;
                case kFamilyTraer: rules(I_, "traer=traje"_e, ps1); break;
                // Before é the consonant is respelled to keep its sound: "sacar" gives "saqué",
                // "pagar" gives "pagué", "cruzar" gives "crucé". These patterns stand ahead of the
                // plain "ar=é".
                default: rules(I_, "ducir=duje,er=í,ir=í,ír=í,zar=cé,guar=güé,car=qué,gar=gué,ar=é"_e, ps1); break;
            }
        }
        // Undoes the respelling, since the ending now begins with a: "saqué" gives "sacaste". An
        // unaccented e takes "iste" instead, so "tuve" gives "tuviste".
        rules(std::string(at(ps1)), "aí=aíste,eí=eíste,oí=oíste,í=iste,i=iste,e=iste,qué=caste,güé=guaste,gué=gaste,cé=zaste,é=aste"_e, ps2);

        // A copy of the first person decides the pattern of the third. A regular "canté" does not
        // match the plain "e" below and goes on to the infinitive rules.
        const std::string first = at(ps1);
        // Must precede the plain "e" test, which would turn "hice" into "hico" instead of "hizo".
        if (EndsWith(first, "ce", false)) {
            rules(first, "ce=zo"_e, ps3);
        } else if (EndsWith(first, "e", false)) {
            rules(first, "e=o"_e, ps3);
        } else if (EndsWith(first, "i", false) && lookup(I_, "dar=dio,ir=fue,ser=fue,ver=vio"_e, ps3)) {
        } else if (lookup(I_, "erguir=irguió,pudrir=pudrió,placer=plació,complacerse=complació"_e, ps3)) {
            lookup(I_, "placer=plugo,complacerse=complugo"_e, ps3, 2);
        } else {
            // The regular third person starts from the past stem, not from ps1, because only the
            // third persons show the short vowel change: "dormir" becomes "durmir" and then
            // "durmió", beside "dormí".
            rules(pastStem(), "ar=ó,eer=eyó,aer=ayó,oer=oyó,ñer=ñó,er=ió,eñir=iñó,llir=lló,ñir=ñó,güir=guyó,guir=guió,uir=uyó,ir=ió,oír=oyó,eír=ió"_e, ps3);
        }

        // Taking "we" from the second person keeps its stem: "dijiste" gives "dijimos" and
        // "sacaste" gives "sacamos".
        rules(std::string(at(ps2)), "ste=mos"_e, ps4);
        append(ps2, "is", ps5);
        // Both variants of the third person are carried on: "plació" gives "placieron" and "plugo"
        // gives "pluguieron".
        for (int v = 1; v <= SpanishVerbVariantCount; ++v) {
            const std::string third = at(ps3, v);
            // The accent is tested as well as the group, because strong "ar" verbs do not take
            // "aron": "cantó" gives "cantaron", but "estuvo" goes to the other list and gives
            // "estuvieron".
            if (G_ == 1 && EndsWith(third, "ó"_e, false))
                rules(third, "ó=aron"_e, ps6, v);
            else
                rules(third, "ó=eron,jo=jeron,zo=cieron,go=guieron,io=ieron,o=ieron,e=eron"_e, ps6, v);
        }
    }

    // Future and conditional share one stem, so an irregular f1 such as "tendré" settles all their
    // persons: "tendrás", "tendría", "tendríamos".
    void futureAndConditional() {
        if (!lookup(I_, "caber=cabré,podrir=pudriré,decir=diré,haber=habré,poder=podré,querer=querré,saber=sabré,salir=saldré,resalir=resaldré,valer=valdré"_e, f1)) {
            // These compounds have two futures, for example "prediré" and "predeciré"; the second
            // goes to variant 2 and is carried through the derived slots.
            if (inList("<condecir><contradecir><desdecir><entredecir><interdecir><predecir><redecir>"_e)) {
                rules(I_, "decir=diré"_e, f1);
                rules(I_, "decir=deciré"_e, f1, 2);
            } else if (F_ == kFamilyHacer) {
                rules(I_, "acer=aré"_e, f1);
            } else if (F_ == kFamilyPoner) {
                rules(I_, "poner=pondré"_e, f1);
            } else if (F_ == kFamilyTenerVenir) {
                rules(I_, "tener=tendré,venir=vendré"_e, f1);
            } else {
                rules(I_, "ír=iré,=é"_e, f1);  // the empty pattern appends "é"
            }
        }
        perVariantRules(f1, "é=ás"_e, f2);
        perVariantRules(f1, "é=á"_e, f3);
        perVariantRules(f1, "é=emos"_e, f4);
        perVariantAppend(f1, "is", f5);
        perVariantRules(f1, "é=án"_e, f6);
        perVariantRules(f1, "é=ía"_e, c13);
        perVariantAppend(c13, "s", c2);
        perVariantAppend(c13, "mos", c4);
        // Endings can simply be added to c13, as its í already bears the accent in each person.
        perVariantAppend(c13, "is", c5);
        perVariantAppend(c13, "n", c6);
    }

    // The stem change of the present subjunctive, undone for the persons
    // whose stress leaves the stem ("cuente" -> "contemos").
    std::string withoutStemChange(const std::string& form) const {
        switch (K_) {
            case 1: {
                // "güe" is tried before "ue", which it resembles: "avergüence" goes back to
                // "avergonce", and the "go" needs no diaeresis. When nothing changed, the plain
                // group is tried, so "cuente" becomes "conte".
                std::string plain = ReplaceLastVowelGroup(form, "güe"_e, "go");
                return plain != form ? plain : ReplaceLastVowelGroup(form, "ue", "o");
            }
            // Classes 2 and 4 do not return to the infinitive's vowel but to the short one:
            // "duerma" gives "durma" for "durmamos", and "sienta" gives "sinta" for "sintamos".
            case 2: return ReplaceLastVowelGroup(form, "ue", "u");
            case 3: return F_ == kFamilyTenerVenir ? form : ReplaceLastVowelGroup(form, "ie", "e");
            case 4:
            case 6: return ReplaceLastVowelGroup(form, "ie", "i");
            // Class 5 lands here on purpose of the result: "pida" keeps its i in "pidamos".
            default: return form;
        }
    }

    void presentSubjunctive() {
        // Built on the first person, so irregular stems carry over: "tengo" gives "tenga". In "ar"
        // verbs the o becomes e and the consonant is respelled: "busco" gives "busque", "pago"
        // gives "pague", "cruzo" gives "cruce".
        if (!lookup(I_, "dar=dé,estar=esté,haber=haya,ir=vaya,saber=sepa,ser=sea"_e, spr13))
            perVariantRules(pr1, G_ == 1 ? "zo=ce,guo=güe,co=que,go=gue,o=e"_e : "o=a"_e, spr13);
        // Keyed by the form, not the infinitive: adding s to "dé" would keep an accent that "des"
        // does not have.
        if (!lookup(at(spr13), "dé=des"_e, spr2)) perVariantAppend(spr13, "s", spr2);
        if (I_ == "placer") at(spr3) = "plegue";
        if (lemma_ == "complacerse") at(spr3) = "complegue";

        // Class 7 exchanges whole words, which withoutStemChange() does not undo: "juegue" would
        // become "jueguemos". Hence "juguemos" and its like are listed outright.
        if (lookup(I_, "desosar=desosemos,jugar=juguemos,errar=erremos,oler=olamos,erquir=irgamos,poder=podamos,querer=queramos"_e, spr4)) {
        } else if (I_ == "ir") {
            at(spr4) = "vayamos";
            at(spr4, 2) = "vamos";
        } else {
            for (int v = 1; v <= SpanishVerbVariantCount; ++v) {
                if (at(spr13, v).empty()) continue;
                // The stress moves to the ending, so the stem change is undone and the accent
                // dropped: "cuente" gives "contemos", "envíe" gives "enviemos", "actúe" gives
                // "actuemos".
                rules(withoutStemChange(at(spr13, v)), "é=emos,íe=iemos,úe=uemos,ía=iamos,a=amos,e=emos"_e, spr4, v);
            }
        }
        // "demos" is matched as a whole first, since the ending rule would make "déis" of it.
        if (!lookup(at(spr4), "demos=deis"_e, spr5))
            rules(std::string(at(spr4)), "amos=áis,emos=éis"_e, spr5);
        // Replacing the s of person 2 keeps its special spelling, so "des" gives "den".
        perVariantRules(spr2, "s=n"_e, spr6);
    }

    void imperfectSubjunctives() {
        // The third person plural of the preterite supplies the stem of the three tenses here:
        // "tuvieron" gives "tuviera", "tuviese" and "tuviere". The vowel before the ending takes
        // an accent in person 4, as in "tuviéramos".
        perVariantRules(ps6, "ron=ra"_e, si13);
        perVariantAppend(si13, "s", si2);
        perVariantRules(si13, "era=éramos,ara=áramos"_e, si4);
        perVariantAppend(si13, "is", si5);
        perVariantAppend(si13, "n", si6);

        perVariantRules(ps6, "ron=se"_e, sib13);
        perVariantAppend(sib13, "s", sib2);
        perVariantRules(sib13, "ese=ésemos,ase=ásemos"_e, sib4);
        perVariantAppend(sib13, "is", sib5);
        perVariantAppend(sib13, "n", sib6);

        perVariantRules(ps6, "ron=re"_e, sf13);
        // Every variant of the second person repeats the first variant.
        for (int v = 1; v <= SpanishVerbVariantCount; ++v)
            if (!at(ps6, v).empty() && !at(sf13).empty()) at(sf2, v) = at(sf13) + "s";
        perVariantRules(sf13, "ere=éremos,are=áremos"_e, sf4);
        perVariantAppend(sf13, "is", sf5);
        perVariantAppend(sf13, "n", sf6);
    }

    void imperative() {
        // "ir" gives "ve" ("vete"): its present "va" is no imperative.
        if (lookup(I_, "ser=sé,haber=he,decir=di,salir=sal,resalir=resal,valer=val,yacer=yaz,ir=ve"_e, iv2)) {
            lookup(I_, "yacer=yace"_e, iv2, 2);
        } else if (F_ == kFamilyHacer) {
            if (lookup(I_, "satisfacer=satisface"_e, iv2))
                lookup(I_, "satisfacer=satisfaz"_e, iv2, 2);
            else
                rules(I_, "acer=az"_e, iv2);
        } else if (F_ == kFamilyPoner) {
            rules(I_, "poner=pon"_e, iv2);
        } else if (F_ == kFamilyTenerVenir) {
            rules(I_, "tener=ten,venir=ven"_e, iv2);
        } else {
            // The regular imperative of tú equals the third person present, stem change included:
            // "cuenta".
            for (int v = 1; v <= SpanishVerbVariantCount; ++v) at(iv2, v) = at(pr3, v);
        }
        // The vosotros form comes from the infinitive for each verb, so it has no stem change:
        // "contar" gives "contad" and "ir" gives "id".
        rules(I_, "r=d"_e, iv5);
    }

    void gerund() {
        // The rules run on the changed stem, so "dormir" arrives as "durmir" and gives
        // "durmiendo". Keys in the lookup below are compared with this stem too, not with the
        // plain infinitive.
        const std::string stem = pastStem();
        if (F_ == kFamilyTenerVenir)
            rules(stem, "tener=teniendo,venir=viniendo"_e, ger);
        else if (!lookup(stem, "podrir=pudriendo,erguir=irguiendo,poder=pudiendo,ir=yendo"_e, ger))
            rules(stem, "guar=guando,ar=ando,eer=eyendo,aer=ayendo,oer=oyendo,ñer=ñendo,er=iendo,eñir=iñendo,llir=llendo,ñir=ñendo,güir=guyendo,guir=guiendo,uir=uyendo,ir=iendo,oír=oyendo,eír=iendo"_e, ger);
    }

    void participles() {
        if (lookup(I_, "abrir=abierto,cubrir=cubierto,escribir=escrito,imprimir=impreso,morir=muerto,antever=antevisto,entrever=entrevisto,prever=previsto,ver=visto,freír=frito,prender=preso,romper=roto"_e, pp1)) {
            // Variant 1 is the one the selection returns, so the regular "rompido" is kept behind
            // "roto".
            lookup(I_, "freír=freído,prender=prendido,romper=rompido"_e, pp1, 2);
        } else if (F_ == kFamilyHacer) {
            rules(I_, "acer=echo"_e, pp1);
        } else if (F_ == kFamilyPoner) {
            rules(I_, "poner=puesto"_e, pp1);
        } else if (inList("<decir><condecir><contradecir><desdecir><entredecir><interdecir><predecir><redecir>"_e)) {
            // Only the listed compounds take "dicho"; "bendecir" is not among them and gets
            // "bendecido" from the general rules.
            rules(I_, "decir=dicho"_e, pp1);
        } else {
            rules(I_, "ar=ado,olver=uelto,aer=aído,eer=eído,oer=oído,ir=ido,ír=ído,er=ido"_e, pp1);
        }
        // Feminine and plurals are derived from pp1, so an irregular participle needs one entry:
        // "roto" gives "rota", "rotos" and "rotas".
        perVariantRules(pp1, "o=a"_e, pp2);
        perVariantAppend(pp1, "s", pp3);
        perVariantAppend(pp2, "s", pp4);

        // These forms stand beside the participle and do not replace it: "despertar" has
        // "despertado" in pp1 and "despierto" here. A verb outside the list leaves the four slots
        // empty.
        if (lookup(I_, "abstraer=abstracto,afligir=aflito,bendecir=bendito,comprimir=compreso,concluir=concluso,confesar=confeso,convencer=convicto,convertir=converso,despertar=despierto,difundir=difuso,elegir=electo,extinguir=extinto,fijar=fijo,hartar=harto,incluir=incluso,incurrir=incurso,insertar=inserto,maldecir=maldito,manifestar=manifiesto,presumir=presunto,proveer=provisto,recluir=recluso,salvar=salvo,sepultar=sepulto,sujetar=sujeto,suspender=suspenso,teñir=tinto"_e, ppdod1)) {
            rules(std::string(at(ppdod1)), "o=a"_e, ppdod2);
            append(ppdod1, "s", ppdod3);
            append(ppdod2, "s", ppdod4);
        }
    }

    SpanishVerbTable& table_;
    std::string lemma_;
    std::string I_;
    int F_ = 0;
    int K_ = 0;
    int G_ = 3;
};

bool endsWithInfinitiveEnding(std::string_view word) {
    return EndsWithAny(word, "ar,er,ir,ír"_e, true);
}

// A pronoun behind the imperative of vosotros takes the place of its final
// d ("lavad" -> "lavaos", "vestid" -> "vestíos"); "id" keeps it ("idos").
std::string secondPluralImperativeWithOs(const std::string& form) {
    std::string result;
    if (ApplySuffixRules(form, "ad=aos,ed=eos,id=íos"_e, result, false)) return result;
    // "reíd" and the like already carry their accent: "reíos".
    return AccentForEnclitic(DropRight(form, 1)) + "os";
}

}  // namespace

// Out-of-range requests return a reference to a static empty string, so the result can be bound
// and tested like any empty slot.
const std::string& SpanishVerbTable::form(int slot, int variant) const {
    static const std::string kNone;
    if (!isSlot(slot) || variant < 1 || variant > SpanishVerbVariantCount) return kNone;
    return forms[slot][variant - 1];
}

bool IsSpanishInfinitive(std::string_view word) {
    std::string infinitive(word);
    // "lavarse" is judged as "lavar", as the ending test knows no reflexive forms.
    if (EndsWith(word, "se", false)) ApplySuffixRules(word, "rse=r"_e, infinitive, false);
    return endsWithInfinitiveEnding(infinitive);
}

std::string GetSpanishVerbForm(std::string_view lemma, std::string_view code, int verbTense,
                               int verbPerson, int verbNumber, int verbGender, bool negated) {
    // Besides the lemma, a table depends only on whether the code is empty.
    if (TrimSpanishText(code).empty()) return std::string(lemma);
    const SpanishVerbTable* table = CachedSpanishVerbTable(lemma);
    if (table == nullptr) return std::string(lemma);
    return SelectSpanishVerbForm(*table, lemma, verbTense, verbPerson, verbNumber, verbGender, negated);
}

// Two lemmas that share a place displace each other, and the rebuild overwrites the same table
// object. A caller that needs two verbs at once must therefore copy what it wants before asking
// for the second.
const SpanishVerbTable* CachedSpanishVerbTable(std::string_view lemma) {
    // A text asks for the forms of the same few verbs again and again, and a
    // table costs a few hundred rule lists to build.  Each thread keeps its
    // own, at most kSpanishVerbTableCacheSize, each in the place its lemma
    // hashes to.  A place gets its table when first used, from a block of
    // tables: a short text fills few places, and one large allocation per
    // table costs the allocator more than a build.  A place keeps its table,
    // so there are at most kSpanishVerbTableCacheSize tables.
    struct Kept {
        bool filled = false;
        // Remembers a failed build as well, so a lemma that gives no table is not tried again
        // while it holds the place.
        bool built = false;
        std::string lemma;
        SpanishVerbTable* table = nullptr;
    };
    constexpr std::size_t kTablesPerBlock = 16;
    struct Store {
        std::vector<Kept> kept;
        // Growing this vector moves the owning pointers, not the tables, so the addresses kept in
        // the places stay valid.
        std::vector<std::unique_ptr<SpanishVerbTable[]>> blocks;
        // Starts at the full count, which makes the first request allocate a block. With 512
        // places and 16 tables per block there are at most 32 blocks.
        std::size_t takenFromBlock = kTablesPerBlock;
    };
    thread_local Store store;
    if (store.kept.empty()) store.kept.resize(kSpanishVerbTableCacheSize);
    Kept& slot = store.kept[std::hash<std::string_view>{}(lemma) % kSpanishVerbTableCacheSize];
    if (!slot.filled || slot.lemma != lemma) {
        // Cleared before the lemma and table change and set again only after the build; if an
        // exception interrupts the work, the half-written place is rebuilt at its next use.
        slot.filled = false;
        slot.lemma = std::string(lemma);
        if (slot.table == nullptr) {
            if (store.takenFromBlock == kTablesPerBlock) {
                store.blocks.push_back(std::make_unique<SpanishVerbTable[]>(kTablesPerBlock));
                store.takenFromBlock = 0;
            }
            slot.table = &store.blocks.back()[store.takenFromBlock++];
        }
        // Any code that is not empty builds the same table.
        slot.built = BuildSpanishVerbTable(lemma, "*", *slot.table) == 0;
        slot.filled = true;
    }
    return slot.built ? slot.table : nullptr;
}

int BuildSpanishVerbTable(std::string_view lemma, std::string_view code, SpanishVerbTable& table) {
    // The builder writes slots only on a hit, so forms of the previous verb would otherwise
    // survive in a reused table.
    table.clear();
    const SpanishLemmaParts parts = SplitSpanishLemma(lemma);
    std::string infinitive = parts.word;
    std::string pronoun;
    if (EndsWith(parts.word, "se", false)) {
        pronoun = "se";
        ApplySuffixRules(parts.word, "rse=r"_e, infinitive, false);
    }
    // Leaves before anything is stored, so the table stays empty on failure.
    if (parts.word.empty() || TrimSpanishText(code).empty() || !endsWithInfinitiveEnding(infinitive))
        return 1;

    table.pronoun = pronoun;
    table.prefix = parts.prefix;
    SpanishVerbBuilder(table, parts.word, infinitive).build();
    // Added after the build so that the rules see the bare verb. It is inserted as it stands, so
    // any blank must be part of it, and empty slots are passed over to remain recognisable as
    // missing.
    if (!parts.prefix.empty()) {
        for (auto& slot : table.forms)
            for (auto& form : slot)
                if (!form.empty()) form.insert(0, parts.prefix);
    }
    return 0;
}

// A verb that is not reflexive gets two empty strings, which lets callers put withBlank in front
// of a form without a test.
SpanishReflexivePronoun SpanishReflexivePronounPrefix(const SpanishVerbTable& table, int person) {
    SpanishReflexivePronoun result;
    if (table.pronoun != "se") return result;
    if (person < 1 || person > 6) person = 3;
    result.pronoun = std::string(kReflexivePronouns[person - 1]);
    result.withBlank = result.pronoun + " ";
    return result;
}

std::string SelectSpanishVerbForm(const SpanishVerbTable& table, std::string_view lemma,
                                  int verbTense, int verbPerson, int verbNumber, int verbGender,
                                  bool negated) {
    const bool plural = verbNumber == 2;
    const bool feminine = verbGender == 2;
    // Persons 4 to 6 are already plural here. The number argument is read only for participles,
    // and an unknown person counts as the third.
    const int person = (verbPerson >= 1 && verbPerson <= 6) ? verbPerson : 3;
    const SpanishReflexivePronoun reflexive = SpanishReflexivePronounPrefix(table, person);
    const std::string& P = reflexive.pronoun;
    const std::string& PB = reflexive.withBlank;

    // Only tú and vosotros have imperatives of their own, and only when not
    // negated ("no te laves", "no os lavéis"); every other person takes the
    // present subjunctive.
    int tense = verbTense;
    // "lavarse" for person 3 moves to the subjunctive "lave" and yields "lávese"; person 2 stays
    // and yields "lávate".
    if (tense == SpanishVerbForm::Imperative && (negated || (person != 2 && person != 5)))
        tense = SpanishVerbForm::SubjunctiveImperative;

    std::string result;
    if (tense >= SpanishVerbForm::Present && tense <= SpanishVerbForm::FutureSubjunctive) {
        const std::string& form = table.form(kTenseSlots[tense - 1][person - 1]);
        if (!form.empty()) result = PB + form;
    } else if (tense == SpanishVerbForm::Imperative) {
        const std::string& form = table.form(person == 2 ? iv2 : iv5);
        if (form.empty()) {
        } else if (person == 5 && P == "os" && EndsWith(form, "d") && form != "id") {
            result = secondPluralImperativeWithOs(form);
        } else {
            // The accent is set before the pronoun is attached: "lava" becomes "láva", then
            // "lávate".
            result = P.empty() ? form : AccentForEnclitic(form) + P;
        }
    } else if (tense == SpanishVerbForm::SubjunctiveImperative) {
        const std::string& form = table.form(kTenseSlots[SpanishVerbForm::PresentSubjunctive - 1][person - 1]);
        if (form.empty()) {
        } else if (negated) {
            // Negation puts the pronoun in front, so the form needs no extra accent: "te laves".
            result = PB + form;
        } else if (person == 4 && P == "nos" && EndsWith(form, "s")) {
            // "lavemos" + "nos" loses its s: "lavémonos".
            result = AccentForEnclitic(DropRight(form, 1)) + "nos";
        } else {
            result = P.empty() ? form : AccentForEnclitic(form) + P;
        }
    } else if (tense == SpanishVerbForm::Perfect || tense == SpanishVerbForm::PerfectSubjunctive) {
        // The auxiliary carries the person and the participle stays masculine singular: "se ha
        // lavado", "nos hemos lavado".
        const auto& haber = tense == SpanishVerbForm::Perfect ? kHaberPresent : kHaberSubjunctive;
        const std::string& participle = table.form(pp1);
        if (!participle.empty()) result = PB + std::string(haber[person - 1]) + " " + participle;
    } else if (tense == SpanishVerbForm::Gerund) {
        const std::string& form = table.form(ger);
        if (!form.empty()) result = P.empty() ? form : AccentForEnclitic(form) + P;
    } else if (tense == SpanishVerbForm::PerfectGerund) {
        const std::string& participle = table.form(pp1);
        if (!participle.empty())
            result = (P.empty() ? std::string("habiendo") : AccentForEnclitic("habiendo") + P) + " " + participle;
    } else if (tense == SpanishVerbForm::Participle) {
        // A participle takes no pronoun behind it ("lavado", not "lavadose").
        result = table.form(plural ? (feminine ? pp4 : pp3) : (feminine ? pp2 : pp1));
    } else if (tense == SpanishVerbForm::Infinitive) {
        result = table.form(inf);
        if (!P.empty() && !result.empty()) {
            // The table holds "lavarse"; its "se" is removed so that the pronoun of the person can
            // follow, giving "lavarme" for person 1.
            ApplySuffixRules(std::string(result), "rse=r"_e, result, false);
            result += P;
        }
    }
    return result.empty() ? std::string(lemma) : result;
}

std::string ApplySpanishStemChange(std::string_view infinitive, int stemClass, bool pastMode) {
    switch (stemClass) {
        case 1:
        case 12: {
            // The diaeresis keeps the u sounded between g and e: "avergonzar" becomes
            // "avergüenzar". Without a "go" in the stem the word comes back unchanged and the
            // plain change applies.
            std::string changed = ReplaceLastVowelGroup(infinitive, "go", "güe"_e);
            return changed != infinitive ? changed : ReplaceLastVowelGroup(infinitive, "o", "ue");
        }
        case 2: return ReplaceLastVowelGroup(infinitive, "o", pastMode ? "u" : "ue");
        case 3: return ReplaceLastVowelGroup(infinitive, "e", "ie");
        case 4: return ReplaceLastVowelGroup(infinitive, "e", pastMode ? "i" : "ie");
        case 5: return ReplaceLastVowelGroup(infinitive, "e", "i");
        case 6: return ReplaceLastVowelGroup(infinitive, "i", "ie");
        case 7: {
            // Starts as the infinitive, which is thus the answer when the list has no entry.
            std::string whole(infinitive);
            LookupRule(infinitive, "desosar=deshuesa,jugar=juega,errar=yerra,oler=huele"_e, whole);
            return whole;
        }
        default: return std::string(infinitive);
    }
}

// The last match is the one replaced, because the stressed vowel stands next to the ending:
// "recordar" becomes "recuerdar".
std::string ReplaceLastVowelGroup(std::string_view word, std::string_view oldText,
                                  std::string_view newText) {
    std::string result(word);
    // An empty search text would match at the end of the range and insert the new text there.
    if (oldText.empty()) return result;
    // Only the stem is searched: the infinitive ending, or a final Old, is
    // never the group that changes.
    std::size_t searchEnd = word.size();
    if (endsWithInfinitiveEnding(word))
        searchEnd = word.size() - 2;
    else if (EndsWith(word, oldText))
        searchEnd = word.size() - oldText.size();
    const std::size_t at = word.substr(0, searchEnd).rfind(oldText);
    if (at != std::string_view::npos) result.replace(at, oldText.size(), newText);
    return result;
}

std::string AccentForEnclitic(std::string_view form) {
    const std::string_view endingVowels = "aeiouyáéíóúüAEIOUYÁÉÍÓÚÜ"_e;
    const std::string_view accented = "áéíóúüÁÉÍÓÚÜ"_e;
    const std::string_view groupVowels = "aeiouyéAEIOUYÉ"_e;
    std::string result(form);
    if (form.empty()) return result;
    // The form is walked byte by byte, so it must be in an encoding with one byte for each
    // accented letter.
    const char last = form.back();
    const bool endsRight = endingVowels.find(last) != std::string_view::npos || last == 'n' || last == 's';
    if (!endsRight || form.find_first_of(accented) != std::string_view::npos) return result;

    const auto isGroupVowel = [&](char ch) { return groupVowels.find(ch) != std::string_view::npos; };
    std::size_t i = form.size();
    while (i > 0 && !isGroupVowel(form[i - 1])) --i;  // back to the last vowel group
    while (i > 0 && isGroupVowel(form[i - 1])) --i;   // over it
    while (i > 0 && !isGroupVowel(form[i - 1])) --i;  // on to the vowel before it
    // With a single vowel group the walk reaches the start and no accent is set: "ve" gives
    // "vete". In "habiendo" it passes the o and "nd" and stops at the e, giving "habiéndo" for
    // "habiéndose".
    if (i > 0) result[i - 1] = AccentVowel(result[i - 1]);
    return result;
}
