/*
 * These tests check the help texts that ship with the programs. The build must place Cartivo's two
 * texts beside the program byte for byte. Each program's texts, copied into a HelpSheet folder,
 * must show their English opening with no carriage returns and their Russian opening after RU is
 * clicked.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "common/file_io.h"
#include "help_window_sheet.h"
#include "platform/folders.h"
#include "qz/speed_button/qz_speed_button.h"

namespace cartivo::test {
namespace {

// This is the folder holding one subfolder of help texts per program, taken from the
// MODSUITE_HELP_TEXTS macro.
const std::filesystem::path kTexts = MODSUITE_HELP_TEXTS;

TEST(HelpTexts, BuildPutsTheTextsBesideTheProgram) {
  const std::filesystem::path beside = platform::ProgramFolder();
  // Each shipped file must read successfully and equal its source byte for byte.
  for (const char* name : {kHelpFileName, kHelpFileNameRussian}) {
    const auto shipped = common::ReadWholeFile(beside / name);
    ASSERT_TRUE(shipped) << name;
    EXPECT_EQ(shipped, common::ReadWholeFile(kTexts / "cartivo" / name)) << name;
  }
}

TEST(HelpTexts, EachProgramShowsItsOwnTextInBothLanguages) {
  struct Case {
    const char* program;
    const char* english_start;
    const char* russian_start;
  };
  const Case cases[] = {
      {"cartivo", "Cartivo - map reshaper", "Cartivo - переделка карт"},
      {"objara", "Objara - object template editor", "Objara - редактор шаблонов объектов"},
  };
  for (const Case& k : cases) {
    HelpSheet s;
    for (const char* name : {kHelpFileName, kHelpFileNameRussian}) {
      // The files are copied under the names the help form reads.
      std::filesystem::copy_file(kTexts / k.program / name, s.Folder() + name);
    }
    QPointer<TForm2> f = s.Open<TForm2>([] { return false; });
    ASSERT_TRUE(f) << k.program;
    const QString english = f->Memo1()->toPlainText();
    EXPECT_TRUE(english.startsWith(QString::fromUtf8(k.english_start))) << k.program;
    // The files may hold "\r\n" line ends, but the memo must show only "\n".
    EXPECT_FALSE(english.contains('\r')) << k.program;
    QTest::mouseClick(f->QzSpeedButton1()->Widget(), Qt::LeftButton);
    EXPECT_TRUE(f->Memo1()->toPlainText().startsWith(QString::fromUtf8(k.russian_start)))
        << k.program;
    delete f;
  }
}

}  // namespace
}  // namespace cartivo::test
