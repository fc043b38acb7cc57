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
          pomeral_simulation_win32 pomeral_testing zarn_reference gtest gtest_main zarn_font marshloop ${ZARN_EXAMPLE_SOURCES} ${PROJECT_SOURCE_DIR}/docs/writing-a-simulation.md
  COMMENT "Packing ${ZARN_SDK_ZIP}"
  VERBATIM)
add_custom_target(windows_sdk_zip ALL DEPENDS ${ZARN_SDK_ZIP})
