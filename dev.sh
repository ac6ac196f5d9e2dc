#!/usr/bin/env bash
# Kestova Utility's one entry point for developers and CI.
#   ./dev.sh run    install what is missing, build (the window and build/kestova-flash, its
#                   command-line twin), start the program
#   ./dev.sh demo   the same, with no store and no board: the stand-in store serving
#                   tools/demo_store, the stand-in flashing tool and a simulated board
#   ./dev.sh test   install what is missing, build, run every test (the macOS compile check
#                   among them); build for Windows with MinGW-w64 and run those tests under
#                   Wine (with ../shared/qt6-base-mingw-w64 beside the checkout); then run the
#                   tests again under AddressSanitizer and UndefinedBehaviorSanitizer (clang)
#   ./dev.sh tsan   build with ThreadSanitizer (clang) and run the tests of the threads
#   ./dev.sh fuzz [seconds]   build the fuzzers and run each for that long (default 60)
#   ./dev.sh bench  install what is missing, build optimised, measure the program side by side
#                   with what a user would run instead, print one table (bench/README.md);
#                   ./dev.sh bench --only "many boards at once" takes one measurement
#   ./dev.sh translations [code]   bring translations/*.ts up to date with the sources and list
#                   the texts still to translate; with a code, first start that language's file
#                   (README.md, "Adding or updating a language")
# bench, tsan and fuzz take long and are run by hand; CI runs test only. See tests/README.md.
set -euo pipefail
cd "$(dirname "$0")"

# lupdate and lrelease, which turn translations/*.ts into the .qm files the program embeds;
# libgcrypt, which checks the maker's signatures and hashes the images.
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-serialport-dev qt6-tools-dev
    qt6-l10n-tools libgcrypt20-dev)
# Dark mode and the desktop's palette on Linux come from the GTK platform theme; Qt's own
# words (in its standard dialogs and error texts) in the user's language come with its
# translations.
RUN_PACKAGES=(qt6-gtk-platformtheme qt6-translations-l10n)
# Text measurements in the offscreen tests need a real font. The sanitizer pass builds with
# clang, so that both compilers see every line on every run.
# test_install builds the .deb, whose dependencies come from dpkg-dev's dpkg-shlibdeps, runs the
# tests' stand-in esptool bundled in it, and has lintian check it.
# The portability check compiles every source against LLVM's C++ library, as macOS uses. The
# Windows build is made with MinGW-w64 (with libgcrypt's Windows build for the signature checks)
# and its tests run under Wine, which needs a display of its own (Xvfb, with xauth). The Windows
# installer is made with wixl (msitools) and signed, in its test, with osslsigncode and a
# certificate that openssl makes; Python 3 runs the stand-in esptool and plays a board on a
# pseudo-terminal for the Windows serial test.
TEST_PACKAGES=(fonts-dejavu-core clang libclang-rt-dev dpkg-dev lintian python3
    libc++-14-dev g++-mingw-w64-x86-64-posix libgcrypt-mingw-w64-dev wine64 xvfb xauth
    wixl msitools osslsigncode openssl)
# The download figures are taken against curl; the window's text needs a real font; one start-up
# figure is taken on a display server of the bench's own.
BENCH_PACKAGES=(curl fonts-dejavu-core xvfb)

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Where ccache is installed, a build of sources already compiled (by another build folder, or a
# fresh clone of the same tree) takes them from its cache.
COMPILER_LAUNCHER=()
if command -v ccache >/dev/null; then
    COMPILER_LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

build() { # build-dir [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "${COMPILER_LAUNCHER[@]}" "$@" >/dev/null
    cmake --build "$dir"
}

run_tests() { # build-dir [ctest options...]
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" --output-on-failure -j "$(nproc)" "${@:2}"
}

# Qt base for Windows (built with MinGW-w64; the program reaches serial ports through Windows' own
# API, so it needs no Qt SerialPort), beside the checkout as CI puts it (KESTOVA_WINDOWS_QT names
# another place).
WINDOWS_QT=${KESTOVA_WINDOWS_QT:-../shared/qt6-base-mingw-w64}

# The programs, the stand-ins and the tests built for Windows with MinGW-w64; the ZIP laid out
# and listed; the tests run under Wine from the unpacked ZIP. Without Qt for Windows, says so.
windows_tests() {
    if [ ! -d "$WINDOWS_QT" ]; then
        echo "Windows run skipped: $WINDOWS_QT (Qt for Windows) is not beside the checkout," \
            "so the Windows programs were neither built nor tested (README.md, Windows)."
        return 0
    fi
    local started built packaged
    started=$(date +%s)
    # Unoptimised and without debugging information: the quickest to build, and what the tests
    # need; a release is built as Release (README.md, Windows).
    build build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
        -DCMAKE_PREFIX_PATH="$(cd "$WINDOWS_QT" && pwd)" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DKESTOVA_BUILD_BENCHMARKS=OFF
    built=$(date +%s)
    rm -rf build-windows/package
    (cd build-windows && cpack -G ZIP -B package >/dev/null)
    local zip
    zip=$(echo build-windows/package/*.zip)
    echo "The Windows ZIP, $zip:"
    cmake -E tar tf "$zip"
    (cd build-windows/package && cmake -E tar xf "${zip##*/}")
    packaged=$(date +%s)
    local status=0
    tests/windows/run_under_wine.sh build-windows "${zip%.zip}" -j "$(nproc)" || status=$?
    echo "Windows: built in $((built - started)) s, packaged in $((packaged - built)) s," \
        "tested under Wine in $(($(date +%s) - packaged)) s"
    return "$status"
}

case "${1:-}" in
run)
    install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
    build build -DKESTOVA_BUILD_TESTS=OFF
    exec ./build/kestova-utility
    ;;
demo)
    install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
    build build -DKESTOVA_BUILD_TESTS=OFF
    # The program reads .env from beside itself: a staged copy gets its own, so the demo
    # leaves build/.env alone.
    stage=$(mktemp -d)
    trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$stage"' EXIT
    trap 'exit 143' TERM INT
    cp build/kestova-utility "$stage/"
    cp -r build/resources "$stage/"
    build/tools/kestova-fake-store --dir tools/demo_store >"$stage/store-address" &
    for _ in $(seq 50); do [ -s "$stage/store-address" ] && break; sleep 0.1; done
    printf 'SUPABASE_URL=%s\nSUPABASE_KEY=demo-key\nFIRMWARE_TOKEN=demo-token\n' \
        "$(cat "$stage/store-address")" >"$stage/.env"
    # The stand-in flashing tool answers as esptool from a folder of its own on PATH, keeps its
    # simulated flash in the stage, and takes its time, as a real board does, so that the log
    # and the bar can be watched.
    mkdir "$stage/tool" "$stage/flash"
    ln -s "$PWD/build/tools/fake-esptool" "$stage/tool/esptool"
    echo '{"erase_flash": {"stall_ms": 4000}, "write_flash": {"step_ms": 700}}' \
        >"$stage/flash/control.json"
    PATH="$stage/tool:$PATH" KESTOVA_FAKE_ESPTOOL_DIR="$stage/flash" \
        KESTOVA_DEMO_SIMULATED_BOARD=1 "$stage/kestova-utility" &
    wait $!
    ;;
test)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    # The real Windows build below makes the syntax-only pass over the Windows branches redundant.
    windows_syntax=ON
    [ ! -d "$WINDOWS_QT" ] || windows_syntax=OFF
    build build-tests -DKESTOVA_CHECK_WINDOWS_SYNTAX=$windows_syntax
    run_tests build-tests
    windows_tests
    # The benchmarks were built once above; the sanitizer pass needs only what it runs.
    build build-asan -DKESTOVA_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++ \
        -DKESTOVA_BUILD_BENCHMARKS=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests build-asan --label-exclude portability
    ;;
bench)
    install_missing "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
    # Optimised as shipped and without the tests' sanitizers, in a folder of its own.
    build build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTOVA_BUILD_TESTS=OFF \
        -DKESTOVA_BUILD_BENCHMARKS=ON
    exec build-bench/bench/kestova-bench "${@:2}"
    ;;
tsan)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build-tsan -DKESTOVA_TSAN=ON -DCMAKE_CXX_COMPILER=clang++
    # The programs whose threads meet: the message queue, the workers (the operation's, the
    # Tools menu's chip reading), the store client, the flashing-tool runner and the board
    # console's link.
    TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp" QT_QPA_PLATFORM=offscreen \
        ctest --test-dir build-tsan --output-on-failure -R \
        '^test_(channel|release_manager|version_menu|main_window|device_tools|esptool_runner|operation|board_console)$'
    ;;
translations)
    install_missing "${BUILD_PACKAGES[@]}"
    exec cmake -DLUPDATE=/usr/lib/qt6/bin/lupdate -DSOURCE_DIR="$PWD" -DNEW_LANGUAGE="${2:-}" \
        -P cmake/translations.cmake
    ;;
fuzz)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    shift
    exec tests/fuzz/run.sh "$@"
    ;;
*)
    echo "usage: $0 run|demo|test|bench|tsan|fuzz [seconds]|translations [code]" >&2
    exit 2
    ;;
esac
