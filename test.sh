#!/usr/bin/env bash
# Installs what is missing, builds in Release and runs every test.
source "$(dirname "$0")/scripts/setup.sh"
olvo_install_missing "${OLVO_PACKAGES[@]}" "${OLVO_TEST_PACKAGES[@]}"
olvo_build
ctest --test-dir "$OLVO_BUILD" --output-on-failure -j "$(nproc)"
