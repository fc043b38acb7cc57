# Building for 64-bit Windows with MinGW-w64, on any of three machines:
# - Linux or WSL: Debian's cross compiler (the posix thread model, which std::thread and
#   std::mutex need); the tests run under Wine, when it is there.
# - Windows: MSYS2's MINGW64 or UCRT64 compiler, found on PATH or under MSYS2's folder
#   (ZARN_MSYS2_ROOT, C:/msys64 unless set); MINGW64 first, whose C runtime (msvcrt.dll) is the
#   one the kit's libraries were built for. The tests run as they are.
# - Either: the compiler named by CMAKE_CXX_COMPILER (and CMAKE_C_COMPILER) or by CXX (and CC),
#   taken as it is, with the resource compiler beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(POMERAL_MINGW_PREFIX x86_64-w64-mingw32)
# The machine this runs on; a test of this file names one to try the other's logic.
if(NOT ZARN_MINGW_HOST)
  if(CMAKE_HOST_WIN32)
    set(ZARN_MINGW_HOST Windows)
  else()
    set(ZARN_MINGW_HOST Linux)
  endif()
endif()

if(NOT CMAKE_CXX_COMPILER AND DEFINED ENV{CXX})
  set(CMAKE_CXX_COMPILER $ENV{CXX})
  if(DEFINED ENV{CC})
    set(CMAKE_C_COMPILER $ENV{CC})
  endif()
endif()
if(NOT CMAKE_CXX_COMPILER)
  if(ZARN_MINGW_HOST STREQUAL Windows)
    if(NOT ZARN_MSYS2_ROOT)
      set(ZARN_MSYS2_ROOT $ENV{ZARN_MSYS2_ROOT})
    endif()
    if(NOT ZARN_MSYS2_ROOT)
      set(ZARN_MSYS2_ROOT C:/msys64)
    endif()
    find_program(ZARN_MINGW_CXX NAMES ${POMERAL_MINGW_PREFIX}-g++
                 PATHS ${ZARN_MSYS2_ROOT}/mingw64/bin ${ZARN_MSYS2_ROOT}/ucrt64/bin NO_CACHE)
    if(NOT ZARN_MINGW_CXX)
      message(FATAL_ERROR "No MinGW-w64 compiler (${POMERAL_MINGW_PREFIX}-g++) on PATH or in "
        "${ZARN_MSYS2_ROOT}/mingw64/bin or ${ZARN_MSYS2_ROOT}/ucrt64/bin: install MSYS2's "
        "mingw-w64-x86_64-gcc, set ZARN_MSYS2_ROOT to MSYS2's folder, or name the compiler "
        "with CMAKE_CXX_COMPILER or CXX")
    endif()
    set(CMAKE_CXX_COMPILER ${ZARN_MINGW_CXX})
  else()
    set(CMAKE_C_COMPILER ${POMERAL_MINGW_PREFIX}-gcc-posix)
    set(CMAKE_CXX_COMPILER ${POMERAL_MINGW_PREFIX}-g++-posix)
  endif()
endif()

# The C compiler and the resource compiler beside the C++ compiler, named alike
# (x86_64-w64-mingw32-g++-posix: -gcc-posix and -windres; g++: gcc and windres).
get_filename_component(zarn_mingw_bin "${CMAKE_CXX_COMPILER}" DIRECTORY)
get_filename_component(zarn_mingw_name "${CMAKE_CXX_COMPILER}" NAME_WE)
string(REGEX REPLACE "g\\+\\+(-posix)?$" "" zarn_mingw_tool_prefix "${zarn_mingw_name}")
if(NOT CMAKE_C_COMPILER)
  string(REGEX REPLACE "g\\+\\+((-posix)?(\\.exe)?)$" "gcc\\1" CMAKE_C_COMPILER "${CMAKE_CXX_COMPILER}")
endif()
if(NOT CMAKE_RC_COMPILER)
  if(zarn_mingw_bin)
    find_program(CMAKE_RC_COMPILER NAMES ${zarn_mingw_tool_prefix}windres windres PATHS ${zarn_mingw_bin}
                 NO_DEFAULT_PATH)
  else()
    set(CMAKE_RC_COMPILER ${zarn_mingw_tool_prefix}windres)
  endif()
endif()

# Libraries and packages only from the MinGW-w64 sysroot (and the kit's prefix, below):
# Debian's /usr/x86_64-w64-mingw32, MSYS2's ucrt64 or mingw64 folder.
if(NOT zarn_mingw_bin)
  find_program(zarn_mingw_path ${CMAKE_CXX_COMPILER} NO_CACHE)
  get_filename_component(zarn_mingw_bin "${zarn_mingw_path}" DIRECTORY)
endif()
if(EXISTS ${zarn_mingw_bin}/../${POMERAL_MINGW_PREFIX}/include)
  get_filename_component(zarn_mingw_root ${zarn_mingw_bin}/../${POMERAL_MINGW_PREFIX} ABSOLUTE)
elseif(zarn_mingw_bin)
  get_filename_component(zarn_mingw_root ${zarn_mingw_bin}/.. ABSOLUTE)
else()
  set(zarn_mingw_root /usr/${POMERAL_MINGW_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH ${zarn_mingw_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program linked statically, tests too: a Windows machine (or Wine) has no MinGW-w64 DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Off Windows, ctest runs the programs it tests under Wine.
if(NOT ZARN_MINGW_HOST STREQUAL Windows AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(ZARN_WINE NAMES wine wine64)
  if(ZARN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all ${ZARN_WINE})
  endif()
endif()

# Installed with the Windows kit beside its package, the kit's own prefix is searched too, so
# that CMAKE_PREFIX_PATH=<kit> alone finds it.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/ZarnConfig.cmake)
  get_filename_component(ZARN_KIT_PREFIX ${CMAKE_CURRENT_LIST_DIR}/../../.. ABSOLUTE)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ZARN_KIT_PREFIX})
endif()
