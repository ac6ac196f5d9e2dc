#!/usr/bin/env bash
# kestova-utility.exe as a user starts it, from the unpacked Windows ZIP under Wine, against the
# stand-in store on 127.0.0.1 with the stand-in tool as esptool.exe on PATH: it starts on the
# offscreen platform, and on Windows' own (on Wine's display) it ends with status 0 and leaves
# nothing behind when its window is closed as Windows closes one (taskkill without /F sends it
# WM_CLOSE; the offscreen platform has no window Windows could close).
#   kestova_utility_on_windows.sh FAKE_ESPTOOL_EXE FAKE_STORE_EXE STORE_DIR
set -euo pipefail
fake_esptool=$1
fake_store=$2
store_dir=$3
folder=${KESTOVA_WINDOWS_FOLDER:?run through tests/windows/run_under_wine.sh}
wine=${KESTOVA_WINE:-/usr/lib/wine/wine64}

work=$(mktemp -d "${TMPDIR:-/tmp}/kestova-utility-e2e.XXXXXX")
store_pid=
program=
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    [ -z "$store_pid" ] || kill "$store_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/end_to_end_support.sh"

mkdir "$work/tool" "$work/tool-state"
cp "$fake_esptool" "$work/tool/esptool.exe"
export WINEPATH="$(windows_path "$work/tool");${WINEPATH:-}"
export KESTOVA_FAKE_ESPTOOL_DIR=$(windows_path "$work/tool-state")
export KESTOVA_LANGUAGE=en
start_stand_in_store "$fake_store"

# Starts the program and waits until its window is up: it then asks the tool for its version.
start_program() { # platform (empty: Windows' own)
    rm -f "$work/tool-state/runs.jsonl"
    if [ -n "$1" ]; then export WINEQT_QPA_PLATFORM=$1; else unset WINEQT_QPA_PLATFORM; fi
    "$wine" "$folder/kestova-utility.exe" >"$work/out" 2>&1 &
    program=$!
    for _ in $(seq 300); do
        grep -q '"version"' "$work/tool-state/runs.jsonl" 2>/dev/null && return 0
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program" 2>/dev/null; then
        echo "(no version ask within 30 s)"
    else
        local status=0
        wait "$program" || status=$?
        program=
        echo "(it ended with status $status)"
    fi
    return 1
}
# Its output, without Windows' line ends, indented.
program_output() { tr -d '\r' <"$work/out" | sed 's/^/    /'; }

if start_program offscreen; then
    echo "ok: starts on the offscreen platform"
    kill "$program"
    wait "$program" 2>/dev/null || true
else
    fail "did not start on the offscreen platform; its output:"
    program_output
fi
program=
# A program killed from outside cleans nothing up, its version question's folder among it: that
# is not what closing the window leaves, which is looked at below.
find "$work/temp" -maxdepth 1 -name 'kestova-*' -exec rm -rf {} +

if start_program ""; then
    "$wine" taskkill /im kestova-utility.exe >/dev/null 2>&1 || true
    for _ in $(seq 200); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$program" 2>/dev/null; then
        fail "did not end within 20 s of its window being closed"
    else
        status=0
        wait "$program" || status=$?
        program=
        if [ "$status" -ne 0 ]; then
            fail "ended with status $status when its window was closed; its output:"
            program_output
        else
            echo "ok: ends with status 0 when its window is closed"
        fi
        leftovers=$(private_folders)
        [ -z "$leftovers" ] || fail "left in the temporary folder: $leftovers"
        # Only the one version ask was made, and it is over.
        pgrep -f "${work##*/}.tool.esptool" >/dev/null && fail "an esptool.exe outlived the window"
    fi
else
    fail "did not start on Windows' platform; its output:"
    program_output
fi

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "kestova-utility.exe behaved under Wine"
