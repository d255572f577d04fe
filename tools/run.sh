#!/usr/bin/env bash
# Installs what is missing, builds everything and starts Brantel with the example database;
# arguments go to Brantel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
exec build/bin/Brantel "$@"
