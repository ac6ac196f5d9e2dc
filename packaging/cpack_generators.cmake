# Read by cpack once per generator. The archives are the base directory alone, one folder to
# unpack anywhere, with the board's udev rule to install by hand; the Debian package puts the
# base directory at /opt/kestova-utility and adds the menu entry, the command and the udev rule,
# whose absolute places need the DESTDIR way of staging.
# The maker's settings, when the build has them, go into the base directory of the archives, and
# into /etc as a configuration file of the .deb (see linux.cmake).
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_COMPONENTS_ALL program desktop udev debian_docs)
    if(CPACK_KESTOVA_DEB_SETTINGS)
        list(APPEND CPACK_COMPONENTS_ALL deb_settings)
    endif()
    set(CPACK_SET_DESTDIR ON)
    set(CPACK_INSTALL_PREFIX /opt/kestova-utility)
else()
    set(CPACK_COMPONENTS_ALL program)
    if(CPACK_KESTOVA_SETTINGS)
        list(APPEND CPACK_COMPONENTS_ALL settings)
    endif()
    # Only Linux makes a .tar.gz, and only Linux has the rule.
    if(CPACK_GENERATOR STREQUAL "TGZ")
        list(APPEND CPACK_COMPONENTS_ALL access_rule)
    endif()
    # The licence texts of what the archives and the Windows installer ship.
    if(CPACK_GENERATOR MATCHES "^(TGZ|ZIP|External)$")
        list(APPEND CPACK_COMPONENTS_ALL licenses)
    endif()
    # The Windows installer installs the base directory's contents into a folder it names.
    if(CPACK_GENERATOR STREQUAL "External")
        set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    else()
        set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
    endif()
endif()
