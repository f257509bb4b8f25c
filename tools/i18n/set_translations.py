#!/usr/bin/env python3
"""Puts translations into a catalogue: python3 tools/i18n/set_translations.py
ui/i18n/xingheng_en.ts < table.tsv, one line per text: context, source,
translation, separated by tabs (a context of * stands for any; \\n in a
field is a line break). Texts the table does not name stay as they were."""
import sys

import catalogue

path = sys.argv[1]
table = {}
for line in sys.stdin.read().splitlines():
    if not line.strip() or line.startswith("#"):
        continue
    ctx, src, tr = (f.replace("\\n", "\n") for f in line.split("\t"))
    table[(ctx, src)] = tr
text = open(path, encoding="utf-8").read()
used = set()


def translate(ctx, src, old, finished):
    for key in ((ctx, src), ("*", src)):
        if key in table:
            used.add(key)
            return table[key]
    return None


text = catalogue.set_translations(text, translate)
open(path, "w", encoding="utf-8").write(text)
for key in sorted(set(table) - used):
    print("not in the catalogue: %s %s" % key, file=sys.stderr)
