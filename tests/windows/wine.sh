#!/bin/bash
# Runs a test program of the Windows build under Wine: ctest's launcher for that build's tests.
# The prefix, the display and the library path come from run_under_wine.sh, which starts ctest.
if [ -z "${WINEPREFIX:-}" ] || [ -z "${KESTOVA_WINDOWS_FOLDER:-}" ]; then
    echo "Run the Windows tests through tests/windows/run_under_wine.sh (./dev.sh test)." >&2
    exit 1
fi
# Wine keeps the QT_ variables to itself, as it does PATH: a Windows program gets them from the
# WINEQT_ ones. Without them a GUI test asks for Qt's "windows" platform, which it cannot find
# beside it, and Qt's message box saying so waits on the hidden display for ever.
for name in $(compgen -e); do
    [[ $name == QT_* ]] && export "WINE$name=${!name}"
done
# QtTest's report does not reach a pipe under Wine (there is no console): it is written to a
# file and printed from there.
report=$(mktemp "${TMPDIR:-/tmp}/kestova-test-report.XXXXXX")
# Each test program has a temporary folder (TEMP and TMP) of its own (run_under_wine.sh).
temp=$(mktemp -d "${TMPDIR:-/tmp}/kestova-test-temp.XXXXXX")
trap 'rm -f "$report"; rm -rf "$temp"' EXIT
export KESTOVA_WINDOWS_TEMP="Z:${temp//\//\\}"
"${KESTOVA_WINE:-/usr/lib/wine/wine64}" "$@" -o "Z:$report,txt" &
program=$!
# Now and then (2 runs in 24 of test_operation and test_cli) a test program does not end under
# Wine after its report is complete: its one thread left waits for ever in the program's exit,
# in libstdc++'s library detach (pthread_key_delete), for winpthreads' key lock, which no thread
# is left to release. The program is then stopped, said so, and judged by its report.
finished_for=0
while kill -0 "$program" 2>/dev/null; do
    sleep 0.5
    grep -q '^\*\*\*\*\*\*\*\*\* Finished testing' "$report" && finished_for=$((finished_for + 1))
    [ "$finished_for" -lt 20 ] || break
done
status=0
if kill -0 "$program" 2>/dev/null; then
    # SIGKILL: Wine takes a SIGTERM to the way out of the program, which waits on that same lock,
    # so the program stayed, and ctest stopped the test at its time-out with the report unread
    # (test_operation, test_chip_id, test_release_manager at -j 16).
    kill -KILL "$program"
    wait "$program" 2>/dev/null
    tr -d '\r' <"$report"
    echo "NOTE: the program did not end 10 s after its report under Wine; judged by the report."
    grep -q '^Totals: .* 0 failed' "$report" || status=1
    exit "$status"
fi
wait "$program" || status=$?
tr -d '\r' <"$report"
exit "$status"
