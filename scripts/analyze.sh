#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Static analysis of the program's own sources (src/): clang-tidy with the
# root .clang-tidy and the build's compile_commands.json, then cppcheck.
# Prints every finding and fails on any. Usage: scripts/analyze.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "analyze: $build/compile_commands.json is missing; configure the build first" >&2
  exit 2
fi
for tool in clang-tidy cppcheck; do
  command -v "$tool" >/dev/null || { echo "analyze: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done

# The sources this build compiles: another platform's files (the Windows
# counterparts) are left to that platform's build.
mapfile -t sources < <(find src -name '*.cpp' | sort | while read -r source; do
  if grep -qF "\"$PWD/$source\"" "$build/compile_commands.json"; then echo "$source"; fi
done)
failed=0

# One file per process, as many at once as there are cores; headers under
# src/ are checked through the files that include them (.clang-tidy).
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! printf '%s\n' "${sources[@]}" |
     xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet >"$log" 2>&1; then
  failed=1
fi
tidy_findings=$(grep -c -E '(warning|error): .*\[' "$log" || true)
# clang-tidy repeats a header's finding for every file that includes it.
grep -E '(warning|error): .*\[' "$log" | sort -u || true
[ "$failed" -eq 0 ] || [ "$tidy_findings" -gt 0 ] || cat "$log"
echo "clang-tidy: ${#sources[@]} files, $tidy_findings findings"

# cppcheck reads the sources without Qt's headers (--library=qt knows its
# macros). useStlAlgorithm is left out: it would turn plain loops over the
# data tables into algorithm calls, which the house style does not ask for.
cppcheck_log=$(cppcheck --std=c++20 --language=c++ --quiet --inline-suppr \
  --enable=warning,style,performance,portability --library=qt -I src \
  --suppress=missingIncludeSystem --suppress=useStlAlgorithm \
  --template='{file}:{line}: {severity}: {message} [{id}]' "${sources[@]}" 2>&1) || failed=1
cppcheck_findings=0
if [ -n "$cppcheck_log" ]; then
  echo "$cppcheck_log"
  cppcheck_findings=$(echo "$cppcheck_log" | grep -c '\[' || true)
  failed=1
fi
echo "cppcheck: ${#sources[@]} files, $cppcheck_findings findings"

if [ "$failed" -ne 0 ]; then
  echo "analyze: static analysis found problems" >&2
  exit 1
fi
echo "analyze: clean"
