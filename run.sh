#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts Olvo Photo Renamer.
source "$(dirname "$0")/scripts/setup.sh"
olvo_install_missing "${OLVO_PACKAGES[@]}"
olvo_build
exec "$OLVO_BUILD/src/olvo-photo-renamer"
