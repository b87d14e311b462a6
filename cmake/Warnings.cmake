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
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE quellix_warnings GTest::gtest GTest::gmock ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    target_compile_definitions(${name} PRIVATE QUELLIX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
