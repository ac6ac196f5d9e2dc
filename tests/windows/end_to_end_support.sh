# Sourced by the Windows end-to-end scripts: their failures counted, Windows paths, the stand-in
# store (built for Windows) started on 127.0.0.1 for the programs to reach, and the temporary
# folder of the test's programs with the private folders they leave there. Needs $wine and $work
# (and $store_dir for the store); sets $store_pid and the three store settings.

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

start_stand_in_store() { # FAKE_STORE_EXE
    "$wine" "$1" --dir "$(windows_path "$store_dir")" >"$work/store-address" 2>"$work/store.log" &
    store_pid=$!
    for _ in $(seq 300); do [ -s "$work/store-address" ] && break; sleep 0.1; done
    [ -s "$work/store-address" ] || { cat "$work/store.log"; echo "The stand-in store did not start"; exit 1; }
    export SUPABASE_URL=$(tr -d '\r\n' <"$work/store-address") SUPABASE_KEY=e2e-key \
        FIRMWARE_TOKEN=e2e-token
}

# The programs of this test have a temporary folder of their own (run_under_wine.sh), in which
# their private folders are theirs alone.
mkdir "$work/temp"
export KESTOVA_WINDOWS_TEMP=$(windows_path "$work/temp")
private_folders() { find "$work/temp" -maxdepth 1 -name 'kestova-*'; }
