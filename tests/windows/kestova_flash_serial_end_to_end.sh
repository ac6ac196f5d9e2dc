#!/usr/bin/env bash
# kestova-flash.exe on a serial port under Wine, through Windows' own communications API (a COM
# handle, its DCB and COMMTIMEOUTS, EscapeCommFunction): COM31 is a pseudo-terminal played by a
# board's console (board_on_pty.py), which Wine reaches through $WINEPREFIX/dosdevices/com31.
# What Wine cannot give a pseudo-terminal, the modem lines, is checked for the system's own refusal.
#   kestova_flash_serial_end_to_end.sh
set -euo pipefail
folder=${KESTOVA_WINDOWS_FOLDER:?run through tests/windows/run_under_wine.sh}
wine=${KESTOVA_WINE:-/usr/lib/wine/wine64}
# A port of this test's own: the other tests run beside it in the same prefix.
port=COM31
link=$WINEPREFIX/dosdevices/${port,,}

work=$(mktemp -d "${TMPDIR:-/tmp}/kestova-serial-e2e.XXXXXX")
board_pid=
program=
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    [ -z "$board_pid" ] || kill "$board_pid" 2>/dev/null || true
    rm -f "$link"
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/end_to_end_support.sh"
export KESTOVA_LANGUAGE=en
unset QT_QPA_PLATFORM

"$(dirname "$0")/board_on_pty.py" "$link" "$work/received" >"$work/board.out" 2>&1 &
board_pid=$!
for _ in $(seq 100); do grep -q ready "$work/board.out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$work/board.out" || { cat "$work/board.out"; echo "The board did not start"; exit 1; }

# The output of the last run, without Windows' line ends, indented.
program_output() { tr -d '\r' <"$work/out" | sed 's/^/    /'; }

# monitor: a line typed goes to the board with CR LF, the board's answer is printed, and the end
# of the input ends the program.
mkfifo "$work/input"
"$wine" "$folder/kestova-flash.exe" monitor --port "$port" <"$work/input" >"$work/out" 2>&1 &
program=$!
exec 3>"$work/input"
echo "version" >&3
for _ in $(seq 600); do grep -q "version: done" "$work/out" && break; sleep 0.1; done
exec 3>&-
status=0
for _ in $(seq 300); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program" 2>/dev/null; then
    fail "monitor did not end within 30 s of the end of its input; its output:"
    program_output
else
    wait "$program" || status=$?
    if [ "$status" -ne 0 ] || ! grep -q "version: done" "$work/out" ||
        ! grep -q "Connected to $port" "$work/out"; then
        fail "monitor: status $status (expected 0), output:"
        program_output
    elif [ "$(cat "$work/received")" != $'version\r' ]; then
        fail "the board received $(od -c "$work/received" | head -3) instead of the line typed"
    else
        echo "ok: monitor sends the line typed and prints the board's answer"
    fi
fi
program=

# reboot: a pseudo-terminal has no modem lines, and Windows refuses to set DTR and RTS there
# (ERROR_NOT_SUPPORTED): the reboot fails with the system's own words, and nothing reaches the
# board. On a board's real port the same calls restart it.
: >"$work/received"
status=0
timeout 120 "$wine" "$folder/kestova-flash.exe" reboot --port "$port" >"$work/out" 2>&1 || status=$?
if [ "$status" -ne 1 ] || ! tr -d '\r' <"$work/out" | grep -Eq "^Reboot failed: .+"; then
    fail "reboot without modem lines: status $status (expected 1), output:"
    program_output
elif [ -s "$work/received" ]; then
    fail "reboot sent the board $(od -c "$work/received" | head -3)"
else
    echo "ok: reboot fails with the system's words where the port has no modem lines:"
    program_output
fi

# A port that is not there: the system's words again.
status=0
timeout 120 "$wine" "$folder/kestova-flash.exe" reboot --port COM39 >"$work/out" 2>&1 || status=$?
if [ "$status" -ne 1 ] || ! tr -d '\r' <"$work/out" | grep -Eq "^Reboot failed: .+"; then
    fail "reboot on a port that is not there: status $status (expected 1), output:"
    program_output
else
    echo "ok: a port that is not there fails with the system's words:"
    program_output
fi

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "kestova-flash.exe reached its serial port under Wine"
