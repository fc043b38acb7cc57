# Fails when the font or licence this build ships is not in installer/font-hashes.txt: an
# installer that did not list its own font would leave it behind (run with cmake -P):
#   HASHES the list; FONT, LICENCE the files this build ships
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/FontHashes.cmake)
foreach(kind IN ITEMS Font Licence)
  string(TOUPPER ${kind} file)
  file(SHA256 ${${file}} hash)
  read_shipped_hashes(${HASHES} ${kind} hashes)
  if(NOT hash IN_LIST hashes)
    message(FATAL_ERROR "${${file}} (${hash}) is not listed in ${HASHES}: add it as the next release's")
  endif()
  message(STATUS "${kind} ${hash} listed")
endforeach()
