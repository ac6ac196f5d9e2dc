# macOS: an app bundle in a disk image. The bundle's base directory is Contents/Resources (see
# get_base_path), where the user's .env goes too; macdeployqt copies Qt's frameworks and
# plugins into the bundle once everything else is in it, since it signs what it finds.
set_target_properties(kestova-utility PROPERTIES
    MACOSX_BUNDLE_BUNDLE_NAME "Kestova Utility"
    MACOSX_BUNDLE_GUI_IDENTIFIER "com.kestova.utility"
    MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION}
    MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION})
install(TARGETS kestova-utility BUNDLE DESTINATION . COMPONENT program)
# kestova-flash sits beside the program in the bundle, so it shares its base directory.
install(TARGETS kestova-flash RUNTIME DESTINATION kestova-utility.app/Contents/MacOS
        COMPONENT program)
install_base_directory_files(kestova-utility.app/Contents/Resources)

find_program(MACDEPLOYQT macdeployqt HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)
install(CODE "
    execute_process(
        COMMAND \"${MACDEPLOYQT}\" \"\${CMAKE_INSTALL_PREFIX}/kestova-utility.app\"
                \"-executable=\${CMAKE_INSTALL_PREFIX}/kestova-utility.app/Contents/MacOS/kestova-flash\"
        COMMAND_ERROR_IS_FATAL ANY)
" COMPONENT program)

set(CPACK_GENERATOR DragNDrop)
