# The Windows program: the same plain C++ units as on Linux, the platform layer of
# platform/win32/, linked statically so that pomeral.exe needs only Windows' own DLLs.
set(POMERAL_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${POMERAL_BIN_DIR})
add_link_options(-static -static-libgcc -static-libstdc++)

add_subdirectory(framework)
add_subdirectory(tonegen)
add_subdirectory(dialogs)
add_subdirectory(menu)
add_subdirectory(platform/win32)
add_subdirectory(app)

# The plain units' tests, run under Wine. GoogleTest is built from Debian's source package
# with the same compiler.
enable_testing()
find_program(POMERAL_WINE wine REQUIRED)
find_program(POMERAL_WINEBOOT wineboot REQUIRED)
# Wine's own prefix for this tree, made afresh once per test run by the wine_prefix test;
# no Mono or Gecko installers, no debug chatter.
set(POMERAL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(POMERAL_WINE_ENV WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEPREFIX=${POMERAL_WINE_PREFIX})
set(CMAKE_CROSSCOMPILING_EMULATOR env ${POMERAL_WINE_ENV} ${POMERAL_WINE})
add_test(NAME wine_prefix COMMAND ${CMAKE_COMMAND} -E env ${POMERAL_WINE_ENV}
  /bin/sh -c "wineserver -k; rm -rf '${POMERAL_WINE_PREFIX}' && '${POMERAL_WINEBOOT}' -i && wineserver -w")
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 180)
set(POMERAL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${POMERAL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)
# One CTest test per test program: a Wine start per test case would cost minutes.
function(gtest_discover_tests target)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES LABELS windows TIMEOUT 300 FIXTURES_REQUIRED wine_prefix)
endfunction()

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_library(pomeral_fakes INTERFACE)
target_include_directories(pomeral_fakes INTERFACE ${PROJECT_SOURCE_DIR}/tests/fakes)
add_subdirectory(tests/framework)
add_subdirectory(tests/tonegen)
add_subdirectory(tests/dialogs)
add_subdirectory(tests/menu)
add_subdirectory(tests/app)
