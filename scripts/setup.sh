#!/usr/bin/env bash
# Shared set-up of ./run.sh and ./test.sh: installs the Debian packages that are missing, then
# configures and builds a tree. Sourced, not run.
set -euo pipefail

OLVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OLVO_BUILD="$OLVO_ROOT/build/release"

# What building and running the program need, Qt's translation tools (with their CMake functions) and its
# own translations included.
# The tests add the X server and the input tool for the real-window tests, the X libraries the real-window
# benchmark links (it is built with the tests), the formatter whose style the test command checks, clang
# with its sanitizer and OpenMP runtimes for the fuzz targets (LibRaw's flags ask for OpenMP), and the
# session bus that the one-window tests run under; ffmpeg makes the test videos.
OLVO_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libjpeg62-turbo-dev qt6-qpa-plugins qt6-image-formats-plugins fonts-dejavu-core
    libheif-dev libde265-dev libdav1d-dev libavif-dev libjxl-dev libraw-dev libwebp-dev libavformat-dev libavcodec-dev
    libswscale-dev libavutil-dev
    libxcb1-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n)
OLVO_TEST_PACKAGES=(xvfb xauth xdotool libx11-dev libxtst-dev clang-format git locales
    clang libclang-rt-14-dev libomp-14-dev dbus ffmpeg)
# What the Debian package is made and checked with.
OLVO_PACKAGE_PACKAGES=(dpkg-dev file desktop-file-utils appstream lintian)

olvo_install_missing() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The locale whose collation the tests of letter case need, generated when the system lacks it.
olvo_generate_test_locale() {
    locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$' && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" localedef -i en_US -f UTF-8 en_US.UTF-8
}

# Names every tracked C++ file that the committed .clang-format would still change; fails when there is one.
olvo_check_format() {
    local unformatted
    unformatted=$(cd "$OLVO_ROOT" && git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 \
        | sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
    if [ -n "$unformatted" ]; then
        echo "clang-format would change these files (run clang-format -i on them):"
        echo "$unformatted"
        return 1
    fi
}

# olvo_build [folder under build/ [cmake options...]]: configures the tree when it has no build files or
# was last configured with other options (a configure that failed leaves no record, so it is tried again),
# then builds it. The Release tree with the tests unless told otherwise.
olvo_build() {
    local tree="$OLVO_ROOT/build/${1:-release}"
    [ $# -gt 0 ] && shift
    [ $# -gt 0 ] || set -- -DCMAKE_BUILD_TYPE=Release
    local options="$*" record="$tree/olvo-configured-with"
    if [ ! -f "$tree/build.ninja" ] || [ ! -f "$record" ] || [ "$(cat "$record")" != "$options" ]; then
        # A fresh cache, so that an option left out is not kept from an earlier configure.
        rm -f "$record" "$tree/CMakeCache.txt"
        cmake -S "$OLVO_ROOT" -B "$tree" -G Ninja -DOLVO_WARNINGS_AS_ERRORS=ON "$@"
        printf '%s' "$options" >"$record"
    fi
    cmake --build "$tree"
}
