#!/usr/bin/env bash
# Formats every tracked C++ source with the code's .clang-format (clang-format
# 14, Debian's clang-format package) and switches on the check that keeps it
# so (XH_FORMAT_CHECK, the ctest format_is_kept). First fence the tables
# tools/format/blocks.py names that should stay as written; after it, review
# `git diff`, build, run the tests, then commit.
# Usage: tools/format/apply.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
command -v clang-format >/dev/null || { echo "apply.sh needs clang-format: apt-get install clang-format" >&2; exit 1; }
tools/format/files.sh | xargs -d '\n' -P "$(nproc)" -n 20 clang-format -i --style=file
sed -i 's/^  set(XH_FORMAT_CHECK OFF)$/  set(XH_FORMAT_CHECK ON)/' CMakeLists.txt
grep -q '^  set(XH_FORMAT_CHECK ON)$' CMakeLists.txt ||
  { echo "apply.sh: the XH_FORMAT_CHECK option in CMakeLists.txt was not switched on" >&2; exit 1; }
tools/format/check.sh
echo "apply.sh: $(tools/format/files.sh | wc -l) files formatted; the check is on (XH_FORMAT_CHECK)"
