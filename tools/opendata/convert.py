#!/usr/bin/env python3
"""Writes the open dictionaries under data/open/ from openly licensed data.

    tools/opendata/convert.py [--build DIR] [--cache DIR] [--out DIR]

Sources (Debian packages):
  dict-freedict-pol-spa        Polish-Spanish translations (CC BY-SA 3.0)
  libmorfologik-stemming-java  the morfologik Polish lexicon (BSD-2-clause):
                               every form with its lemma and tags
  dict-freedict-spa-deu        the gender and class of Spanish words only
                               (used under its CC BY-SA 1.0 option)

Polish->Spanish comes from the FreeDict entries; Spanish->Polish inverts
them, ranked so that the common sense comes first.  A Polish headword gets
a grammar code only when the program's own generator (tools/genforms,
built with the project in DIR) reproduces every form morfologik attests
for it; the Spanish codes come from the class of the entry and the gender
of the word.  Verbs get their aspect partner (perfective / imperfective).
Headwords the hand-written core (data/*.sg.txt) holds are left to it.

Writes OUT/polesp.sg.txt and OUT/esppol.sg.txt, and a report of what was
coded and why the rest was not (OUT/REPORT.txt).  The word forms of the
new headwords are written afterwards by tools/sampleforms (see
data/open/README.md).
"""

import argparse
import collections
import gzip
import os
import re
import subprocess
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DICTD = "/usr/share/dictd"
MORFOLOGIK_JARS = ["/usr/share/java/morfologik-stemming.jar", "/usr/share/java/morfologik-fsa.jar",
                   "/usr/share/java/morfologik-polish.jar"]

# ---- Reading the sources ------------------------------------------------------


def dictd_entries(name):
    """(headword line, body lines) of every entry of a dictd dictionary."""
    with gzip.open(os.path.join(DICTD, name + ".dict.dz"), "rb") as f:
        data = f.read()
    b64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

    def number(text):
        n = 0
        for ch in text:
            n = n * 64 + b64.index(ch)
        return n

    with open(os.path.join(DICTD, name + ".index"), encoding="utf-8") as f:
        for line in f:
            word, offset, length = line.rstrip("\n").split("\t")
            if word.startswith("00database"):
                continue
            text = data[number(offset):number(offset) + number(length)].decode("utf-8")
            lines = text.rstrip("\n").split("\n")
            yield lines[0], lines[1:]


HEAD_LINE = re.compile(r"^(?P<word>.+?) (?:/[^/]*/ ?)+<(?P<pos>[^>]+)>$")
SENSE_LINE = re.compile(r"^(\d+)\. (.*)$")
TRAILING_NUMBER = re.compile(r" \d+\.$")


class Entry:
    def __init__(self, word, pos, senses):
        self.word = word      # the Polish headword
        self.pos = pos        # FreeDict's class: n, v, adj, adv, pn, ...
        self.senses = senses  # each a list of Spanish translations, the main one first


def read_freedict():
    """The Polish-Spanish entries.  A sense is a line of comma-separated
    translations ("1. casa, hogar"); the Polish gloss lines after it, and
    the numbers of the glosses (" 2."), are left out."""
    entries = []
    for head, body in dictd_entries("freedict-pol-spa"):
        m = HEAD_LINE.match(head)
        if not m:
            continue
        senses = []
        numbered = any(SENSE_LINE.match(line) for line in body)
        for i, line in enumerate(body):
            if numbered:
                sm = SENSE_LINE.match(line)
                if not sm:
                    continue
                text = sm.group(2)
            elif i == 0:
                text = line
            else:
                break
            text = TRAILING_NUMBER.sub("", text).strip()
            words = [w.strip() for w in text.split(",")]
            words = [w for w in words if w and plausible_translation(w)]
            if words:
                senses.append(words)
        if senses:
            entries.append(Entry(m.group("word").strip(), m.group("pos"), senses))
    return entries


def has_engine_bytes(text):
    """Whether every character has a byte in the engine's 8-bit text (the
    Central and Western European code pages)."""
    for ch in text:
        try:
            ch.encode("cp1250")
        except UnicodeEncodeError:
            try:
                ch.encode("cp1252")
            except UnicodeEncodeError:
                return False
    return True


def plausible_translation(text):
    # Glosses in brackets, abbreviations and stray punctuation are no words
    # to generate.
    return all(ch.isalpha() or ch in " -'" for ch in text) and len(text) <= 40 and has_engine_bytes(text)


def read_spanish_genders():
    """Spanish word -> {"m", "f", "mf", "pl-m", "pl-f", "adj", "v", ...}."""
    classes = collections.defaultdict(set)
    for head, _ in dictd_entries("freedict-spa-deu"):
        m = re.match(r"^(?P<word>.+?) (?:/[^/]*/ ?)*<(?P<tags>[^>]+)>$", head)
        if not m:
            continue
        tags = [t.strip() for t in m.group("tags").split(",")]
        word = m.group("word").strip()
        if tags[0] == "n":
            plural = "pl" in tags
            genders = [t for t in tags[1:] if t in ("m", "f")]
            g = "mf" if len(genders) == 2 else (genders[0] if genders else "")
            if g:
                classes[word].add(("pl-" if plural else "") + g)
        else:
            classes[word].add(tags[0])
    return classes


def morfologik_dump(cache):
    path = os.path.join(cache, "morfologik.tsv")
    if os.path.exists(path):
        return path
    classes = os.path.join(cache, "classes")
    os.makedirs(classes, exist_ok=True)
    cp = ":".join(MORFOLOGIK_JARS)
    subprocess.run(["javac", "-d", classes, "-cp", cp,
                    os.path.join(ROOT, "tools", "opendata", "MorfologikDump.java")], check=True)
    with open(path + ".part", "wb") as out:
        subprocess.run(["java", "-cp", cp + ":" + classes, "MorfologikDump"], stdout=out, check=True)
    os.replace(path + ".part", path)
    return path


class Lexicon:
    """The aspect of every verb of morfologik, and the forms of the lemmas
    asked for."""

    def __init__(self, path):
        self.path = path
        self.forms = collections.defaultdict(list)  # lemma -> [(form, tag)]
        self.readings = collections.defaultdict(list)  # form -> [(lemma, tag)], of the forms asked for
        # verb lemma -> {(aspect, reflexivity)}: ("perf", "nonrefl") for a
        # perfective verb used without "się".
        self.verbs = collections.defaultdict(set)
        self.adverbs = set()  # the lemmas of adverbs
        with open(path, encoding="utf-8") as f:
            for line in f:
                if "verb:inf:" not in line and "adv" not in line:
                    continue
                form, lemma, tags = line.rstrip("\n").split("\t")
                if form == lemma and "adv:pos" in tags.split("+"):
                    self.adverbs.add(lemma)
                if form == lemma and "verb:inf:" in tags:
                    for tag in tags.split("+"):
                        p = tag.split(":")
                        if tag.startswith("verb:inf:") and len(p) > 3:
                            for reflexivity in p[3].split("."):
                                self.verbs[lemma].add((p[2], reflexivity))

    def aspects(self, lemma, reflexivity=None):
        """{"perf", "imperf"}: the aspects the lexicon gives the verb, used
        with "się" ("refl"), without it ("nonrefl"), or either (None)."""
        return {a for a, r in self.verbs.get(lemma, ()) if reflexivity is None or r == reflexivity}

    def load_forms(self, lemmas, forms=frozenset()):
        """The forms of Lemmas, and the readings of Forms."""
        with open(self.path, encoding="utf-8") as f:
            for line in f:
                form, lemma, tags = line.rstrip("\n").split("\t")
                if lemma in lemmas:
                    for tag in tags.split("+"):
                        self.forms[lemma].append((form, tag))
                if form in forms:
                    for tag in tags.split("+"):
                        self.readings[form].append((lemma, tag))


# ---- Polish cells and candidate codes --------------------------------------------

CASES = ["nom", "gen", "dat", "acc", "inst", "loc", "voc"]


def noun_cells(forms):
    """The attested forms of the 13 noun cells genforms writes, and the
    lemma's gender tag."""
    cells = [set() for _ in range(13)]
    genders = collections.Counter()
    for form, tag in forms:
        p = tag.split(":")
        if p[0] != "subst" or len(p) < 4 or "depr" in p or "ger" in p:
            continue
        number, cases, gender = p[1], p[2].split("."), p[3]
        genders[gender] += 1
        for c in cases:
            if c not in CASES:
                continue
            i = CASES.index(c)
            if number == "sg":
                cells[i].add(form)
            elif number == "pl" and i < 6:
                cells[7 + i].add(form)
    return cells, genders


def match_tag(tag, number=None, cases=None, gender=None, degree=None):
    p = tag.split(":")
    if p[0] != "adj" or len(p) < 5:
        return False
    return ((number is None or p[1] == number) and (cases is None or cases in p[2].split(".")) and
            (gender is None or gender in p[3].split(".")) and (degree is None or p[4] == degree))


# The adjective cells genforms writes: (number, case, gender, degree).
ADJECTIVE_CELLS = [
    ("sg", "nom", "m1", "pos"), ("sg", "gen", "m1", "pos"), ("sg", "dat", "m1", "pos"),
    ("sg", "inst", "m1", "pos"), ("sg", "loc", "m1", "pos"), ("sg", "acc", "m1", "pos"),
    ("sg", "nom", "f", "pos"), ("sg", "gen", "f", "pos"), ("sg", "acc", "f", "pos"),
    ("sg", "inst", "f", "pos"), ("sg", "nom", "n2", "pos"), ("pl", "nom", "m1", "pos"),
    ("pl", "nom", "m3", "pos"), ("pl", "gen", "m3", "pos"), ("pl", "dat", "m3", "pos"),
    ("pl", "inst", "m3", "pos"), ("sg", "nom", "m1", "com"), ("sg", "nom", "m1", "sup"),
]


def adjective_cells(forms):
    # The adverb (the last cell) is a lemma of its own in morfologik, and
    # the analysis finds it as one: it is not compared.
    cells = [set() for _ in range(19)]
    for form, tag in forms:
        for i, (number, case, gender, degree) in enumerate(ADJECTIVE_CELLS):
            if match_tag(tag, number, case, gender, degree):
                cells[i].add(form)
    return cells


# The verb cells genforms writes, as tag patterns: (kind, number, person or
# gender, person).
def verb_cells(forms):
    cells = [set() for _ in range(20)]
    persons = ["pri", "sec", "ter"]
    for form, tag in forms:
        p = tag.split(":")
        kind = p[1] if p[0] == "verb" and len(p) > 1 else p[0]
        if kind == "fin":
            i = persons.index(p[3]) + (3 if p[2] == "pl" else 0)
            cells[i].add(form)
        elif kind == "praet":
            number, genders, person = p[2], p[3].split("."), p[4]
            if number == "sg" and person == "pri" and "m1" in genders:
                cells[6].add(form)
            elif number == "sg" and person == "ter":
                if "m1" in genders:
                    cells[7].add(form)
                if "f" in genders:
                    cells[8].add(form)
                if "n1" in genders or "n2" in genders:
                    cells[9].add(form)
            elif number == "pl" and person == "ter":
                cells[10 if "m1" in genders else 11].add(form)
        elif kind == "impt":
            if p[2] == "sg" and p[3] == "sec":
                cells[12].add(form)
            elif p[2] == "pl":
                cells[13 if p[3] == "pri" else 14].add(form)
        elif kind == "pcon":
            cells[15].add(form)
        elif kind == "pant":
            cells[16].add(form)
        elif kind == "imps":
            cells[17].add(form)
        elif kind == "ppas" and p[1] == "sg" and "nom" in p[2].split(".") and "m1" in p[3].split(".") and "aff" in p:
            cells[18].add(form)
        elif kind == "ger" and p[1] == "sg" and "nom" in p[2].split(".") and "aff" in p:
            cells[19].add(form)
    return cells


# Noun groups by morfologik's gender: masculine personal, inanimate and
# animate, feminine, neuter; plurals only take the codes that reach the
# plural-only declensions.
GROUP_OF_GENDER = {"m1": "0", "m2": "2", "m3": "1", "f": "3", "n1": "4", "n2": "4"}
PLURAL_ONLY_TAILS = ["", "1", "10", "11", "12", "17", "2", "6", "9", "910", "911", "912", "917", "92", "96", "97"]


def digit_codes(group):
    codes = [group, group + "9", group + "33", group + "55"]
    digits = "123456"
    for mask in range(1, 1 << len(digits)):
        codes.append(group + "".join(d for i, d in enumerate(digits) if mask >> i & 1))
    with_final = []
    for c in codes:
        with_final += [c, c + "7", c + "8"]
    return with_final


def noun_candidates(gender):
    if gender in GROUP_OF_GENDER:
        return digit_codes(GROUP_OF_GENDER[gender])
    if gender == "p1":
        return ["488" + t for t in PLURAL_ONLY_TAILS]
    if gender in ("p2", "p3"):
        return ["48" + t for t in PLURAL_ONLY_TAILS] + ["47" + t for t in ["", "1", "2", "5", "6"]]
    return []


VERB_DIGITS = ["", "1", "2", "3", "5", "6", "7", "8", "9", "78", "79"]


def verb_aspect(lemma, lexicon, partners):
    """'6' perfective, '5' imperfective.  A verb the lexicon lists with both
    aspects is perfective when it has an imperfective partner."""
    aspects = lexicon.aspects(lemma)
    if aspects == {"perf"}:
        return "6"
    if aspects == {"imperf"}:
        return "5"
    has_imperfective = any(partners.get((lemma, r), ("", ""))[0] == "imperf" for r in REFLEXIVITIES)
    return "6" if has_imperfective else "5"


# ---- Aspect partners ----------------------------------------------------------------

# A secondary imperfective is made from its perfective by these endings, in
# the order tried: "pokazać" -> "pokazywać", "kupić" -> "kupować",
# "zmienić" -> "zmieniać", "określić" -> "określać", "dać" -> "dawać".
# "użyć" -> "używać", "zabić" -> "zabijać", "przesunąć" -> "przesuwać"
# come after the endings that keep the stem.
IMPERFECTIVE_ENDINGS = [("ać", "ywać"), ("ać", "iwać"), ("ić", "iać"), ("ić", "ać"), ("yć", "ać"),
                        ("ić", "ować"), ("ać", "awać"), ("eć", "ewać"), ("yć", "ywać"), ("ić", "ijać"),
                        ("nąć", "ywać"), ("nąć", "wać")]
# The prefixes that make the perfective of a simple verb ("pisać" ->
# "napisać"), taken only when both verbs share a translation.
PERFECTIVE_PREFIXES = ["na", "prze", "z", "s", "ze", "za", "po", "u", "wy", "o", "od", "roz", "przy", "w", "do"]


REFLEXIVITIES = ("nonrefl", "refl")

# Pairs that the endings make of two attested verbs but that are no pair,
# found by reading the pairs one conversion shipped: the perfective is a
# homonym of another family ("podejrzeć" peek beside "podejrzewać"
# suspect, "poważyć" weigh beside "poważać" respect, "nadymić" fill with
# smoke beside "nadymać" inflate, "poryć" and "zryć" dig beside "porywać"
# and "zrywać", whose partners are "porwać" and "zerwać").  The lexicon
# links no partners, and the dictionary lacks these perfectives, so nothing
# but their meaning tells them apart.
NOT_PARTNERS = {("podejrzeć", "podejrzewać"), ("poważyć", "poważać"), ("nadymić", "nadymać"),
                ("poryć", "porywać"), ("zryć", "zrywać")}


def verb_key(headword):
    """(lemma, reflexivity) of a verb headword: "bać się" -> ("bać", "refl")."""
    if headword.endswith(" się"):
        return headword[: -len(" się")], "refl"
    return headword, "nonrefl"


def find_partners(lexicon, entries):
    """(verb, reflexivity) -> (its partner's aspect, the partner).  Both
    verbs of a pair are attested in the lexicon, used as the headword is
    (with "się" or without), the perfective one as perfective and the
    imperfective one as imperfective only: "podziwić" is no partner of
    "podziwiać", for the lexicon has it only as "podziwić się"."""
    partners = {}
    translations = collections.defaultdict(set)  # (verb, reflexivity) of FreeDict -> its translations
    for e in entries:
        if e.pos == "v":
            for s in e.senses:
                translations[verb_key(e.word)].update(s)
    translations = dict(translations)
    for r in REFLEXIVITIES:
        perfective = sorted(v for v in lexicon.verbs if "perf" in lexicon.aspects(v, r))
        for p in perfective:
            for old, new in IMPERFECTIVE_ENDINGS:
                # An ending that keeps the length pairs only longer verbs:
                # "określić" -> "określać", not "spić" -> "spać".
                if p.endswith(old) and (len(new) > len(old) or len(p) >= 7):
                    i = p[: -len(old)] + new
                    # Two verbs the dictionary both translates pair only
                    # when they share a translation ("zryć" dig up is no
                    # partner of "zrywać" tear off), and so does a verb the
                    # lexicon has in both aspects that the dictionary
                    # translates: "kupić", which it lacks, pairs with
                    # "kupować"; "posiadać" (poseer) not with "posiadywać"
                    # (sit about).
                    # A verb of both aspects needs a shared translation
                    # even where the dictionary lacks it: "wylatać" (fly
                    # for hours) is no partner of "wylatywać" (fly out).
                    # A perfective in "-nąć" beside a simple imperfective
                    # in "-ać" is a single act of that verb ("gwizdnąć"
                    # of "gwizdać"), not the partner of an "-ywać" verb.
                    share = translations.get((i, r), set()) & translations.get((p, r), set())
                    both = (i, r) in translations and (p, r) in translations
                    dual = lexicon.aspects(p, r) != {"perf"}
                    corroborated = share or not (both or dual)
                    semelfactive = old == "nąć" and lexicon.aspects(p[: -len(old)] + "ać", r) == {"imperf"}
                    if lexicon.aspects(i, r) == {"imperf"} and (i, r) not in partners and (p, r) not in partners \
                            and corroborated and not semelfactive and (p, i) not in NOT_PARTNERS:
                        partners[(p, r)] = ("imperf", i)
                        partners[(i, r)] = ("perf", p)
                        break
        for i, ri in sorted(translations):
            if ri != r or (i, r) in partners or lexicon.aspects(i, r) != {"imperf"}:
                continue
            for prefix in PERFECTIVE_PREFIXES:
                p = prefix + i
                # "połykać" beside "łykać" is imperfective too.
                if (p, r) in translations and (p, r) not in partners and lexicon.aspects(p, r) == {"perf"} and \
                        translations[(i, r)] & translations[(p, r)]:
                    partners[(p, r)] = ("imperf", i)
                    partners[(i, r)] = ("perf", p)
                    break
    return partners


# ---- Fitting Polish codes ---------------------------------------------------------------


def run_genforms(build, lang, requests):
    """(lemma, code) -> the generator's cells for it (tools/genforms)."""
    tool = os.path.join(build, "tools", "genforms")
    text = "".join(f"{lemma}\t{code}\n" for lemma, code in requests)
    out = subprocess.run([tool, lang], input=text.encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout
    result = {}
    for line in out.decode("utf-8").split("\n"):
        if line:
            p = line.split("\t")
            result[(p[0], p[1])] = p[2:]
    return result


def fits(generated, attested):
    """(whether every attested cell is reproduced, cells compared)."""
    compared = 0
    for g, a in zip(generated, attested):
        if not a:
            continue
        compared += 1
        if g not in a:
            return False, compared
    return compared > 0, compared


class Fitter:
    def __init__(self, build, lexicon, partners):
        self.build, self.lexicon, self.partners = build, lexicon, partners
        self.codes = {}     # (lemma, class) -> code
        self.adverbs = {}   # adjective -> its adverb, as the generator gives it and morfologik lists it
        self.reasons = {}   # (lemma, class) -> why no code

    def fit(self, words):
        """words: (lemma, class) with class "n", "adj" or "v"."""
        requests, attested, candidates = [], {}, {}
        for lemma, cls in words:
            forms = self.lexicon.forms.get(lemma)
            if not forms:
                self.reasons[(lemma, cls)] = "not in morfologik"
                continue
            if cls == "n":
                cells, genders = noun_cells(forms)
                if not genders:
                    self.reasons[(lemma, cls)] = "morfologik has no noun of this lemma"
                    continue
                gender = genders.most_common(1)[0][0]
                cands = noun_candidates(gender)
            elif cls == "adj":
                cells = adjective_cells(forms)
                cands = ["7", "78"]
            else:
                cells = verb_cells(forms)
                aspect = verb_aspect(lemma, self.lexicon, self.partners)
                cands = [aspect + d for d in VERB_DIGITS]
            if not any(cells):
                self.reasons[(lemma, cls)] = "morfologik has no forms of this class"
                continue
            attested[(lemma, cls)] = cells
            candidates[(lemma, cls)] = cands
            requests += [(lemma, c) for c in cands]
        generated = run_genforms(self.build, "pl", requests)
        for key, cands in candidates.items():
            lemma, cls = key
            best = None
            for code in cands:
                ok, compared = fits(generated.get((lemma, code), []), attested[key])
                if ok and (best is None or (len(code), code) < (len(best), best)):
                    best = code
            if best and cls == "n" and all(c in ("", lemma) for c in generated.get((lemma, best), [])):
                # A noun every form of which is its lemma is indeclinable.
                best = best[0] + "9" if best[0] in "01234" else best
            if best:
                self.codes[key] = best
                if cls == "adj":
                    adverb = generated[(lemma, best)][18]
                    if adverb in self.lexicon.adverbs and adverb != lemma:
                        self.adverbs[lemma] = adverb
            else:
                self.reasons[key] = {"n": "no noun code reproduces its forms",
                                     "adj": "no adjective code reproduces its forms",
                                     "v": "the generator conjugates it otherwise"}[cls]


def nominative_gender(word, lemma, lexicon):
    """(morfologik's gender, plural) when Word is the nominative of the noun
    Lemma: singular, or plural of a plural-only noun; else None."""
    for form, tag in lexicon.forms.get(lemma, ()):
        p = tag.split(":")
        if form.lower() == word.lower() and p[0] == "subst" and len(p) >= 4 and "nom" in p[2].split("."):
            if p[1] == "sg" or (p[1] == "pl" and p[3].startswith("p")):
                return p[3], p[1] == "pl"
    return None


def agreeing_adjective(word, gender, plural, lexicon, codes):
    """(lemma, code) when Word is the nominative of a coded adjective in the
    gender and number of a noun."""
    for lemma, tag in lexicon.readings.get(word, []) + lexicon.readings.get(word.lower(), []):
        p = tag.split(":")
        if p[0] == "adj" and len(p) >= 5 and p[1] == ("pl" if plural else "sg") and "nom" in p[2].split(".") \
                and gender in p[3].split(".") and p[4] == "pos" and (lemma, "adj") in codes:
            return lemma, codes[(lemma, "adj")]
    return None


def written(lemma, word):
    """Lemma with the capital Word has ("Boże Narodzenie" -> "Boży")."""
    return lemma[0].upper() + lemma[1:] if word[:1].isupper() else lemma


def noun_phrase(words, lexicon, codes):
    """(the noun's code, the phrase with its codes) of a Polish noun phrase,
    or None.  The noun is the first word that is the nominative of a coded
    noun and that only adjectives agreeing with it precede; those and the
    agreeing adjectives right after it are written as their coded lemma,
    the rest as it stands ("dom *11 dziecka", "biały *7 dom *11",
    "agencja *3 reklamowy *7")."""
    for i, w in enumerate(words):
        for lemma in dict.fromkeys((w, w.lower())):
            code = codes.get((lemma, "n"))
            agreement = nominative_gender(w, lemma, lexicon) if code else None
            if agreement is None:
                continue
            before = [agreeing_adjective(x, *agreement, lexicon, codes) for x in words[:i]]
            if None in before:
                continue
            coded = [written(a, x) + " *" + c for (a, c), x in zip(before, words)] + [w + " *" + code]
            rest = words[i + 1:]
            while rest:
                adjective = agreeing_adjective(rest[0], *agreement, lexicon, codes)
                if adjective is None:
                    break
                coded.append(written(adjective[0], rest[0]) + " *" + adjective[1])
                rest = rest[1:]
            return code, " ".join(coded + rest)
    return None


# ---- Spanish codes -----------------------------------------------------------------------

FEMININE_ENDINGS = ("a", "ción", "sión", "dad", "tad", "tud", "umbre", "ez", "sis", "itis", "za")
MASCULINE_IN_A = ("ma", "pa", "ta")  # "problema", "mapa", "planeta" are masculine more often than not


def spanish_noun_code(word, genders):
    """The Spanish noun code of a translation: 1 masculine, 2 feminine, 3 both,
    01/02 a plural-only noun.  The gender of the head (its first word) comes
    from the lexicon; a word it lacks takes the gender its ending gives."""
    head = word.split(" ")[0]
    tags = genders.get(head, set()) | genders.get(head.lower(), set())
    if "mf" in tags or ("m" in tags and "f" in tags):
        return "3", "lexicon"
    if "m" in tags:
        return "1", "lexicon"
    if "f" in tags:
        return "2", "lexicon"
    if "pl-m" in tags:
        return "01", "lexicon"
    if "pl-f" in tags:
        return "02", "lexicon"
    if head.endswith(FEMININE_ENDINGS) and not head.endswith(MASCULINE_IN_A):
        return "2", "ending"
    return "1", "ending"


# The Spanish codes of the classes that have no gender.
SPANISH_CLASS_CODES = {"adj": "7", "participleAdjective": "7", "possessiveAdjective": "96", "adv": "9",
                       "preposition": "91", "conjunction": "92", "particle": "93", "interjection": "94",
                       "pronoun": "90", "personalPronoun": "90", "indefinitePronoun": "90",
                       "interrogativePronoun": "90", "cardinalNumeral": "95", "numeral": "95",
                       "indefiniteCardinalNumeral": "95", "numeralFraction": "95", "collective": "95",
                       "modal": "45"}
# The Polish codes of the classes that do not inflect.
POLISH_CLASS_CODES = {"adv": "70", "preposition": "91", "conjunction": "92", "particle": "93",
                      "interjection": "94", "modal": "93"}


# The words a Spanish noun phrase does not begin with.
SPANISH_FUNCTION_WORDS = {"a", "al", "de", "del", "con", "sin", "en", "por", "para", "no", "el", "la", "los", "las",
                          "lo", "un", "una", "unos", "unas", "y", "o", "que", "muy", "más", "se"}


def spanish_coded(text, pos, genders, stats):
    """(a translation with the grammar code of its head, the word that
    carries it, the code): "casa *2", "tomar *45 parte", "lavarse *5"; or
    None."""
    words = text.split(" ")
    at = 0
    if pos in ("n", "pn", "acronym") and len(words) > 1 and words[0].lower() in SPANISH_FUNCTION_WORDS:
        # "sin hogar": the code would fall on a word that is no noun.
        stats.note("Spanish translations left out: a noun phrase that begins with no noun", text)
        return None
    if pos in ("n", "pn", "acronym"):
        code, source = spanish_noun_code(text, genders)
        stats.note("Spanish noun translations with the gender from the " + source, text)
        # A noun in -s or -x after an unstressed vowel ("crisis", "Atenas")
        # has a plural like its singular.
        head = words[0]
        if code in ("1", "2", "3") and head.endswith(("s", "x")) and not re.search("[áéíóú][sx]$", head):
            code = {"1": "10", "2": "20", "3": "10"}[code]
    elif pos in ("v", "idiom"):
        # The code stands on the verb, after a negation ("no saber jota").
        if words[0] == "no" and len(words) > 1:
            at = 1
        code = "5" if words[at].endswith("se") else "45"
    elif pos in ("adj", "participleAdjective") and len(words) > 1 and "adj" not in genders.get(words[0], ()):
        # "de aluminio", "color café", "sin alcohol": a phrase whose head is
        # no adjective stays as it is, whatever it describes.
        stats.note("Spanish adjective phrases written invariable (their head is no adjective)", text)
        code = "78"
    else:
        code = SPANISH_CLASS_CODES.get(pos)
    if not code:
        return None
    return " ".join(words[:at] + [words[at] + " *" + code] + words[at + 1:]), words[at], code


class SpanishCheck:
    """Which Spanish words and codes the program's generator inflects as the
    code says (tools/genforms): a noun has a plural, a verb conjugates, an
    adjective agrees.  A translation it does not ("ofrecerle", "sabelotodo")
    is left out."""

    def __init__(self, build):
        self.build = build
        self.faults = {}  # (word, code) -> why the generator cannot serve it

    def run(self, pairs):
        generated = run_genforms(self.build, "es", sorted(pairs))
        for (word, code), cells in generated.items():
            fault = spanish_fault(word, code, cells)
            if fault:
                self.faults[(word, code)] = fault


def spanish_fault(word, code, cells):
    if code[0] in "0123":
        if code in ("10", "100", "20", "200") or code[0] == "0":
            return ""
        return "" if len(cells) == 2 and cells[1] and cells[1] != word else "the generator gives the noun no plural"
    if code[0] in "456":
        return "" if len(cells) == 6 and all(cells) and cells[0] != word else "the generator does not conjugate the verb"
    if code == "7":
        return "" if len(cells) == 4 and all(cells) and cells[2] != word else "the generator gives the adjective no plural"
    return ""


def spanish_target(text, pos, genders, stats, check):
    """The coded translation, or None when it has no code the generator can
    serve."""
    coded = spanish_coded(text, pos, genders, stats)
    if coded is None:
        return None
    fault = check.faults.get((coded[1], coded[2]))
    if fault:
        stats.note("Spanish translations left out: " + fault, text)
        return None
    return coded[0], coded[2]


def spanish_adverb(adjective):
    """The adverb in -mente of a Spanish adjective: on its feminine form."""
    if adjective.endswith("o"):
        return adjective[:-1] + "amente"
    return adjective + "mente"


# ---- Writing --------------------------------------------------------------------------------


def core_headwords(name):
    keys = set()
    with open(os.path.join(ROOT, "data", name), encoding="utf-8") as f:
        for line in f:
            keys.add(line.split("_", 1)[0])
    return keys


def reference_category(text):
    """The category byte at the start of a readable reference's base: the
    bytes below 32 are written as control pictures (U+2400...)."""
    ch = text[:1]
    if not ch:
        return 0
    if 0x2400 <= ord(ch) < 0x2420:
        return ord(ch) - 0x2400
    return ord(ch) if ord(ch) < 128 else 255


def core_forms(name, noun_categories):
    """(the word forms the core's reference file lists, the small-letter
    spellings of those of them that the core reads as no noun)."""
    forms, nouns = set(), set()
    with open(os.path.join(ROOT, "data", name), encoding="utf-8") as f:
        for line in f:
            form, _, rest = line.rstrip("\n").partition("\\")
            forms.add(form)
            if reference_category(rest) in noun_categories:
                nouns.add(form.lower())
    return forms, {f.lower() for f in forms} - nouns


def known_to_core(word, forms):
    """Whether the core knows Word as a form, or a name as a word of another
    class in small letters: "Czyta" the town is left out, for "czyta" of
    "czytać" would lose its verb to it; "Dania" stays beside "dania"."""
    exact, other_class = forms
    return word in exact or (word[:1].isupper() and word.lower() in other_class)


def usable_headword(word):
    return (all(ch.isalpha() or ch in " -" for ch in word) and "_" not in word and len(word) <= 60 and
            has_engine_bytes(word))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build-release"))
    parser.add_argument("--cache", default=os.path.join(ROOT, "build-release", "opendata"))
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "open"))
    args = parser.parse_args()
    os.makedirs(args.cache, exist_ok=True)
    os.makedirs(args.out, exist_ok=True)
    stats = Tally()
    report = []

    entries = [e for e in read_freedict() if e.pos not in ("proverb", "suffix", "prefix", "symbol", "abbreviation")]
    stats["FreeDict entries used"] = len(entries)
    genders = read_spanish_genders()
    lemmas = set()
    for e in entries:
        lemmas.update(e.word.split(" "))
    lexicon = Lexicon(morfologik_dump(args.cache))
    partners = find_partners(lexicon, entries)
    # The partners FreeDict lacks become headwords with the translations of
    # the verb they pair with ("kupić" beside "kupować").
    verbs = {e.word for e in entries if e.pos == "v"}
    added = []
    for e in list(entries):
        key = verb_key(e.word)
        if e.pos == "v" and key in partners:
            partner = partners[key][1] + (" się" if key[1] == "refl" else "")
            if partner not in verbs:
                verbs.add(partner)
                added.append(Entry(partner, "v", e.senses))
    entries += added
    stats["aspect partners added as headwords"] = len(added)
    phrase_words = set()
    for e in entries:
        if e.pos in ("n", "pn") and " " in e.word:
            phrase_words.update(e.word.split(" "))
    lexicon.load_forms(lemmas | {w.lower() for w in lemmas} | {e.word for e in added},
                       phrase_words | {w.lower() for w in phrase_words})
    # The adjectives of noun phrases are coded by their lemma ("agencja
    # reklamowa" -> "agencja *3 reklamowy *7"), whose forms are read too.
    phrase_adjectives = {lemma for w in phrase_words for lemma, tag in lexicon.readings.get(w, ())
                         if tag.startswith("adj:")}
    missing = phrase_adjectives - set(lexicon.forms)
    if missing:
        lexicon.load_forms(missing)

    # ---- Polish codes
    fitter = Fitter(args.build, lexicon, partners)
    cls_of = {"n": "n", "pn": "n", "adj": "adj", "participleAdjective": "adj", "v": "v"}
    words = {(lemma, "adj") for lemma in phrase_adjectives}
    for e in entries:
        if e.pos in cls_of and " " not in e.word:
            words.add((e.word, cls_of[e.pos]))
        elif e.pos in ("v", "idiom") and " " in e.word:
            words.add((e.word.split(" ")[0], "v"))
        elif e.pos in ("n", "pn") and " " in e.word:
            for w in e.word.split(" "):
                if w in lexicon.forms or w.lower() in lexicon.forms:
                    words.add((w if w in lexicon.forms else w.lower(), "n"))
    fitter.fit(sorted(words))

    def polish_target(word, pos):
        """(the label code, the words with their codes) of a Polish
        headword, or None when it gets no code."""
        if pos in POLISH_CLASS_CODES:
            return POLISH_CLASS_CODES[pos], word + " *" + POLISH_CLASS_CODES[pos]
        base, reflexivity = verb_key(word) if pos == "v" else (word, "nonrefl")
        words_pl = base.split(" ")
        code = None
        if pos in cls_of and len(words_pl) == 1:
            code = fitter.codes.get((base, cls_of[pos]))
        elif pos in ("v", "idiom"):
            code = fitter.codes.get((words_pl[0], "v"))
        elif pos in ("n", "pn"):
            return noun_phrase(words_pl, lexicon, fitter.codes)
        if code is None:
            return None
        text = " ".join([words_pl[0] + " *" + code] + words_pl[1:]) + (" się" if reflexivity == "refl" else "")
        return code, text

    # The adverb of an adjective translates as the Spanish adjective's
    # adverb in -mente ("szybki" rápido -> "szybko" rápidamente), when both
    # are regular: the generator's adverb is the one morfologik lists.
    # An adjective of the core keeps its adverb to the core, which reads it
    # from the adjective with the core's translation ("ładnie" bonito).
    core_pl = core_headwords("polesp.sg.txt")
    derived = []
    for e in entries:
        adverb = fitter.adverbs.get(e.word) if e.pos == "adj" else None
        if not adverb:
            continue
        if e.word in core_pl:
            stats["Polish adverbs left to the core adjective"] += 1
            continue
        senses = [[spanish_adverb(t) for t in sense if " " not in t] for sense in e.senses]
        senses = [s for s in senses if s]
        if senses:
            derived.append(Entry(adverb, "adv", senses))
    known = {e.word for e in entries}
    derived = [e for e in derived if e.word not in known]
    entries += derived
    stats["adverbs derived from adjectives"] = len(derived)

    # ---- Spanish codes the generator serves
    check = SpanishCheck(args.build)
    pairs = set()
    for e in entries:
        for sense in e.senses:
            for t in sense:
                coded = spanish_coded(t, e.pos, genders, Tally())
                if coded:
                    pairs.add(coded[1:])
    check.run(pairs)

    # ---- Polish -> Spanish
    by_headword = collections.OrderedDict()
    uncoded = collections.Counter()
    for e in entries:
        if not usable_headword(e.word):
            stats["Polish headwords skipped: not a plain word or phrase"] += 1
            continue
        target = polish_target(e.word, e.pos)
        if target is None:
            if " " in e.word and e.pos in ("n", "pn"):
                reason = "a noun phrase without a coded noun in the nominative after agreeing adjectives"
            else:
                reason = fitter.reasons.get((e.word.split(" ")[0], cls_of.get(e.pos, "")),
                                            "class " + e.pos + " not generated")
            uncoded[reason] += 1
            continue
        code = target[0]
        reflexive = e.word.endswith(" się") and e.pos == "v"
        key = e.word[: -len(" się")] if reflexive else e.word
        label = code + ("ř" if reflexive else "")
        targets = []
        for sense in e.senses:
            for t in sense:
                st = spanish_target(t, e.pos, genders, stats, check)
                if st and st[0] not in targets:
                    targets.append(st[0])
        if not targets:
            uncoded["no Spanish translation with a code"] += 1
            continue
        by_headword.setdefault(key, collections.OrderedDict()).setdefault(label, [])
        for t in targets:
            if t not in by_headword[key][label]:
                by_headword[key][label].append(t)
    pl_lines = []
    # A word the core knows as a form of its own headword keeps the core's
    # reading: the analysis rules read it so ("compra" of "comprar").
    core_pl_forms = core_forms("pol.so.txt", set(range(1, 65)) | {68, 69, 70})
    for key, pieces in by_headword.items():
        if key in core_pl:
            stats["Polish headwords the core holds"] += 1
            continue
        if known_to_core(key, core_pl_forms):
            stats["Polish headwords the core knows as forms"] += 1
            continue
        text = "#".join(label + " " + ", ".join(ts[:8]) for label, ts in pieces.items())
        pl_lines.append(key + "_" + text)
    write_lines(os.path.join(args.out, "polesp.sg.txt"), pl_lines)
    stats["Polish headwords written"] = len(pl_lines)

    # ---- Spanish -> Polish: every translation becomes a headword whose
    # targets are the Polish words it translates, ranked by how central the
    # Spanish word is to the Polish entry: the sense it stands in, its place
    # in that sense, and whether the Polish word is a phrase.
    candidates = collections.defaultdict(lambda: collections.defaultdict(dict))
    for e in entries:
        if not usable_headword(e.word) or e.pos in ("idiom",):
            continue
        target = polish_target(e.word, e.pos)
        if target is None:
            continue
        polish = target[1]
        base, reflexivity = verb_key(e.word) if e.pos == "v" else (e.word, "nonrefl")
        if e.pos == "v" and (base, reflexivity) in partners:
            aspect, partner = partners[(base, reflexivity)]
            pcode = fitter.codes.get((partner, "v"))
            if pcode:
                other = partner + " *" + pcode + (" się" if reflexivity == "refl" else "")
                # The imperfective partner stands first, the perfective one
                # in the tag the aspect rule chooses it by.
                polish = (polish + " <" + other + ">") if aspect == "perf" else (other + " <" + polish + ">")
                stats.note("Aspect pairs in the Spanish->Polish targets", polish)
        for si, sense in enumerate(e.senses):
            for pi, t in enumerate(sense):
                st = spanish_target(t, e.pos, genders, stats, check)
                if not st or not usable_headword(t):
                    continue
                rank = si * 10 + pi + (5 if " " in base else 0) + (20 if e.pos == "pn" else 0)
                label = st[1]
                best = candidates[t][label].get(polish)
                if best is None or rank < best:
                    candidates[t][label][polish] = rank
    core_es = core_headwords("esppol.sg.txt")
    es_lines = []
    core_es_forms = core_forms("esp.so.txt", set(range(1, 31)))
    for t in sorted(candidates):
        if known_to_core(t, core_es_forms):
            stats["Spanish headwords the core knows as forms"] += 1
            continue
        if t in core_es or t.lower() in core_es:
            stats["Spanish headwords the core holds"] += 1
            continue
        if t.endswith("mente") and (t[:-6] + "o" in core_es or t[:-5] in core_es):
            # The engine reads the adverb of a core adjective from the
            # adjective, with the core's translation.
            stats["Spanish adverbs left to the core adjective"] += 1
            continue
        pieces = []
        for label, targets in candidates[t].items():
            # Of Polish words ranked alike the shorter comes first: a common
            # word tends to be short ("plik" before "archiwizacja").
            ranked = sorted(targets.items(), key=lambda kv: (kv[1], len(kv[0].split(" *")[0]), kv[0]))
            best = ranked[0][1]
            # A Polish word whose entry has the Spanish one only far down
            # is a rarer sense: kept only close to the best one.
            kept = [p for p, r in ranked if r <= best + 12][:4]
            pieces.append(label + " " + ", ".join(kept))
        es_lines.append(t + "_" + "#".join(pieces))
    write_lines(os.path.join(args.out, "esppol.sg.txt"), es_lines)
    stats["Spanish headwords written"] = len(es_lines)

    # ---- Report
    coded = collections.Counter(cls for (w, cls) in fitter.codes)
    tried = collections.Counter(cls for (w, cls) in words)
    report.append("Polish words fitted (a code reproduces every attested form), by class:")
    for cls in ("n", "adj", "v"):
        report.append(f"  {cls}: {coded[cls]} of {tried[cls]}")
    report.append("Why the others got no code:")
    reasons = collections.Counter(fitter.reasons.values())
    for reason, n in reasons.most_common():
        report.append(f"  {n}  {reason}")
    report.append("Polish headwords left out, by reason:")
    for reason, n in uncoded.most_common():
        report.append(f"  {n}  {reason}")
    for r, label in (("nonrefl", "without"), ("refl", "with")):
        n = sum(1 for (v, rv), (aspect, _) in partners.items() if rv == r and aspect == "imperf")
        report.append(f"Aspect pairs the lexicon attests, {label} \"się\": {n}")
    for k, v in sorted(stats.items()):
        report.append(f"{k}: {v}")
    write_lines(os.path.join(args.out, "REPORT.txt"), report)
    print("\n".join(report))
    # The pairs as shipped, the core's hand-written ones too, read back from
    # the files: a pair the lexicon does not attest fails the conversion.
    faults = unattested_pairs(lexicon, [os.path.join(ROOT, "data", "esppol.sg.txt"),
                                        os.path.join(args.out, "esppol.sg.txt")])
    for fault in faults:
        print("aspect pair not attested:", fault, file=sys.stderr)
    if faults:
        sys.exit(1)


# "kupować *5 <kupić *6>", "zbliżać *5 się <zbliżyć *6 się>" in a target.
PAIR_TAG = re.compile(r"([^ ,<>#]+) \*5[0-9]*( się)? <([^ ,<>#]+) \*6[0-9]*( się)?>")


def unattested_pairs(lexicon, paths):
    """The aspect pairs of the Spanish->Polish sources Paths whose
    imperfective the lexicon does not have as imperfective only, or whose
    perfective it has not as perfective, used as the pair is (with "się" or
    without)."""
    faults = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                for imperfective, refl, perfective, prefl in PAIR_TAG.findall(line):
                    r = "refl" if refl else "nonrefl"
                    if bool(refl) != bool(prefl) or lexicon.aspects(imperfective, r) != {"imperf"} or \
                            "perf" not in lexicon.aspects(perfective, r):
                        faults.append(f"{os.path.basename(path)}: {imperfective}{refl} / {perfective}{prefl}")
    return sorted(set(faults))


class Tally(collections.Counter):
    """Counts of the report; note() counts each item once."""

    def __init__(self):
        super().__init__()
        self.seen = set()

    def note(self, key, item):
        if (key, item) not in self.seen:
            self.seen.add((key, item))
            self[key] += 1


def write_lines(path, lines):
    with open(path + ".part", "w", encoding="utf-8") as f:
        for line in lines:
            f.write(unicodedata.normalize("NFC", line) + "\n")
    os.replace(path + ".part", path)


if __name__ == "__main__":
    main()
