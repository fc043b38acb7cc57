# The commands in the Windows folder: they join the zip (packed again with them) and are
# tested under Wine against the Linux build of the same commands.
set(POMERAL_WINDOWS_COMMANDS zarn-tone zarn-state zarn-forms)
set(POMERAL_ZIP_COMMANDS)
foreach(program IN LISTS POMERAL_WINDOWS_COMMANDS)
  list(APPEND POMERAL_ZIP_COMMANDS
    COMMAND ${CMAKE_STRIP} -o zip/$<TARGET_FILE_NAME:${program}> $<TARGET_FILE:${program}>)
endforeach()
add_custom_command(OUTPUT ${POMERAL_ZIP} APPEND
  ${POMERAL_ZIP_COMMANDS}
  COMMAND ${CMAKE_COMMAND} -E chdir zip ${CMAKE_COMMAND} -E tar cf ${POMERAL_ZIP} --format=zip .
  DEPENDS ${POMERAL_WINDOWS_COMMANDS})

# The Linux build to compare with: scripts/build.sh's tree unless told otherwise.
set(POMERAL_LINUX_BIN_DIR ${PROJECT_SOURCE_DIR}/build/bin CACHE PATH "The Linux program folder")
add_test(NAME windows_commands
  COMMAND ${CMAKE_COMMAND} -E env POMERAL_WINE_TEMPLATE=${POMERAL_WINE_PREFIX}
          /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/e2e/windows_commands.py
          ${POMERAL_BIN_DIR} ${POMERAL_LINUX_BIN_DIR})
set_tests_properties(windows_commands PROPERTIES
  LABELS "windows;e2e" TIMEOUT 300 FIXTURES_REQUIRED wine_prefix SKIP_RETURN_CODE 77)

# zarn-forms.exe driven by keys on a display of its own.
add_test(NAME e2e_wine_forms
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/e2e/on_wine.py ${PROJECT_SOURCE_DIR}/tests/e2e/windows_forms.py
          --bin-dir ${POMERAL_BIN_DIR} --wine-prefix ${POMERAL_WINE_PREFIX} --timeout 250)
set_tests_properties(e2e_wine_forms PROPERTIES LABELS "windows;e2e" TIMEOUT 280 FIXTURES_REQUIRED wine_prefix)
