#!/usr/bin/env python3
"""Makes the Chinese catalogues ui/i18n/xingheng_zh_CN.ts and _zh_HK.ts from
the source texts (Traditional Chinese of Taiwan): the terms of
tools/i18n/terms_LANG.tsv first, then Debian's OpenCC (package opencc) for
the running text, phrase by phrase (never character by character alone).
Run from the repository after `cmake --build build --target
update_translations`; commit the catalogues it writes.

    python3 tools/i18n/make_chinese.py [--check]

--check changes nothing and exits 1 when a catalogue is not what the
script would write (a hand edit that belongs in the term table)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalogue  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# OpenCC's configurations, applied in turn.
STEPS = {"zh_CN": ["tw2sp.json"], "zh_HK": ["tw2t.json", "t2hk.json"]}
# Characters of Unicode's private use area stand for the terms and the line
# breaks while OpenCC turns the rest (it leaves them as they are).
FIRST_MARK = 0xE000
LINE_BREAK = "\uF8FF"


def read_terms(lang):
    terms = []
    with open(os.path.join(ROOT, "tools", "i18n", "terms_%s.tsv" % lang), encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 3 or not fields[2].strip():
                sys.exit("terms_%s.tsv: every term names its source: %r" % (lang, line))
            terms.append((fields[0], fields[1]))
    # The longest first, so that 命盤資料庫 is taken before 命盤.
    return sorted(terms, key=lambda t: -len(t[0]))


def protect(text, terms):
    for i, (src, _) in enumerate(terms):
        text = text.replace(src, chr(FIRST_MARK + i))
    return text.replace("\n", LINE_BREAK)


def restore(text, terms):
    for i, (_, dst) in enumerate(terms):
        text = text.replace(chr(FIRST_MARK + i), dst)
    return text.replace(LINE_BREAK, "\n")


def opencc(lines, steps):
    text = "\n".join(lines) + "\n"
    for config in steps:
        text = subprocess.run(["opencc", "-c", config], input=text, capture_output=True,
                              text=True, check=True).stdout
    out = text.split("\n")[: len(lines)]
    if len(out) != len(lines):
        sys.exit("opencc gave back %d lines for %d" % (len(out), len(lines)))
    return out


def convert(lang, text):
    terms = read_terms(lang)
    sources = sorted({src for _, src, _, _ in catalogue.messages(text)})
    turned = opencc([protect(s, terms) for s in sources], STEPS[lang])
    table = {s: restore(t, terms) for s, t in zip(sources, turned)}
    return catalogue.set_translations(text, lambda ctx, src, old, done: table[src])


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for lang in STEPS:
        path = os.path.join(ROOT, "ui", "i18n", "xingheng_%s.ts" % lang)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        new = convert(lang, text)
        if new == text:
            continue
        if check:
            stale.append(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)
            print("wrote", path)
    if stale:
        print("not as make_chinese.py writes them:", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
