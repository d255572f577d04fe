#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (labels unit, gui, sheet,
# fuzz), then replays the fuzz corpora under AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of their own, which builds only the GUI-free libraries they read with.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
if ! ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc)"; then
  # The failed checks once more at the end, where a short excerpt of the output shows them.
  grep -h -B1 -A6 -E ": Failure$|\*\*\*Timeout|FAIL!" build/Testing/Temporary/LastTest.log | tail -80 || true
  exit 8
fi

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELMOR_SANITIZE=ON \
  -DKELMOR_BUILD_TESTS=OFF -DKELMOR_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize --target kelmor_fuzz
ctest --test-dir build-sanitize -L fuzz --output-on-failure --timeout 600 -j "$(nproc)"
