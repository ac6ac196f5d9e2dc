# The version resource and the icon of the Windows programs, compiled by the resource compiler
# (MinGW-w64's windres on Linux): without them Explorer shows a generic program and its
# Properties say nothing of what it is, who made it or which version it is.
enable_language(RC)

set(KESTOVA_MAKER_NAME "Kestova" CACHE STRING
    "The maker, as the Windows programs' version resource (CompanyName) and installer name it")

function(kestova_add_version_resource target description)
    set(KESTOVA_RESOURCE_PROGRAM ${target})
    set(KESTOVA_RESOURCE_FILE ${target}.exe)
    set(KESTOVA_RESOURCE_DESCRIPTION "${description}")
    set(KESTOVA_RESOURCE_ICON ${PROJECT_SOURCE_DIR}/resources/app_icon.ico)
    # A double quote inside a resource string is written twice.
    string(REPLACE "\"" "\"\"" KESTOVA_RESOURCE_MAKER "${KESTOVA_MAKER_NAME}")
    string(TIMESTAMP KESTOVA_RESOURCE_YEAR "%Y" UTC)
    # The binary version (Explorer's "File version") has four numbers.
    set(KESTOVA_RESOURCE_VERSION_NUMBERS
        "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
    set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.rc.in ${resource} @ONLY)
    target_sources(${target} PRIVATE ${resource})
endfunction()
