#!/usr/bin/env bash
# The C++ sources clang-format keeps: every tracked .h and .cpp file (the
# build folders are not tracked). One path a line, from the source root.
set -euo pipefail
cd "$(dirname "$0")/../.."
git ls-files -- '*.h' '*.cpp'
