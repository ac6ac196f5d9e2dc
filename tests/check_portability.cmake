# Compiles the sources of one folder for a system this machine cannot run, with its branches for
# that system active, syntax only (nothing is linked, no moc output is needed):
#   cmake -DCOMPILER=... -DFLAGS=... -DSOURCE_DIR=<repository> -DGENERATED_DIR=<build>/generated
#         -DQT_HEADERS=<Qt's include folder> -DFOLDER=device [-DSKIP=app/a.cpp;...]
#         -P check_portability.cmake
# FLAGS and SKIP are lists separated by "|", which survive being passed through ctest.
cmake_minimum_required(VERSION 3.22)
string(REPLACE "|" ";" flags "${FLAGS}")
string(REPLACE "|" ";" skipped "${SKIP}")
# The stand-ins in tools/ include each other from their own folder.
set(includes -I${SOURCE_DIR} -I${SOURCE_DIR}/${FOLDER} -I${GENERATED_DIR} -isystem ${QT_HEADERS})
foreach(module Core Gui Widgets Network SerialPort)
    list(APPEND includes -isystem ${QT_HEADERS}/Qt${module})
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${FOLDER}/*.cpp")
list(SORT sources)
set(failures "")
set(checked 0)
foreach(source IN LISTS sources)
    if(source IN_LIST skipped)
        continue()
    endif()
    execute_process(
        COMMAND ${COMPILER} ${flags} -fsyntax-only ${includes} ${SOURCE_DIR}/${source}
        RESULT_VARIABLE result
        ERROR_VARIABLE diagnostics
        OUTPUT_QUIET)
    math(EXPR checked "${checked} + 1")
    if(NOT result EQUAL 0)
        string(APPEND failures "--- ${source}\n${diagnostics}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${COMPILER} rejects sources of ${FOLDER}/:\n${failures}")
endif()
message(STATUS "${COMPILER}: ${checked} sources of ${FOLDER}/ compile")
