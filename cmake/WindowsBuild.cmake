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

# GoogleTest built from Debian's source package with the same compiler: the kit ships it for a
# writer's tests, and the project's own Windows tests use it.
set(POMERAL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${POMERAL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
foreach(target gtest gtest_main gmock gmock_main)
  target_compile_options(${target} PRIVATE -Wno-error)
endforeach()

# The commands, the kit's zip and the installer.
include(cmake/WindowsCommands.cmake)
include(cmake/WindowsKit.cmake)
include(cmake/WindowsInstaller.cmake)

# The tests, run under Wine (tests/WineTests.cmake): the same list as Linux's.
if(POMERAL_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()
