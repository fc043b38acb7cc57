// The README's table of program files is the catalogue's: a user names each program file
// from it, so it must not drift from what the launcher looks for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menu/Catalogue.h"

namespace {

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Markdown would take "**" for bold.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '*') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// One row per program entry, in catalogue order, with the heading it stands under.
std::vector<std::string> ExpectedRows() {
  std::vector<std::string> rows;
  std::string heading;
  for (const CatalogueLine& line : Catalogue) {
    if (!line.Selectable) {
      heading = Trimmed(line.Text);
      continue;
    }
    rows.push_back("| `" + std::string(line.Code) + ".EXE` | " + Escaped(line.Text) + " | " + Escaped(heading) + " |");
  }
  return rows;
}

// The rows of the README's table: the lines that start with a file name in backticks.
std::vector<std::string> ReadmeRows() {
  std::ifstream in(POMERAL_README);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("| `")) rows.push_back(line);
  return rows;
}

TEST(ProgramTable, TheReadmeListsEveryProgramFileOfTheCatalogue) {
  const std::vector<std::string> expected = ExpectedRows();
  ASSERT_EQ(expected.size(), 38u);
  std::ostringstream table;
  for (const std::string& row : expected) table << row << "\n";
  EXPECT_EQ(ReadmeRows(), expected) << "The README's table should read:\n" << table.str();
}

}  // namespace
