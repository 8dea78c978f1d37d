#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds in Release and runs every test; builds the Debian
# package and checks what it holds; then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a short while.
source "$(dirname "$0")/scripts/setup.sh"
olvo_install_missing "${OLVO_PACKAGES[@]}" "${OLVO_TEST_PACKAGES[@]}" "${OLVO_PACKAGE_PACKAGES[@]}"
olvo_generate_test_locale
olvo_check_format
olvo_build
ctest --test-dir "$OLVO_BUILD" --output-on-failure -j "$(nproc)"
"$OLVO_ROOT/scripts/package.sh"

olvo_build sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOLVO_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$OLVO_ROOT/tests/sanitizers/leaks.supp":print_suppressions=0 \
    ctest --test-dir "$OLVO_ROOT/build/sanitize" --output-on-failure -j "$(nproc)"

# Each fuzz target for a short while, from a fixed seed so that the outcome is the same on every run;
# what the ordinary run replays is in tests/fuzz/corpus.
OLVO_FUZZ_SEED=20261215 "$OLVO_ROOT/scripts/fuzz.sh" 20
