#include "platform/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/save_dialog.h"
#include "platform/target_folder_dialog.h"
#include "qt_application.h"
#include "support/lod_fixture.h"

// Font look-ups keep caches for the whole process; the leak checker is told so here.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

constexpr const char* kFilter = "Heroes III|*.txt|Heroes IV|*.txt|All|*.*;*.bak";

using platform_testing::EnsureApplication;

TEST(QtDialogsTest, NameFiltersByIndex) {
  EXPECT_EQ(platform::QtNameFilters(kFilter),
            "Heroes III (*.txt);;Heroes IV (*.txt);;All (*.* *.bak)");
  struct Case {
    int index;
    const char* name_filter;
  };
  const Case cases[] = {
      {0, "Heroes III (*.txt)"}, {1, "Heroes III (*.txt)"}, {2, "Heroes IV (*.txt)"},
      {3, "All (*.* *.bak)"},    {4, "Heroes III (*.txt)"}, {-1, "Heroes III (*.txt)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(platform::QtNameFilterAt(kFilter, c.index), c.name_filter);
  }
  EXPECT_EQ(platform::QtNameFilterIndex(kFilter, "Heroes IV (*.txt)"), 2);
  EXPECT_EQ(platform::QtNameFilterIndex(kFilter, "All (*.* *.bak)"), 3);
  EXPECT_EQ(platform::QtNameFilterIndex(kFilter, "Other (*.x)"), 1);
  EXPECT_EQ(platform::QtNameFilterAt("", 2), "");
}

// Answers the modal dialog that the next call opens, from inside its event loop.
template <typename Dialog, typename Answer>
void AnswerNextModal(Answer answer) {
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no modal dialog";
      return;
    }
    answer(dialog);
  });
}

TEST(QtDialogsTest, SaveDialogPreselectsAndReportsTheFilter) {
  EnsureApplication();
  fixtures::TempDir dir;
  platform::QtDialogs dialogs;
  int chosen = 0;
  platform::FileDialogOptions o;
  o.title = "Save As";
  o.initial_folder = dir.path();
  o.file_name = "table.txt";
  o.filter = kFilter;
  o.filter_index = 2;
  o.chosen_filter = &chosen;
  QString preselected;
  AnswerNextModal<QFileDialog>([&preselected](QFileDialog* d) {
    preselected = d->selectedNameFilter();
    d->selectNameFilter("Heroes III (*.txt)");
    static_cast<QDialog*>(d)->accept();
  });
  const auto path = dialogs.SaveFile(o);
  EXPECT_EQ(preselected, "Heroes IV (*.txt)");
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path->filename(), "table.txt");
  EXPECT_EQ(chosen, 1);

  // Cancelled: nothing chosen, the index left alone.
  chosen = 7;
  AnswerNextModal<QFileDialog>([](QFileDialog* d) { static_cast<QDialog*>(d)->reject(); });
  EXPECT_FALSE(dialogs.SaveFile(o).has_value());
  EXPECT_EQ(chosen, 7);
}

// The real save dialog of a program that completes names: a name typed whole or completed is
// asked about once, by the program's question and not by the dialog as well; "No" brings the
// dialog back.
TEST(QtDialogsTest, ACompletedSaveAsksOnceAboutTheNameWritten) {
  EnsureApplication();
  fixtures::TempDir dir;
  fixtures::WriteFile(dir / "keep.jra", {1});
  struct Case {
    const char* typed;
    QMessageBox::StandardButton answer;
    std::optional<std::filesystem::path> written;
    int dialogs;
  };
  const Case cases[] = {
      {"keep", QMessageBox::No, std::nullopt, 2},
      {"keep.jra", QMessageBox::Yes, dir / "keep.jra", 1},
      {"keep", QMessageBox::Yes, dir / "keep.jra", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    platform::QtDialogs dialogs;
    platform::FileDialogOptions o;
    o.initial_folder = dir.path();
    o.filter = "Objects|*.jra";
    int dialogs_seen = 0;
    QStringList questions;
    QPointer<QWidget> last;  // a dialog at the address of a closed one is another dialog
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == last) return;
      last = modal;
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        questions << box->text();
        box->button(c.answer)->click();
      } else if (auto* file = qobject_cast<QFileDialog*>(modal)) {
        if (++dialogs_seen > 1) return file->reject();
        auto* line = file->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(line, nullptr);
        line->setFocus();
        QTest::keyClicks(line, c.typed);
        QTest::keyClick(line, Qt::Key_Return);
      }
    });
    user.start(10);
    const auto written =
        platform::SaveFileCompleted(dialogs, o, [](const std::filesystem::path& name, int) {
          return name.has_extension() ? name : std::filesystem::path(name.string() + ".jra");
        });
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(questions, QStringList{"keep.jra already exists.\nDo you want to replace it?"});
    EXPECT_EQ(dialogs_seen, c.dialogs);
  }
}

// A start folder that is not there is no file name: the dialog starts in the current folder,
// with the name it was given or none.
TEST(QtDialogsTest, AMissingStartFolderIsNoFileName) {
  fixtures::TempDir dir;
  platform::FileDialogOptions o;
  o.initial_folder = dir / "Objects";
  EXPECT_EQ(platform::QtStartPath(o), "");
  o.file_name = "tree.jra";
  EXPECT_EQ(platform::QtStartPath(o), "tree.jra");
  std::filesystem::create_directory(dir / "Objects");
  EXPECT_EQ(platform::QtStartPath(o).toStdString(), (dir / "Objects/tree.jra").string());
}

TEST(QtDialogsTest, MessageBoxShowsTheIcon) {
  EnsureApplication();
  platform::QtDialogs dialogs;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  AnswerNextModal<QMessageBox>([&icon](QMessageBox* box) {
    icon = box->icon();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(dialogs.MessageBox("Clear all data?", "Are you sure?", platform::Buttons::OKCancel,
                               platform::Icon::Question),
            platform::idOk);
  EXPECT_EQ(icon, QMessageBox::Question);
}

// The target folder is the line as the user typed it, as one path: quotes and spaces are part
// of the name, a relative name is taken from the folder the dialog shows, and a folder that
// does not exist yet is accepted without being made.
TEST(QtDialogsTest, TargetFolderIsTheTypedLineAsOnePath) {
  EnsureApplication();
  fixtures::TempDir dir;
  platform::QtDialogs dialogs;
  struct Case {
    std::string typed;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {(dir.path() / "new \"quoted\" folder").string(), dir.path() / "new \"quoted\" folder"},
      {"\"a\" \"b\"", dir.path() / "\"a\" \"b\""},
      {"plain name", dir.path() / "plain name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    QString shown;
    AnswerNextModal<platform::TargetFolderDialog>([&](platform::TargetFolderDialog* d) {
      auto* line = d->findChild<QLineEdit*>("FolderPath");
      shown = line->text();
      line->setFocus();
      QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(line, Qt::Key_Backspace);
      QTest::keyClicks(line, QString::fromStdString(c.typed));
      QTest::keyClick(line, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.SelectTargetFolder("Extract to", dir.path()), c.expected);
    EXPECT_EQ(shown.toStdString(), dir.path().string());  // it starts where it was asked to
    EXPECT_FALSE(std::filesystem::exists(c.expected));
  }
  AnswerNextModal<platform::TargetFolderDialog>(
      [](platform::TargetFolderDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  EXPECT_EQ(dialogs.SelectTargetFolder("Extract to", dir.path()), std::nullopt);
}

// "Programs" lists the files that may be run, an extension or not, and the folders; "All
// files" lists everything. The choice is made with a key in the dialog's filter box.
TEST(QtDialogsTest, ProgramsListsExecutablesWhateverTheirNames) {
  EnsureApplication();
  fixtures::TempDir dir;
  namespace fs = std::filesystem;
  fixtures::WriteFile(dir / "tool", {'#', '!'});
  fs::permissions(dir / "tool", fs::perms::owner_exec, fs::perm_options::add);
  fixtures::WriteFile(dir / "notes.txt", {'n'});
  fs::permissions(dir / "notes.txt",
                  fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::remove);
  fs::create_directories(dir / "sub");
  platform::QtDialogs dialogs;
  platform::FileDialogOptions o;
  o.title = "Please select Path for Versator";
  o.initial_folder = dir.path();
  o.filter = "All files|*";
  o.programs = true;
  int chosen_filter = 0;
  o.chosen_filter = &chosen_filter;

  QStringList offered, as_programs, as_all;
  AnswerNextModal<QFileDialog>([&](QFileDialog* d) {
    offered = d->nameFilters();
    auto* proxy = d->proxyModel();
    auto* files = proxy ? qobject_cast<QFileSystemModel*>(proxy->sourceModel()) : nullptr;
    if (!files) {
      ADD_FAILURE() << "no proxy over the file system model";
      d->reject();
      return;
    }
    auto listed = [&] {
      QStringList names;
      const QModelIndex folder =
          proxy->mapFromSource(files->index(QString::fromStdString(dir.path().string())));
      for (int r = 0; r < proxy->rowCount(folder); ++r)
        names << proxy->index(r, 0, folder).data().toString();
      names.sort();
      return names;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed().contains("tool"); }, 5000));
    as_programs = listed();
    auto* combo = d->findChild<QComboBox*>("fileTypeCombo");
    if (!combo) {
      ADD_FAILURE() << "no filter box";
      d->reject();
      return;
    }
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed().contains("notes.txt"); }, 5000));
    as_all = listed();
    d->selectFile(QString::fromStdString((dir / "tool").string()));
    static_cast<QDialog*>(d)->accept();  // as the "Open" button does
  });
  const auto chosen = dialogs.OpenFile(o);
  EXPECT_EQ(offered, QStringList({"Programs (*)", "All files (*)"}));
  EXPECT_EQ(as_programs, QStringList({"sub", "tool"}));
  EXPECT_EQ(as_all, QStringList({"notes.txt", "sub", "tool"}));
  EXPECT_EQ(chosen, dir / "tool");
  EXPECT_EQ(chosen_filter, 2);
}

}  // namespace
