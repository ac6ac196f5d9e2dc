#!/usr/bin/env bash
# Builds the fuzzers into build-fuzz/ (clang, libFuzzer with ASan and UBSan) and runs each for
# a given time, one after another, at low priority, then prints what each one did.
#   tests/fuzz/run.sh [seconds per fuzzer, default 60] [fuzzer names, default all]
# Each fuzzer grows its corpus in build-fuzz/corpus/NAME from the seeds in tests/fuzz/seeds/NAME,
# so later runs go on from where earlier ones stopped. An input that breaks a rule or crashes is
# kept in build-fuzz/findings/ and replays with: build-fuzz/tests/fuzz/NAME FILE
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
build=build-fuzz
sources=tests/fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKESTOVA_FUZZ=ON \
    -DKESTOVA_BUILD_TESTS=OFF >/dev/null
nice cmake --build "$build" --target fuzzers

if [ $# -gt 0 ]; then
    fuzzers=("$@")
else
    mapfile -t fuzzers < <(find "$build/$sources" -maxdepth 1 -type f -executable -name 'fuzz_*' \
        -printf '%f\n' | sort)
fi

mkdir -p "$build/findings" "$build/logs"
export UBSAN_OPTIONS=print_stacktrace=1
summary=()
failed=0
for name in "${fuzzers[@]}"; do
    corpus="$build/corpus/$name"
    log="$build/logs/$name.log"
    mkdir -p "$corpus"
    options=(-max_total_time="$seconds" -print_final_stats=1
        -artifact_prefix="$build/findings/$name-")
    [ -f "$sources/$name.dict" ] && options+=(-dict="$sources/$name.dict")
    inputs=("$corpus")
    [ -d "$sources/seeds/$name" ] && inputs+=("$sources/seeds/$name")

    echo "Running $name for $seconds s (log: $log)"
    if nice -n 15 "$build/$sources/$name" "${options[@]}" "${inputs[@]}" >"$log" 2>&1; then
        outcome="no finding"
    else
        outcome="FINDING, see $log and $build/findings/"
        failed=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
    summary+=("$(printf '%-20s %12s executions in %5s s, %s' "$name" "${runs:-?}" "${took:-?}" "$outcome")")
done

printf '%s\n' "${summary[@]}"
exit "$failed"
