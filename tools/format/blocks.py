#!/usr/bin/env python3
"""Lists the blocks of lines clang-format would rewrite, largest first: where
a hand-aligned table would be flattened or spread one item a line, fence it
with "// clang-format off" / "// clang-format on" before tools/format/apply.sh.

Usage: tools/format/blocks.py [MIN_LINES]   (blocks of MIN_LINES or more, 6 by default)
"""
import difflib
import os
import subprocess
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
os.chdir(root)
least = int(sys.argv[1]) if len(sys.argv) > 1 else 6
files = subprocess.run(["tools/format/files.sh"], capture_output=True, text=True, check=True).stdout.split()
blocks = []
for path in files:
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        text = f.read()
    done = subprocess.run(["clang-format", "--style=file", "--assume-filename=" + path],
                          input=text.encode("utf-8", "surrogateescape"), capture_output=True, check=True)
    before = text.splitlines()
    after = done.stdout.decode("utf-8", "surrogateescape").splitlines()
    matcher = difflib.SequenceMatcher(None, before, after, autojunk=False)
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        if tag != "equal" and i2 - i1 >= least:
            blocks.append((i2 - i1, f"{path}:{i1 + 1}-{i2}: {i2 - i1} lines -> {j2 - j1}: {before[i1].strip()[:70]}"))
for _, line in sorted(blocks, key=lambda b: -b[0]):
    print(line)
