#!/usr/bin/env python3
"""Makes tests/fixtures/wordnet_sample.txt, the words on which tests/tools/wordnet_agreement_test.cpp
compares our lookups with WordNet's own library.

    tools/make_wordnet_sample.py            rewrite the sample
    tools/make_wordnet_sample.py --check    exit 1 when the committed sample differs

The choice is fixed by a hash of each candidate, not by a random generator, so every machine
with WordNet 3.0 and the same word list makes the same file:

- lemmas of each word type from WordNet's index files, collocations included, spelled as their
  first synset writes them;
- inflected forms from WordNet's exception lists (a few well-known ones always), and regular
  plurals, pasts, participles, third persons, comparatives and superlatives made by the usual
  spelling rules from single-word lemmas, kept when the American word list holds them and no
  exception list does;
- a few possessives of nouns, regular and irregular.

Python standard library only.
"""

import hashlib
import os
import sys

WORDNET_DIR = os.environ.get("LX_WORDNET_DIR", "/usr/share/wordnet")
AMERICAN_WORDS = os.environ.get("LX_AMERICAN_WORDS", "/usr/share/dict/american-english")
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures",
                   "wordnet_sample.txt")

TYPES = ["noun", "verb", "adj", "adv"]
LEMMAS_PER_TYPE = {"noun": 520, "verb": 200, "adj": 190, "adv": 90}
EXCEPTIONS_PER_TYPE = {"noun": 50, "verb": 60, "adj": 40, "adv": 7}
ALWAYS = ["mice", "went", "better", "children", "geese", "was", "best", "worse"]
# (form, word type, count)
REGULAR = [("plural", "noun", 60), ("past", "verb", 30), ("ing", "verb", 20),
           ("third", "verb", 10), ("comparative", "adj", 20), ("superlative", "adj", 10)]
POSSESSIVES = 12
ALWAYS_POSSESSIVES = ["children's", "women's"]

VOWELS = set("aeiou")


def rank(*parts):
    return hashlib.sha1(":".join(parts).encode()).hexdigest()


def pick(items, count, salt):
    return sorted(items, key=lambda item: rank(salt, item))[:count]


def read_index(name):
    """The lemmas of a word type, each with the offset of its first synset."""
    lemmas = {}
    with open(os.path.join(WORDNET_DIR, "index." + name), encoding="utf-8") as f:
        for line in f:
            if line.startswith(" "):  # the licence
                continue
            fields = line.split()
            lemmas[fields[0]] = int(fields[-int(fields[2])])
    return lemmas


def spelling(name, lemma, offset):
    """The lemma as its first synset writes it ("Aarhus" for "aarhus")."""
    with open(os.path.join(WORDNET_DIR, "data." + name), "rb") as f:
        f.seek(offset)
        fields = f.readline().decode("utf-8").split()
    for k in range(int(fields[3], 16)):
        word = fields[4 + 2 * k]
        word = word.split("(", 1)[0]  # adjective position markers
        if word.lower() == lemma:
            return word
    raise ValueError("%s is not a word of its synset %d" % (lemma, offset))


def read_exceptions(name):
    pairs = []
    with open(os.path.join(WORDNET_DIR, name + ".exc"), encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            pairs.extend((fields[0], base) for base in fields[1:])
    return pairs


def ends_consonant_y(word):
    return len(word) > 1 and word[-1] == "y" and word[-2] not in VOWELS


def sibilant(word):
    return word.endswith(("s", "x", "z", "ch", "sh"))


def inflect(word, form):
    if form in ("plural", "third"):
        if ends_consonant_y(word):
            return word[:-1] + "ies"
        return word + ("es" if sibilant(word) else "s")
    if form == "past":
        if ends_consonant_y(word):
            return word[:-1] + "ied"
        return word + ("d" if word.endswith("e") else "ed")
    if form == "ing":
        if word.endswith("e") and not word.endswith(("ee", "ye", "oe")):
            return word[:-1] + "ing"
        return word + "ing"
    suffix = "er" if form == "comparative" else "est"
    if ends_consonant_y(word):
        return word[:-1] + "i" + suffix
    return word + (suffix[1:] if word.endswith("e") else suffix)


def spaced(lemma):
    return lemma.replace("_", " ")


def make_sample():
    offsets = {t: read_index(t) for t in TYPES}
    lemmas = {t: sorted(offsets[t]) for t in TYPES}
    exceptions = {t: read_exceptions(t) for t in TYPES}
    with open(AMERICAN_WORDS, encoding="utf-8") as f:
        american = set(line.strip() for line in f)
    lemma_sets = {t: set(lemmas[t]) for t in TYPES}
    exception_forms = set(form for t in TYPES for form, _ in exceptions[t])

    chosen = set()
    chosen_lemmas = set()
    for t in TYPES:
        rest = [l for l in lemmas[t] if l not in chosen]
        for lemma in pick(rest, LEMMAS_PER_TYPE[t], "lemma:" + t):
            chosen.add(lemma)
            chosen_lemmas.add(spaced(spelling(t, lemma, offsets[t][lemma])))

    forms = set(ALWAYS)
    for t in TYPES:
        # An entry that gives the form itself is no inflection (anus, after).
        usable = sorted(set(form for form, base in exceptions[t]
                            if form != base and base in lemma_sets[t]))
        forms.update(spaced(f) for f in pick(usable, EXCEPTIONS_PER_TYPE[t], "exception:" + t))
    for form, t, count in REGULAR:
        made = []
        for lemma in lemmas[t]:
            if not lemma.isalpha() or not lemma.islower() or len(lemma) < 3:
                continue
            word = inflect(lemma, form)
            if word in american and word not in exception_forms and word not in lemma_sets[t]:
                made.append(word)
        forms.update(pick(sorted(set(made)), count, "regular:" + form))
    forms -= set(spaced(l) for l in chosen)

    nouns = [l for l in lemmas["noun"] if l.isalpha()]
    possessives = set(n + "'s" for n in pick(nouns, POSSESSIVES, "possessive"))
    possessives.update(ALWAYS_POSSESSIVES)

    lines = [
        "# Words on which the agreement test compares our lookups with WordNet's library.",
        "# Made from WordNet 3.0 and the American word list by tools/make_wordnet_sample.py;",
        "# edit that script, not this file.",
        "# lemmas",
    ]
    lines += sorted(chosen_lemmas)
    lines.append("# inflected forms")
    lines += sorted(forms)
    lines.append("# possessives")
    lines += sorted(possessives)
    return "\n".join(lines) + "\n"


def main():
    text = make_sample()
    if sys.argv[1:] == ["--check"]:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                print("tests/fixtures/wordnet_sample.txt is stale: run tools/make_wordnet_sample.py")
                return 1
        return 0
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
