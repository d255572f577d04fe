#!/usr/bin/env bash
# Installs what is missing, builds everything and starts Brantel on the example system.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
example=examples/combustion.eql
if [ -f "$example" ]; then
  exec build/bin/Brantel "$example"
fi
exec build/bin/Brantel
