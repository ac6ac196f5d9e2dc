# Windows: one folder, zipped, that is the base directory: the program with Qt's libraries and
# plugins and the compiler's runtime beside it, resources/ and the examples. An esptool.exe put
# into the folder is the one the program runs.
# kestova-flash needs a subset of the program's Qt libraries, which are put beside both.
install(TARGETS kestova-utility kestova-flash RUNTIME DESTINATION . COMPONENT program)
install_base_directory_files(.)
include(${CMAKE_CURRENT_LIST_DIR}/licenses.cmake)

# On Windows, Qt's windeployqt lays out the libraries and plugins. A build on another system
# (MinGW-w64 on Linux, cmake/mingw-w64.cmake) has none, so windows_deploy.cmake lays out the same
# folder from the programs' own imports.
find_program(WINDEPLOYQT windeployqt HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
if(WINDEPLOYQT AND CMAKE_HOST_WIN32)
    install(CODE "
        execute_process(
            COMMAND \"${WINDEPLOYQT}\" --no-translations --no-system-d3d-compiler --no-opengl-sw
                    \"\${CMAKE_INSTALL_PREFIX}/kestova-utility.exe\"
            COMMAND_ERROR_IS_FATAL ANY)
    " COMPONENT program)
else()
    include(${CMAKE_CURRENT_LIST_DIR}/windows_runtime.cmake)
endif()

# The licences in the base directory: the program's, Qt's, esptool's when it is bundled, and
# those of the runtime that windows_runtime.cmake lays out.
install_license_text(qt "${QT6_INSTALL_PREFIX}/LICENSES"
    "Qt ${Qt6_VERSION} (the Qt6*.dll libraries and the plugins' folders): LGPL-3.0-only, the \
texts of Qt's licences; Qt's source is at https://download.qt.io/archive/qt/")
install_esptool_license()
install_license_index()

# The installer: cpack -G External runs windows/installer.cmake, which makes an MSI with wixl.
set(KESTOVA_UPGRADE_CODE "1f4893e4-425e-4495-9a60-536ae2c5e1fc" CACHE STRING
    "The installer's upgrade code: the same in every version, so that a newer one replaces an \
older installation; a maker shipping its own build gives one of its own")
set(CPACK_KESTOVA_UPGRADE_CODE "${KESTOVA_UPGRADE_CODE}")
set(CPACK_KESTOVA_MAKER_NAME "${KESTOVA_MAKER_NAME}")
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/windows/installer.cmake)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)

# Signing: with the maker's certificate, CPack signs the programs in the ZIP and the installer
# and the installer itself (windows/signing.cmake).
set(KESTOVA_SIGNING_CERTIFICATE "" CACHE FILEPATH
    "The maker's code-signing certificate (PKCS#12) for the Windows programs and installer; its \
password is read from the environment variable KESTOVA_SIGNING_PASSWORD when packaging")
set(KESTOVA_SIGNING_TIMESTAMP_URL "" CACHE STRING
    "A time-stamp server (RFC 3161) for the signatures, so that they outlive the certificate")
if(NOT KESTOVA_SIGNING_CERTIFICATE)
    message(STATUS "The Windows packages will not be signed: no KESTOVA_SIGNING_CERTIFICATE")
endif()
set(CPACK_KESTOVA_SIGNING_CERTIFICATE "${KESTOVA_SIGNING_CERTIFICATE}")
set(CPACK_KESTOVA_SIGNING_TIMESTAMP_URL "${KESTOVA_SIGNING_TIMESTAMP_URL}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows/sign_programs.cmake)

set(CPACK_GENERATOR ZIP External)
