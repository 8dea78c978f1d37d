#!/usr/bin/env bash
# Makes docs/screenshot.png: the program on a private X server with a photo added through its file
# dialog, typed in with xdotool, and the window captured with ImageMagick's import.
source "$(dirname "$0")/setup.sh"
olvo_install_missing "${OLVO_PACKAGES[@]}" xvfb xauth xdotool imagemagick
olvo_build

work=$(mktemp -d)
trap 'kill $program $server 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/photos" "$work/home"
convert -size 1600x1200 -seed 7 plasma:skyblue-seagreen -blur 0x6 \
    \( -size 1600x1200 -seed 3 plasma:gold-firebrick -blur 0x30 \) -compose overlay -composite \
    -quality 90 "$work/photos/IMG_2041.jpg"
convert -size 1600x1200 -seed 11 plasma:orange-purple -quality 90 "$work/photos/IMG_2042.jpg"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1100x760x24 >/dev/null 2>&1 &
server=$!
sleep 1
# No session bus: on the desktop's the program would hand itself over to one the user has open.
export DISPLAY=$display HOME=$work/home XDG_RUNTIME_DIR=$work/home QT_QPA_PLATFORM=xcb \
    DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
(cd "$work/photos" && exec "$OLVO_BUILD/src/olvo-photo-renamer") &
program=$!
window=$(xdotool search --sync --onlyvisible --name '^Olvo Photo Renamer$' | head -n 1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# "Add images...", both photos typed into the dialog, then a name typed for the first.
xdotool mousemove $((X + 789)) $((Y + HEIGHT - 77 + 54)) click 1
xdotool search --sync --onlyvisible --name '^Open$' >/dev/null
sleep 0.5
xdotool type --delay 10 '"IMG_2041.jpg" "IMG_2042.jpg"'
xdotool key Return
sleep 1
xdotool mousemove $((X + 200)) $((Y + HEIGHT - 77 + 24)) click 1 key ctrl+a
xdotool type --delay 10 'Sunset over the bay'
sleep 0.5
import -window "$window" "$OLVO_ROOT/docs/screenshot.png"
echo "Wrote docs/screenshot.png"
