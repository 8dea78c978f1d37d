#!/usr/bin/env bash
# Renders the application icon from resources/olvo-icon.svg into the PNG sizes the program embeds.
# The PNGs are committed; run this again after changing the drawing. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../resources"
for size in 16 32 48 128 256 512; do
    rsvg-convert --width "$size" --height "$size" olvo-icon.svg --output "icons/olvo-$size.png"
done
