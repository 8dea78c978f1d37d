#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for the given number of seconds (60
# unless told). An input that makes a target fail is copied into tests/fuzz/corpus/<target>/, where the
# ordinary test run replays it from then on; the script then fails. Each run has a random seed, so that
# long runs go on finding new inputs; OLVO_FUZZ_SEED=n fixes it, as the test command does for its short
# runs, so that their result does not depend on luck.
source "$(dirname "$0")/setup.sh"
seconds=${1:-60}
seed=()
[ -n "${OLVO_FUZZ_SEED:-}" ] && seed=(-seed="$OLVO_FUZZ_SEED")
olvo_install_missing "${OLVO_PACKAGES[@]}" clang libclang-rt-14-dev libomp-14-dev
olvo_build fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DOLVO_FUZZ=ON

tree="$OLVO_ROOT/build/fuzz"
failed=0
for target in fuzz_listfile fuzz_picture fuzz_names fuzz_video; do
    corpus="$tree/corpus/$target"
    artifacts="$tree/artifacts/$target"
    rm -rf "$artifacts"
    mkdir -p "$corpus" "$artifacts"
    echo "== $target, $seconds s"
    # Resident memory is what is limited: Qt's icon decoder reserves what a header claims without
    # touching it, which is no harm, so a single reservation may be larger.
    if ! QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        LSAN_OPTIONS=suppressions="$OLVO_ROOT/tests/sanitizers/leaks.supp":print_suppressions=0 \
        "$tree/tests/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=8192 \
        -print_final_stats=1 "${seed[@]}" \
        -artifact_prefix="$artifacts/" "$corpus" "$OLVO_ROOT/tests/fuzz/corpus/$target" 2>"$tree/$target.log"; then
        tail -n 40 "$tree/$target.log"
        for found in "$artifacts"/*; do
            [ -f "$found" ] && cp "$found" "$OLVO_ROOT/tests/fuzz/corpus/$target/" && echo "kept $(basename "$found")"
        done
        failed=1
    else
        grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$tree/$target.log"
    fi
done
exit $failed
