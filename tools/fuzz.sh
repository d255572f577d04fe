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
# The list ends without a line break, which read reports as an end of file.
IFS=";" read -r -a given < "build-fuzz/fuzz/$target.seeds" || true
mkdir -p "build-fuzz/corpus/$target" "build-fuzz/findings/$target"
# libFuzzer reads only folders: seed files kept elsewhere (data/, examples/) go into one.
seeds=()
rm -rf "build-fuzz/seed-files/$target"
mkdir -p "build-fuzz/seed-files/$target"
for seed in "${given[@]}"; do
  # A target whose own corpus folder is still empty has none in a fresh clone.
  [ -e "$seed" ] || continue
  if [ -d "$seed" ]; then seeds+=("$seed"); else cp "$seed" "build-fuzz/seed-files/$target/"; fi
done
seeds+=("build-fuzz/seed-files/$target")
# The first folder receives the new inputs; the seeds are only read.
exec "build-fuzz/fuzz/fuzz_$target" "build-fuzz/corpus/$target" "${seeds[@]}" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="build-fuzz/findings/$target/"
