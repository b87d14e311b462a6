# Warnings everyone links; kept at zero.
add_library(quellix_warnings INTERFACE)
target_compile_options(quellix_warnings INTERFACE -Wall -Wextra)

# Adds a static library made of every .cpp in the calling folder (not below it).
function(quellix_library name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE quellix_warnings)
endfunction()

# Adds the test executable of a folder: every .cpp in it, linked with the given libraries.
# A folder with its own main.cpp (the headless Qt tests) does without gtest_main.
function(quellix_test name)
    if(NOT QUELLIX_TESTS)
        return()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE quellix_warnings GTest::gtest GTest::gmock ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    target_compile_definitions(${name} PRIVATE QUELLIX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# With QUELLIX_FUZZ (clang): one libFuzzer program per fuzz/Fuzz<Name>.cpp of the calling folder,
# named fuzz_<Name>, linked with the given libraries. scripts/fuzz.sh runs each for a bounded time.
function(quellix_fuzz_targets)
    if(NOT QUELLIX_FUZZ)
        return()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/Fuzz*.cpp)
    foreach(source ${sources})
        get_filename_component(stem ${source} NAME_WE)
        string(REGEX REPLACE "^Fuzz" "" stem ${stem})
        add_executable(fuzz_${stem} ${source})
        target_compile_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
        target_link_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(fuzz_${stem} PRIVATE quellix_warnings ${ARGN})
        set_property(GLOBAL APPEND PROPERTY QUELLIX_FUZZ_TARGETS fuzz_${stem})
    endforeach()
endfunction()
