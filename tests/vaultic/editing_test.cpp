#include "vaultic/editing.h"

#include <gtest/gtest.h>

namespace {

using formats::ArchiveKind;

TEST(EditingTest, DroppedFileNames) {
  struct Case {
    ArchiveKind kind;
    std::string file;
    std::string name;  // empty: refused
  } cases[] = {
      {ArchiveKind::akLOD, "view.bmp", "VIEW.PCX"},
      {ArchiveKind::akLOD, "Hero.def", "HERO.DEF"},
      {ArchiveKind::akLOD, "plain.Bmp", "PLAIN.PCX"},
      {ArchiveKind::akLOD, "twelve_c.txt", "TWELVE_C.TXT"},
      {ArchiveKind::akLOD, "thirteen.txt1", ""},
      {ArchiveKind::akSND, "a-long-sound-name.wav", "A-LONG-SOUND-NAME.WAV"},
      {ArchiveKind::akLOD, "\xd0\xb4.txt", "\xe4.TXT"},          // Cyrillic stays as it is
      {ArchiveKind::akLOD, "\xe2\x82\xac\xe2\x98\x83.txt", ""},  // no such code page letter
  };
  for (const Case& c : cases) {
    const vaultic::DropName d = vaultic::FlatDropName(c.kind, c.file);
    EXPECT_EQ(d.name, c.name) << c.file;
    EXPECT_EQ(d.refusal.empty(), !c.name.empty()) << c.file;
  }
}

TEST(EditingTest, DeletedRecordsKeepTheirNameAndAreStillFound) {
  formats::FileTable table(3);
  table[0].name = table[2].name = "A.TXT";
  table[1].name = "B.TXT";
  vaultic::MarkDeleted(table[0]);
  EXPECT_EQ(table[0].name, "Deleted");
  EXPECT_EQ(table[0].second_name, "A.TXT");
  EXPECT_EQ(table[0].state, formats::FileState::fsDeleted);
  EXPECT_EQ(vaultic::FindRecord(table, "A.TXT"), 2u);
  EXPECT_EQ(vaultic::FindRecord(table, "Deleted"), 0u);
  EXPECT_EQ(vaultic::FindRecord(table, "C.TXT"), std::nullopt);
  EXPECT_TRUE(vaultic::IsReadOnlyKind(ArchiveKind::akAggHMMII));
  EXPECT_FALSE(vaultic::IsReadOnlyKind(ArchiveKind::akLOD));
}

}  // namespace
