#!/usr/bin/env python3
"""Writes sqlite/generated/unicode51tables.h, the character tables of the
SQL functions upper, lower, title, fold and unaccent.

The tables describe Unicode 5.1.0 on the 16-bit code units U+0000..U+FFFF. Only
the current Unicode Character Database can be installed here (Debian package
"unicode-data", /usr/share/unicode), so the 5.1 tables are derived from it: a
mapping is kept only when its source and every code point of its target have a
DerivedAge of 5.1 or earlier.

Usage: tools/gen_unicode51.py [UCD folder] [output file]
"""

import os
import re
import sys

UCD = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
    ROOT, "sqlite", "generated", "unicode51tables.h")

IDENTITY = 0xFFFF
MAX_SEQUENCE = 18


def read_lines(name):
    with open(os.path.join(UCD, name), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [p.strip() for p in line.split(";")]


def database_version():
    with open(os.path.join(UCD, "DerivedAge.txt"), encoding="utf-8") as f:
        m = re.search(r"DerivedAge-([0-9.]+)\.txt", f.readline())
        return m.group(1) if m else "unknown"


def ages():
    old = set()
    for fields in read_lines("DerivedAge.txt"):
        major, minor = (int(x) for x in fields[1].split(".")[:2])
        if (major, minor) > (5, 1):
            continue
        first, _, last = fields[0].partition("..")
        for cp in range(int(first, 16), int(last or first, 16) + 1):
            old.add(cp)
    return old


def unicode_data(old):
    chars = {}
    for fields in read_lines("UnicodeData.txt"):
        cp = int(fields[0], 16)
        if cp > 0xFFFF or cp not in old or fields[1].startswith("<"):
            continue
        chars[cp] = fields
    return chars


def simple_map(chars, old, column, fallback=None):
    result = {}
    for cp, fields in chars.items():
        value = fields[column] or (fields[fallback] if fallback else "")
        if not value:
            continue
        target = int(value, 16)
        if target <= 0xFFFF and target in old and target != cp:
            result[cp] = target
    return result


def case_folding(old):
    result = {}
    for fields in read_lines("CaseFolding.txt"):
        if fields[1] not in ("C", "S"):
            continue
        cp, target = int(fields[0], 16), int(fields[2], 16)
        if cp <= 0xFFFF and target <= 0xFFFF and cp in old and target in old:
            result[cp] = target
    return result


# Ligatures without a decomposition that unaccent spells out letter by letter.
LIGATURES = {0x00C6: "AE", 0x00E6: "ae", 0x0152: "OE", 0x0153: "oe"}
WITH_RULE = re.compile(r"^((?:LATIN|CYRILLIC|GREEK) (?:CAPITAL|SMALL) LETTER .+?) WITH .+$")


def unaccent_map(chars):
    by_name = {fields[1]: cp for cp, fields in chars.items()}

    def is_mark(cp):
        return cp in chars and chars[cp][2].startswith("M")

    memo = {}

    def base(cp):
        """The base letters of a code point, marks dropped."""
        if cp in memo:
            return memo[cp]
        fields = chars.get(cp)
        if cp < 0x80 or fields is None or 0xAC00 <= cp <= 0xD7A3:
            out = [cp]
        elif is_mark(cp):
            out = []
        elif fields[5]:
            parts = [p for p in fields[5].split() if not p.startswith("<")]
            out = []
            for p in parts:
                out.extend(base(int(p, 16)))
        elif cp in LIGATURES:
            out = [ord(c) for c in LIGATURES[cp]]
        else:
            m = WITH_RULE.match(fields[1])
            plain = by_name.get(m.group(1)) if m else None
            out = base(plain) if plain is not None else [cp]
        memo[cp] = out
        return out

    result = {}
    for cp in chars:
        if cp < 0x80 or is_mark(cp):
            continue
        seq = [u for u in base(cp) if u <= 0xFFFF]
        if seq and seq != [cp]:
            if len(seq) > MAX_SEQUENCE:
                raise SystemExit("unaccent sequence of U+%04X is too long" % cp)
            result[cp] = seq
    return result


def two_stage(mappings, shift):
    """One block table per mapping (an entry per 2^shift code units) over one value
    array whose blocks the mappings share."""
    size = 1 << shift
    blocks, index, tables = [], {}, []
    for values in mappings:
        stage1 = []
        for start in range(0, 0x10000, size):
            block = tuple(values.get(cu, IDENTITY) for cu in range(start, start + size))
            if block not in index:
                index[block] = len(blocks) * size
                blocks.append(block)
            stage1.append(index[block])
        tables.append(stage1)
    stage2 = [v for b in blocks for v in b]
    if len(stage2) > 0xFFFF:
        raise SystemExit("table too large")
    return tables, stage2


def array(name, values):
    lines = []
    for i in range(0, len(values), 12):
        lines.append("    " + ", ".join("0x%04X" % v for v in values[i:i + 12]) + ",")
    return "static const quint16 %s[%d] = {\n%s\n};\n" % (name, len(values), "\n".join(lines))


def main():
    old = ages()
    chars = unicode_data(old)
    # Fold and lower, upper and title differ in few blocks: each pair shares its values.
    groups = {
        "foldLower": (5, {"fold": case_folding(old), "lower": simple_map(chars, old, 13)}),
        "upperTitle": (6, {"upper": simple_map(chars, old, 12),
                           "title": simple_map(chars, old, 14, fallback=12)}),
    }
    unaccent = unaccent_map(chars)
    pool, offsets = [], {}
    for cp in sorted(unaccent):
        offsets[cp] = len(pool)
        pool.append(len(unaccent[cp]))
        pool.extend(unaccent[cp])

    out = ["// Generated by tools/gen_unicode51.py from the Unicode Character Database %s"
           % database_version(),
           "// (Debian package unicode-data), restricted to code points whose DerivedAge is",
           "// 5.1 or earlier, which gives the Unicode 5.1.0 tables. Do not edit.",
           "#pragma once", "", "#include <QtGlobal>", "",
           "// A stored 0x%04X means the code unit maps to itself." % IDENTITY, ""]
    counts = []
    for group, (shift, maps) in groups.items():
        tables, stage2 = two_stage(list(maps.values()), shift)
        for name, stage1 in zip(maps, tables):
            out.append("static const int %sShift = %d;" % (name, shift))
            out.append(array(name + "Blocks", stage1))
            counts.append("%s %d" % (name, len(maps[name])))
        out.append(array(group + "Values", stage2))
    (stage1,), stage2 = two_stage([offsets], 5)
    out.append("static const int unaccentShift = 5;")
    out.append(array("unaccentBlocks", stage1))
    out.append("// Offsets into unaccentSequences, whose entries are a length and the code units.")
    out.append(array("unaccentValues", stage2))
    out.append(array("unaccentSequences", pool))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    print("wrote %s: %s, unaccent %d entries" % (OUT, ", ".join(counts), len(unaccent)))


if __name__ == "__main__":
    main()
