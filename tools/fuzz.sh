#!/usr/bin/env bash
# A fuzzing run of one reader with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer:
#   bash tools/fuzz.sh TARGET [SECONDS]    (default 600; without TARGET the targets are listed)
# The run starts from the target's corpus (<module>/fuzz/TARGET/) and keeps the inputs it
# finds in build-fuzz/corpus/TARGET/. A crash, hang, leak or broken property stops it with
# the input in build-fuzz/findings/TARGET/: mend the reader, then add that input to the
# target's corpus as a reproducer (and a unit test where it shows a fault).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELMOR_FUZZ_ENGINE=libfuzzer -DKELMOR_SANITIZE=ON -DKELMOR_BUILD_TESTS=OFF \
  -DKELMOR_BUILD_BENCH=OFF >/dev/null
if [ $# -lt 1 ]; then
  echo "Targets:"
  for seeds in build-fuzz/fuzz/*.seeds; do basename "$seeds" .seeds; done
  exit 0
fi
target=$1
seconds=${2:-600}
[ -f "build-fuzz/fuzz/$target.seeds" ] || { echo "No fuzz target $target" >&2; exit 2; }
cmake --build build-fuzz --target "fuzz_$target"
IFS=';' read -r -a seeds < "build-fuzz/fuzz/$target.seeds"
mkdir -p "build-fuzz/corpus/$target" "build-fuzz/findings/$target"
# The first folder receives the new inputs; the seeds are only read.
exec "build-fuzz/fuzz/fuzz_$target" "build-fuzz/corpus/$target" "${seeds[@]}" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="build-fuzz/findings/$target/"
