#!/usr/bin/env bash
# Builds in Release and prints the benchmark tables: the photo list under C.UTF-8 and under en_US.UTF-8
# (generated into the build folder when the system lacks it), then the preview. The first run makes the
# test photos (up to 50 megapixels) and keeps them in the build folder.
source "$(dirname "$0")/setup.sh"
olvo_install_missing "${OLVO_PACKAGES[@]}" "${OLVO_TEST_PACKAGES[@]}" valgrind
olvo_build

locales="$OLVO_BUILD/locales"
if ! locale -a 2>/dev/null | grep -qi '^en_US.utf-\?8$' && [ ! -d "$locales/en_US.UTF-8" ]; then
    mkdir -p "$locales"
    localedef -i en_US -f UTF-8 "$locales/en_US.UTF-8"
fi

# A 1920 x 1080 screen: the offscreen platform's own is smaller than the window.
export QT_QPA_PLATFORM="offscreen:configfile=$OLVO_ROOT/tests/support/screen-1920x1080.json"
# locale, command...: runs the command in the locale. LOCPATH only for a locale generated here: with it
# set, glibc no longer reads the system's locale archive.
in_locale() {
    local locale=$1
    shift
    if [ -d "$locales/$locale" ]; then
        LOCPATH="$locales" LC_ALL="$locale" "$@"
    else
        LC_ALL="$locale" "$@"
    fi
}
instructions() { # locale, count: instructions of adding count paths to a list of count, whole run
    in_locale "$1" valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        "$OLVO_BUILD/bench/bench_photolist" --adding "$2" 2>&1 | sed -n 's/.*Collected : *//p'
}
for locale in C.UTF-8 en_US.UTF-8; do
    in_locale "$locale" "$OLVO_BUILD/bench/bench_photolist"
    # Wall time on a busy machine wavers, and a larger table misses the cache more often; instructions do
    # neither. Doubling the count should double them: more is work that grows faster than the paths, less
    # a count that missed the work.
    base=$(instructions "$locale" 0)
    half=$(instructions "$locale" 50000)
    whole=$(instructions "$locale" 100000)
    growth=$(awk -v a="$half" -v b="$whole" -v c="$base" 'BEGIN { printf "%.2f", (b - c) / (a - c) }')
    met=$(awk -v g="$growth" 'BEGIN { d = g - 2; print (d >= -0.05 && d <= 0.05 ? "✔" : "✘") }')
    printf '%-72s %12s  %-16s %s  %s\n' "instructions: 100,000 added to 100,000 / 50,000 to 50,000" \
        "x $growth" "2.00 +/- 0.05" "$met" "callgrind, start-up subtracted"
done
"$OLVO_BUILD/bench/bench_preview"
# The start-up in instructions, which a busy machine does not change: the program to its first paint beside
# a bare Qt Widgets window to its first turn, both offscreen.
started() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 | sed -n 's/.*Collected : *//p'; }
program=$(started "$OLVO_BUILD/bench/bench_startup")
bare=$(started "$OLVO_BUILD/bench/bench_qtwindow" --costs)
printf '%-72s %12s  %-16s %s  %s\n' "instructions: start-up to the first paint / a bare Qt window's" \
    "x $(awk -v p="$program" -v b="$bare" 'BEGIN { printf "%.2f", p / b }')" "-" " " \
    "$((program / 1000000))M against $((bare / 1000000))M, callgrind, offscreen"
# The shipped program itself, on an X server and a session bus of its own: on the desktop's bus a start
# would hand itself over to the program the user has open.
dbus-run-session -- xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb OLVO_PROGRAM="$OLVO_BUILD/src/olvo-photo-renamer" "$OLVO_BUILD/bench/bench_realwindow"
