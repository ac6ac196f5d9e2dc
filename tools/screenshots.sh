#!/usr/bin/env bash
# Retakes the README's screenshots from ./dev.sh demo on a virtual display: the window in light
# and in dark mode, the log while a release is written, the message at the end, and the log
# while a release is written in German, and the board console on the simulated board.
# Needs xvfb, imagemagick and xdotool besides what ./dev.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."

display=:97
Xvfb $display -screen 0 1024x768x24 >/dev/null 2>&1 &
display_server=$!
demo=""
stop_demo() {
    [ -n "$demo" ] || return 0
    kill "$demo"
    wait "$demo" 2>/dev/null || true
    demo=""
}
trap 'stop_demo; kill $display_server' EXIT
sleep 1

start_demo() { # gtk-theme [language]
    DISPLAY=$display QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=$1 KESTOVA_LANGUAGE=${2:-en} \
        ./dev.sh demo >/dev/null 2>&1 &
    demo=$!
    # Long enough for the catalogue and the port list to settle.
    sleep 5
}
shoot() { # output-file height
    DISPLAY=$display /usr/bin/import -window root -crop "700x$2+0+0" +repage "$1"
}
# The window sits at the display's top left corner, without a window manager's frame.
click() { # x y
    DISPLAY=$display xdotool mousemove "$1" "$2" click 1
}

start_demo Adwaita
shoot docs/screenshot-light.png 400
stop_demo

start_demo Adwaita:dark
shoot docs/screenshot-dark.png 400
stop_demo

start_demo Adwaita
click 630 299 # Show Log
sleep 1
click 520 241 # FLASH FIRMWARE
sleep 3       # the stand-in tool is half-way through the firmware image
shoot docs/screenshot-flashing.png 600
sleep 10      # all four written and the board's start heard: the "Success" message is up
shoot docs/screenshot-success.png 600
stop_demo

start_demo Adwaita de
click 630 299 # Log zeigen
sleep 1
click 520 241 # FIRMWARE FLASHEN
sleep 3
shoot docs/screenshot-german.png 600
stop_demo

start_demo Adwaita
DISPLAY=$display xdotool key alt+t Down Down Down Down Return # Tools > Board Console...
sleep 1
DISPLAY=$display xdotool key alt+r # Restart Board: the simulated board's start-up
sleep 1
DISPLAY=$display /usr/bin/import -window root -crop 720x480+0+0 +repage docs/screenshot-console.png
stop_demo

echo "Wrote docs/screenshot-{light,dark,flashing,success,german,console}.png"
