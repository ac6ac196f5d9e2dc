# The licence texts of the program and of everything shipped with it, in licenses/ of the base
# directory as the component "licenses", which the archives and the Windows installer carry. (The
# .deb has Debian's copyright file instead, and the packages it depends on have theirs.)
# Each system's file names the texts of what it ships and then calls install_license_index.
set(KESTOVA_LICENSES licenses)
set_property(GLOBAL PROPERTY kestova_license_index "")

# One shipped part's licence: its text as found on this machine, installed as licenses/NAME, and
# a line for the folder's index saying what it covers.
function(install_license_text name text what)
    if(NOT EXISTS "${text}")
        message(FATAL_ERROR "The licence of ${what} was not found at ${text}: a package must "
                            "carry the licence of each part it ships.")
    endif()
    if(IS_DIRECTORY "${text}")
        install(DIRECTORY "${text}/" DESTINATION ${KESTOVA_LICENSES}/${name} COMPONENT licenses)
        set(name "${name}/")
    else()
        install(FILES "${text}" DESTINATION ${KESTOVA_LICENSES} RENAME ${name} COMPONENT licenses)
    endif()
    set_property(GLOBAL APPEND_STRING PROPERTY kestova_license_index "\n${name}\n    ${what}\n")
endfunction()

# esptool's, when a package bundles it: the licence from its Python package, or the GPL's text
# with where the source of a standalone esptool is.
function(install_esptool_license)
    if(KESTOVA_BUNDLED_ESPTOOL_PACKAGE)
        install_license_text(esptool.txt "${esptool_license}"
                             "esptool ${ESPTOOL_VERSION} (esptool-python/): GPL-2.0-or-later")
    elseif(KESTOVA_BUNDLED_ESPTOOL)
        install_license_text(esptool.txt /usr/share/common-licenses/GPL-2
            "esptool${CMAKE_EXECUTABLE_SUFFIX} (Espressif's esptool): GPL-2.0-or-later; its \
source is at https://github.com/espressif/esptool")
    endif()
endfunction()

# The program's own terms (as the .deb's copyright file gives them) with the index of the rest.
function(install_license_index)
    if(DEFINED KESTOVA_MAKER_NAME)
        set(KESTOVA_LICENSE_HOLDER "${KESTOVA_MAKER_NAME}")
    else()
        set(KESTOVA_LICENSE_HOLDER Kestova)
    endif()
    string(TIMESTAMP KESTOVA_COPYRIGHT_YEAR "%Y" UTC)
    get_property(KESTOVA_LICENSE_INDEX GLOBAL PROPERTY kestova_license_index)
    set(text ${CMAKE_CURRENT_BINARY_DIR}/kestova-utility-license.txt)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/kestova_license.txt.in ${text} @ONLY)
    install(FILES ${text} DESTINATION ${KESTOVA_LICENSES} RENAME kestova-utility.txt
            COMPONENT licenses)
endfunction()
