# Linux: the installation prefix is the base directory, /opt/kestova-utility unless told
# otherwise, so `cmake --install` makes one self-contained folder (the .tar.gz holds the same).
# The menu entry, its icons and the kestova-utility command go into /usr as the component
# "desktop", which only the .deb installs (or `cmake --install --component desktop`, as root).
# The board's udev rule goes both ways: into /usr/lib/udev/rules.d as the component "udev",
# which the .deb installs and applies, and into the base directory as "access_rule", so that the
# .tar.gz carries it for installing by hand.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX /opt/kestova-utility
        CACHE PATH "The installed base directory: the program, resources/ and .env" FORCE)
endif()

install(TARGETS kestova-utility kestova-flash RUNTIME DESTINATION . COMPONENT program)
install_base_directory_files(.)

set(KESTOVA_UDEV_RULE linux/60-kestova-one.rules)
install(FILES ${KESTOVA_UDEV_RULE} DESTINATION . COMPONENT access_rule)
install(FILES ${KESTOVA_UDEV_RULE} DESTINATION /usr/lib/udev/rules.d
        COMPONENT udev EXCLUDE_FROM_ALL)

install(FILES linux/kestova-utility.desktop DESTINATION /usr/share/applications
        COMPONENT desktop EXCLUDE_FROM_ALL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icon/hicolor DESTINATION /usr/share/icons
        COMPONENT desktop EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/resources/app_icon.png
        DESTINATION /usr/share/icons/hicolor/256x256/apps RENAME kestova-utility.png
        COMPONENT desktop EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon/app_icon.svg
        DESTINATION /usr/share/icons/hicolor/scalable/apps RENAME kestova-utility.svg
        COMPONENT desktop EXCLUDE_FROM_ALL)
# The commands on PATH are links to the programs in their base directory; each program resolves
# its link to find its files there.
install(CODE [[
    file(MAKE_DIRECTORY "$ENV{DESTDIR}/usr/bin")
    foreach(program kestova-utility kestova-flash)
        set(command_link "$ENV{DESTDIR}/usr/bin/${program}")
        message(STATUS "Installing: ${command_link} -> ${CMAKE_INSTALL_PREFIX}/${program}")
        file(CREATE_LINK "${CMAKE_INSTALL_PREFIX}/${program}" "${command_link}" SYMBOLIC)
    endforeach()
]] COMPONENT desktop EXCLUDE_FROM_ALL)

# What Debian asks of every package besides its files: the copyright (esptool's too, when it is
# bundled), a changelog compressed as Debian does (gzip -9n; dated SOURCE_DATE_EPOCH when that is
# set), and the reasons for lintian's findings that are by design.
if(KESTOVA_BUNDLED_ESPTOOL_PACKAGE)
    file(READ linux/debian/esptool_copyright.in KESTOVA_ESPTOOL_COPYRIGHT)
    string(CONFIGURE "${KESTOVA_ESPTOOL_COPYRIGHT}" KESTOVA_ESPTOOL_COPYRIGHT @ONLY)
endif()
set(debian_docs ${CMAKE_CURRENT_BINARY_DIR}/debian_docs)
string(TIMESTAMP KESTOVA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP KESTOVA_COPYRIGHT_YEAR "%Y" UTC)
configure_file(linux/debian/copyright.in ${debian_docs}/copyright @ONLY)
configure_file(linux/debian/changelog.in ${debian_docs}/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${debian_docs}/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${debian_docs}/copyright ${debian_docs}/changelog.gz
        DESTINATION /usr/share/doc/kestova-utility COMPONENT debian_docs EXCLUDE_FROM_ALL)
install(FILES linux/debian/lintian-overrides DESTINATION /usr/share/lintian/overrides
        RENAME kestova-utility COMPONENT debian_docs EXCLUDE_FROM_ALL)

# The maker's settings in the .deb: a configuration file of dpkg's in /etc/kestova-utility, which
# the base directory's .env links to. An owner's edit then survives an upgrade or a reinstall:
# dpkg keeps it, and asks when the maker's file changed too. The test build's .deb carries
# example settings, so that its checks see a maker's package.
set(KESTOVA_DEB_SETTINGS "${KESTOVA_ENV_FILE}")
if(NOT KESTOVA_DEB_SETTINGS AND KESTOVA_BUILD_TESTS)
    set(KESTOVA_DEB_SETTINGS ${PROJECT_SOURCE_DIR}/tests/data/maker.env)
endif()
if(KESTOVA_DEB_SETTINGS)
    set(KESTOVA_SETTINGS_CONFFILE /etc/kestova-utility/kestova.env)
    install(FILES ${KESTOVA_DEB_SETTINGS} DESTINATION /etc/kestova-utility RENAME kestova.env
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
            COMPONENT deb_settings EXCLUDE_FROM_ALL)
    install(CODE "
        message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/.env -> ${KESTOVA_SETTINGS_CONFFILE}\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
        file(CREATE_LINK \"${KESTOVA_SETTINGS_CONFFILE}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/.env\" SYMBOLIC)
    " COMPONENT deb_settings EXCLUDE_FROM_ALL)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/debian_control/conffiles "${KESTOVA_SETTINGS_CONFFILE}\n")
    set(CPACK_KESTOVA_DEB_SETTINGS ON)
endif()

# The licences in the base directory: the program's, esptool's when it is bundled, and those of the
# libraries the program runs with, as Debian's copyright files of this machine give them.
include(licenses.cmake)
install_esptool_license()
foreach(library IN ITEMS "libqt6core6|qt6-base|Qt 6 (Core, Gui, Widgets, Network): LGPL-3.0"
                         "libqt6serialport6|qt6-serialport|Qt 6 SerialPort: LGPL-3.0"
                         "libgcrypt20|libgcrypt|libgcrypt: LGPL-2.1-or-later"
                         "libgpg-error0|libgpg-error|libgpg-error: LGPL-2.1-or-later")
    string(REPLACE "|" ";" library "${library}")
    list(GET library 0 package)
    list(GET library 1 name)
    list(GET library 2 what)
    if(EXISTS /usr/share/doc/${package}/copyright)
        install_license_text(${name}.txt /usr/share/doc/${package}/copyright
                             "${what}, as Debian's copyright file gives it")
    endif()
endforeach()
install_license_index()

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_DEBIAN_PACKAGE_NAME kestova-utility)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries come from dpkg-shlibdeps (package dpkg-dev); Qt's platform plugins are loaded,
# not linked, so they are named here. The GTK theme brings the desktop's dark mode, Qt's
# translations its own words in the user's language (the program's are built in).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The bundled esptool's Python and the modules it imports (espefuse and espsecure would need
# more; the program runs neither).
if(KESTOVA_BUNDLED_ESPTOOL_PACKAGE)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", python3 (>= 3.10), python3-serial, python3-click,"
           " python3-rich-click, python3-intelhex")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme, qt6-translations-l10n")
# They reload udev's rules after installing and removing the board's rule.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_SOURCE_DIR}/linux/debian/postinst ${CMAKE_CURRENT_SOURCE_DIR}/linux/debian/postrm)
if(KESTOVA_DEB_SETTINGS)
    list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/debian_control/conffiles)
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
