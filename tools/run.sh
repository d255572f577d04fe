#!/usr/bin/env bash
# Installs what is missing, builds everything and starts Brantel with the example database
# on the example document of calcite decomposition; arguments go to Brantel instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
if [ "$#" -eq 0 ]; then
  set -- "$PWD/examples/limestone_decomposition.eql"
fi
exec build/bin/Brantel "$@"
