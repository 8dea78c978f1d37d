#!/usr/bin/env bash
# Installs what is missing, builds the program in Release (without the tests) and starts it with the
# photos or folders given.
source "$(dirname "$0")/scripts/setup.sh"
olvo_install_missing "${OLVO_PACKAGES[@]}"
olvo_build program -DCMAKE_BUILD_TYPE=Release -DOLVO_TESTS=OFF
exec "$OLVO_ROOT/build/program/src/olvo-photo-renamer" "$@"
