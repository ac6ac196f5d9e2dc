# Compiles the sources of one folder for a system this machine cannot run, with its branches for
# that system active, syntax only (nothing is linked, no moc output is needed):
#   cmake -DCOMPILER=... -DFLAGS=... -DSOURCE_DIR=<repository> -DGENERATED_DIR=<build>/generated
#         -DQT_HEADERS=<Qt's include folder> -DHEADER_DIR=<build folder of this compiler>
#         -DFOLDER=device [-DSKIP=app/a.cpp;...] -P check_portability.cmake
# Every source is still a translation unit of its own, but Qt's headers, which make up nearly all
# of what each one parses, are precompiled once into HEADER_DIR by a first run that names the
# folders instead of one folder, and takes the Qt headers that at least SHARED_BY of their files
# include:
#   cmake ... -DFOLDERS=core;store;... -DSHARED_BY=10 -P check_portability.cmake
# FLAGS, SKIP and FOLDERS are lists separated by "|", which survive being passed through ctest.
cmake_minimum_required(VERSION 3.22)
string(REPLACE "|" ";" flags "${FLAGS}")
string(REPLACE "|" ";" skipped "${SKIP}")
string(REPLACE "|" ";" folders "${FOLDERS}")
set(qt_modules Core Gui Widgets Network SerialPort)
# The stand-ins in tools/ include each other from their own folder.
set(includes -I${SOURCE_DIR} -I${SOURCE_DIR}/${FOLDER} -I${GENERATED_DIR} -isystem ${QT_HEADERS})
foreach(module IN LISTS qt_modules)
    list(APPEND includes -isystem ${QT_HEADERS}/Qt${module})
endforeach()

# g++ takes the precompiled header in place of the header it was made from, and rejects it, an
# error under -Werror, where the flags differ, rather than quietly parsing everything again.
# clang is given it directly, and instantiates the headers' templates once there instead of in
# every source.
set(header ${HEADER_DIR}/qt_headers.h)
if(COMPILER MATCHES "clang")
    set(precompiled ${header}.pch)
    set(precompile_flags -fpch-instantiate-templates)
    set(use_flags -include-pch ${precompiled})
else()
    set(precompiled ${header}.gch)
    set(precompile_flags "")
    set(use_flags -Winvalid-pch -include ${header})
endif()

if(NOT FOLDER)
    set(included "")
    foreach(folder IN LISTS folders)
        file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
        foreach(file IN LISTS files)
            file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*<Q[A-Za-z]*>")
            list(TRANSFORM lines REPLACE "^[^<]*<(Q[A-Za-z]*)>.*$" "\\1")
            list(REMOVE_DUPLICATES lines)
            list(APPEND included ${lines})
        endforeach()
    endforeach()
    set(qt_headers "")
    set(candidates ${included})
    list(REMOVE_DUPLICATES candidates)
    foreach(name IN LISTS candidates)
        set(files_including ${included})
        list(FILTER files_including INCLUDE REGEX "^${name}$")
        list(LENGTH files_including count)
        foreach(module IN LISTS qt_modules)
            if(count GREATER_EQUAL SHARED_BY AND EXISTS ${QT_HEADERS}/Qt${module}/${name})
                list(APPEND qt_headers ${name})
            endif()
        endforeach()
    endforeach()
    list(SORT qt_headers)
    list(TRANSFORM qt_headers REPLACE "(.+)" "#include <\\1>\n")
    string(JOIN "" text ${qt_headers})
    file(WRITE ${header} "${text}")
    file(REMOVE ${precompiled})
    execute_process(
        COMMAND ${COMPILER} ${flags} ${precompile_flags} ${includes}
                -x c++-header ${header} -o ${precompiled}
        RESULT_VARIABLE result
        ERROR_VARIABLE diagnostics
        OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${COMPILER} cannot precompile Qt's headers:\n${diagnostics}")
    endif()
    list(LENGTH qt_headers count)
    message(STATUS "${COMPILER}: ${count} Qt headers precompiled into ${precompiled}")
    return()
endif()

# Without it g++ would parse the header as text, correct but as slow as before.
if(NOT EXISTS ${precompiled})
    message(FATAL_ERROR "${precompiled} is missing: run the check through ctest, which makes it "
                        "first.")
endif()
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${FOLDER}/*.cpp")
list(SORT sources)
set(failures "")
set(checked 0)
foreach(source IN LISTS sources)
    if(source IN_LIST skipped)
        continue()
    endif()
    execute_process(
        COMMAND ${COMPILER} ${flags} ${use_flags} -fsyntax-only ${includes} ${SOURCE_DIR}/${source}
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
