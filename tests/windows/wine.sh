#!/bin/sh
# Runs a test program of the Windows build under Wine: ctest's launcher for that build's tests.
# The prefix, the display and the library path come from run_under_wine.sh, which starts ctest.
if [ -z "${WINEPREFIX:-}" ] || [ -z "${KESTOVA_WINDOWS_FOLDER:-}" ]; then
    echo "Run the Windows tests through tests/windows/run_under_wine.sh (./dev.sh test)." >&2
    exit 1
fi
# QtTest's report does not reach a pipe under Wine (there is no console): it is written to a
# file and printed from there.
report=$(mktemp "${TMPDIR:-/tmp}/kestova-test-report.XXXXXX")
status=0
"${KESTOVA_WINE:-/usr/lib/wine/wine64}" "$@" -o "Z:$report,txt" || status=$?
tr -d '\r' <"$report"
rm -f "$report"
exit "$status"
