# Read by cpack once per generator. The archives are the base directory alone, one folder to
# unpack anywhere; the Debian package puts the base directory at /opt/kestova-utility and adds
# the menu entry and the command, whose absolute places need the DESTDIR way of staging.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_COMPONENTS_ALL program desktop)
    set(CPACK_SET_DESTDIR ON)
    set(CPACK_INSTALL_PREFIX /opt/kestova-utility)
else()
    set(CPACK_COMPONENTS_ALL program)
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
