# The Windows kit's resources: the template zarn_windows_resources() fills in, the ZARN icon,
# the manifest, and the kit's own resource that Zarn::Win32 brings to a program naming none.
# Gathered in the build tree as the kit installs them, so that the example builds the same
# way inside this tree and out of it.
set(ZARN_RESOURCE_DIR ${CMAKE_BINARY_DIR}/zarn-resources)
set(ZARN_RESOURCE_KIT_VERSION ${ZARN_KIT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/platform/win32/simulation/Win32Program.rc.in ${ZARN_RESOURCE_DIR}/Win32Program.rc.in COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/platform/win32/simulation/Win32Program.manifest ${ZARN_RESOURCE_DIR}/Win32Program.manifest COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/app/win32/pomeral.ico ${ZARN_RESOURCE_DIR}/zarn.ico COPYONLY)
include(${PROJECT_SOURCE_DIR}/cmake/ZarnWindowsResources.cmake)

# The kit's own resource: in the tree with the build tree's paths, installed with the names of
# the files beside it (the resource compiler looks beside the script).
set(ZARN_RC_VERSION ${ZARN_KIT_VERSION})
set(ZARN_RC_DESCRIPTION "A railway simulation on the Zarn kit")
set(ZARN_RC_PRODUCT "Zarn kit simulation")
set(ZARN_RC_COMPANY "")
set(ZARN_RC_COPYRIGHT "")
set(ZARN_RC_NAME "")
set(ZARN_RC_FILE "")
set(ZARN_RC_ICON ${ZARN_RESOURCE_DIR}/zarn.ico)
set(ZARN_RC_MANIFEST ${ZARN_RESOURCE_DIR}/Win32Program.manifest)
zarn_configure_windows_resource(${ZARN_RESOURCE_DIR}/Win32Program.rc.in ${ZARN_RESOURCE_DIR}/Win32Program.rc)
set(ZARN_RC_ICON zarn.ico)
set(ZARN_RC_MANIFEST Win32Program.manifest)
zarn_configure_windows_resource(${ZARN_RESOURCE_DIR}/Win32Program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/install/Win32Program.rc)
set_source_files_properties(${ZARN_RESOURCE_DIR}/Win32Program.rc PROPERTIES
  OBJECT_DEPENDS "${ZARN_RESOURCE_DIR}/zarn.ico;${ZARN_RESOURCE_DIR}/Win32Program.manifest")

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/install/Win32Program.rc
              ${ZARN_RESOURCE_DIR}/Win32Program.rc.in ${ZARN_RESOURCE_DIR}/Win32Program.manifest
              ${ZARN_RESOURCE_DIR}/zarn.ico
        DESTINATION share/zarn COMPONENT sdk EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/ZarnWindowsResources.cmake DESTINATION ${ZARN_CMAKE_DIR}
        COMPONENT sdk EXCLUDE_FROM_ALL)
