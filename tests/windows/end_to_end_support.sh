# Sourced by the Windows end-to-end scripts: their failures counted, Windows paths, the stand-in
# store (built for Windows) started on 127.0.0.1 for the programs to reach, and the private
# folders they leave. Needs $wine, $work and $store_dir; sets $store_pid and the three store
# settings.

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

# Wine sets TEMP from the prefix: the programs' private folders go to the user's Temp there.
private_folders() { find "$WINEPREFIX"/drive_c/users/*/Temp -maxdepth 1 -name 'kestova-*'; }
