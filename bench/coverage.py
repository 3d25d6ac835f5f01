#!/usr/bin/env python3
"""Token coverage of a corpus by a direction's dictionaries.

    bench/coverage.py LANG CORPUS.txt DATA_DIR [MORFOLOGIK.tsv]

A token is a run of letters; it is known when its lower-case form is a
headword of the main dictionary or a form of the word-form references, of
the hand-written core (DATA_DIR/*.txt) or the open data (DATA_DIR/open).
Prints "known tokens<TAB>percent".  With the morfologik dump (Polish only),
also the share of tokens that are Polish words at all, the ceiling that no
Polish dictionary passes: the manual pages hold English text, names and
commands.
"""
import os
import re
import sys

lang, corpus, data = sys.argv[1:4]
main, forms = ("esppol.sg.txt", "esp.so.txt") if lang == "es" else ("polesp.sg.txt", "pol.so.txt")
known = set()
for folder in (data, os.path.join(data, "open")):
    for name, sep in ((main, "_"), (forms, "\\")):
        path = os.path.join(folder, name)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                known.update(line.split(sep, 1)[0].lower() for line in f)
with open(corpus, encoding="utf-8", errors="replace") as f:
    tokens = [t.lower() for t in re.findall(r"[^\W\d_]+", f.read())]
hits = sum(1 for t in tokens if t in known)
print(f"{hits} of {len(tokens)}\t{100 * hits / max(len(tokens), 1):.1f}%")
if len(sys.argv) > 4 and os.path.exists(sys.argv[4]):
    words = set()
    with open(sys.argv[4], encoding="utf-8") as f:
        words.update(line.split("\t", 1)[0].lower() for line in f)
    ceiling = sum(1 for t in tokens if t in words or t in known)
    print(f"{ceiling} of {len(tokens)}\t{100 * ceiling / max(len(tokens), 1):.1f}%")
