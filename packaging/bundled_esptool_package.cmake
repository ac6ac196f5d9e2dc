# esptool's Python package in the base directory: esptool-python/esptool/ with esptool's
# LICENSE and a note of its version and source beside it, and the launcher "esptool" that the
# program finds there first. It runs on the system's Python 3 with the modules that the .deb
# depends on (linux.cmake).
if(WIN32)
    message(FATAL_ERROR "KESTOVA_BUNDLED_ESPTOOL_PACKAGE needs a system Python 3, which Windows "
                        "lacks: give Espressif's esptool.exe as KESTOVA_BUNDLED_ESPTOOL.")
endif()

get_filename_component(esptool_package "${KESTOVA_BUNDLED_ESPTOOL_PACKAGE}" ABSOLUTE)
file(STRINGS "${esptool_package}/__init__.py" version_line
     REGEX "^__version__ = \"[0-9][^\"]*\"$" LIMIT_COUNT 1)
if(NOT version_line MATCHES "\"([0-9][^\"]*)\"")
    message(FATAL_ERROR "${esptool_package} is not esptool's Python package: its __init__.py "
                        "gives no __version__.")
endif()
set(ESPTOOL_VERSION ${CMAKE_MATCH_1})
if(ESPTOOL_VERSION VERSION_LESS 5)
    message(FATAL_ERROR "${esptool_package} is esptool ${ESPTOOL_VERSION}; the program needs 5.")
endif()

# The licence sits beside the package in esptool's source release (one folder further up in a
# copy that keeps the package in lib/), and in the wheel's dist-info folder.
file(GLOB esptool_license LIST_DIRECTORIES false
     "${esptool_package}/../LICENSE" "${esptool_package}/../../LICENSE"
     "${esptool_package}/../esptool-${ESPTOOL_VERSION}.dist-info/licenses/LICENSE"
     "${esptool_package}/../esptool-${ESPTOOL_VERSION}.dist-info/LICENSE")
if(NOT esptool_license)
    message(FATAL_ERROR "esptool's LICENSE was not found beside ${esptool_package} (nor in its "
                        "wheel's dist-info): the package must ship with it.")
endif()
list(GET esptool_license 0 esptool_license)

set(esptool_staging ${CMAKE_CURRENT_BINARY_DIR}/bundled_esptool)
configure_file(esptool_launcher.py.in ${esptool_staging}/esptool @ONLY)
configure_file(esptool_source.txt.in ${esptool_staging}/SOURCE.txt @ONLY)
message(STATUS "Bundled esptool: ${ESPTOOL_VERSION} from ${esptool_package}")

function(install_bundled_esptool_package destination)
    install(PROGRAMS ${esptool_staging}/esptool DESTINATION ${destination} COMPONENT program)
    install(DIRECTORY ${esptool_package}/ DESTINATION ${destination}/esptool-python/esptool
            COMPONENT program
            FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
            DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
            PATTERN __pycache__ EXCLUDE)
    install(FILES ${esptool_license} ${esptool_staging}/SOURCE.txt
            DESTINATION ${destination}/esptool-python COMPONENT program)
endfunction()
