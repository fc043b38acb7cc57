# Writes the installer's build-time facts as an NSIS include (run with cmake -P):
#   HASHES    installer/font-hashes.txt: every font and licence a release shipped
#   CATALOGUE the launcher's catalogue source: the program codes it lists
#   OUT       the include to write
include(${CMAKE_CURRENT_LIST_DIR}/FontHashes.cmake)
set(text "; Made by cmake/InstallerDefines.cmake from installer/font-hashes.txt and menu/Catalogue.cpp.\n")
foreach(kind IN ITEMS Font Licence)
  string(APPEND text "; The ${kind} files a release shipped, by SHA-256.\n!macro ${kind}Hashes Do\n")
  read_shipped_hashes(${HASHES} ${kind} hashes)
  foreach(hash IN LISTS hashes)
    string(APPEND text "  !insertmacro \${Do} \"${hash}\"\n")
  endforeach()
  string(APPEND text "!macroend\n")
endforeach()
file(STRINGS ${CATALOGUE} entries REGEX "^ *\\{[0-9]+, \"[A-Z0-9]+\", .*, Entry,")
string(APPEND text "; The simulation programs the launcher's menu lists.\n!macro CataloguePrograms Do\n")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^ *\\{[0-9]+, \"([A-Z0-9]+)\".*" "\\1" code "${entry}")
  string(APPEND text "  !insertmacro \${Do} \"${code}.EXE\"\n")
endforeach()
string(APPEND text "!macroend\n")
file(WRITE ${OUT} "${text}")
