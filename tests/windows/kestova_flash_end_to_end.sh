#!/usr/bin/env bash
# kestova-flash.exe as a user runs it, from the unpacked Windows ZIP under Wine, against the
# stand-in store (built for Windows too) on 127.0.0.1 with the stand-in tool as esptool.exe on
# PATH and two stand-in boards on COM21 and COM22 (run_under_wine.sh registers those ports):
#   kestova_flash_end_to_end.sh FAKE_ESPTOOL_EXE FAKE_STORE_EXE STORE_DIR
set -euo pipefail
fake_esptool=$1
fake_store=$2
store_dir=$3
folder=${KESTOVA_WINDOWS_FOLDER:?run through tests/windows/run_under_wine.sh}
wine=${KESTOVA_WINE:-/usr/lib/wine/wine64}

work=$(mktemp -d "${TMPDIR:-/tmp}/kestova-flash-e2e.XXXXXX")
store_pid=
cleanup() {
    [ -z "$store_pid" ] || kill "$store_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/end_to_end_support.sh"

# The stand-in tool answers as esptool.exe from a folder of its own on PATH, and keeps each
# board's runs, flash and instructions in a folder named after its port.
mkdir "$work/tool" "$work/boards" "$work/boards/COM21" "$work/boards/COM22"
cp "$fake_esptool" "$work/tool/esptool.exe"
export WINEPATH="$(windows_path "$work/tool");${WINEPATH:-}"
export KESTOVA_FAKE_ESPTOOL_DIR="$(windows_path "$work/boards")\\{port}"
export KESTOVA_LANGUAGE=en
unset QT_QPA_PLATFORM

start_stand_in_store "$fake_store"

# Runs kestova-flash.exe; the output goes to $work/out, the exit status to $status.
flash() {
    status=0
    timeout 120 "$wine" "$folder/kestova-flash.exe" "$@" >"$work/out" 2>&1 || status=$?
    tr -d '\r' <"$work/out" >"$work/out.txt"
}
expect() { # description status text
    if [ "$status" -ne "$2" ] || ! grep -qF -- "$3" "$work/out.txt"; then
        fail "$1: status $status (expected $2), output:"
        sed 's/^/    /' "$work/out.txt"
    else
        echo "ok: $1"
    fi
}

flash --version
expect "--version" 0 "1.0.0"
# Wine's COM ports show no sign of USB, and the listing keeps only USB ones.
flash ports
expect "ports leaves out COM ports without USB" 0 "No USB serial devices found"
flash versions
expect "versions against the stand-in store" 0 "1.4.2"
grep -qF "1.5.0" "$work/out.txt" || fail "versions does not list 1.5.0"
flash bogus-command
expect "an unknown command is a usage error" 2 "bogus-command"
flash flash --port COM21 --version 9.9.9
expect "an unknown release is a usage error" 2 "9.9.9"

# Both boards' runs end, and so does the program (it used to crash on its way out).
flash flash --port COM21 --port COM22 --version 1.4.2
expect "flash of two boards" 0 "OK"
[ -z "$(private_folders)" ] || fail "the flash left private folders: $(private_folders)"
for port in COM21 COM22; do
    flash_file=$work/boards/$port/flash.bin
    for part in bootloader.bin:0 partitions.bin:32768 firmware-1.4.2.bin:131072; do
        file=$store_dir/releases/1.4.2/${part%%:*}
        offset=${part##*:}
        if ! cmp -s -n "$(stat -c %s "$file")" "$file" <(tail -c +$((offset + 1)) "$flash_file" 2>/dev/null); then
            fail "$port does not hold ${part%%:*} at $offset"
        fi
    done
done

# One board failing fails the run, and the other board still succeeds.
echo '{"write_flash": {"fail_at_percent": 40}}' >"$work/boards/COM22/control.json"
flash flash --port COM21 --port COM22 --version 1.4.2
expect "one failing board fails the run" 1 "FAILED"
grep -E -q "COM21 +OK" "$work/out.txt" || fail "COM21 did not succeed beside the failing COM22"

# Ctrl+C mid-write (Wine hands SIGINT to the program as Windows' Ctrl+C): every tool ends, the
# private folders go, the summary says INTERRUPTED and the status is 130.
for port in COM21 COM22; do
    echo '{"write_flash": {"hang": true}}' >"$work/boards/$port/control.json"
    rm -f "$work/boards/$port/runs.jsonl"
done
"$wine" "$folder/kestova-flash.exe" flash --port COM21 --port COM22 --version 1.4.2 \
    >"$work/out" 2>&1 &
program=$!
writing() { grep -q write_flash "$work/boards/$1/runs.jsonl" 2>/dev/null; }
for _ in $(seq 300); do writing COM21 && writing COM22 && break; sleep 0.1; done
if writing COM21 && writing COM22; then
    kill -INT "$program"
    status=0
    wait "$program" || status=$?
    tr -d '\r' <"$work/out" >"$work/out.txt"
    expect "Ctrl+C mid-write" 130 "INTERRUPTED"
    for _ in $(seq 50); do pgrep -f "${work##*/}.tool.esptool" >/dev/null || break; sleep 0.1; done
    pgrep -f "${work##*/}.tool.esptool" >/dev/null && fail "an esptool.exe outlived Ctrl+C"
    leftovers=$(private_folders)
    [ -z "$leftovers" ] || fail "left in the temporary folder: $leftovers"
else
    kill "$program" 2>/dev/null || true
    fail "the boards never started writing"
fi

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "kestova-flash.exe behaved under Wine"
