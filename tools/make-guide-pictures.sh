#!/usr/bin/env bash
# Makes the user guide's pictures (docs/images/) again from the programs as built; run it
# after a window of the guide's main roads changed, then look at and commit the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: bash tools/install-deps.sh" >&2; exit 1; }
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target kelmor_guide_pictures
# A home of its own: the developer's settings must not show in the pictures.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/bin/kelmor_guide_pictures docs/images
