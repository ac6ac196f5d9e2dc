# Run at install time (see windows_runtime.cmake): puts beside the programs every library that
# they and their plugins import, as windeployqt would. Windows matches a library's name without
# regard to case, and CMake compares the names in lower case; on a system whose files are named
# case by case, a folder of lower-case links to the libraries lets CMake find Qt6Core.dll as
# qt6core.dll. The first folder that holds a name provides it.
file(REMOVE_RECURSE "${KESTOVA_NAMES_FOLDER}")
file(MAKE_DIRECTORY "${KESTOVA_NAMES_FOLDER}")
foreach(folder IN LISTS KESTOVA_LIBRARY_FOLDERS)
    file(GLOB libraries "${folder}/*.dll")
    foreach(library IN LISTS libraries)
        get_filename_component(name "${library}" NAME)
        string(TOLOWER "${name}" name)
        if(NOT EXISTS "${KESTOVA_NAMES_FOLDER}/${name}")
            file(CREATE_LINK "${library}" "${KESTOVA_NAMES_FOLDER}/${name}" SYMBOLIC)
        endif()
    endforeach()
endforeach()

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${KESTOVA_OBJDUMP}")
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${KESTOVA_PROGRAMS}
    LIBRARIES ${KESTOVA_PLUGINS}
    DIRECTORIES "${KESTOVA_NAMES_FOLDER}"
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
    RESOLVED_DEPENDENCIES_VAR links
    UNRESOLVED_DEPENDENCIES_VAR windows_libraries)
set(libraries "")
foreach(link IN LISTS links)
    file(REAL_PATH "${link}" library)
    list(APPEND libraries "${library}")
endforeach()
file(INSTALL ${libraries} DESTINATION "${CMAKE_INSTALL_PREFIX}")

# What is shipped only runs: the libraries and plugins lose their debugging sections.
set(shipped "")
foreach(library IN LISTS libraries)
    get_filename_component(name "${library}" NAME)
    list(APPEND shipped "${CMAKE_INSTALL_PREFIX}/${name}")
endforeach()
foreach(plugin IN LISTS KESTOVA_PLUGIN_NAMES)
    if(EXISTS "${CMAKE_INSTALL_PREFIX}/${plugin}")
        list(APPEND shipped "${CMAKE_INSTALL_PREFIX}/${plugin}")
    endif()
endforeach()
execute_process(COMMAND "${KESTOVA_STRIP}" --strip-debug ${shipped} COMMAND_ERROR_IS_FATAL ANY)
list(JOIN windows_libraries " " windows_libraries)
message(STATUS "Left to Windows: ${windows_libraries}")
