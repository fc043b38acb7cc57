# The Windows program: the entry, the platform of platform/win32/, and its resources.
set(POMERAL_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
set(POMERAL_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0)
set(POMERAL_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/pomeral.manifest)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/win32/pomeral.manifest ${POMERAL_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/win32/pomeral.rc.in ${CMAKE_CURRENT_BINARY_DIR}/pomeral.rc @ONLY)

add_executable(pomeral WIN32 win32/main.cpp ${CMAKE_CURRENT_BINARY_DIR}/pomeral.rc)
target_link_libraries(pomeral PRIVATE pomeral_startup pomeral_platform_win32)
# The GUI subsystem with a plain main().
target_link_options(pomeral PRIVATE -mwindows)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/pomeral.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/win32/pomeral.ico;${CMAKE_CURRENT_SOURCE_DIR}/win32/zarn-logo.bmp;${POMERAL_MANIFEST}")

# The commands' identity: the same manifest and version information, compiled into each.
function(pomeral_command_identity command command_description)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${command}-identity.rc)
  configure_file(${PROJECT_SOURCE_DIR}/app/win32/CommandIdentity.rc.in ${rc} @ONLY)
  target_sources(${command} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${POMERAL_MANIFEST})
endfunction()
