# The instrumented builds. Each instruments every target of the build, so the project's own code
# is checked wherever it runs; Qt itself stays uninstrumented. They cannot be combined: the
# address and thread sanitizers each claim the whole address space, and the fuzz build already
# carries the address and undefined-behaviour checks.
set(kestova_instrumented_builds)
foreach(option KESTOVA_SANITIZE KESTOVA_TSAN KESTOVA_FUZZ)
    if(${option})
        list(APPEND kestova_instrumented_builds ${option})
    endif()
endforeach()
list(LENGTH kestova_instrumented_builds kestova_instrumented_count)
if(kestova_instrumented_count GREATER 1)
    message(FATAL_ERROR "Choose one of ${kestova_instrumented_builds}: they cannot be combined.")
endif()

if((KESTOVA_TSAN OR KESTOVA_FUZZ) AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "${kestova_instrumented_builds} needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

if(KESTOVA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(KESTOVA_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# Every library gets libFuzzer's coverage counters, so the fuzzers are led by what the project's
# code does with an input; only the fuzz programs link libFuzzer's own main().
if(KESTOVA_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
