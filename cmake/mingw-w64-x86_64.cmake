# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread and std::mutex need). Tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(POMERAL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${POMERAL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${POMERAL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${POMERAL_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${POMERAL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Installed with the Windows kit beside its package, the kit's own prefix is searched too, so
# that CMAKE_PREFIX_PATH=<kit> alone finds it.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/ZarnConfig.cmake)
  get_filename_component(ZARN_KIT_PREFIX ${CMAKE_CURRENT_LIST_DIR}/../../.. ABSOLUTE)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ZARN_KIT_PREFIX})
endif()
