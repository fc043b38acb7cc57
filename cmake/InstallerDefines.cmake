# Writes the installer's build-time facts as an NSIS include (run with cmake -P):
#   FONT     the font the installer carries: its SHA-256 tells it from a font the simulations brought
#   CATALOGUE the launcher's catalogue source: the program codes it lists
#   OUT      the include to write
file(SHA256 ${FONT} font_hash)
file(STRINGS ${CATALOGUE} entries REGEX "^ *\\{[0-9]+, \"[A-Z0-9]+\", .*, Entry,")
set(text "; Made by cmake/InstallerDefines.cmake from the build's ZARN.TTF and menu/Catalogue.cpp.\n")
string(APPEND text "!define FONT_SHA256 \"${font_hash}\"\n")
string(APPEND text "; The simulation programs the launcher's menu lists.\n!macro CataloguePrograms Do\n")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^ *\\{[0-9]+, \"([A-Z0-9]+)\".*" "\\1" code "${entry}")
  string(APPEND text "  !insertmacro \${Do} \"${code}.EXE\"\n")
endforeach()
string(APPEND text "!macroend\n")
file(WRITE ${OUT} "${text}")
