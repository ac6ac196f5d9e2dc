# Run by CPack once the Windows package's files are staged, before it packs them: signs the two
# programs (never a bundled esptool.exe, which is Espressif's) with the maker's certificate.
include(${CMAKE_CURRENT_LIST_DIR}/signing.cmake)
kestova_signing_wanted(signing)
if(signing)
    file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/kestova-utility.exe"
                               "${CPACK_TEMPORARY_DIRECTORY}/kestova-flash.exe")
    list(LENGTH programs count)
    if(NOT count EQUAL 2)
        message(FATAL_ERROR "Found ${count} programs to sign in ${CPACK_TEMPORARY_DIRECTORY}, "
                            "not kestova-utility.exe and kestova-flash.exe: ${programs}")
    endif()
    foreach(program IN LISTS programs)
        kestova_sign_file("${program}")
    endforeach()
endif()
