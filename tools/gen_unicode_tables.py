#!/usr/bin/env python3
"""Generates the casing and code-page tables of common/ from Debian's unicode-data.

    tools/gen_unicode_tables.py            rewrite common/casing_tables.inc and
                                           common/codepage_tables.inc
    tools/gen_unicode_tables.py --check    exit 1 when the committed files differ

The tables reproduce what the Windows conversions do for one UTF-16 unit, as measured under Wine
(see tests/common/win_casing_test.cpp, which compares them over the whole BMP):

- Casing (CharUpperBuffW, CharLowerBuffW): the simple mapping of UnicodeData, used only where
  it round-trips. A mapping c -> u is taken when u maps back to c, so the micro sign, dotless i,
  long s, final sigma, the Greek symbol variants, the title-case digraphs, the capital sharp s
  and the Kelvin, Ohm and Angstrom signs keep their form.
- Alphanumeric test (IsCharAlphaNumericW): letters (Lu Ll Lt Lm Lo), letter numbers (Nl),
  decimal digits (Nd), and the superscripts one, two and three.
- Windows-1252: the standard library's codec; its five undefined bytes map to the C1 controls of
  the same value, both ways, as on Windows.
- US-ASCII (20127) with best fit: Windows' fixed best-fit list. Most of it follows decompositions
  to an ASCII base within the Latin blocks it covers; the rest is listed below. A fit to "?"
  counts as the default character (the platform reports it so).

Python standard library only.
"""

import codecs
import os
import sys

UNICODE_DIR = os.environ.get("LX_UNICODE_DIR", "/usr/share/unicode")
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CASING_OUT = os.path.join(ROOT, "common", "casing_tables.inc")
CODEPAGE_OUT = os.path.join(ROOT, "common", "codepage_tables.inc")

# Blocks where a canonical decomposition to an ASCII letter gives the best fit. Outside them
# (Latin Extended Additional, most of Latin Extended-B) the platform has no fit.
ASCII_CANONICAL_FIT = [
    (0x00C0, 0x017F),
    (0x01A0, 0x01A1), (0x01AF, 0x01B0),  # horn
    (0x01CD, 0x01DC),  # caron, and u with diaeresis and a tone
    (0x01DE, 0x01DF),
    (0x01E6, 0x01ED),
    (0x01F0, 0x01F0),
]

# Compatibility forms of one ASCII character: no-break space, ordinal indicators, superscripts,
# typographic spaces, full-width forms.
ASCII_COMPAT_FIT = [
    (0x00A0, 0x00A0), (0x00AA, 0x00AA), (0x00B2, 0x00B3), (0x00B9, 0x00BA),
    (0x2000, 0x2006),
    (0xFF01, 0xFF5E),
]

# The fits that no decomposition gives: letters with strokes and bars, ligatures, look-alike
# letters, modifier letters and accents, and punctuation.
ASCII_EXTRA_FIT = {
    0x00A1: "!", 0x00A2: "c", 0x00A4: "$", 0x00A5: "Y", 0x00A6: "|", 0x00A9: "C", 0x00AB: "<",
    0x00AD: "-", 0x00AE: "R", 0x00B7: ".", 0x00B8: ",", 0x00BB: ">",
    0x00C6: "A", 0x00D0: "D", 0x00D8: "O", 0x00E6: "a", 0x00F8: "o",
    0x0110: "D", 0x0111: "d", 0x0126: "H", 0x0127: "h", 0x0131: "i", 0x0141: "L", 0x0142: "l",
    0x0152: "O", 0x0153: "o", 0x0166: "T", 0x0167: "t",
    0x0180: "b", 0x0189: "D", 0x0191: "F", 0x0192: "f", 0x0197: "I", 0x019A: "l", 0x019F: "O",
    0x01AB: "t", 0x01AE: "T", 0x01B6: "z", 0x01E4: "G", 0x01E5: "g", 0x0261: "g",
    0x02B9: "'", 0x02BA: '"', 0x02BC: "'", 0x02C4: "^", 0x02C6: "^", 0x02C8: "'", 0x02CB: "`",
    0x02CD: "_", 0x02DC: "~",
    0x0300: "`", 0x0302: "^", 0x0303: "~", 0x030E: '"', 0x0331: "_", 0x0332: "_",
    0x2010: "-", 0x2011: "-", 0x2013: "-", 0x2014: "-",
    0x2018: "'", 0x2019: "'", 0x201A: ",", 0x201C: '"', 0x201D: '"', 0x201E: '"',
    0x2022: ".", 0x2026: ".", 0x2032: "'", 0x2035: "`", 0x2039: "<", 0x203A: ">",
    0x2122: "T",
}

ALNUM_CATEGORIES = {"Lu", "Ll", "Lt", "Lm", "Lo", "Nl", "Nd"}
ALNUM_EXTRA = {0x00B2, 0x00B3, 0x00B9}


class Char:
    __slots__ = ("category", "ccc", "decomposition", "upper", "lower")

    def __init__(self, category, ccc, decomposition, upper, lower):
        self.category = category
        self.ccc = ccc
        self.decomposition = decomposition
        self.upper = upper
        self.lower = lower


def load_unicode_data(path):
    chars = {}
    pending_first = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            cp = int(fields[0], 16)
            if cp > 0xFFFF:
                break
            name = fields[1]
            ch = Char(fields[2], int(fields[3]), fields[5],
                      int(fields[12], 16) if fields[12] else None,
                      int(fields[13], 16) if fields[13] else None)
            if name.endswith(", First>"):
                pending_first = (cp, ch)
                continue
            if name.endswith(", Last>") and pending_first:
                start, first = pending_first
                for c in range(start, cp + 1):
                    chars[c] = first
                pending_first = None
                continue
            chars[cp] = ch
    return chars


def load_composition_exclusions(path):
    result = set()
    if not os.path.exists(path):
        return result
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip()
            if line:
                result.add(int(line, 16))
    return result


def decompose(chars, cp, compat):
    """Full decomposition; with compat False only canonical mappings are followed."""
    ch = chars.get(cp)
    if ch is None or not ch.decomposition:
        return [cp]
    parts = ch.decomposition.split()
    if parts[0].startswith("<"):
        if not compat:
            return [cp]
        parts = parts[1:]
    out = []
    for p in parts:
        out += decompose(chars, int(p, 16), compat)
    return out


def case_maps(chars):
    def simple(cp, upper):
        ch = chars.get(cp)
        target = (ch.upper if upper else ch.lower) if ch else None
        return cp if target is None or target > 0xFFFF else target

    upper, lower = {}, {}
    for cp in range(0x10000):
        u = simple(cp, True)
        if u != cp and simple(u, False) == cp:
            upper[cp] = u
        lo = simple(cp, False)
        if lo != cp and simple(lo, True) == cp:
            lower[cp] = lo
    return upper, lower


def case_runs(mapping):
    """Runs of code points, step 1 or 2, that share one delta."""
    runs = []
    for cp in sorted(mapping):
        delta = mapping[cp] - cp
        if runs:
            first, last, d, step = runs[-1]
            if d == delta:
                if step == 0 and cp - last in (1, 2):
                    runs[-1] = [first, cp, d, cp - last]
                    continue
                if step and cp - last == step:
                    runs[-1][1] = cp
                    continue
        runs.append([cp, cp, delta, 0])
    for r in runs:
        if r[3] == 0:
            r[3] = 1
    return runs


def alnum_ranges(chars):
    ranges = []
    for cp in range(0x10000):
        ch = chars.get(cp)
        ok = (ch is not None and ch.category in ALNUM_CATEGORIES) or cp in ALNUM_EXTRA
        if not ok:
            continue
        if ranges and ranges[-1][1] == cp - 1:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp])
    return ranges


def cp1252_table():
    table = []
    for b in range(256):
        try:
            table.append(ord(codecs.decode(bytes([b]), "cp1252")))
        except UnicodeDecodeError:
            table.append(b)
    return table


def ascii_best_fit(chars):
    fit = {}

    def in_ranges(cp, ranges):
        return any(a <= cp <= b for a, b in ranges)

    for cp in range(0x80, 0x10000):
        if in_ranges(cp, ASCII_CANONICAL_FIT):
            d = decompose(chars, cp, False)
            if d != [cp] and d[0] < 0x80:
                fit[cp] = d[0]
        elif in_ranges(cp, ASCII_COMPAT_FIT):
            d = decompose(chars, cp, True)
            if len(d) == 1 and d[0] < 0x80:
                fit[cp] = d[0]
    for cp, text in ASCII_EXTRA_FIT.items():
        if cp in fit:
            raise SystemExit("U+%04X is listed although a decomposition gives it" % cp)
        fit[cp] = ord(text)
    # A fit to "?" is reported as the default character.
    return {cp: b for cp, b in fit.items() if b != 0x3F}


def ascii_fit_runs(fit):
    """Runs whose target is constant (kind 0) or rises with the code point (kind 1)."""
    runs = []
    for cp in sorted(fit):
        b = fit[cp]
        if runs:
            first, last, target, kind = runs[-1]
            if cp == last + 1:
                if kind in (0, None) and b == target:
                    runs[-1] = [first, cp, target, 0]
                    continue
                if kind in (1, None) and b == target + (cp - first):
                    runs[-1] = [first, cp, target, 1]
                    continue
        runs.append([cp, cp, b, None])
    for r in runs:
        if r[3] is None:
            r[3] = 0
    return runs


def ascii_compositions(chars, fit, exclusions):
    """Base + combining mark pairs whose precomposed character has an ASCII fit."""
    pairs = []
    for cp, b in fit.items():
        ch = chars[cp]
        if not ch.decomposition or ch.decomposition.startswith("<") or cp in exclusions:
            continue
        parts = [int(p, 16) for p in ch.decomposition.split()]
        if len(parts) != 2 or chars[parts[0]].ccc != 0:
            continue
        pairs.append((parts[0], parts[1], b))
    pairs.sort()
    return pairs


def unicode_version():
    path = os.path.join(UNICODE_DIR, "DerivedAge.txt")
    try:
        with open(path, encoding="utf-8") as f:
            first = f.readline()
        return first.strip("# \n").replace("DerivedAge-", "").replace(".txt", "")
    except OSError:
        return "unknown"


def wrap(items, indent="    ", width=100):
    lines, line = [], indent
    for it in items:
        piece = it + ","
        if len(line) + len(piece) + 1 > width and line.strip():
            lines.append(line.rstrip())
            line = indent
        line += piece + " "
    if line.strip():
        lines.append(line.rstrip())
    return "\n".join(lines)


def header(what):
    return ("// Generated by tools/gen_unicode_tables.py from UnicodeData.txt (Unicode %s); do not edit.\n"
            "// %s\n" % (unicode_version(), what))


def render_casing(chars):
    upper, lower = case_maps(chars)
    out = [header("Casing of one UTF-16 unit and the alphanumeric test.")]
    for name, mapping in (("Upper", upper), ("Lower", lower)):
        runs = case_runs(mapping)
        out.append("\n// first, last, delta, step\nconstexpr CaseRun k%sRuns[%d] = {\n%s\n};\n"
                   % (name, len(runs),
                      wrap(["{0x%04X, 0x%04X, %d, %d}" % tuple(r) for r in runs])))
    ranges = alnum_ranges(chars)
    out.append("\n// first, last\nconstexpr CharRange kAlnumRanges[%d] = {\n%s\n};\n"
               % (len(ranges), wrap(["{0x%04X, 0x%04X}" % tuple(r) for r in ranges])))
    return "".join(out)


def render_codepage(chars, exclusions):
    cp1252 = cp1252_table()
    fit = ascii_best_fit(chars)
    runs = ascii_fit_runs(fit)
    pairs = ascii_compositions(chars, fit, exclusions)
    out = [header("Windows-1252 and the US-ASCII best fit.")]
    out.append("\n// UTF-16 units of the bytes 0x80 to 0x9F.\nconstexpr char16_t kCp1252High[32] = {\n%s\n};\n"
               % wrap(["0x%04X" % v for v in cp1252[0x80:0xA0]]))
    if cp1252[:0x80] != list(range(0x80)) or cp1252[0xA0:] != list(range(0xA0, 0x100)):
        raise SystemExit("unexpected Windows-1252 codec")
    out.append("\n// first, last, byte, kind (0: every unit gives the byte; 1: the byte rises with the"
               " unit)\nconstexpr AsciiFitRun kAsciiFitRuns[%d] = {\n%s\n};\n"
               % (len(runs), wrap(["{0x%04X, 0x%04X, 0x%02X, %d}" % tuple(r) for r in runs])))
    out.append("\n// base, combining mark, byte of the precomposed character; sorted\n"
               "constexpr AsciiComposition kAsciiCompositions[%d] = {\n%s\n};\n"
               % (len(pairs), wrap(["{0x%04X, 0x%04X, 0x%02X}" % p for p in pairs])))
    return "".join(out)


def main():
    check = "--check" in sys.argv[1:]
    chars = load_unicode_data(os.path.join(UNICODE_DIR, "UnicodeData.txt"))
    exclusions = load_composition_exclusions(os.path.join(UNICODE_DIR, "CompositionExclusions.txt"))
    outputs = {CASING_OUT: render_casing(chars), CODEPAGE_OUT: render_codepage(chars, exclusions)}
    stale = []
    for path, text in outputs.items():
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        if check:
            stale.append(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            print("wrote", os.path.relpath(path, ROOT))
    if stale:
        print("out of date (run tools/gen_unicode_tables.py):",
              " ".join(os.path.relpath(p, ROOT) for p in stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
