# The Windows program: the same plain C++ units as on Linux, the platform layer of
# platform/win32/, linked statically so that pomeral.exe needs only Windows' own DLLs.
set(POMERAL_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${POMERAL_BIN_DIR})
add_link_options(-static -static-libgcc -static-libstdc++)
enable_language(RC)

add_subdirectory(framework)
add_subdirectory(tonegen)
add_subdirectory(dialogs)
add_subdirectory(testing)
add_subdirectory(menu)
add_subdirectory(platform/win32)
add_subdirectory(app)

# ZARN.TTF and its licence, made on the build machine as for Linux.
set(ZARN_FONT ${POMERAL_BIN_DIR}/ZARN.TTF)
set(ZARN_LICENSE ${POMERAL_BIN_DIR}/ZARN-LICENSE.txt)
add_custom_command(
  OUTPUT ${ZARN_FONT} ${ZARN_LICENSE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${POMERAL_BIN_DIR}
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/build_zarn_font.py
          /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ${ZARN_FONT}
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-dejavu-core/copyright ${ZARN_LICENSE}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/build_zarn_font.py
  COMMENT "Building ZARN.TTF"
  VERBATIM)
add_custom_target(zarn_font ALL DEPENDS ${ZARN_FONT} ${ZARN_LICENSE})
add_dependencies(pomeral zarn_font)

# The kit for Windows simulation writers (`cmake --install build-windows --component sdk`) and
# the example built on it, marshloop.exe.
add_subdirectory(kit)
add_subdirectory(examples/marsh-loop)

# What a Windows user downloads: the program folder as Pomeral-<version>-win64.zip, the
# program without its debugging information.
set(POMERAL_ZIP ${CMAKE_BINARY_DIR}/Pomeral-${PROJECT_VERSION}-win64.zip)
add_custom_command(
  OUTPUT ${POMERAL_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${POMERAL_ZIP} zip
  COMMAND ${CMAKE_COMMAND} -E make_directory zip
  COMMAND ${CMAKE_STRIP} -o zip/pomeral.exe $<TARGET_FILE:pomeral>
  COMMAND ${CMAKE_COMMAND} -E copy ${ZARN_FONT} ${ZARN_LICENSE} zip
  COMMAND ${CMAKE_COMMAND} -E chdir zip ${CMAKE_COMMAND} -E tar cf ${POMERAL_ZIP} --format=zip
          pomeral.exe ZARN.TTF ZARN-LICENSE.txt
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS pomeral ${ZARN_FONT} ${ZARN_LICENSE}
  COMMENT "Packing ${POMERAL_ZIP}"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${POMERAL_ZIP})

# A bare Win32 window in the same font: the yardstick of tools/measure_windows_startup.sh.
add_executable(bare_win32_window WIN32 tools/BareWin32Window.cpp)
set_target_properties(bare_win32_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_link_options(bare_win32_window PRIVATE -mwindows)
target_link_libraries(bare_win32_window PRIVATE gdi32 user32)

# The plain units' tests, run under Wine. GoogleTest is built from Debian's source package
# with the same compiler.
enable_testing()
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
add_subdirectory(tests/platform/win32)

# End-to-end tests of pomeral.exe under Wine on Xvfb with openbox, each with its own display and
# its own copy of the run's Wine prefix. The Linux scripts that hold for both run unchanged.
set(POMERAL_E2E_DIR ${PROJECT_SOURCE_DIR}/tests/e2e)
foreach(script main_window menu_keys menu_screen missing_font single_instance_race windows_launch windows_paths
    windows_single_instance)
  add_test(NAME e2e_wine_${script}
    COMMAND /usr/bin/python3 ${POMERAL_E2E_DIR}/on_wine.py ${POMERAL_E2E_DIR}/${script}.py
            --bin-dir ${POMERAL_BIN_DIR} --wine-prefix ${POMERAL_WINE_PREFIX} --timeout 150)
  set_tests_properties(e2e_wine_${script} PROPERTIES LABELS "windows;e2e" TIMEOUT 180
    FIXTURES_REQUIRED wine_prefix
    ENVIRONMENT POMERAL_MARKER_PROGRAM=$<TARGET_FILE:marker_program>)
endforeach()

# The launcher read by a screen reader's client in another process, through Active Accessibility.
add_test(NAME e2e_wine_windows_screen_reader
  COMMAND /usr/bin/python3 ${POMERAL_E2E_DIR}/on_wine.py ${POMERAL_E2E_DIR}/windows_screen_reader.py
          --bin-dir ${POMERAL_BIN_DIR} --wine-prefix ${POMERAL_WINE_PREFIX} --timeout 150)
set_tests_properties(e2e_wine_windows_screen_reader PROPERTIES LABELS "windows;e2e" TIMEOUT 180
  FIXTURES_REQUIRED wine_prefix
  ENVIRONMENT "POMERAL_MARKER_PROGRAM=$<TARGET_FILE:marker_program>;POMERAL_ACCESSIBLE_CLIENT=$<TARGET_FILE:accessible_client>")

# Keys and the mouse reaching a simulation: the key probe, a window program on the kit.
add_executable(keyprobe WIN32 tests/e2e/keyprobe/KeyProbe.cpp)
target_link_libraries(keyprobe PRIVATE pomeral_simulation_win32)
add_test(NAME e2e_wine_sim_keys
  COMMAND /usr/bin/python3 ${POMERAL_E2E_DIR}/on_wine.py ${POMERAL_E2E_DIR}/sim_keys.py
          --bin-dir ${POMERAL_BIN_DIR} --wine-prefix ${POMERAL_WINE_PREFIX} --timeout 150)
set_tests_properties(e2e_wine_sim_keys PROPERTIES LABELS "windows;e2e" TIMEOUT 180
  FIXTURES_REQUIRED wine_prefix ENVIRONMENT POMERAL_KEY_PROBE=$<TARGET_FILE:keyprobe>)

# A covered launcher brought forward: with Wine managing the windows itself, on a display
# with no window manager (Wine asks none to bring a window forward).
add_test(NAME e2e_wine_single_instance_covered
  COMMAND /usr/bin/python3 ${POMERAL_E2E_DIR}/windows_single_instance_covered.py
          --bin-dir ${POMERAL_BIN_DIR} --wine-prefix ${POMERAL_WINE_PREFIX} --timeout 150)
set_tests_properties(e2e_wine_single_instance_covered PROPERTIES LABELS "windows;e2e" TIMEOUT 180
  FIXTURES_REQUIRED wine_prefix)

# The commands, the kit's zip, the installer and their tests under Wine.
include(cmake/WindowsCommands.cmake)
include(cmake/WindowsKit.cmake)
include(cmake/WindowsInstaller.cmake)
