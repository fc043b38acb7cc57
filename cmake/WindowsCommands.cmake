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
