#!/usr/bin/env bash
# Records the signatures the catalogue signature test checks, made by the real minisign with two
# fresh keys (their secret halves are thrown away): run it again only to follow a new minisign.
#   tests/data/minisign/record.sh   (needs minisign)
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for key in first second; do
    minisign -G -f -W -p "$key.pub" -s "$work/$key.key" >/dev/null
done
# sign_as NAME KEY FILE CONTENTS [minisign options]: NAME.minisig, the signature of CONTENTS
# in a file called FILE (minisign's own trusted comment names it).
sign_as() {
    local name=$1 key=$2 file=$3 contents=$4
    shift 4
    printf '%s' "$contents" >"$work/$file"
    minisign -S -m "$work/$file" -s "$work/$key.key" "$@" >/dev/null
    mv "$work/$file.minisig" "$name.minisig"
}
# sign NAME KEY CONTENTS [minisign options]: the same, as versions.json.
sign() {
    local name=$1 key=$2
    shift 2
    sign_as "$name" "$key" versions.json "$@"
}
catalogue=$(cat versions.json; echo x)
catalogue=${catalogue%x}
sign default first "$catalogue"
sign legacy first "$catalogue" -l
sign by-second second "$catalogue"
sign release-comment first "$catalogue" -t "release 1.4.2"
sign of-1.4.3 first "${catalogue/1.4.2/1.4.3}"
sign of-stablE-legacy first "${catalogue/stable/stablE}" -l
sign_as as-beta-notes first beta-notes.json "$catalogue"
sign made-in-2017 first "$catalogue" -t "$(printf 'timestamp:1497000000\tfile:versions.json\thashed')"
