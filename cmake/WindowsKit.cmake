# What a Windows simulation writer downloads: the kit as Zarn-<version>-win64-sdk.zip beside the
# launcher's zip: the headers, the MinGW-w64 libraries, the CMake package with its toolchain
# file and the cell font (the `sdk` install), the guide, and the example's sources.
set(ZARN_SDK_ZIP ${CMAKE_BINARY_DIR}/Zarn-${ZARN_KIT_VERSION}-win64-sdk.zip)

# A writer's tests for Windows: GoogleTest as the tree's own Windows tests use it, built with the
# same compiler and installed with the kit as the package GTest, which find_package(GTest) finds
# through the kit's toolchain file.
install(TARGETS gtest gtest_main EXPORT ZarnGTestTargets ARCHIVE DESTINATION lib COMPONENT sdk EXCLUDE_FROM_ALL)
install(EXPORT ZarnGTestTargets NAMESPACE GTest:: FILE GTestTargets.cmake DESTINATION lib/cmake/GTest
        COMPONENT sdk EXCLUDE_FROM_ALL)
install(DIRECTORY ${POMERAL_GTEST_SOURCE}/googletest/include/gtest DESTINATION include COMPONENT sdk EXCLUDE_FROM_ALL)
configure_file(${PROJECT_SOURCE_DIR}/kit/GTestConfig.cmake.in ${CMAKE_BINARY_DIR}/kit/GTestConfig.cmake COPYONLY)
get_directory_property(zarn_gtest_version DIRECTORY ${POMERAL_GTEST_SOURCE} DEFINITION GOOGLETEST_VERSION)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/kit/GTestConfigVersion.cmake
  VERSION ${zarn_gtest_version} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/kit/GTestConfig.cmake ${CMAKE_BINARY_DIR}/kit/GTestConfigVersion.cmake
        DESTINATION lib/cmake/GTest COMPONENT sdk EXCLUDE_FROM_ALL)
set(ZARN_SDK_STAGE ${CMAKE_BINARY_DIR}/sdk-stage)
file(GLOB ZARN_EXAMPLE_SOURCES LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/marsh-loop/*)
add_custom_command(
  OUTPUT ${ZARN_SDK_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZARN_SDK_ZIP} ${ZARN_SDK_STAGE}
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --component sdk --prefix ${ZARN_SDK_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZARN_SDK_STAGE}/doc ${ZARN_SDK_STAGE}/examples/marsh-loop
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/writing-a-simulation.md ${ZARN_SDK_STAGE}/doc
  COMMAND ${CMAKE_COMMAND} -E copy ${ZARN_EXAMPLE_SOURCES} ${ZARN_SDK_STAGE}/examples/marsh-loop
  # The example ready to run: stripped, beside its font and licence.
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZARN_SDK_STAGE}/examples/marsh-loop-win64
  COMMAND ${CMAKE_STRIP} -o ${ZARN_SDK_STAGE}/examples/marsh-loop-win64/marshloop.exe $<TARGET_FILE:marshloop>
  COMMAND ${CMAKE_COMMAND} -E copy ${ZARN_FONT} ${ZARN_LICENSE} ${ZARN_SDK_STAGE}/examples/marsh-loop-win64
  COMMAND ${CMAKE_COMMAND} -E chdir ${ZARN_SDK_STAGE} ${CMAKE_COMMAND} -E tar cf ${ZARN_SDK_ZIP} --format=zip .
  DEPENDS pomeral_framework pomeral_tonegen pomeral_files pomeral_dialogs pomeral_win32_forms
          pomeral_simulation_win32 gtest gtest_main zarn_font marshloop ${ZARN_EXAMPLE_SOURCES} ${PROJECT_SOURCE_DIR}/docs/writing-a-simulation.md
  COMMENT "Packing ${ZARN_SDK_ZIP}"
  VERBATIM)
add_custom_target(windows_sdk_zip ALL DEPENDS ${ZARN_SDK_ZIP})

# The kit for real: installed into a temporary prefix, the example copied out of the tree and
# built against it; the marshloop.exe it makes is the one the end-to-end test below runs.
set(ZARN_KIT_EXAMPLE_DIR ${CMAKE_BINARY_DIR}/kit-example)
add_test(NAME windows_kit_builds_example
  COMMAND /bin/bash ${PROJECT_SOURCE_DIR}/tests/install/windows_kit_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_COMMAND}
          ${PROJECT_SOURCE_DIR}/examples/marsh-loop ${CMAKE_OBJDUMP} ${ZARN_KIT_EXAMPLE_DIR} ${POMERAL_WINE_UNIT_PREFIX})
set_tests_properties(windows_kit_builds_example PROPERTIES LABELS windows TIMEOUT 900
  FIXTURES_SETUP windows_kit_example FIXTURES_REQUIRED wine_prefix)

# What Windows users get carries its identity (version information, manifest, the launcher's and
# the example's icons) and no debugging information: the zip's programs and the kit's example.
set(POMERAL_IDENTITY ${PROJECT_SOURCE_DIR}/tests/install/windows_identity.py)
foreach(program IN ITEMS pomeral ${POMERAL_WINDOWS_COMMANDS})
  set(icon)
  if(program STREQUAL pomeral)
    set(icon --icon ${PROJECT_SOURCE_DIR}/app/win32/pomeral.ico)
  endif()
  add_test(NAME windows_identity_${program}
    COMMAND /usr/bin/python3 ${POMERAL_IDENTITY} ${CMAKE_BINARY_DIR}/zip/${program}.exe --stripped ${icon}
            --version OriginalFilename=${program}.exe --version ProductVersion=${PROJECT_VERSION})
endforeach()
add_test(NAME windows_identity_marshloop
  COMMAND /usr/bin/python3 ${POMERAL_IDENTITY} ${ZARN_SDK_STAGE}/examples/marsh-loop-win64/marshloop.exe --stripped
          --icon ${PROJECT_SOURCE_DIR}/examples/marsh-loop/marshloop.ico --version "ProductName=Marsh Loop")
set_tests_properties(windows_identity_marshloop PROPERTIES LABELS windows)

# Marsh Loop under Wine and openbox, with the Linux scripts: a game played, saved and loaded,
# a damaged save refused (the kit-built program); the leaving query; started from the launcher;
# a press and a close during a status message kept for after it.
set(MARSH_LOOP_EXE $<TARGET_FILE:marshloop>)
foreach(script marsh_loop marsh_loop_leaving marsh_loop_from_menu marsh_loop_waits)
  add_test(NAME e2e_wine_${script}
    COMMAND /usr/bin/python3 ${POMERAL_E2E_DIR}/on_wine.py ${POMERAL_E2E_DIR}/${script}.py
            --bin-dir ${POMERAL_BIN_DIR} --wine-prefix ${POMERAL_WINE_PREFIX} --timeout 150)
  set_tests_properties(e2e_wine_${script} PROPERTIES LABELS "windows;e2e" TIMEOUT 180
    FIXTURES_REQUIRED wine_prefix ENVIRONMENT POMERAL_MARSH_LOOP=${MARSH_LOOP_EXE})
endforeach()
set_tests_properties(e2e_wine_marsh_loop PROPERTIES FIXTURES_REQUIRED "wine_prefix;windows_kit_example"
  ENVIRONMENT POMERAL_MARSH_LOOP=${ZARN_KIT_EXAMPLE_DIR}/marshloop.exe)

# Marsh Loop read by a screen reader's client in another process, through Active Accessibility.
add_test(NAME e2e_wine_windows_marsh_loop_screen_reader
  COMMAND /usr/bin/python3 ${POMERAL_E2E_DIR}/on_wine.py ${POMERAL_E2E_DIR}/windows_marsh_loop_screen_reader.py
          --bin-dir ${POMERAL_BIN_DIR} --wine-prefix ${POMERAL_WINE_PREFIX} --timeout 150)
set_tests_properties(e2e_wine_windows_marsh_loop_screen_reader PROPERTIES LABELS "windows;e2e" TIMEOUT 180
  FIXTURES_REQUIRED wine_prefix
  ENVIRONMENT "POMERAL_MARSH_LOOP=${MARSH_LOOP_EXE};POMERAL_ACCESSIBLE_CLIENT=$<TARGET_FILE:accessible_client>")

# A save made by the Linux build loads in the Windows build, and the reverse.
set(POMERAL_LINUX_MARSH_LOOP ${POMERAL_LINUX_BIN_DIR}/../examples/marsh-loop/marshloop)
add_test(NAME e2e_wine_marsh_loop_saves_cross
  COMMAND /usr/bin/python3 ${POMERAL_E2E_DIR}/marsh_loop_saves_cross.py
          --bin-dir ${POMERAL_BIN_DIR} --wine-prefix ${POMERAL_WINE_PREFIX} --timeout 200)
set_tests_properties(e2e_wine_marsh_loop_saves_cross PROPERTIES LABELS "windows;e2e" TIMEOUT 230
  FIXTURES_REQUIRED wine_prefix SKIP_RETURN_CODE 77
  ENVIRONMENT "POMERAL_MARSH_LOOP=${MARSH_LOOP_EXE};POMERAL_LINUX_MARSH_LOOP=${POMERAL_LINUX_MARSH_LOOP}")

