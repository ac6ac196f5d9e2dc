#!/usr/bin/env bash
# Runs the tests of a Windows build (cmake/mingw-w64.cmake) under Wine, headless:
#   tests/windows/run_under_wine.sh BUILD_DIR FOLDER [ctest options...]
# FOLDER is the program's folder as the Windows ZIP lays it out (the programs, Qt's libraries and
# plugins, the compiler's runtime); the tests find their libraries there, and kestova-flash's
# end-to-end test runs the programs in it. Each run gets a Wine prefix of its own, made afresh
# and removed at the end, and a virtual display for Wine itself (without one, Wine waits for a
# display forever); the programs draw on Qt's offscreen platform.
set -euo pipefail
build=$(cd "$1" && pwd)
folder=$(cd "$2" && pwd)
shift 2
wine=${KESTOVA_WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver

work=$(mktemp -d "${TMPDIR:-/tmp}/kestova-wine.XXXXXX")
xvfb_pid=
cleanup() {
    WINEPREFIX=$work/prefix "$wineserver" -k 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
# The run's own temporary folder, for whatever starts without one of its own.
mkdir "$work/temp"
export KESTOVA_WINDOWS_TEMP=$(windows_path "$work/temp")
# No .NET or browser engine to offer to install: nobody would answer the question.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" wineboot -i >/dev/null 2>&1
# Three serial ports that Windows lists (COM21 to COM23), for the stand-in boards. Nothing opens
# them: the stand-in tool plays each board from a folder of its own.
for port in COM21 COM22 COM23; do
    "$wine" reg add 'HKEY_LOCAL_MACHINE\Software\Wine\Ports' /v "$port" /t REG_SZ /d /dev/null /f \
        >/dev/null 2>&1
done
# Every program's temporary folder (TEMP and TMP) is the one KESTOVA_WINDOWS_TEMP names when it
# starts: Wine sets both from the prefix's registry, shared by all the programs of the run, over
# what the environment says. With a folder of its own, each test that looks for what a program
# left there sees only its own programs' leftovers, whatever else runs beside it.
for variable in TEMP TMP; do
    "$wine" reg add 'HKEY_CURRENT_USER\Environment' /v "$variable" /t REG_EXPAND_SZ \
        /d '%KESTOVA_WINDOWS_TEMP%' /f >/dev/null 2>&1
done
# The ports appear when the Wine server starts again; from then on it stays for the whole run.
"$wineserver" -k
# Its own output goes to a file: the server prints its whole state (thousands of lines) when it
# gets a hang-up, as it does when a pseudo-terminal it opened as a COM port loses its board.
"$wineserver" -p >"$work/wineserver.log" 2>&1
# Wine's own services start with the first program and inherit its output: started here, they
# hold /dev/null rather than a test's pipe, which ctest would wait on for ever.
"$wine" wineboot </dev/null >/dev/null 2>&1

qt_bin=$(cat "$build/windows-qt-bin")
# The tests find the program's libraries in the folder and Qt's test library where Qt keeps it.
export WINEPATH="$(windows_path "$folder");$(windows_path "$qt_bin")"
export QT_PLUGIN_PATH=$(windows_path "$folder")
# The offscreen platform draws with the fonts of one folder (Windows' own are not in a fresh
# prefix): DejaVu Sans alone, the face the Linux tests measure text with. (Given all of Debian's
# DejaVu faces, it may pick a wider one for the default family, which it does not have.)
mkdir "$work/fonts"
ln -s /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$work/fonts/"
export QT_QPA_FONTDIR=$(windows_path "$work/fonts")
export KESTOVA_WINDOWS_FOLDER=$folder
# The real esptool beside the checkout is a Linux Python program, which a Windows program cannot
# start: its rows are skipped here, as where there is none.
unset KESTOVA_REAL_ESPTOOL
# The installer is built and tried beside the tests, in a prefix of its own.
"$(dirname "$0")/installer_on_windows.sh" "$build" "$folder" >"$work/installer.log" 2>&1 &
installer=$!
status=0
ctest --test-dir "$build" --output-on-failure "$@" || status=$?
wait "$installer" || status=1
cat "$work/installer.log"
# ctest prints no output of a skipped test: the reasons, from the tests' own commands.
echo "Skipped under Wine:"
ctest --test-dir "$build" -N -V "$@" |
    sed -n -e 's/^[0-9]*: Test command: .*"skip" "\(.*\)"$/reason \1/p' \
        -e 's/^ *Test *#[0-9]*: /test /p' |
    awk '$1 == "reason" { sub(/^reason /, ""); reason = $0; next }
         reason != "" { print "  " $2 ": " reason } { reason = "" }'
exit "$status"
