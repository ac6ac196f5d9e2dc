#!/bin/sh
# Runs a program of the Windows build under Wine: ctest's launcher for that build's tests. The
# prefix, the display and the library path come from run_under_wine.sh, which starts ctest.
if [ -z "${WINEPREFIX:-}" ] || [ -z "${KESTOVA_WINDOWS_FOLDER:-}" ]; then
    echo "Run the Windows tests through tests/windows/run_under_wine.sh (./dev.sh test)." >&2
    exit 1
fi
exec "${KESTOVA_WINE:-/usr/lib/wine/wine64}" "$@"
