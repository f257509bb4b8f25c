#!/usr/bin/env bash
# Fails (status 1) when clang-format would change a line of a tracked C++
# source, naming each file and line; tools/format/apply.sh formats them.
# Usage: tools/format/check.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
command -v clang-format >/dev/null || { echo "check.sh needs clang-format: apt-get install clang-format" >&2; exit 1; }
if ! tools/format/files.sh | xargs -d '\n' -P "$(nproc)" -n 20 clang-format --dry-run --Werror --style=file; then
  echo "format: the lines above are not as clang-format writes them (tools/format/apply.sh formats them)" >&2
  exit 1
fi
echo "format: $(tools/format/files.sh | wc -l) files as clang-format writes them"
