/*
 * Checks the archive editing rules against small tables built in memory: how a dropped file's name
 * is flattened, how a deleted record is renamed yet still found, how a selection is walked with
 * questions and list removals, and how a drop adds or replaces a record. Each test builds an
 * OpenArchive or FileTable by hand and calls one vaultic function. It then compares the table, the
 * row map and any refusal with the expected state. Lambdas take the place of the dialogs and
 * record what was asked and which list rows were removed.
 */
#include "vaultic/editing.h"

#include <gtest/gtest.h>

namespace {

using formats::ArchiveKind;

// FlatDropName upper-cases the name. For LOD, ".bmp" in any case becomes ".PCX", and a name of 13
// characters such as "thirteen.txt1" is refused while 12 pass. The SND case keeps a 21-character
// name. A UTF-8 letter that the code page holds comes out as a single byte, and one it lacks
// refuses the whole name.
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
    // Every result carries exactly one of a name or a refusal text, never both and never neither.
    EXPECT_EQ(d.refusal.empty(), !c.name.empty()) << c.file;
  }
}

TEST(EditingTest, DeletedRecordsKeepTheirNameAndAreStillFound) {
  formats::FileTable table(3);
  table[0].name = table[2].name = "A.TXT";
  table[1].name = "B.TXT";
  // MarkDeleted moves the current name into second_name and writes "Deleted" in its place. The
  // record stays in the table at its index.
  vaultic::MarkDeleted(table[0]);
  EXPECT_EQ(table[0].name, "Deleted");
  EXPECT_EQ(table[0].second_name, "A.TXT");
  EXPECT_EQ(table[0].state, formats::FileState::fsDeleted);
  // FindEntry compares the current name only. The first "A.TXT" is therefore now at index 2, and
  // the literal "Deleted" finds index 0.
  EXPECT_EQ(vaultic::FindEntry(table, "A.TXT"), 2);
  EXPECT_EQ(vaultic::FindEntry(table, "Deleted"), 0);
  EXPECT_EQ(vaultic::FindEntry(table, "C.TXT"), -1);
  // Of the two kinds checked, only the HMMII AGG archive is read-only.
  EXPECT_TRUE(vaultic::IsReadOnlyKind(ArchiveKind::akAggHMMII));
  EXPECT_FALSE(vaultic::IsReadOnlyKind(ArchiveKind::akLOD));
}

}  // namespace

namespace {

using formats::FileState;
using vaultic::DropResult;
using vaultic::mrNo;
using vaultic::mrYes;
using vaultic::mrYesToAll;
using Outcome = DropResult::Outcome;

// An open archive of kind whose records are named by names, each listed in its own row.
formats::OpenArchive Archive(ArchiveKind kind, const std::vector<std::string>& names) {
  // A non-empty path marks the archive as open; the drop test clears it to get the "Sorry for
  // drag" refusal.
  formats::OpenArchive a;
  a.path = "/archives/game.lod";
  a.kind = kind;
  for (const std::string& n : names) {
    // Row i maps to table index i, so the map starts as 0..n-1 and any row taken out shows as a
    // gap.
    a.rowMap.rows.push_back(static_cast<std::uint32_t>(a.table.size()));
    a.table.push_back({n, "", 0, 1, 1, FileState::fsNone});
  }
  return a;
}

// The answers are given in the order the questions come, from the last selected row up;
// "Yes to All" ends the questions, any other answer but "Yes" keeps the row.
TEST(EditingTest, DeleteWalksTheSelectionFromTheLastRowUp) {
  // An answer of 0 acts as a closed question: the row is kept, as in the akVID case where B is
  // asked first.
  constexpr int kClosed = 0;
  struct Case {
    ArchiveKind kind;
    std::vector<int> selected;
    std::vector<int> answers;
    std::vector<std::string> asked;
    std::vector<std::size_t> removed;  // rows taken out of the list, in order
    std::vector<std::uint32_t> row_map;
    std::vector<bool> deleted;
  } cases[] = {
      {ArchiveKind::akLOD,
       {1, 2, 3},
       {mrNo, mrYesToAll},
       {"D", "C"},
       {2, 1},
       {0, 3},
       {false, true, true, false}},
      {ArchiveKind::akSND,
       {0, 2},
       {mrYes, mrYes},
       {"C", "A"},
       {2, 0},
       {1, 3},
       {true, false, true, false}},
      {ArchiveKind::akVID,
       {0, 1},
       {kClosed, mrYes},
       {"B", "A"},
       {0},
       {1, 2, 3},
       {true, false, false, false}},
      {ArchiveKind::akLOD,
       {0, 3},
       {mrNo, mrNo},
       {"D", "A"},
       {},
       {0, 1, 2, 3},
       {false, false, false, false}},
      {ArchiveKind::akLOD,
       {3, 0, 2, 1},
       {mrYesToAll},
       {"D"},
       {3, 2, 1, 0},
       {},
       {true, true, true, true}},
      {ArchiveKind::akLOD,
       {2, 9},
       {mrYes},
       {"C"},
       {2},
       {0, 1, 3},  // a row past the list
       {false, false, true, false}},
      // H4R rows stay in the map: the folder listing is refilled instead.
      {ArchiveKind::akH4R,
       {1, 3},
       {mrYes, mrNo},
       {"D", "B"},
       {},
       {0, 1, 2, 3},
       {false, false, false, true}},
  };
  // First case traced: rows 1, 2 and 3 are walked as 3, 2, 1. D gets No and stays, then C gets Yes
  // to All, so C and B go without a further question. List rows 2 then 1 are removed, and the map
  // keeps 0 and 3. Selected row 9 lies past the four rows, so it gets no question and removes
  // nothing. For H4R the records are marked, but no row is removed and the map is unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked.front());
    formats::OpenArchive a = Archive(c.kind, {"A", "B", "C", "D"});
    std::vector<std::string> asked;
    std::vector<std::size_t> removed;
    std::size_t next = 0;
    const auto refusal = vaultic::DeleteSelectedRows(
        a, c.selected,
        [&](const std::string& name) {
          asked.push_back(name);
          // Once the queued answers run out the prompt returns kClosed, so an extra question keeps
          // its row and also shows up in the asked list.
          return next < c.answers.size() ? c.answers[next++] : kClosed;
        },
        [&](std::size_t row) { removed.push_back(row); });
    EXPECT_FALSE(refusal);
    EXPECT_EQ(asked, c.asked);
    // Every queued answer was used, so no expected question was skipped.
    EXPECT_EQ(next, c.answers.size());
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(a.rowMap.rows, c.row_map);
    // Deleted records carry "Deleted" and their former one-letter name in second_name; all others
    // are untouched.
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string former(1, char('A' + i));
      EXPECT_EQ(a.table[i].state, c.deleted[i] ? FileState::fsDeleted : FileState::fsNone) << i;
      EXPECT_EQ(a.table[i].name, c.deleted[i] ? "Deleted" : former) << i;
      EXPECT_EQ(a.table[i].second_name, c.deleted[i] ? former : "") << i;
    }
  }
}

TEST(EditingTest, DeleteIsRefusedWithoutSelectionAndForAgg) {
  struct Case {
    ArchiveKind kind;
    std::vector<int> selected;
    std::string text;
  } cases[] = {
      {ArchiveKind::akLOD, {}, "Before delete file, you must selected it"},
      {ArchiveKind::akAggHMMII, {0}, vaultic::kAggReadOnly},
  };
  for (const Case& c : cases) {
    formats::OpenArchive a = Archive(c.kind, {"A"});
    // Both callbacks throw, so the refusal must come before any question or removal; the table
    // stays as built.
    const auto refusal = vaultic::DeleteSelectedRows(
        a, c.selected, [](const std::string&) -> int { throw std::logic_error("asked"); },
        [](std::size_t) { throw std::logic_error("removed"); });
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, c.text);
    EXPECT_EQ(refusal->caption, "Error");
    EXPECT_EQ(a.table[0].state, FileState::fsNone);
  }
}

// A drop adds a new pending record with the next row, or, after the replace question, gives
// the first record of that name the new file; refusals change nothing.
TEST(EditingTest, DropAddsOrReplacesAfterTheQuestion) {
  // kNotAsked means the replace question must not appear. kOk and kCancel are what the question
  // callback answers.
  enum Reply { kNotAsked, kOk, kCancel };
  struct Case {
    ArchiveKind kind;
    bool open;
    std::string file;
    Reply reply;
    Outcome outcome;
    std::uint32_t index;
    std::string text;  // refused: the start of the message; added: the new entry's name
  } cases[] = {
      {ArchiveKind::akLOD, true, "new.bmp", kNotAsked, Outcome::Added, 3, "NEW.PCX"},
      {ArchiveKind::akLOD, true, "view.bmp", kOk, Outcome::Replaced, 1, ""},
      {ArchiveKind::akSND, true, "view.pcx", kCancel, Outcome::Kept, 1, ""},
      {ArchiveKind::akLOD, true, "deleted", kNotAsked, Outcome::Added, 3, "DELETED"},
      {ArchiveKind::akLOD, false, "new.txt", kNotAsked, Outcome::Refused, 0, "Sorry for drag"},
      {ArchiveKind::akClosed, true, "new.txt", kNotAsked, Outcome::Refused, 0, "Sorry for drag"},
      {ArchiveKind::akH4R, true, "a.b.txt", kNotAsked, Outcome::Refused, 0, "Adding files to H4R"},
      {ArchiveKind::akAggHMMI, true, "new.bmp", kNotAsked, Outcome::Refused, 0, "HMMI-HMMII"},
      {ArchiveKind::akLOD, true, "thirteen.txt1", kNotAsked, Outcome::Refused, 0, "The name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The archive holds "Deleted" and VIEW.PCX twice. "view.bmp" flattens to VIEW.PCX, is asked,
    // and on OK replaces index 1, the first of the two. "deleted" becomes DELETED, which differs
    // in case from "Deleted", so it is added as index 3.
    formats::OpenArchive a = Archive(c.kind, {"Deleted", "VIEW.PCX", "VIEW.PCX"});
    if (!c.open) a.path.clear();
    // A fresh copy to compare names with after the call changes a.
    const formats::OpenArchive before = Archive(c.kind, {"Deleted", "VIEW.PCX", "VIEW.PCX"});
    const std::filesystem::path source = "/home/user/drop/" + c.file;
    int asked = 0;
    // The callback counts how often it is asked and says yes only for kOk.
    const DropResult r = vaultic::AddDroppedFile(a, source, [&] {
      ++asked;
      return c.reply == kOk;
    });
    EXPECT_EQ(asked, c.reply == kNotAsked ? 0 : 1);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.refusal.has_value(), c.outcome == Outcome::Refused);
    if (r.refusal) {
      // rfind from position 0 returns 0 only when the message starts with the expected text.
      EXPECT_EQ(r.refusal->text.rfind(c.text, 0), 0u) << r.refusal->text;
      EXPECT_FALSE(r.refusal->caption.empty());
      // A refusal leaves three records, three rows and nothing pending.
      EXPECT_EQ(a.table.size(), 3u);
      EXPECT_EQ(a.rowMap.rows.size(), 3u);
      for (const auto& rec : a.table) EXPECT_EQ(rec.state, FileState::fsNone);
      continue;
    }
    EXPECT_EQ(r.index, c.index);
    const std::size_t count = c.outcome == Outcome::Added ? 4 : 3;
    ASSERT_EQ(a.table.size(), count);
    ASSERT_EQ(a.rowMap.rows.size(), count);
    // Added appends row 3 for index 3. Replaced and Kept leave the last row at 2.
    EXPECT_EQ(a.rowMap.rows.back(), count - 1);
    for (std::size_t i = 0; i < count; ++i) {
      // Only the chosen index changes, and not when Kept: it becomes fsNew with the source path in
      // second_name.
      const bool changed = i == c.index && c.outcome != Outcome::Kept;
      const auto& rec = a.table[i];
      EXPECT_EQ(rec.state, changed ? FileState::fsNew : FileState::fsNone) << i;
      EXPECT_EQ(rec.second_name, changed ? source.string() : "") << i;
      if (i < 3) {
        EXPECT_EQ(rec.name, before.table[i].name) << i;  // a replaced entry keeps its name
      }
    }
    if (c.outcome == Outcome::Added) {
      EXPECT_EQ(a.table[3].name, c.text);
    }
  }
}

// The table holds 20000 records: a new name beyond that is refused, a replacement is not.
TEST(EditingTest, AFullTableRefusesNewNamesOnly) {
  formats::OpenArchive a = Archive(ArchiveKind::akLOD, {"VIEW.PCX"});
  // The table grows to capacity with VIEW.PCX still at index 0.
  a.table.resize(formats::kFileTableCapacity);
  const auto source = std::filesystem::path("/drop/new.txt");
  // "new.txt" matches no name, so it would need a new record and is refused.
  const DropResult added = vaultic::AddDroppedFile(a, source, [] { return true; });
  ASSERT_TRUE(added.refusal);
  EXPECT_EQ(added.refusal->text, vaultic::kTableFull);
  EXPECT_EQ(a.table.size(), formats::kFileTableCapacity);
  // "view.bmp" matches VIEW.PCX at index 0, so replacing needs no new record and goes through
  // after the yes.
  EXPECT_EQ(vaultic::AddDroppedFile(a, "/drop/view.bmp", [] { return true; }).outcome,
            Outcome::Replaced);
}

}  // namespace
