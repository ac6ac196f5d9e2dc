# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads, so that std::thread and
# Qt's threads share one runtime). Give the Windows Qt as CMAKE_PREFIX_PATH and the Linux one as
# the host tools' Qt:
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DCMAKE_PREFIX_PATH=/path/to/qt6-base-mingw-w64 \
#         -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KESTOVA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESTOVA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESTOVA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KESTOVA_MINGW_TRIPLE}-windres)

# Libraries for Windows are looked up only where Windows ones live: the MinGW-w64 tree (Debian's
# *-mingw-w64-dev packages install there) and the prefixes given, never the host's /usr.
# The programs (host tools such as lupdate, moc) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KESTOVA_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
