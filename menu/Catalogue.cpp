/*
 * Turns a fixed table of menu lines into MenuEntries, the global collection of menu objects.
 * BuildCatalogue passes the whole table to BuildCatalogueFrom, which makes one TMenuRodent for
 * each line, headings included. The column comes from the line itself, while the row is carried
 * from line to line, so the table's order matters. An exception on the way drops the whole
 * collection, so no half-built menu is left behind.
 */
#include "menu/Catalogue.h"

#include "menu/MenuData.h"

using namespace zarn;

namespace {

// Both flags of a CatalogueLine are plain bool, so the compiler would not notice Entry and Top
// swapped; these names make the order visible in the table.
constexpr bool Entry = true;
constexpr bool Heading = false;
constexpr bool Top = true;
constexpr bool Below = false;

}  // namespace

// The size is given here and in the header: one line too many does not compile, but one too few
// leaves a last element whose Code and Text are null. Heading codes repeat ("1" occurs four
// times), so a code alone does not identify a line.
const std::array<CatalogueLine, 48> Catalogue = {{
    {2, "1", "Regional Control Operations   ", Heading, Top, 0},
    {2, "2", "First Age (up to 1961)        ", Heading, Below, 0},
    {2, "TB57", "Tarnby (North Fells), 1957", Entry, Below, 0},
    {2, "AS54", "Ashcombe (Riverside), 1954", Entry, Below, 0},
    {2, "KV51", "** Kelvertown, 1951", Entry, Below, 0},
    {2, "MH55", "Marlingham, 1955", Entry, Below, 0},
    {2, "BL56", "Brackenside Lines, 1956", Entry, Below, 0},
    {2, "UT52", "Upper Teesdon, 1952", Entry, Below, 0},
    {2, "HQ58", "Holbrook Quay 1958", Entry, Below, 0},
    {2, "VE34", "Vale of Enny (North), 1934", Entry, Below, 0},
    {2, "FE59", "Fennicote, 1959", Entry, Below, 0},
    {2, "PQ57", "Portlow Quay Road, 1957", Entry, Below, 0},
    {2, "SM55", "South Morva, 1955", Entry, Below, 0},
    {2, "OC36", "Outer Circle Line, 1936", Entry, Below, 0},
    {2, "WX53", "Wrexley, 1953", Entry, Below, 0},
    {2, "IR54", "Irvel, 1954", Entry, Below, 0},
    {2, "CY51", "Carrowby, 1951", Entry, Below, 0},
    {2, "EN52", "St Ennoch, 1952", Entry, Below, 0},
    {2, "TL58", "Thornleigh, 1958", Entry, Below, 0},
    {2, "HB57", "Hollinby, 1957", Entry, Below, 0},
    {2, "DM55", "Dunmarra, 1955", Entry, Below, 0},
    {2, "GV54", "Garvington, 1954", Entry, Below, 0},
    {2, "LT52", "Lower Teesdon, 1952", Entry, Below, 0},
    {2, "RM59", "Ridgeford Moor, 1959", Entry, Below, 0},
    {2, "HR55", "Highmoor Route, 1955", Entry, Below, 0},
    {37, "1", "Regional Control Operations (ctd.)", Heading, Top, 0},
    {37, "2", "Motive Power Age (1962 - 1993)", Heading, Below, 0},
    {37, "PQ71", "Portlow Quay Road, 1971", Entry, Below, 0},
    {37, "CY65", "Carrowby, 1965", Entry, Below, 0},
    {37, "TL72", "Thornleigh, 1972", Entry, Below, 0},
    {37, "LT66", "Lower Teesdon, 1966", Entry, Below, 0},
    {37, "2", "Open-access Period (1994 - )  ", Heading, Below, 1},
    {37, "PQ97", "Portlow Quay Road, 1997", Entry, Below, 0},
    {37, "PQ14", "Portlow Quay Road, 2014", Entry, Below, 0},
    {76, "1", "Lever Frame Operations        ", Heading, Top, 0},
    {76, "CJ56", "Caldery Junction, 1956", Entry, Below, 0},
    {76, "MD57", "Merrowdale, 1957", Entry, Below, 0},
    {76, "1", "Further Exercises             ", Heading, Below, 2},
    {76, "2", "CargoRoutes                   ", Heading, Below, 0},
    {76, "KCLW", "Cargoroutes Lime Works", Entry, Below, 0},
    {76, "KCSQ", "Cargoroutes Slate Quarry", Entry, Below, 0},
    {76, "2", "DepotChief                    ", Heading, Below, 1},
    {76, "KDHS", "Depotchief Holm Sidings", Entry, Below, 0},
    {76, "KDTM", "Depotchief Tarlow Marshes", Entry, Below, 0},
    {76, "KDKM", "Depotchief Kelby Meadows", Entry, Below, 0},
    {76, "KDFC", "Depotchief Ferny Crossing", Entry, Below, 0},
    {76, "KDBW", "Depotchief Bramwater", Entry, Below, 0},
    {76, "3", "** - In progress              ", Heading, Below, 1},
}};

void BuildCatalogueFrom(std::span<const CatalogueLine> lines) {
  try {
    // Replaces any earlier collection before the first line is read. An empty span therefore gives
    // an empty collection, while null means that building failed.
    MenuEntries = std::make_unique<TSimCollection<TMenuRodent>>(20);
    int row = 2;
    for (const CatalogueLine& line : lines) {
      if (line.ColumnTop) row = 2;
      row += line.Gap;
      MenuEntries->Add(std::make_unique<TMenuRodent>(line.Code, line.Text, 0, line.Column, row, line.Selectable));
    }
  } catch (...) {
    // The launcher goes on without a menu.
    MenuEntries.reset();
  }
}

// The array converts to a span, so the table is viewed, not copied.
void BuildCatalogue() { BuildCatalogueFrom(Catalogue); }
