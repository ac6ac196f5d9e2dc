# Signs a Windows file (a program or the installer) in place with the maker's code-signing
# certificate, through Debian's osslsigncode: Authenticode with SHA-256, time-stamped when the
# maker names a time-stamp server. Included by CPack's scripts, which get the maker's settings
# as CPACK_KESTOVA_SIGNING_CERTIFICATE and CPACK_KESTOVA_SIGNING_TIMESTAMP_URL (windows.cmake);
# the certificate's password comes from the environment variable KESTOVA_SIGNING_PASSWORD.

function(kestova_sign_file file)
    find_program(osslsigncode osslsigncode)
    if(NOT osslsigncode)
        message(FATAL_ERROR "Signing needs osslsigncode (Debian's package osslsigncode).")
    endif()
    # osslsigncode reads the password from a file, which only its owner may read and which goes
    # at once: on its command line the password would be visible to every user of the machine.
    get_filename_component(folder "${file}" DIRECTORY)
    set(password_file "${folder}/.signing-password")
    file(WRITE "${password_file}" "")
    file(CHMOD "${password_file}" PERMISSIONS OWNER_READ OWNER_WRITE)
    file(APPEND "${password_file}" "$ENV{KESTOVA_SIGNING_PASSWORD}")
    set(time_stamp "")
    if(CPACK_KESTOVA_SIGNING_TIMESTAMP_URL)
        set(time_stamp -ts "${CPACK_KESTOVA_SIGNING_TIMESTAMP_URL}")
    endif()
    execute_process(
        COMMAND "${osslsigncode}" sign -pkcs12 "${CPACK_KESTOVA_SIGNING_CERTIFICATE}"
                -readpass "${password_file}" -h sha256 -n "Kestova Utility" ${time_stamp}
                -in "${file}" -out "${file}.signed"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    file(REMOVE "${password_file}")
    if(NOT status EQUAL 0)
        file(REMOVE "${file}.signed")
        message(FATAL_ERROR "${file} could not be signed with ${CPACK_KESTOVA_SIGNING_CERTIFICATE} "
                            "(is KESTOVA_SIGNING_PASSWORD its password?):\n${output}")
    endif()
    file(RENAME "${file}.signed" "${file}")
    message(STATUS "Signed: ${file}")
endfunction()

# Whether the maker gave a certificate; says so when not, as every package is then unsigned.
function(kestova_signing_wanted result)
    if(CPACK_KESTOVA_SIGNING_CERTIFICATE)
        set(${result} ON PARENT_SCOPE)
    else()
        message(STATUS "Not signed: no code-signing certificate was given "
                       "(KESTOVA_SIGNING_CERTIFICATE), so Windows' SmartScreen warns of the "
                       "programs and the installer")
        set(${result} OFF PARENT_SCOPE)
    endif()
endfunction()
