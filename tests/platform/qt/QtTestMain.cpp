// Widget tests need one QApplication; they run on the offscreen platform, also when
// CTest lists them without its environment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>

int main(int argc, char* argv[]) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QFontDatabase::addApplicationFont(ZARN_FONT_PATH);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
