# Debian's hardening for every optimised native Linux build, the packages' included: the flags
# dpkg-buildflags gives with all hardening features on (FORTIFY_SOURCE, the stack protector,
# format-string checks, RELRO and BINDNOW; Debian's compilers make position-independent
# executables by themselves). Only the hardening flags are taken: the optimisation and debugging
# ones stay the build type's. Left out where they cannot apply: an unoptimised build (FORTIFY
# needs the optimiser, and -Werror would stop the build on its warning), the instrumented
# builds, and cross builds.
option(KESTOVA_DISTRIBUTION_HARDENING "Build with dpkg-buildflags' hardening flags on Linux" ON)
find_program(KESTOVA_DPKG_BUILDFLAGS dpkg-buildflags)
if(KESTOVA_DISTRIBUTION_HARDENING AND KESTOVA_DPKG_BUILDFLAGS
   AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug"
   AND NOT (KESTOVA_SANITIZE OR KESTOVA_TSAN OR KESTOVA_FUZZ))
    set(kestova_hardening_flags)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${KESTOVA_DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        foreach(flag IN LISTS flags)
            if(flag MATCHES "^-D_FORTIFY_SOURCE=|^-fstack-protector|^-fstack-clash-protection$|^-fcf-protection|^-Wformat|^-Werror=format-security$")
                add_compile_options(${flag})
                list(APPEND kestova_hardening_flags ${flag})
            elseif(flag MATCHES "^-Wl,-z,(relro|now)$")
                add_link_options(${flag})
                list(APPEND kestova_hardening_flags ${flag})
            endif()
        endforeach()
    endforeach()
    set(KESTOVA_HARDENED ON)
    message(STATUS "Hardening flags (dpkg-buildflags): ${kestova_hardening_flags}")
endif()
