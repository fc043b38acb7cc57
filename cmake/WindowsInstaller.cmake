# Pomeral-<version>-setup.exe, made with Debian's makensis from installer/pomeral.nsi: the
# stripped programs and the font of the program folder, staged apart so that the installer
# holds exactly the files the script names.
find_program(POMERAL_MAKENSIS makensis)
find_program(POMERAL_CONVERT convert REQUIRED)
if(NOT POMERAL_MAKENSIS)
  message(WARNING "makensis not found: no installer (apt-get install nsis)")
  return()
endif()

# The programs the installer carries; installer/pomeral.nsi names the same files.
set(POMERAL_WINDOWS_PROGRAMS pomeral ${POMERAL_WINDOWS_COMMANDS})
set(POMERAL_STAGE ${CMAKE_BINARY_DIR}/installer-stage)
set(POMERAL_SETUP ${CMAKE_BINARY_DIR}/Pomeral-${PROJECT_VERSION}-setup.exe)
set(POMERAL_INSTALLER_SCRIPT ${PROJECT_SOURCE_DIR}/installer/pomeral.nsi)
set(POMERAL_FONT_HASHES ${PROJECT_SOURCE_DIR}/installer/font-hashes.txt)
# The uninstall entry's help link; the same placeholder as the launcher's maker's address.
set(POMERAL_HELP_URL "https://example.invalid/zarn" CACHE STRING "The installer's help link")
set(POMERAL_STAGE_COMMANDS)
foreach(program IN LISTS POMERAL_WINDOWS_PROGRAMS)
  list(APPEND POMERAL_STAGE_COMMANDS
    COMMAND ${CMAKE_STRIP} -o ${POMERAL_STAGE}/$<TARGET_FILE_NAME:${program}> $<TARGET_FILE:${program}>)
endforeach()
add_custom_command(
  OUTPUT ${POMERAL_SETUP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${POMERAL_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${POMERAL_STAGE}
  ${POMERAL_STAGE_COMMANDS}
  COMMAND ${CMAKE_COMMAND} -E copy ${ZARN_FONT} ${ZARN_LICENSE} ${POMERAL_STAGE}
  COMMAND ${CMAKE_COMMAND} -DHASHES=${POMERAL_FONT_HASHES} -DCATALOGUE=${PROJECT_SOURCE_DIR}/menu/Catalogue.cpp
          -DOUT=${POMERAL_STAGE}/installer.nsh -P ${PROJECT_SOURCE_DIR}/cmake/InstallerDefines.cmake
  # The finish page's picture: the program's icon on the launcher's black, not the stock one.
  COMMAND ${POMERAL_CONVERT} -size 164x314 xc:black ( ${PROJECT_SOURCE_DIR}/app/win32/pomeral.ico[5]
          -resize 128x128 ) -gravity north -geometry +0+48 -composite -alpha off
          BMP3:${POMERAL_STAGE}/wizard.bmp
  COMMAND ${POMERAL_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION}
          -DVERSION_QUAD=${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0
          -DSTAGE=${POMERAL_STAGE} -DHELP_URL=${POMERAL_HELP_URL} -DICON=${PROJECT_SOURCE_DIR}/app/win32/pomeral.ico
          -DOUTFILE=${POMERAL_SETUP} ${POMERAL_INSTALLER_SCRIPT}
  DEPENDS ${POMERAL_WINDOWS_PROGRAMS} ${ZARN_FONT} ${ZARN_LICENSE} ${POMERAL_INSTALLER_SCRIPT}
          ${PROJECT_SOURCE_DIR}/menu/Catalogue.cpp ${PROJECT_SOURCE_DIR}/cmake/InstallerDefines.cmake
          ${PROJECT_SOURCE_DIR}/cmake/FontHashes.cmake ${POMERAL_FONT_HASHES}
  COMMENT "Building ${POMERAL_SETUP}"
  VERBATIM)
add_custom_target(windows_installer ALL DEPENDS ${POMERAL_SETUP})
