/*
 * Checks what the program asks of its platform at start: the path of its binary, the kernel
 * version, a main form with its event loop, and fonts loaded from files. Each test makes a
 * QtApplication first and hands it to the platform, and closing the main form reports back through
 * that application. A font that was accepted can afterwards be looked up by its family name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QWidget>

#include "framework/Form.h"
#include "platform/linux/ui/FontFiles.h"
#include "platform/linux/ui/QtApplication.h"
#include "platform/linux/ui/QtStartupPlatform.h"

using namespace zarn;

namespace {

TEST(QtStartupPlatform, ExecutablePathIsTheRealBinary) {
  QtApplication application;
  QtStartupPlatform platform(application);
  const std::filesystem::path path = platform.ExecutablePath();
  EXPECT_TRUE(path.is_absolute());
  EXPECT_EQ(path.filename(), "platform_qt_tests");
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(QtStartupPlatform, KernelMajorVersion) {
  // The number before the first dot counts, so 6.1.0 gives 6. Text that does not begin with a
  // number gives no value rather than 0.
  EXPECT_EQ(MajorVersionOf("6.1.0-18-amd64"), 6u);
  EXPECT_EQ(MajorVersionOf("5"), 5u);
  EXPECT_EQ(MajorVersionOf(""), std::nullopt);
  EXPECT_EQ(MajorVersionOf("rc-1"), std::nullopt);
  QtApplication application;
  EXPECT_GE(QtStartupPlatform(application).KernelMajorVersion().value_or(0), 2u);
}

TEST(QtStartupPlatform, MainFormIsHiddenAndClosingItEndsTheLoop) {
  QtApplication application;
  QtStartupPlatform platform(application);
  const auto form = platform.CreateMainForm();
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(form->ClientWidth(), 632);
  form->SetVisible(true);
  dynamic_cast<QWidget&>(*form).close();
  EXPECT_TRUE(application.Terminated());
  // Closing the form has already ended the application; otherwise this call would block the test.
  platform.Run();  // returns at once
}

// The face is known by its file at once (the cell screen draws from it); what is not a font
// is refused.
TEST(QtStartupPlatform, AddFontResource) {
  QtApplication application;
  QtStartupPlatform platform(application);
  EXPECT_TRUE(platform.AddFontResource(ZARN_FONT_PATH));
  // The family is registered as ZARN and found as zarn, so the lookup ignores case.
  EXPECT_EQ(FontFileOf("zarn"), std::string(ZARN_FONT_PATH));
  EXPECT_FALSE(platform.AddFontResource("/nonexistent/ZARN.TTF"));
  const auto notAFont = std::filesystem::temp_directory_path() / "pomeral-not-a-font.ttf";
  // The unnamed stream is closed at the end of this statement, so the bytes are on disk before the
  // font is tried.
  std::ofstream(notAFont) << "font";
  EXPECT_FALSE(platform.AddFontResource(notAFont.string()));
  std::filesystem::remove(notAFont);
}

// A folder whose name is not UTF-8 is a folder all the same: its bytes reach the file.
TEST(QtStartupPlatform, AFontInAFolderNamedWithBytesThatAreNotUtf8) {
  QtApplication application;
  QtStartupPlatform platform(application);
  // The literal is split because a hex escape takes in all hex digits that follow, and the b of
  // byte is one.
  const std::string folder = (std::filesystem::temp_directory_path() / "pomeral-bad\xff" "byte").string();
  std::filesystem::create_directories(folder);
  // Overwriting lets the test run again after a run that left its folder behind.
  std::filesystem::copy_file(ZARN_FONT_PATH, folder + "/ZARN.TTF", std::filesystem::copy_options::overwrite_existing);
  EXPECT_TRUE(platform.AddFontResource(folder + "/ZARN.TTF"));
  EXPECT_EQ(FontFileOf("zarn"), folder + "/ZARN.TTF");
  EXPECT_TRUE(FontCellOf("ZARN", 16).has_value());
  EXPECT_TRUE(FontFaceOf("ZARN", 16).isValid());
  std::filesystem::remove_all(folder);
}

}  // namespace
