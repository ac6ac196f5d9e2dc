# Brings translations/*.ts up to date with the program's sources, or checks that they are.
#   cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<repository> -P cmake/translations.cmake
#       updates the files in place (./dev.sh translations): new texts come in unfinished, texts
#       no longer in the sources go, and each file's unfinished entries are listed. With
#       -DNEW_LANGUAGE=<code> (./dev.sh translations <code>) it first creates that language's file.
#   cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<repository> -DCHECK_DIR=<scratch folder> -P ...
#       updates copies in CHECK_DIR and fails when any entry in them is unfinished or obsolete,
#       which is what ctest's check_translations runs.
# lupdate reads every layer and front end, so that texts added anywhere reach the files.
# Locations are left out of the files: they would change with every edit of the sources.
foreach(folder app cli device store core)
    if(IS_DIRECTORY "${SOURCE_DIR}/${folder}")
        list(APPEND scanned "${SOURCE_DIR}/${folder}")
    endif()
endforeach()
set(options -locations none -extensions cpp,h -I "${SOURCE_DIR}")
if(NEW_LANGUAGE)
    if(NOT NEW_LANGUAGE MATCHES "^[a-z][a-z][a-z]?$")
        message(FATAL_ERROR "A language is a two- or three-letter code such as fr, not ${NEW_LANGUAGE}")
    endif()
    set(new_file "${SOURCE_DIR}/translations/kestova_${NEW_LANGUAGE}.ts")
    if(NOT EXISTS "${new_file}")
        execute_process(COMMAND "${LUPDATE}" ${options} -target-language ${NEW_LANGUAGE} ${scanned}
                                -ts "${new_file}" RESULT_VARIABLE status OUTPUT_QUIET)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "lupdate could not create ${new_file}")
        endif()
    endif()
endif()
file(GLOB shipped "${SOURCE_DIR}/translations/*.ts")
if(NOT shipped)
    message(FATAL_ERROR "No translations/*.ts under ${SOURCE_DIR}")
endif()

if(CHECK_DIR)
    file(REMOVE_RECURSE "${CHECK_DIR}")
    file(COPY ${shipped} DESTINATION "${CHECK_DIR}")
    file(GLOB updated "${CHECK_DIR}/*.ts")
else()
    # Texts that left the sources leave the files too; lupdate has already offered their
    # translations to similar new texts by then.
    list(APPEND options -no-obsolete)
    set(updated ${shipped})
endif()

execute_process(COMMAND "${LUPDATE}" ${options} ${scanned} -ts ${updated}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
# lupdate warns about every class it cannot resolve; its report is the lines after "Updating".
string(REGEX MATCHALL "(Updating|    )[^\n]*" report_lines "${report}")
list(JOIN report_lines "\n" report_text)
message(STATUS "lupdate:\n${report_text}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}):\n${report}")
endif()

set(problems "")
foreach(file IN LISTS updated)
    file(READ "${file}" text)
    # A ";" would split CMake's lists.
    string(REPLACE ";" "{semicolon}" text "${text}")
    get_filename_component(name "${file}" NAME)
    # Each message on one line: its source text and its translation's type, if any.
    string(REGEX MATCHALL "<source>[^<]*</source>([^<]|<comment>[^<]*</comment>|<extracomment>[^<]*</extracomment>|<translatorcomment>[^<]*</translatorcomment>)*<translation type=\"(unfinished|obsolete|vanished)\""
           open_entries "${text}")
    foreach(entry IN LISTS open_entries)
        string(REGEX REPLACE "^<source>([^<]*)</source>.*type=\"([a-z]+)\"$" "\\2: \\1" shown "${entry}")
        string(REPLACE "\n" "\\n" shown "${shown}")
        foreach(entity "&quot{semicolon}=\"" "&apos{semicolon}='" "&gt{semicolon}=>" "&lt{semicolon}=<"
                       "&amp{semicolon}=&")
            string(REGEX REPLACE "=.*" "" coded "${entity}")
            string(REGEX REPLACE "^[^=]*=" "" plain "${entity}")
            string(REPLACE "${coded}" "${plain}" shown "${shown}")
        endforeach()
        string(REPLACE "{semicolon}" ";" shown "${shown}")
        string(APPEND problems "  ${name}: ${shown}\n")
    endforeach()
endforeach()
if(problems AND CHECK_DIR)
    message(FATAL_ERROR "Translations to finish (run ./dev.sh translations, translate the "
                        "unfinished entries in translations/*.ts, e.g. with Qt Linguist):\n${problems}")
elseif(problems)
    message(STATUS "Unfinished entries to translate:\n${problems}")
else()
    message(STATUS "Every text is translated in: ${shipped}")
endif()
