#!/usr/bin/env bash
# Retakes the README's screenshots: the demo window in light and in dark mode, on a virtual
# display. Needs xvfb and imagemagick besides what ./dev.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."

Xvfb :97 -screen 0 1024x768x24 >/dev/null 2>&1 &
display_server=$!
trap 'kill $display_server' EXIT
sleep 1

shoot() { # output-file gtk-theme
    DISPLAY=:97 QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=$2 ./dev.sh demo >/dev/null 2>&1 &
    local demo=$!
    sleep 5
    DISPLAY=:97 /usr/bin/import -window root -crop 700x400+0+0 +repage "$1"
    kill "$demo"
    wait "$demo" 2>/dev/null || true
}
shoot docs/screenshot-light.png Adwaita
shoot docs/screenshot-dark.png Adwaita:dark
echo "Wrote docs/screenshot-light.png and docs/screenshot-dark.png"
