# Windows: one folder, zipped, that is the base directory: the program with Qt's libraries and
# plugins beside it (copied by windeployqt from the Qt that built it), resources/ and the
# examples. An esptool.exe put into the folder is the one the program runs.
# kestova-flash needs a subset of the program's Qt libraries, which windeployqt puts beside both.
install(TARGETS kestova-utility kestova-flash RUNTIME DESTINATION . COMPONENT program)
install_base_directory_files(.)

find_program(WINDEPLOYQT windeployqt HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)
install(CODE "
    execute_process(
        COMMAND \"${WINDEPLOYQT}\" --no-translations --no-system-d3d-compiler --no-opengl-sw
                \"\${CMAKE_INSTALL_PREFIX}/kestova-utility.exe\"
        COMMAND_ERROR_IS_FATAL ANY)
" COMPONENT program)

set(CPACK_GENERATOR ZIP)
