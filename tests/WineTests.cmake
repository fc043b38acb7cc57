# The Windows build's tests run under Wine: the prefixes they use and how a test program starts.
find_program(POMERAL_WINE wine REQUIRED)
# Wine prefixes, made afresh once per test run by the wine_prefix test: a template that each
# end-to-end test copies, and a copy the unit tests share. No Mono or Gecko installers, no
# debug chatter.
set(POMERAL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(POMERAL_WINE_UNIT_PREFIX ${CMAKE_BINARY_DIR}/wineprefix-units)
# The platform's tests make windows: Wine's desktop process belongs to a prefix and keeps the
# display of the program that started it, so they need a prefix apart from the console tests.
# There is no window manager on their display, so in that prefix Wine manages the windows itself.
set(POMERAL_WINE_WINDOW_PREFIX ${CMAKE_BINARY_DIR}/wineprefix-windows)
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
  WINEPREFIX=${POMERAL_WINE_UNIT_PREFIX} ${POMERAL_WINE})
add_test(NAME wine_prefix COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/e2e/wine_prefix.py
  ${POMERAL_WINE_PREFIX} ${POMERAL_WINE_UNIT_PREFIX} --unmanaged ${POMERAL_WINE_WINDOW_PREFIX})
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 180)

# One CTest test per test program: a Wine start per test case would cost minutes.
function(gtest_discover_tests target)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES LABELS windows TIMEOUT 300 FIXTURES_REQUIRED wine_prefix)
endfunction()

# Where windows_kit_builds_example builds the example against the installed kit.
set(ZARN_KIT_EXAMPLE_DIR ${CMAKE_BINARY_DIR}/kit-example)
# The Linux build to compare with: scripts/build.sh's tree unless told otherwise.
set(POMERAL_LINUX_BIN_DIR ${PROJECT_SOURCE_DIR}/build/bin CACHE PATH "The Linux program folder")
