# CPack's External generator runs this (cpack -G External): the Windows installer, an MSI made
# with wixl (Debian's msitools) from the staged base directory, signed like the programs.
# A per-machine install into Program Files with a Start-menu entry and an entry in Apps &
# Features; the upgrade code stays the same from version to version, so a newer installer
# replaces an older installation in place.
include(${CMAKE_CURRENT_LIST_DIR}/signing.cmake)

find_program(wixl wixl)
find_program(wixl_heat wixl-heat)
find_program(msiinfo msiinfo)
find_program(msibuild msibuild)
if(NOT wixl OR NOT wixl_heat OR NOT msiinfo OR NOT msibuild)
    message(FATAL_ERROR "The Windows installer is made with wixl, wixl-heat, msiinfo and msibuild "
                        "(Debian's package msitools).")
endif()

# CPack stages each component in a folder of its own, and what CPACK_INSTALLED_DIRECTORIES or
# CPACK_INSTALL_SCRIPTS add beside them: all of it together is the base directory installed.
set(work "${CPACK_TOPLEVEL_DIRECTORY}/msi")
set(base "${work}/base")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${base}")
file(GLOB staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(entry IN LISTS staged)
    get_filename_component(name "${entry}" NAME)
    if(name IN_LIST CPACK_COMPONENTS_ALL)
        file(COPY "${entry}/" DESTINATION "${base}")
    else()
        file(COPY "${entry}" DESTINATION "${base}")
    endif()
endforeach()
if(NOT EXISTS "${base}/kestova-utility.exe")
    message(FATAL_ERROR "No kestova-utility.exe was staged in ${CPACK_TEMPORARY_DIRECTORY}.")
endif()

# Every file but the program, which the template installs with its Start-menu entry.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${base}/*")
list(REMOVE_ITEM files "${base}/kestova-utility.exe")
list(JOIN files "\n" file_list)
file(WRITE "${work}/files.txt" "${file_list}\n")
execute_process(
    COMMAND "${wixl_heat}" --prefix "${base}/" --directory-ref INSTALLDIR
            --component-group KestovaFiles --var var.SourceDir --win64
    INPUT_FILE "${work}/files.txt" OUTPUT_FILE "${work}/files.wxs" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wixl-heat could not list ${base}.")
endif()

# Texts go into XML attributes.
function(xml_attribute variable text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()
xml_attribute(KESTOVA_MSI_MAKER "${CPACK_KESTOVA_MAKER_NAME}")
xml_attribute(KESTOVA_MSI_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}")
set(PROJECT_VERSION "${CPACK_PACKAGE_VERSION}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/installer.wxs.in" "${work}/installer.wxs" @ONLY)

set(installer "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi")
# wixl takes the files' paths relative to the folder it runs in.
execute_process(
    COMMAND "${wixl}" --arch x64 -D SourceDir=. -D Win64=yes -o "${installer}"
            "${work}/installer.wxs" "${work}/files.wxs"
    WORKING_DIRECTORY "${base}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wixl could not make the installer from ${work}/installer.wxs.")
endif()

# A newer installer replaces an installed older version; so should a rebuild of the same version,
# which WiX asks for with AllowSameVersionUpgrades. wixl lacks that, so the upgrade's row in the
# Upgrade table gets the flag it stands for: the version found may equal this one (513 =
# msidbUpgradeAttributesMigrateFeatures | msidbUpgradeAttributesVersionMaxInclusive).
execute_process(COMMAND "${msiinfo}" export "${installer}" Upgrade
                OUTPUT_VARIABLE upgrade_table RESULT_VARIABLE status)
string(REPLACE "\t1\t\tWIX_UPGRADE_DETECTED" "\t513\t\tWIX_UPGRADE_DETECTED" same_version_table
               "${upgrade_table}")
if(NOT status EQUAL 0 OR same_version_table STREQUAL upgrade_table)
    message(FATAL_ERROR "The installer's Upgrade table is not as wixl wrote it before:\n"
                        "${upgrade_table}")
endif()
file(WRITE "${work}/Upgrade.idt" "${same_version_table}")
execute_process(COMMAND "${msibuild}" "${installer}" -i Upgrade.idt WORKING_DIRECTORY "${work}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "msibuild could not write the installer's Upgrade table.")
endif()

# Signed when the programs were (sign_programs.cmake has said so when not).
if(CPACK_KESTOVA_SIGNING_CERTIFICATE)
    kestova_sign_file("${installer}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${installer}")
