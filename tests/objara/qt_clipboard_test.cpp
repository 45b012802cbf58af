#include "objara/qt_clipboard.h"

#include <gtest/gtest.h>

#include "objara/object_transfer.h"
#include "record_fixture.h"

namespace objara {
namespace {

TEST(QtObjectClipboard, RecordRoundTripsThroughTheSystemClipboard) {
  QtClipboard clipboard;
  const auto format = clipboard.RegisterFormat(ObjectClipboardFormatName(28));
  EXPECT_EQ(clipboard.RegisterFormat(ObjectClipboardFormatName(28)), format);
  const auto other = clipboard.RegisterFormat(ObjectClipboardFormatName(21));
  const common::Bytes record = testing::MakeRecord({});
  std::string error;
  ASSERT_TRUE(clipboard.SetBlock(format, record, &error)) << error;
  EXPECT_FALSE(clipboard.HasFormat(other));
  EXPECT_EQ(PasteObject(clipboard, other).status, PasteResult::Status::kEmpty);

  const PasteResult pasted = PasteObject(clipboard, format);
  ASSERT_EQ(pasted.status, PasteResult::Status::kLoaded);
  EXPECT_EQ(pasted.record, record);
  EXPECT_EQ(CopyObject(clipboard, format, pasted.record, pasted.fields), "");
  EXPECT_EQ(clipboard.GetBlock(format, nullptr), record);
}

TEST(QtObjectClipboard, UnregisteredFormatIsRefused) {
  QtClipboard clipboard;
  std::string error;
  EXPECT_FALSE(clipboard.SetBlock(0xC000, common::Bytes(4, 0), &error));
  EXPECT_NE(error, "");
}

}  // namespace
}  // namespace objara
