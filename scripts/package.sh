#!/usr/bin/env bash
# Builds the Debian package from the Release tree (build/release), then unpacks it into a temporary folder
# and checks that everything is where a Debian desktop looks for it, and that lintian finds no error.
# Prints the package's path, files and dependencies. Run ./run.sh or ./test.sh first, or let this build.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
olvo_install_missing "${OLVO_PACKAGES[@]}" "${OLVO_PACKAGE_PACKAGES[@]}"
olvo_build

output="$OLVO_ROOT/build/package"
mkdir -p "$output"
rm -f "$output"/*.deb
(cd "$output" && cpack --config "$OLVO_BUILD/CPackConfig.cmake" -B "$output" >/dev/null)
rm -rf "$output/_CPack_Packages"
deb=$(ls "$output"/olvo-photo-renamer_*.deb)

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
failed=0
expect() {
    if [ ! -s "$unpacked/$1" ]; then
        echo "The package lacks /$1"
        failed=1
    fi
}
expect usr/bin/olvo-photo-renamer
# The decoders of HEIF, JPEG XL, camera RAW, WebP and videos, opened by the program when a picture needs them.
for module in heif jpegxl raw webp video; do
    expect "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/olvo-photo-renamer/olvo-$module.so"
done
expect usr/share/applications/example.tarsin.OlvoPhotoRenamer.desktop
expect usr/share/dbus-1/services/example.tarsin.OlvoPhotoRenamer.service
expect usr/share/metainfo/example.tarsin.OlvoPhotoRenamer.metainfo.xml
expect usr/share/icons/hicolor/scalable/apps/example.tarsin.OlvoPhotoRenamer.svg
for size in 16 32 48 128 256 512; do
    expect "usr/share/icons/hicolor/${size}x${size}/apps/example.tarsin.OlvoPhotoRenamer.png"
done
expect usr/share/man/man1/olvo-photo-renamer.1.gz
expect usr/share/doc/olvo-photo-renamer/copyright
desktop-file-validate "$unpacked/usr/share/applications/example.tarsin.OlvoPhotoRenamer.desktop" || failed=1
# The bus starts the installed program for a desktop that activates it over D-Bus.
if ! grep -qx 'Exec=/usr/bin/olvo-photo-renamer' \
    "$unpacked/usr/share/dbus-1/services/example.tarsin.OlvoPhotoRenamer.service"; then
    echo "The D-Bus service does not start /usr/bin/olvo-photo-renamer"
    failed=1
fi
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/example.tarsin.OlvoPhotoRenamer.metainfo.xml" \
    >/dev/null || failed=1
if command -v lintian >/dev/null; then
    # Errors fail the check; warnings and notes are shown for the reader.
    lintian --no-tag-display-limit "$deb" || failed=1
fi

echo "== $deb"
dpkg-deb --field "$deb" Depends
dpkg-deb --contents "$deb" | awk '{ print $6 }'
exit "$failed"
