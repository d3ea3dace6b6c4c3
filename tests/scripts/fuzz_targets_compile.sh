#!/usr/bin/env bash
# Compiles every fuzz target and the core libraries it links with clang, as
# scripts/fuzz builds them, but checks only (clang's -fsyntax-only: no code,
# no link), so that a test run catches what clang refuses and GCC takes.
#
#   fuzz_targets_compile.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1" build="$2"
jobs="${VLM_JOBS:-$(nproc)}"
CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVLM_BUILD_TESTS=ON -DVLM_FUZZ=ON -DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER= >/dev/null
targets=()
for f in "$src"/tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
ninja -C "$build" -t commands "${targets[@]}" >"$build/commands.txt"
# Each source of ours once (the targets share their libraries and start-up
# file); Qt's generated moc sources are Qt's and need no second compiler.
grep -E ' -c [^ ]+\.cpp$' "$build/commands.txt" | awk '$NF !~ /_autogen\// && !seen[$NF]++' >"$build/compiles.txt"
echo "fuzz_targets_compile: $(wc -l <"$build/compiles.txt") sources of ${#targets[@]} fuzz targets"
cd "$build"
xargs -d '\n' -P "$jobs" -n 1 sh -c 'eval "$1 -fsyntax-only"' sh <compiles.txt
echo "fuzz_targets_compile: clang takes every source"
