/*
 * Checks QtClipboard, which puts object records on the system clipboard through Qt and is used by
 * PasteObject and CopyObject like the fake clipboard. A registered name maps to a format id. A
 * stored block is offered under the bare name and under Qt's wrapped Windows-MIME name, and either
 * one is accepted when reading. Failed transfers come back as errors, and OnChange is called for
 * each new clipboard content while the object lives. The tests use the application clipboard, so a
 * QGuiApplication must exist.
 */
#include "objara/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <optional>

#include "objara/object_transfer.h"
#include "record_fixture.h"
#include "withheld_block.h"

namespace objara {
namespace {

TEST(QtObjectClipboard, RecordRoundTripsThroughTheSystemClipboard) {
  QtClipboard clipboard;
  const auto format = clipboard.RegisterFormat(ObjectClipboardFormatName(28));
  EXPECT_EQ(clipboard.RegisterFormat(ObjectClipboardFormatName(28)), format);
  // A second name gets its own id, so the block stored under format 28 is not seen under it.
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
  // Copying writes the pasted record back unchanged.
  EXPECT_EQ(clipboard.GetBlock(format, nullptr), record);
}

// The map editor under Wine offers and asks for its format by the bare registered name; the
// wrapped name is what earlier builds of the editor offered.
TEST(QtObjectClipboard, TheBlockIsOfferedAndFoundUnderTheBareFormatName) {
  QtClipboard clipboard;
  const std::string name = ObjectClipboardFormatName(28);
  const QString bare = QString::fromStdString(name);
  const QString wrapped = "application/x-qt-windows-mime;value=\"" + bare + "\"";
  const auto format = clipboard.RegisterFormat(name);
  const common::Bytes record = testing::MakeRecord({});
  ASSERT_TRUE(clipboard.SetBlock(format, record, nullptr));
  const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(offered, nullptr);
  // The block is offered under both names in this order, with the same bytes under each.
  EXPECT_EQ(offered->formats(), QStringList({bare, wrapped}));
  const QByteArray bytes(reinterpret_cast<const char*>(record.data()),
                         static_cast<qsizetype>(record.size()));
  EXPECT_EQ(offered->data(bare), bytes);
  EXPECT_EQ(offered->data(wrapped), bytes);

  // Each pass puts only one of the two names on the clipboard, as another program would, and the
  // block must still be found under the registered format.
  for (const QString& only : {bare, wrapped}) {
    SCOPED_TRACE(only.toStdString());
    // setMimeData takes ownership of the object, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(only, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(clipboard.HasFormat(format));
    EXPECT_EQ(clipboard.GetBlock(format, nullptr), record);
  }
}

TEST(QtObjectClipboard, AListedBlockThatDoesNotArriveIsAnErrorNotWrongData) {
  QtClipboard clipboard;
  const std::string name = ObjectClipboardFormatName(28);
  const QString bare = QString::fromStdString(name);
  const auto format = clipboard.RegisterFormat(name);
  for (const QString& listed : {bare, "application/x-qt-windows-mime;value=\"" + bare + "\""}) {
    SCOPED_TRACE(listed.toStdString());
    // WithheldBlock lists the format but hands over no bytes, so HasFormat is true while GetBlock
    // gets nothing.
    QGuiApplication::clipboard()->setMimeData(new testing::WithheldBlock(listed));
    ASSERT_TRUE(clipboard.HasFormat(format));
    std::string error;
    EXPECT_EQ(clipboard.GetBlock(format, &error), std::nullopt);
    EXPECT_EQ(error, kBlockNotObtainedMessage);
    // PasteObject passes the failure on as kError instead of treating the empty result as a short
    // record.
    const PasteResult pasted = PasteObject(clipboard, format);
    EXPECT_EQ(pasted.status, PasteResult::Status::kError);
    EXPECT_EQ(pasted.error, kBlockNotObtainedMessage);
  }
}

// Another program's content and this program's own Copy are each told once; nothing is told
// once the clipboard object is gone.
TEST(QtObjectClipboard, EachNewContentIsTold) {
  // The counter lives outside the block so it can still be checked after the clipboard object is
  // destroyed.
  int changes = 0;
  {
    QtClipboard clipboard;
    clipboard.OnChange = [&] { ++changes; };
    const auto format = clipboard.RegisterFormat(ObjectClipboardFormatName(28));
    QGuiApplication::clipboard()->setMimeData(
        new testing::WithheldBlock(QString::fromStdString(ObjectClipboardFormatName(28))));
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(clipboard.SetBlock(format, testing::MakeRecord({}), nullptr));
    EXPECT_EQ(changes, 2);
    // Reading is not counted as a change.
    EXPECT_TRUE(clipboard.GetBlock(format, nullptr).has_value());
    EXPECT_EQ(changes, 2);
  }
  // The clipboard object is gone, so clearing must not reach the callback.
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(changes, 2);
}

TEST(QtObjectClipboard, UnregisteredFormatIsRefused) {
  QtClipboard clipboard;
  std::string error;
  // 0xC000 was never returned by RegisterFormat on this object, so storing under it fails with
  // error text.
  EXPECT_FALSE(clipboard.SetBlock(0xC000, common::Bytes(4, 0), &error));
  EXPECT_NE(error, "");
}

}  // namespace
}  // namespace objara
