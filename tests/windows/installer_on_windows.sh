#!/usr/bin/env bash
# The Windows installer as an owner gets it, under Wine in a prefix and a temporary folder of its
# own: CPack builds the MSI from the Windows build, signed with a certificate made for the test
# and with the stand-in tool bundled as esptool.exe and a .env for the stand-in store; an older
# version is installed first and replaced; then the installed programs, the Start-menu entry,
# the entry in Apps & Features, the version resources, the signatures and the licences are
# checked, and the uninstall must leave nothing behind. The ZIP of the same build (unsigned, as
# it was made without a certificate) must hold the licences too.
#   installer_on_windows.sh BUILD_DIR ZIP_FOLDER
# Run by run_under_wine.sh, which provides the display Wine needs.
set -euo pipefail
build=$(cd "$1" && pwd)
folder=$(cd "$2" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
wine=${KESTOVA_WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver
: "${DISPLAY:?run through tests/windows/run_under_wine.sh}"
version=$(sed -n 's/^project(KestovaUtility VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")

work=$(mktemp -d "${TMPDIR:-/tmp}/kestova-installer.XXXXXX")
store_pid=
program=
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    [ -z "$store_pid" ] || kill "$store_pid" 2>/dev/null || true
    WINEPREFIX=$work/prefix "$wineserver" -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
source "$(dirname "$0")/end_to_end_support.sh"
store_dir=$source_dir/tools/demo_store
export TMPDIR=$work TEMP=$work TMP=$work

# A prefix of its own, whose user folders are not the caller's and which adds nothing to the
# Linux desktop's menus.
mkdir "$work/home"
export HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
"$wine" wineboot -i </dev/null >/dev/null 2>&1
drive_c=$WINEPREFIX/drive_c
installed=$drive_c/Program\ Files/Kestova\ Utility

# The stand-in store runs on the ZIP's libraries.
WINEPATH=$(windows_path "$folder") start_stand_in_store "$build/tools/kestova-fake-store.exe"

# A throwaway code-signing certificate.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Kestova installer test" \
    -addext "extendedKeyUsage=codeSigning" -keyout "$work/key.pem" -out "$work/cert.pem" \
    2>/dev/null
export KESTOVA_SIGNING_PASSWORD=installer-test-password
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.p12" \
    -passout env:KESTOVA_SIGNING_PASSWORD
signed() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1; }

# What a maker bundles (KESTOVA_BUNDLED_ESPTOOL, KESTOVA_ENV_FILE) goes into the base directory;
# the test adds the same through CPack, so that the build need not be configured again.
printf 'SUPABASE_URL=%s\nSUPABASE_KEY=%s\nFIRMWARE_TOKEN=%s\n' \
    "$SUPABASE_URL" "$SUPABASE_KEY" "$FIRMWARE_TOKEN" >"$work/maker.env"
cat >"$work/bundle.cmake" <<EOF
file(INSTALL "$build/tools/fake-esptool.exe" DESTINATION "\${CMAKE_INSTALL_PREFIX}"
     RENAME esptool.exe)
file(INSTALL "$work/maker.env" DESTINATION "\${CMAKE_INSTALL_PREFIX}" RENAME .env)
EOF
unset SUPABASE_URL SUPABASE_KEY FIRMWARE_TOKEN

package() { # folder [cpack options...]
    local out=$1
    shift
    if ! (cd "$build" && cpack -G External -B "$out" "$@") >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log"
        echo "cpack could not make the installer"
        exit 1
    fi
    msi=$(echo "$out"/*.msi)
}
package "$work/older" -D CPACK_PACKAGE_VERSION=0.9.0
older_msi=$msi
package "$work/package" -D "CPACK_KESTOVA_SIGNING_CERTIFICATE=$work/cert.p12" \
    -D "CPACK_INSTALL_SCRIPTS=$work/bundle.cmake"
echo "The installer: ${msi##*/}, $(stat -c %s "$msi") bytes"
if signed "$msi"; then echo "ok: the installer is signed"; else fail "the installer's signature:"; cat "$work/verify.log"; fi
signed "$older_msi" && fail "the installer made without a certificate is signed"
grep -q "Not signed: no code-signing certificate" "$work/cpack.log" &&
    fail "the signed build said it was not signed"

msiexec() { # /i or /x, installer
    status=0
    "$wine" msiexec "$1" "$(windows_path "$2")" /qn </dev/null >"$work/msiexec.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || { fail "msiexec $1 ${2##*/} ended with $status"; cat "$work/msiexec.log"; }
}
uninstall_entries() {
    "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | grep -E '^HKEY|DisplayName|DisplayVersion|Publisher|UninstallString' |
        grep -E -B1 -A3 'DisplayName +REG_SZ +Kestova Utility' || true
}
start_menu_entries() { find "$drive_c" -path '*/Start Menu/*' -iname '*kestova*'; }

# An older version, then this one over it: one installation remains, of this version. A rebuild
# of the same version replaces the installed one too: its upgrade row takes an equal version.
msiinfo export "$msi" Upgrade | tr -d '\r' | grep -P '^\{[-0-9A-F]+\}\t\t'"$version"'\t\t513\t\tWIX_UPGRADE_DETECTED$' >/dev/null ||
    fail "the installer's upgrade does not take the same version: $(msiinfo export "$msi" Upgrade)"
msiexec /i "$older_msi"
[ -x "$installed/kestova-utility.exe" ] || fail "the older version installed no program"
msiexec /i "$msi"
entries=$(uninstall_entries)
if [ "$(grep -c DisplayName <<<"$entries")" -ne 1 ] ||
    ! grep -Eq "DisplayVersion +REG_SZ +$version$" <<<"$entries" ||
    ! grep -Eq 'UninstallString +REG_EXPAND_SZ +MsiExec.exe /X\{' <<<"$entries"; then
    fail "Apps & Features does not list one Kestova Utility $version with its uninstall:"
    echo "$entries"
else
    echo "ok: the upgrade left one entry in Apps & Features, for $version"
fi

# Per machine in Program Files, with the maker's files beside the program.
for file in kestova-utility.exe kestova-flash.exe esptool.exe .env Qt6Core.dll libstdc++-6.dll \
    platforms/qwindows.dll resources/app_icon.ico licenses/kestova-utility.txt; do
    [ -f "$installed/$file" ] || fail "not installed: Program Files/Kestova Utility/$file"
done
shortcut=$(start_menu_entries)
if [ "$(wc -l <<<"$shortcut")" -ne 1 ] || [ "${shortcut##*/}" != "Kestova Utility.lnk" ] ||
    ! grep -aq 'kestova-utility.exe' "$shortcut"; then
    fail "the Start menu's entry for kestova-utility.exe was not found: $shortcut"
else
    echo "ok: the Start menu has Kestova Utility"
fi

# The installed programs: signed, with their version resource and icon, and no debugging
# sections in what they load.
version_strings() { # program: the version resource's strings, name and value on a line each
    x86_64-w64-mingw32-objcopy -O binary --only-section=.rsrc "$1" "$work/rsrc"
    iconv -c -f UTF-16LE -t UTF-8 "$work/rsrc" | tr -s '\0' '\n'
}
resource_value() { sed -n "/\x01$1\$/{n;p;q}" <<<"$2"; }
for program in kestova-utility kestova-flash; do
    exe=$installed/$program.exe
    signed "$exe" || { fail "$program.exe is not signed:"; cat "$work/verify.log"; }
    strings=$(version_strings "$exe")
    for field in FileVersion:$version ProductVersion:$version ProductName:"Kestova Utility" \
        CompanyName:Kestova OriginalFilename:$program.exe; do
        value=$(resource_value "${field%%:*}" "$strings")
        [ "$value" = "${field#*:}" ] || fail "$program.exe's ${field%%:*} is \"$value\", not \"${field#*:}\""
    done
    # The binary version Explorer shows: VS_FIXEDFILEINFO after its signature 0xFEEF04BD.
    # The signature, the structure's version, then the file version's two double words.
    fixed=$(od -An -tx1 -v "$work/rsrc" | tr -d ' \n' | grep -o 'bd04effe.\{24\}' || true)
    IFS=. read -r major minor patch <<<"$version"
    expected=$(printf '%02x%02x%02x%02x%02x%02x%02x%02x' $((minor & 255)) $((minor >> 8)) \
        $((major & 255)) $((major >> 8)) 0 0 $((patch & 255)) $((patch >> 8)))
    [ "${fixed:16:16}" = "$expected" ] || fail "$program.exe's binary file version is ${fixed:16:16}"
    # The icon: a group icon (type 14) among the resources' types.
    x86_64-w64-mingw32-objdump -p "$exe" | grep -E '^[0-9a-f]{3}   Entry: ID: 0x00000e,' >/dev/null ||
        fail "$program.exe carries no icon"
done
for library in "$installed"/*.dll "$installed"/*/*.dll; do
    x86_64-w64-mingw32-objdump -h "$library" | grep ' \.debug_' >/dev/null &&
        fail "${library##*/} is shipped with debugging sections"
done
echo "ok: the programs' version resources and signatures, the libraries stripped"

# The licences, in the installed folder and in the ZIP.
for base in "$installed" "$folder"; do
    licenses=$base/licenses
    for text in "kestova-utility.txt:distributed under the terms the maker gives" \
        "qt/LGPL-3.0-only.txt:GNU LESSER GENERAL PUBLIC LICENSE" \
        "gcc-runtime.txt:GCC RUNTIME LIBRARY EXCEPTION" \
        "mingw-w64.txt:mingw-w64-libraries/winpthreads" \
        "libgcrypt.txt:libgcrypt" "libgpg-error.txt:libgpg-error"; do
        grep -qF "${text#*:}" "$licenses/${text%%:*}" 2>/dev/null ||
            fail "${base##*/}/licenses/${text%%:*} does not say \"${text#*:}\""
    done
    for listed in qt/ gcc-runtime.txt mingw-w64.txt libgcrypt.txt libgpg-error.txt; do
        grep -qxF "$listed" "$licenses/kestova-utility.txt" 2>/dev/null ||
            fail "${base##*/}/licenses/kestova-utility.txt does not list $listed"
    done
done
signed "$folder/kestova-flash.exe" && fail "the ZIP made without a certificate holds a signed program"

# The installed programs run from Program Files alone: nothing of the build's folders on the
# path, the store's settings from the maker's .env beside them, and the bundled esptool.exe,
# which is on no path, is the one the window asks for its version.
run_installed() { # program [arguments...]
    status=0
    env -u WINEPATH timeout 120 "$wine" "$installed/$1" "${@:2}" </dev/null >"$work/out" 2>&1 ||
        status=$?
    tr -d '\r' <"$work/out" >"$work/out.txt"
}
run_installed kestova-flash.exe --version
if [ "$status" -ne 0 ] || ! grep -qx "kestova-flash $version" "$work/out.txt"; then
    fail "kestova-flash.exe --version: status $status"; cat "$work/out.txt"
fi
run_installed kestova-flash.exe versions
if [ "$status" -ne 0 ] || ! grep -qF 1.4.2 "$work/out.txt" || ! grep -qF 1.5.0 "$work/out.txt"; then
    fail "kestova-flash.exe versions against the store of the installed .env: status $status"
    cat "$work/out.txt"
else
    echo "ok: the installed kestova-flash.exe lists the store's releases"
fi

mkdir "$work/tool-state"
KESTOVA_FAKE_ESPTOOL_DIR=$(windows_path "$work/tool-state") WINEQT_QPA_PLATFORM=offscreen \
    KESTOVA_LANGUAGE=en env -u WINEPATH "$wine" "$installed/kestova-utility.exe" \
    </dev/null >"$work/out" 2>&1 &
program=$!
for _ in $(seq 300); do
    grep -q '"version"' "$work/tool-state/runs.jsonl" 2>/dev/null && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
if grep -q '"version"' "$work/tool-state/runs.jsonl" 2>/dev/null; then
    echo "ok: the installed window started and asked the bundled esptool.exe for its version"
else
    fail "the installed window did not ask the bundled esptool.exe for its version; its output:"
    tr -d '\r' <"$work/out"
fi
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
program=

# The uninstall takes everything it installed.
msiexec /x "$msi"
[ ! -e "$installed" ] || fail "left in Program Files: $(find "$installed")"
[ -z "$(start_menu_entries)" ] || fail "left in the Start menu: $(start_menu_entries)"
[ -z "$(uninstall_entries)" ] || fail "left in Apps & Features: $(uninstall_entries)"

[ "$failures" -eq 0 ] || { echo "installer_on_windows: $failures failed"; exit 1; }
echo "installer_on_windows: the installer behaved under Wine"
