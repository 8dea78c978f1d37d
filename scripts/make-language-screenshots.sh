#!/usr/bin/env bash
# Makes docs/i18n/: the bottom panel in each language at 11 pt, and the help window, as a desktop of
# DejaVu Sans 11 (GNOME's size) shows them. The program runs on a private X server; its font comes from a
# KDE settings file of its own, which Qt's KDE theme reads as a desktop's. Give a program as the first
# argument to shoot that one ("before" shots of an earlier build), and the suffix of the names second.
source "$(dirname "$0")/setup.sh"
olvo_install_missing "${OLVO_PACKAGES[@]}" xvfb xauth xdotool imagemagick
program=${1:-}
suffix=${2:-after}
if [ -z "$program" ]; then
    olvo_build
    program=$OLVO_BUILD/src/olvo-photo-renamer
fi
mkdir -p "$OLVO_ROOT/docs/i18n"

# shoot <locale> <out.png> [help]
shoot() {
    local work display server program_pid window help
    work=$(mktemp -d)
    mkdir -p "$work/home/.config"
    printf '[General]\nfont=DejaVu Sans,11,-1,5,50,0,0,0,0,0\nwidgetStyle=fusion\n' >"$work/home/.config/kdeglobals"
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1400x900x24 >/dev/null 2>&1 &
    server=$!
    sleep 1
    # No session bus: on the desktop's the program would hand itself over to one the user has open.
    DISPLAY=$display HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/home \
        QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true \
        DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus LANG=$1.UTF-8 LC_ALL= LANGUAGE= "$program" \
        >/dev/null 2>&1 &
    program_pid=$!
    export DISPLAY=$display
    window=$(xdotool search --sync --onlyvisible --name 'Olvo Photo Renamer' | head -n 1)
    sleep 1.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ "${3:-}" = help ]; then
        xdotool mousemove $((X + 200)) $((Y + HEIGHT - 77 + 24)) click 1
        sleep 0.5
        xdotool key F1
        help=$(xdotool search --sync --onlyvisible --name "$4" | head -n 1)
        sleep 1
        eval "$(xdotool getwindowgeometry --shell "$help")"
        import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -colors 64 "PNG8:$2"
    else
        # The panel at the foot of the window; at 11 pt it keeps its designed height.
        import -window root -crop "${WIDTH}x77+${X}+$((Y + HEIGHT - 77))" +repage -colors 64 "PNG8:$2"
    fi
    kill "$program_pid" "$server" 2>/dev/null
    wait "$program_pid" "$server" 2>/dev/null
    rm -rf "$work"
}

for locale in en_US pt_BR es_ES fr_FR de_DE; do
    shoot "$locale" "$OLVO_ROOT/docs/i18n/panel-$locale-11pt-$suffix.png"
done
if [ "$suffix" = after ]; then
    shoot pt_BR "$OLVO_ROOT/docs/i18n/help-pt_BR-11pt.png" help 'Como usar'
fi
echo "Wrote docs/i18n/"
