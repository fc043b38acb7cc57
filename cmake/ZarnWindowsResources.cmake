# A Windows simulation's identity: its icon and version information with the kit's manifest.
#
#   zarn_windows_resources(myline
#     ICON        ${CMAKE_CURRENT_SOURCE_DIR}/myline.ico   # the kit's ZARN icon if left out
#     VERSION     1.2.0                                    # PROJECT_VERSION if left out
#     DESCRIPTION "My Line: a single line signalled"       # PROJECT_NAME if left out
#     PRODUCT     "My Line"                                # DESCRIPTION if left out
#     COMPANY     "..."  COPYRIGHT "...")
#
# A program linked with Zarn::Win32 that does not call it carries the kit's own resource:
# the ZARN icon, the manifest, and the kit's name and version.
include_guard(GLOBAL)
# Where the template, the icon and the manifest lie: set by the one who includes this file.
set_property(GLOBAL PROPERTY ZARN_RESOURCE_DIR "${ZARN_RESOURCE_DIR}")
set_property(GLOBAL PROPERTY ZARN_RESOURCE_KIT_VERSION "${ZARN_RESOURCE_KIT_VERSION}")

# Text as a resource script's string holds it: a quote is written twice, a backslash escaped.
function(_zarn_rc_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\"\"" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Fills in the kit's resource template: ZARN_RC_* in the caller's scope name what goes in;
# the version is one to four numbers, each below 65536.
function(zarn_configure_windows_resource template out)
  if(NOT ZARN_RC_VERSION MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
    message(FATAL_ERROR "Windows version information: \"${ZARN_RC_VERSION}\" is not a version "
                        "of one to four numbers (such as 1.2 or 1.2.0.3)")
  endif()
  string(REPLACE "." ";" parts "${ZARN_RC_VERSION}")
  foreach(part IN LISTS parts)
    if(part GREATER 65535)
      message(FATAL_ERROR "Windows version information: ${part} in ${ZARN_RC_VERSION} is above 65535")
    endif()
  endforeach()
  list(LENGTH parts count)
  while(count LESS 4)
    list(APPEND parts 0)
    math(EXPR count "${count} + 1")
  endwhile()
  string(REPLACE ";" "," ZARN_RC_VERSION_COMMAS "${parts}")
  foreach(field IN ITEMS DESCRIPTION PRODUCT COMPANY COPYRIGHT NAME FILE)
    _zarn_rc_string(ZARN_RC_${field} "${ZARN_RC_${field}}")
  endforeach()
  get_property(ZARN_RC_KIT_VERSION GLOBAL PROPERTY ZARN_RESOURCE_KIT_VERSION)
  configure_file(${template} ${out} @ONLY)
endfunction()

function(zarn_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ICON;VERSION;DESCRIPTION;PRODUCT;COMPANY;COPYRIGHT" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zarn_windows_resources: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_property(dir GLOBAL PROPERTY ZARN_RESOURCE_DIR)
  set(ZARN_RC_ICON "${dir}/zarn.ico")
  if(arg_ICON)
    get_filename_component(ZARN_RC_ICON "${arg_ICON}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT EXISTS "${ZARN_RC_ICON}")
      message(FATAL_ERROR "zarn_windows_resources: the icon ${ZARN_RC_ICON} does not exist")
    endif()
  endif()
  set(ZARN_RC_MANIFEST "${dir}/Win32Program.manifest")
  set(ZARN_RC_VERSION "${PROJECT_VERSION}")
  if(DEFINED arg_VERSION)
    set(ZARN_RC_VERSION "${arg_VERSION}")
  elseif(NOT ZARN_RC_VERSION)
    set(ZARN_RC_VERSION 0.0)
  endif()
  set(ZARN_RC_DESCRIPTION "${PROJECT_NAME}")
  if(arg_DESCRIPTION)
    set(ZARN_RC_DESCRIPTION "${arg_DESCRIPTION}")
  endif()
  set(ZARN_RC_PRODUCT "${ZARN_RC_DESCRIPTION}")
  if(arg_PRODUCT)
    set(ZARN_RC_PRODUCT "${arg_PRODUCT}")
  endif()
  set(ZARN_RC_COMPANY "${arg_COMPANY}")
  set(ZARN_RC_COPYRIGHT "${arg_COPYRIGHT}")
  get_target_property(ZARN_RC_NAME ${target} OUTPUT_NAME)
  if(NOT ZARN_RC_NAME)
    set(ZARN_RC_NAME ${target})
  endif()
  set(ZARN_RC_FILE "${ZARN_RC_NAME}.exe")
  # Paths inside the script with forward slashes: a backslash there is an escape.
  file(TO_CMAKE_PATH "${ZARN_RC_ICON}" ZARN_RC_ICON)
  file(TO_CMAKE_PATH "${ZARN_RC_MANIFEST}" ZARN_RC_MANIFEST)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources.rc)
  zarn_configure_windows_resource("${dir}/Win32Program.rc.in" ${rc})
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ZARN_RC_ICON};${ZARN_RC_MANIFEST}")
  # In place of the kit's own resource, which Zarn::Win32 brings otherwise.
  set_target_properties(${target} PROPERTIES ZARN_OWN_RESOURCES ON)
endfunction()
