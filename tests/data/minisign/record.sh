#!/usr/bin/env bash
# Records the signatures the catalogue signature test checks, made by the real minisign with two
# fresh keys (their secret halves are thrown away): run it again only to follow a new minisign.
#   tests/data/minisign/record.sh   (needs minisign)
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for key in first second; do
    minisign -G -W -p "$key.pub" -s "$work/$key.key" >/dev/null
done
# sign NAME KEY CONTENTS [minisign options]: NAME.minisig, the signature of CONTENTS.
sign() {
    local name=$1 key=$2 contents=$3
    shift 3
    printf '%s' "$contents" >"$work/versions.json"
    minisign -S -m "$work/versions.json" -s "$work/$key.key" "$@" >/dev/null
    mv "$work/versions.json.minisig" "$name.minisig"
}
catalogue=$(cat versions.json; echo x)
catalogue=${catalogue%x}
sign default first "$catalogue"
sign legacy first "$catalogue" -l
sign by-second second "$catalogue"
sign release-comment first "$catalogue" -t "release 1.4.2"
sign of-1.4.3 first "${catalogue/1.4.2/1.4.3}"
sign of-stablE-legacy first "${catalogue/stable/stablE}" -l
