// The menu's fixed catalogue of headings and program entries, as a table.
#pragma once

#include <array>
#include <span>

struct CatalogueLine {
  int Column;
  const char* Code;  // program code, or a heading's level "1".."3"
  const char* Text;
  bool Selectable;   // a program entry; a heading otherwise
  bool ColumnTop;    // starts a screen column: back to row 2
  int Gap;           // extra empty rows above the line
};

extern const std::array<CatalogueLine, 48> Catalogue;

// Builds MenuEntries from Catalogue once at start-up; a failure leaves it null and is not reported.
void BuildCatalogue();
// Builds MenuEntries from the lines; any failure leaves it null, unreported.
void BuildCatalogueFrom(std::span<const CatalogueLine> lines);
