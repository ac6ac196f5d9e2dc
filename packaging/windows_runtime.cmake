# What windeployqt would put beside the programs, for a build without it: the plugins the
# programs load (the Windows platform and, for runs without a display, the offscreen one; the
# native style; TLS through Schannel; the image formats of the icons), then every library the
# programs and those plugins import, found among Qt's, the compiler's runtime and the libraries
# of the MinGW-w64 tree (where Debian's *-mingw-w64-dev packages put theirs). What is found in
# none of them is Windows' own.
set(qt_plugins "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
set(kestova_deployed_plugins
    platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll
    tls/qschannelbackend.dll tls/qcertonlybackend.dll
    imageformats/qico.dll imageformats/qgif.dll imageformats/qjpeg.dll)

set(library_folders "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
if(IS_ABSOLUTE "${libstdcxx}")
    get_filename_component(compiler_runtime "${libstdcxx}" DIRECTORY)
    list(APPEND library_folders "${compiler_runtime}")
endif()
foreach(root IN LISTS CMAKE_FIND_ROOT_PATH)
    list(APPEND library_folders "${root}/bin" "${root}/lib")
endforeach()

set(deployed_plugin_files "")
foreach(plugin IN LISTS kestova_deployed_plugins)
    if(EXISTS "${qt_plugins}/${plugin}")
        get_filename_component(plugin_folder "${plugin}" DIRECTORY)
        install(FILES "${qt_plugins}/${plugin}" DESTINATION ${plugin_folder} COMPONENT program)
        list(APPEND deployed_plugin_files "${qt_plugins}/${plugin}")
    endif()
endforeach()

find_program(KESTOVA_OBJDUMP NAMES ${CMAKE_OBJDUMP} objdump REQUIRED)
# The libraries are shipped without their debugging sections, which no owner's machine reads
# (MinGW-w64's libstdc++-6.dll is 23.7 MB with them).
find_program(KESTOVA_STRIP NAMES ${CMAKE_STRIP} strip REQUIRED)
install(CODE "
    set(KESTOVA_OBJDUMP \"${KESTOVA_OBJDUMP}\")
    set(KESTOVA_STRIP \"${KESTOVA_STRIP}\")
    set(KESTOVA_PLUGIN_NAMES \"${kestova_deployed_plugins}\")
    set(KESTOVA_PROGRAMS \"\${CMAKE_INSTALL_PREFIX}/kestova-utility.exe\"
                         \"\${CMAKE_INSTALL_PREFIX}/kestova-flash.exe\")
    set(KESTOVA_PLUGINS \"${deployed_plugin_files}\")
    set(KESTOVA_LIBRARY_FOLDERS \"${library_folders}\")
    set(KESTOVA_NAMES_FOLDER \"${CMAKE_CURRENT_BINARY_DIR}/windows-library-names\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/windows_runtime_install.cmake\")
" COMPONENT program)

# The runtime's licences, as Debian's MinGW-w64 packages give them.
install_license_text(gcc-runtime.txt /usr/share/doc/gcc-mingw-w64-base/copyright
    "libstdc++-6.dll and libgcc_s_seh-1.dll (GCC's runtime): GPL-3.0-or-later with the GCC \
Runtime Library Exception, as Debian's copyright file of MinGW-w64's GCC gives it")
install_license_text(mingw-w64.txt /usr/share/doc/mingw-w64-x86-64-dev/copyright
    "libwinpthread-1.dll (MinGW-w64's winpthreads): MIT, as Debian's copyright file of \
MinGW-w64 gives it (mingw-w64-libraries/winpthreads)")
install_license_text(libgcrypt.txt /usr/share/doc/libgcrypt-mingw-w64-dev/copyright
    "libgcrypt-20.dll (libgcrypt): LGPL-2.1-or-later, as Debian's copyright file gives it")
install_license_text(libgpg-error.txt /usr/share/doc/libgpg-error-mingw-w64-dev/copyright
    "libgpg-error-0.dll (libgpg-error): LGPL-2.1-or-later, as Debian's copyright file gives it")
