#!/usr/bin/env bash
# Builds in Release and prints the benchmark tables: the photo list under C.UTF-8 and under en_US.UTF-8
# (generated into the build folder when the system lacks it), then the preview. The first run makes the
# test photos (up to 50 megapixels) and keeps them in the build folder.
source "$(dirname "$0")/setup.sh"
olvo_install_missing "${OLVO_PACKAGES[@]}" locales
olvo_build

locales="$OLVO_BUILD/locales"
if ! locale -a 2>/dev/null | grep -qi '^en_US.utf-\?8$' && [ ! -d "$locales/en_US.UTF-8" ]; then
    mkdir -p "$locales"
    localedef -i en_US -f UTF-8 "$locales/en_US.UTF-8"
fi

export QT_QPA_PLATFORM=offscreen
for locale in C.UTF-8 en_US.UTF-8; do
    LOCPATH="$locales:/usr/lib/locale" LC_ALL="$locale" "$OLVO_BUILD/bench/bench_photolist"
done
"$OLVO_BUILD/bench/bench_preview"
