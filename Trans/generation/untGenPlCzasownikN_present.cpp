// The third person singular present of a Polish verb, from its infinitive.
// Nearly every other cell of the verb derives from it, so this ordered
// decision list is what fixes the conjugation class of a verb.

#include "untGenPlCzasownikN.h"

#include "untEngineText.h"
#include "untWordLists.h"

namespace {

// One run of the decision list.  Each level tries its alternatives in order
// and stops at the first that applies: an alternative with a condition (a
// word list, an ending, the infinitive itself) applies when the condition
// holds, and its rules then write only on a hit; a bare rule list that ends
// "on a hit" applies only when one of its rules hits.
class PresentRules {
public:
    // The infinitive is copied, but the digits stay a view, so their text must outlive the call of
    // run().
    PresentRules(std::string_view infinitive, std::string_view digits) : I(infinitive), D(digits) {}

    PresentForms run();

private:
    std::string I;
    std::string_view D;
    // Starts as three empty strings. A slot that no rule or put() reaches stays empty, so a verb
    // with one form leaves the second and third empty.
    PresentForms p;

    // With an empty digit string this is false for each digit, so the branches that test digits
    // fall to their last case, usually the one that gives both competing forms.
    bool has(char digit) const { return D.find(digit) != std::string_view::npos; }
    bool is(std::string_view word) const { return I == word; }
    bool in(std::string_view list) const { return IsInWordList(I, list); }
    bool ends(std::string_view ending) const { return EndsWith(I, ending, false); }
    bool endsAny(std::string_view items) const { return EndsWithAny(I, items, true); }
    // Rules on the infinitive into variant v (1..3); true on a hit.
    bool rules(std::string_view list, int v = 1) {
        // The result goes through a local string, so a miss leaves the slot as it was. This lets a
        // second list be run after a first: on the same variant it overrides only the verbs it
        // names, and on another variant it adds an alternative for those verbs alone.
        std::string res;
        if (!ApplySuffixRules(I, list, res, false)) return false;
        // Variants count from 1 and the array from 0. The index is not checked, so v must stay
        // within 1..3.
        p[static_cast<std::size_t>(v - 1)] = res;
        return true;
    }
    void put(std::string_view form, int v = 1) { p[static_cast<std::size_t>(v - 1)] = form; }

    void owac();
    void iwac();
    void ywac();
    void notAc();
    void ac_();
    void ec();
    void ecOtherwise();
    void isc();
    void c_();
    void ac();
};

void PresentRules::owac() {
    // The list holds whole infinitives, so a new prefixed verb of this kind needs its own entry;
    // otherwise it falls to the general rule. "schować" gives "schowa", while "pracować" gives
    // "pracuje".
    if (in("<chować><dochować><knować><odchować><pochować><podchować><przechować><schować><uchować><wychować><zachować>"_e))
        rules("ać=a"_e);
    else
        rules("ować=uje"_e);
}

void PresentRules::iwac() {
    if (in("<kiwać><okpiwać><podkpiwać><podrwiwać><pokiwać><pokpiwać><wydrwiwać><wykiwać><wykpiwać>"_e)) {
        rules("ać=a"_e);
    } else if (rules("strzeliwać=strzeliwuje,kaszliwać=kaszluje,myśliwać=myśliwuje"_e)) {
        // Variant 1 already has its form from the condition above. "kaszliwać" gives "kaszluje"
        // and here "kaszliwa"; "strzeliwać" is in the first list only and keeps the single form
        // "strzeliwuje".
        rules("kaszliwać=kaszliwa,myśliwać=myśliwa"_e, 2);
    } else {
        rules("iwać=uje"_e);
    }
}

void PresentRules::ywac() {
    // "supływać" also ends in "pływać", so its rule must stand before that one. Without it the
    // verb would get "supływa" as its first form and lose "supłuje".
    if (rules("żywać=żywa,grywać=grywa,krywać=krywa,szywać=szywa,poczywać=poczywa,supływać=supłuje,pływać=pływa"_e)) {
        rules("supływać=supływa"_e, 2);
    } else if (in("<bywać><dobywać><dogorywać><domywać><grywać><nabywać><nadrywać><narywać><nazrywać><nazwywać><obmywać><oborywać><obrywać><odbywać><odmywać><odrywać><omywać><podmywać><podrywać><pomywać><poobrywać><porywać><pozrywać><pozmywać><pozywać><przemywać><przebywać><przerywać><przezywać><przybywać><przypozywać><przyzywać><pływać><rozmywać><rozrywać><ubywać><umywać><urywać><wydobywać><wymywać><wyrywać><wyzywać><wzywać><zarywać><zbywać><zdobywać><zmywać><zrywać><obywać><odzywać><pozbywać><wyzbywać><nazywać>"_e)) {
        rules("ywać=ywa"_e);
    } else {
        // The two special endings precede the bare one. "wykonywać" gives "wykonuje", then
        // "wykonywa" and "wykonywuje" from the next two lists; "porównywać" gives two forms, and
        // "zachowywać" only "zachowuje".
        rules("konywać=konuje,równywać=równuje,ywać=uje"_e);
        rules("konywać=konywa,równywać=równywa"_e, 2);
        rules("konywać=konywuje"_e, 3);
    }
}

// The infinitives not in -ać, by their ending; any other ending gives
// nothing.
void PresentRules::notAc() {
    if (ends("ąć"_e)) {
        // Verbs in -nąć are settled here, and the second list serves the rest of -ąć, where
        // prefixes change too: "obciąć" gives "obetnie", "zająć" gives "zajmie". Within this list
        // "rznąć" must precede "znąć", which would soften it to "rźnie", and "znąć" and "snąć"
        // must precede the plain "nąć": "zasnąć" gives "zaśnie", "ciągnąć" gives "ciągnie".
        if (!rules("marznąć=marznie,rznąć=rznie,znąć=źnie,snąć=śnie,nąć=nie"_e))
            rules("wziąć=weźmie,obciąć=obetnie,objąć=obejmie,dciąć=detnie,dgiąć=degnie,djąć=dejmie,zciąć=zetnie,wzdąć=wezdmie,rozdąć=rozedmie,zpiąć=zepnie,skląć=zeklnie,wspiąć=wespnie,spiąć=zepnie,odpiąć=odepnie,ściąć=zetnie,wszcząć=weszcznie,wciąć=wetnie,wgiąć=wegnie,wpiąć=wepnie,zgiąć=zegnie,zdjąć=zdejmie,zmiąć=zemnie,zżąć=zeżnie,jąć=jmie,dąć=dmie,ciąć=tnie,iąć=nie,ąć=nie"_e);
    } else if (ends("eć"_e)) {
        ec();
    } else if (ends("ić"_e)) {
        if (is("ognić"_e)) {
            put("ogni"_e);
            put("ognije"_e, 2);
        } else if (in("<bić><dobić><dognić><dopić><gnić><nabić><nadgnić><nadpić><nagnić><napić><obić><odbić><odgnić><odpić><opić><pić><pobić><podbić><podgnić><podpić><popić><powić><przebić><przegnić><przepić><przybić><przypić><rozbić><rozpić><rozpowić><spić><spowić><ubić><ubić><upić><uwić><wbić><wić><wpić><wybić><wygnić><wypić><wzbić><zabić><zapić><zbić><zgnić>"_e)) {
            // These have to be matched as whole words: "robić" ends in "bić" but must give "robi",
            // where "bić" gives "bije".
            rules("ić=ije"_e);
        } else {
            rules("ić=i"_e);
        }
    } else if (ends("yć"_e)) {
        // The bare verb is tested before the ending rule, which would turn it into "będzie"; that
        // rule is meant for prefixed verbs, as "przybyć" to "przybędzie". The verbs in -szyć and
        // -żyć are listed whole because "suszyć" and "służyć" share those endings and take -y.
        if (is("być"_e))
            put("jest"_e);
        else if (rules("być=będzie"_e)) {
        } else if (in("<szyć><naszyć><obszyć><podszyć><poszyć><przeszyć><przyszyć><uszyć><wszyć><wyszyć><zaszyć><zeszyć><zszyć><dożyć><nadużyć><odżyć><ożyć><pożyć><przeżyć><spożyć><użyć><zużyć><współżyć><wyżyć><wżyć><zażyć><zżyć><żyć>"_e))
            rules("yć=yje"_e);
        else if (endsAny("myć,ryć,tyć,wyć"_e))
            rules("yć=yje"_e);
        else
            rules("yć=y"_e);
    } else if (ends("uć"_e)) {
        rules("uć=uje"_e);
    } else if (ends("ść"_e)) {
        isc();
    } else if (ends("źć"_e)) {
        // "znaleźć" gives "znajdzie" and "gryźć" gives "gryzie"; the first two rules must come
        // before the bare ending, which would keep their stem vowel.
        rules("grząźć=grzęźnie,naleźć=najdzie,źć=zie"_e);
    } else if (ends("c")) {
        c_();
    }
}

void PresentRules::ec() {
    // Must come before the general -ieć rule further down, which would make "umieje" of "umieć".
    // The same holds for "obrzmieć", which has to be caught before the ending "brzmieć" gives it
    // -i.
    if (in("<rozumieć><dorozumieć><umieć><wyrozumieć><zrozumieć><porozumieć><śmieć>"_e))
        rules("eć=e"_e);
    else if (is("mieć"_e))
        put("ma"_e);
    else if (rules("chcieć=chce,pachnieć=pachnie,wiedzieć=wie"_e)) {
    } else if (in("<obrzmieć><nabrzmieć>"_e))
        rules("ieć=ieje"_e);
    else if (endsAny("brzmieć,bździeć,chrypieć,cierpieć,lecieć,siedzieć,grzmieć,kipieć,mrowieć,musieć,widzieć,siedzieć,pierdzieć,pomnieć,skrzypieć,swędzieć,szumieć,wisieć,śmierdzieć,świerzbieć"_e))
        rules("ieć=i"_e);
    else if (rules("ieć=ieje"_e)) {
    } else if (is("boleć"_e))
        rules(has('2') ? "leć=li"_e : "leć=leje"_e);
    else
        ecOtherwise();
}

void PresentRules::ecOtherwise() {
    // Reached only by verbs in -eć not preceded by "i", since ec() has a rule for all of -ieć.
    // Here too the exceptions in -leć precede the general "leć=leje".
    if (is("przeboleć"_e)) {
        put("przeboleje"_e);
    } else if (in("<poboleć><rozboleć><zaboleć>"_e)) {
        rules("leć=li"_e);
    } else if (in("<pleć><opleć><wypleć>"_e)) {
        rules("pleć=piele"_e);
        rules("pleć=pieli"_e, 2);
    } else if (endsAny("myśleć,woleć"_e)) {
        rules("leć=li"_e);
    } else if (endsAny("kaszleć,mamleć"_e)) {
        rules("leć=le"_e);
    } else if (endsAny("skamleć,skomleć"_e)) {
        rules("leć=le"_e);
        rules("leć=li"_e, 2);
    } else if (rules("przemleć=przemiele,zemleć=zmiele,mleć=miele"_e)) {
        rules("przemleć=przemieli,zemleć=zmieli,mleć=mieli"_e, 2);
    } else if (rules("leć=leje"_e)) {
    } else if (is("dojrzeć"_e)) {
        put("dojrzy"_e);
        // The digit 3 removes the second form, leaving "dojrzy" alone; without it "dojrzeje" is
        // kept as variant 2.
        if (!has('3')) put("dojrzeje"_e, 2);
    } else if (in("<wrzeć><zawrzeć>"_e)) {
        rules("wrzeć=wrze"_e);
        rules("wrzeć=wre"_e, 2);
    } else if (rules("wrzeć=wrze"_e)) {
    } else if (endsAny("wietrzeć,mądrzeć,tetryczeć"_e)) {
        // Tested before the short endings "trzeć" and "drzeć" below, which would give "wietrze"
        // for "wietrzeć" instead of "wietrzeje". The next list is placed early for the same
        // reason: "patrzeć" ends in "trzeć" but gives "patrzy".
        rules("eć=eje"_e);
    } else if (endsAny("beczeć,bieżeć,brzęczeć,buczeć,burczeć,bzyczeć,błyszczeć,charczeć,ciurczeć,drżeć,dyszeć,dźwięczeć,fuczeć,furczeć,huczeć,jojczeć,jęczeć,kawęczeć,klęczeć,krzyczeć,kwiczeć,kwęczeć,leżeć,meczeć,miauczeć,milczeć,mruczeć,muczeć,myczeć,obejrzeć,patrzeć,piszczeć,pluszczeć,podejrzeć,przejrzeć,ryczeć,rżeć,sklamrzeć,skowyczeć,skrzeczeć,skuczeć,skwierczeć,spojrzeć,sterczeć,syczeć,słyszeć,terczeć,trzeszczeć,ujrzeć,warczeć,wejrzeć,wrzeszczeć,wyjrzeć,zajrzeć,ślęczeć,świszczeć,przyjrzeć,rozejrzeć"_e)) {
        rules("eć=y"_e);
    } else if (endsAny("trzeć,mrzeć,drzeć,przeć,żreć"_e)) {
        rules("eć=e"_e);
    } else {
        rules("eć=eje"_e);
    }
}

void PresentRules::isc() {
    if (in("<podupaść><przypaść><wpaść><przepaść>"_e)) {
        rules("paść=padnie"_e);
    } else if (in("<dopaść><opaść><podpaść><popaść><rozpaść><spaść>"_e)) {
        rules("paść=padnie"_e);
        rules("paść=pasie"_e, 2);
    } else if (in("<paść><odpaść><wypaść><upaść><napaść><zapaść>"_e)) {
        // For these six verbs the digits decide: 1 leaves only "padnie", 8 only "pasie", and 1
        // wins if both are present. With neither, "upaść" gets "upadnie" first and "upasie"
        // second.
        if (has('1')) {
            rules("paść=padnie"_e);
        } else if (has('8')) {
            rules("paść=pasie"_e);
        } else {
            rules("paść=padnie"_e);
            rules("paść=pasie"_e, 2);
        }
    } else if (rules("paść=padnie"_e)) {
        rules("paść=pasie"_e, 2);
    } else {
        // Order matters where one ending contains another: "gnieść" ends in "nieść" and would
        // become "gniesie" if that rule came first. "przyjść" gives "przyjdzie", and the bare
        // "ść=sie" takes what is left.
        rules("jść=jdzie,iść=idzie,jeść=je,kraść=kradnie,kłaść=kładzie,róść=rośnie,bóść=bodzie,gnieść=gniecie,nieść=niesie,wieść=wiedzie,mieść=miecie,pleść=plecie,siąść=siądzie,trząść=trzęsie,prząść=przędzie,ść=sie"_e);
    }
}

void PresentRules::c_() {
    if (is("oblec")) {
        put("oblegnie");
        put("oblecze", 2);
    } else if (in("<przeoblec><przyoblec>")) {
        rules("oblec=oblecze");
        rules("oblec=obleknie", 2);
    } else if (rules("strzec=strzeże"_e)) {
    } else if (rules("rzec=rzeknie,ciec=cieknie,piec=piecze,wlec=wlecze,siec=siecze,zapobiec=zapobiegnie,biec=biegnie,lec=legnie,żec=żegnie,ec=eknie"_e)) {
        // Adds a second form for three endings of the list above and misses for the others: "ciec"
        // has "cieknie" and "ciecze", while "piec" keeps only "piecze". "strzec" is handled
        // earlier because it ends in "rzec".
        rules("rzec=rzecze,ciec=ciecze,zapobiec=zapobieże"_e, 2);
    } else if (in("<przeląc><zląc>"_e)) {
        rules("ląc=lęknie"_e);
    } else if (in("<ląc><wyląc>"_e)) {
        rules("ląc=lęgnie"_e);
    } else if (is("zaląc"_e)) {
        // "zaląc" and "uląc" have the same two forms in opposite order, so the first slot holds
        // "zalęgnie" for one and "ulęknie" for the other.
        rules("ląc=lęgnie"_e);
        rules("ląc=lęknie"_e, 2);
    } else if (is("uląc"_e)) {
        rules("ląc=lęknie"_e);
        rules("ląc=lęgnie"_e, 2);
    } else if (rules("przysiąc=przysięgnie,prząc=przęgnie,ąc=ęgnie"_e)) {
        // "prząc" has the soft present of its own, over the -ęgnie form.
        rules("prząc=przęże"_e);
    } else {
        rules("móc=może,tłuc=tłucze,strzyc=strzyże,c=cze"_e);
    }
}

void PresentRules::ac() {
    std::string looked;
    // Comes before "pać=pie" in the next list, which would give "szczepie".
    if (LookupRule(I, "szczepać=szczepa"_e, looked)) {
        put(looked);
        return;
    }
    // "wyspać" gives "wyśpi" and "sypać" gives "sypie"; no later alternative sees a verb in -pać.
    if (rules("spać=śpi,ćpać=ćpa,pać=pie"_e)) return;
    if (is("bać"_e)) {
        put("boi"_e);
    } else if (endsAny("dbać,bimbać,chybać,podobać"_e)) {
        rules("ać=a"_e);
    } else if (rules("bać=bie"_e)) {
    } else if (endsAny("krawać,pawać,igrawać"_e)) {
        // Ahead of "awać=aje", so that "napawać" gives "napawa" while "dawać" gives "daje".
        rules("awać=awa"_e);
    } else if (rules("awać=aje"_e) || rules("trwać=trwa,rwać=rwie,zwać=zwie,wać=wa"_e)) {
    } else if (endsAny("drzemać,kłamać,łamać,pojmać"_e)) {
        rules("mać=mie"_e);
    } else if (rules("mać=ma"_e)) {
    } else if (in("<miotać><motać><namotać><odmotać><omotać><rozmotać><umotać><wymotać><zamotać>"_e)) {
        rules("ać=a"_e);
    } else if (rules("miotać=miota,chybotać=chybocze,otać=ocze"_e)) {
        rules("chybotać=chyboce,otać=oce"_e, 2);
    } else if (is("stać"_e)) {
        // Digit 7 selects "stoi" and 9 selects "stanie"; without them both are kept, "stoi" first.
        // The prefixed verbs in the next branch read the same digits but put "stanie" first.
        if (has('7')) {
            put("stoi"_e);
        } else if (has('9')) {
            put("stanie"_e);
        } else {
            put("stoi"_e);
            put("stanie"_e, 2);
        }
    } else if (in("<przestać><ustać><ostać><przystać><zastać>"_e)) {
        if (has('7')) {
            rules("stać=stoi"_e);
        } else if (has('9')) {
            rules("stać=stanie"_e);
        } else {
            rules("stać=stanie"_e);
            rules("stać=stoi"_e, 2);
        }
    } else if (is("postać"_e)) {
        put("postanie"_e);
        put("postoi"_e, 2);
    } else if (in("<obstać><odstać><wystać>"_e)) {
        rules("stać=stoi"_e);
    } else if (in("<dostać><nastać><poprzestać><powstać><pozostać><wstać><wydostać><zaprzestać><zmartwychwstać><zostać><przedostać><rozstać>"_e)) {
        rules("stać=stanie"_e);
    } else if (endsAny("rastać,korzystać,rozchełstać,szastać,sprostać"_e)) {
        rules("ać=a"_e);
    } else if (endsAny("chlastać,chrustać"_e)) {
        // Here the plain form leads, "chlasta" before "chlaszcze"; the next branch reverses this,
        // so "świstać" gives "świszcze" and then "śwista".
        rules("stać=sta"_e);
        rules("stać=szcze"_e, 2);
    } else if (endsAny("chlustać,chłostać,świstać"_e)) {
        rules("stać=szcze"_e);
        rules("stać=sta"_e, 2);
    } else if (rules("stać=sta"_e)) {
    } else if (rules("ptać=pcze,plątać=plącze,łechtać=łechcze,cmoktać=cmokcze,bełtać=bełta"_e)) {
        rules("ptać=pce,łechtać=łechce,cmoktać=cmokta,bełtać=bełce"_e, 2);
    } else if (endsAny("kołatać,bechtać,rechtać"_e)) {
        // Fills all three slots: "kołatać" gives "kołacze", "kołace" and "kołata".
        rules("tać=cze"_e);
        rules("tać=ce"_e, 2);
        rules("tać=ta"_e, 3);
    } else if (rules("tać=ta"_e) || rules("gwizdać=gwiżdże,dać=da"_e)) {
    } else if (in("<przepasać><odpasać><opasać><podpasać><przypasać>"_e)) {
        rules("pasać=pasze"_e);
        rules("pasać=pasa"_e, 2);
    } else if (rules("ssać=ssie"_e)) {
    } else if (endsAny("czesać,pisać,kołysać,krzesać"_e)) {
        rules("sać=sze"_e);
    } else if (rules("sać=sa"_e) || rules("grzać=grzeje"_e)) {
    } else if (endsAny("kazać,lizać,mazać,nizać,wiązać"_e)) {
        rules("zać=że"_e);
    } else if (rules("zać=za"_e)) {
    } else if (endsAny("bazgrać,babrać,paprać,szemrać,guzdrać"_e)) {
        rules("rać=rze"_e);
        rules("rać=ra"_e, 2);
    } else if (rules("karać=karze,porać=pora,orać=orze,żebrać=żebrze,przebrać=przebierze,ebrać=bierze,wezbrać=wzbierze,brać=bierze,prać=pierze,rać=ra"_e)) {
    } else if (in("<usłać><słać><zasłać><posłać><wysłać><przesłać>"_e)) {
        // Digit 5 keeps "śle", 6 keeps "ściele"; with neither, "posłać" gets "pośle" and then
        // "pościele".
        if (has('5')) {
            rules("słać=śle"_e);
        } else if (has('6')) {
            rules("słać=ściele"_e);
        } else {
            rules("słać=śle"_e);
            rules("słać=ściele"_e, 2);
        }
    } else if (rules("kasłać=kasła,słać=śle,mamłać=mamle,łać=ła"_e)) {
    } else if (in("<dolać><lać><nalać><oblać><odlać><olać><podlać><polać><przelać><rozlać><ulać><wlać><wylać><zalać><zlać>"_e)) {
        // Whole words again, because many verbs merely end in -lać: "zalać" gives "zaleje", but
        // "zapalać" falls to "lać=la" and gives "zapala".
        rules("lać=leje"_e);
    } else if (rules("chlać=chleje,mamlać=mamle,kaszlać=kaszle,skamlać=skamle,paplać=paple"_e)) {
        rules("chlać=chla,skamlać=skamla,paplać=papla"_e, 2);
    } else if (rules("lać=la"_e)) {
    } else if (rules("krajać=kraje,ziajać=ziaje"_e)) {
        rules("krajać=kraja,ziajać=ziaja"_e, 2);
    } else if (rules("zatajać=zataja,tajać=taje,łajać=łaje,bajać=baje,jać=ja"_e)) {
        // Only "bajać" gains a second form, "baja" beside "baje". In the condition above,
        // "zatajać" must precede "tajać", or it would give "zataje".
        rules("bajać=baja"_e, 2);
    } else if (endsAny("głaskać,klaskać,mlaskać,pluskać"_e)) {
        rules("skać=szcze"_e);
        rules("skać=ska"_e, 2);
    } else if (endsAny("gdakać,kwokać"_e)) {
        rules("kać=cze"_e);
        rules("kać=ka"_e, 2);
    } else if (endsAny("krakać,kwakać,płakać,płukać,skakać"_e)) {
        rules("kać=cze"_e);
    } else if (rules("kać=ka"_e) || rules("czołgać=czołga,łgać=łże,gać=ga"_e) ||
               rules("jechać=jedzie,chać=cha"_e) ||
               rules("chwiać=chwieje,dziamdziać=dziamdzia,dziać=dzieje,śmiać=śmieje"_e)) {
    } else if (in("<nasiać><nawiać><obsiać><odsiać><odwiać><owiać><piać><posiać><powiać><przesiać><przewiać><przywiać><rozsiać><rozwiać><siać><usiać><wiać><wsiać><wysiać><wywiać><wypiać><wyziać><zapiać><zasiać><zawiać><ziać><zwiać>"_e)) {
        // "wiać" gives "wieje", but "pozdrawiać", which only shares its ending, is not listed and
        // gets "pozdrawia" from the last rule.
        rules("iać=ieje"_e);
    } else {
        // run() sends only verbs in -ać here, so this rule hits whatever the alternatives above
        // left over.
        rules("ać=a"_e);
    }
}

PresentForms PresentRules::run() {
    if (ends("ować"_e))
        owac();
    else if (ends("iwać"_e))
        iwac();
    else if (ends("ywać"_e))
        ywac();
    else if (!ends("ać"_e))
        notAc();
    else
        ac();
    // The three -wać groups are split off first because they also end in -ać: in ac() "pracować"
    // would meet "wać=wa" and become "pracowa".
    return p;
}

}  // namespace

PresentForms PresentThirdPersonForms(std::string_view infinitive, std::string_view digits) {
    return PresentRules(infinitive, digits).run();
}
