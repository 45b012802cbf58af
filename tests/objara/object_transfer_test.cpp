/*
 * Checks copying and pasting object records through a clipboard, with FakeClipboard as the store.
 * PasteObject reads the block stored under a registered format and loads it, giving a status, the
 * raw record and its fields. CopyObject checks the fields, rebuilds the record and stores it,
 * returning error text or an empty string. A format must be registered before either call, and
 * registering the same name twice gives the same id.
 */
#include "objara/object_transfer.h"

#include <gtest/gtest.h>

#include "objara/fake_clipboard.h"
#include "record_fixture.h"

namespace objara {
namespace {

TEST(ObjectClipboard, FormatNameCarriesTheNumber) {
  EXPECT_EQ(ObjectClipboardFormatName(28),
            "Heroes of Might and Magic III Map Editor Object Clipboard Format 28");
}

TEST(ObjectClipboard, RecordRoundTripsByteForByte) {
  FakeClipboard clipboard;
  const auto format = clipboard.RegisterFormat(ObjectClipboardFormatName(28));
  EXPECT_EQ(clipboard.RegisterFormat(ObjectClipboardFormatName(28)), format);
  testing::RecordShape shape;
  shape.enterCell = 21;
  shape.enterFlag = 1;
  shape.enterMark = 255;
  const common::Bytes record = testing::MakeRecord(shape);
  // The record is stored as another program would store it, so paste followed by copy must hand
  // back identical bytes.
  ASSERT_TRUE(clipboard.SetBlock(format, record, nullptr));

  const PasteResult pasted = PasteObject(clipboard, format);
  ASSERT_EQ(pasted.status, PasteResult::Status::kLoaded);
  EXPECT_EQ(pasted.record, record);
  EXPECT_EQ(CopyObject(clipboard, format, pasted.record, pasted.fields), "");
  const auto copied = clipboard.GetBlock(format, nullptr);
  ASSERT_TRUE(copied);
  EXPECT_EQ(*copied, record);
}

// Format ids differ per name, so a block stored under format 28 is not seen when 21 is asked for,
// and the paste reports kEmpty rather than an error.
TEST(ObjectClipboard, FormatNumberMismatchFindsNothing) {
  FakeClipboard clipboard;
  const auto editorFormat = clipboard.RegisterFormat(ObjectClipboardFormatName(28));
  const auto chosenFormat = clipboard.RegisterFormat(ObjectClipboardFormatName(21));
  EXPECT_NE(editorFormat, chosenFormat);
  ASSERT_TRUE(clipboard.SetBlock(editorFormat, testing::MakeRecord({}), nullptr));
  EXPECT_EQ(PasteObject(clipboard, chosenFormat).status, PasteResult::Status::kEmpty);
}

TEST(ObjectClipboard, ShortBlockIsWrongData) {
  FakeClipboard clipboard;
  const auto format = clipboard.RegisterFormat(ObjectClipboardFormatName(28));
  // 45 zero bytes are one short of the 46 that a record with an empty name needs; 46 load.
  ASSERT_TRUE(clipboard.SetBlock(format, common::Bytes(45, 0), nullptr));
  EXPECT_EQ(PasteObject(clipboard, format).status, PasteResult::Status::kWrongData);
  ASSERT_TRUE(clipboard.SetBlock(format, common::Bytes(46, 0), nullptr));
  EXPECT_EQ(PasteObject(clipboard, format).status, PasteResult::Status::kLoaded);
}

TEST(ObjectClipboard, CopyReportsFieldErrorsAndClipboardFailures) {
  FakeClipboard clipboard;
  const auto format = clipboard.RegisterFormat(ObjectClipboardFormatName(14));
  const common::Bytes record = testing::MakeRecord({});
  auto fields = *LoadObjectRecord(record);
  fields.typeText = "99999999999";
  // A field error comes back as text, and nothing reaches the clipboard.
  EXPECT_EQ(CopyObject(clipboard, format, record, fields), "Wrong Type");
  EXPECT_FALSE(clipboard.HasFormat(format));
  fields.typeText = "3";
  // A clipboard failure's own text is returned, and the format again stays absent.
  clipboard.FailNextSet("no clipboard");
  EXPECT_EQ(CopyObject(clipboard, format, record, fields), "no clipboard");
  EXPECT_FALSE(clipboard.HasFormat(format));
}

}  // namespace
}  // namespace objara
