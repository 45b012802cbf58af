// What the main window's tests share: an application, a window started on temporary folders
// with scripted dialogs and its own registry store, and small readers of what it shows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/scripted_dialogs.h"
#include "support/lod_fixture.h"
#include "vaultic/file_panel.h"
#include "vaultic/h4r_tree_pane.h"
#include "vaultic/settings.h"
#include "vaultic/vaultic_window.h"

namespace vaultic_test {

// The start of a real run of Vaultic2 on base/game.lod, for a test that runs it in a child
// process: its temporary, cache and Wine folders lie under base, where DefaultStartOptions
// finds them through the environment, and the run's temporary folder is written to
// base/run-folder for the parent to find.
inline vaultic::StartOptions ChildRunOptions(const std::filesystem::path& base) {
  std::filesystem::create_directories(base / "tmp");
  ::setenv("TMPDIR", (base / "tmp").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (base / "cache").c_str(), 1);
  ::setenv("WINEPREFIX", (base / "no-wine").c_str(), 1);
  std::string program = "Vaultic2", archive = (base / "game.lod").string();
  char* argv[] = {program.data(), archive.data(), nullptr};
  vaultic::StartOptions options = vaultic::DefaultStartOptions(2, argv);
  std::ofstream(base / "run-folder") << options.temp_path;
  return options;
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!qApp) {
      static int argc = 1;
      static char name[] = "vaultic_window_tests";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }

  vaultic::StartOptions Options(std::vector<std::string> args = {}) {
    vaultic::StartOptions o;
    o.args = std::move(args);
    o.wine_prefix = dir.path() / "no-wine";
    o.program_folder = (dir.path() / "program").string() + "/";
    o.config_folder = (dir.path() / "cache" / "Config").string() + "/";
    o.temp_path = (dir.path() / "tmp").string() + "/";
    o.work_path = (dir.path() / "work").string() + "/";
    return o;
  }

  std::unique_ptr<vaultic::TVaultic> Start(std::vector<std::string> args = {}) {
    return StartWith(dialogs, std::move(args));
  }

  // The same, asking its questions through other dialogs (the real boxes, say).
  std::unique_ptr<vaultic::TVaultic> StartWith(platform::Dialogs& boxes,
                                               std::vector<std::string> args) {
    auto w = std::make_unique<vaultic::TVaultic>(boxes, *registry, Options(std::move(args)));
    w->show();
    QApplication::processEvents();  // lets the toolbar lay out what it shows
    return w;
  }

  std::optional<platform::RegistryKey> Settings() {
    return registry->OpenKey(platform::RootKey::HKEY_LOCAL_MACHINE, vaultic::kSettingsKey, false);
  }

  // Each row as its caption, ":" and its type code.
  static QStringList Rows(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
      out << list->item(i)->text() + ":" +
                 QString::number(list->item(i)->data(Qt::UserRole).toInt());
    }
    return out;
  }

  // Starts the window on a LOD of these entries written as name.
  std::unique_ptr<vaultic::TVaultic> StartOn(const std::vector<fixtures::LodFixtureEntry>& entries,
                                             const std::string& name = "game.lod") {
    const auto path = dir.path() / name;
    fixtures::WriteFile(path, fixtures::BuildLod(entries));
    return Start({path.string()});
  }

  static QListWidget* List(vaultic::TVaultic& w) { return w.findChild<QListWidget*>("LV1"); }

  static void Select(vaultic::TVaultic& w, const std::vector<int>& rows) {
    List(w)->clearSelection();
    for (int r : rows) List(w)->item(r)->setSelected(true);
  }

  // Drops file from the file panel as a double click on it does.
  static void DropFile(vaultic::TVaultic& w, const std::filesystem::path& file) {
    auto* panel = w.findChild<vaultic::FilePanel*>("Panel1");
    panel->SetFolder(file.parent_path());
    QListWidget* files = panel->files();
    const auto found =
        files->findItems(QString::fromStdString(file.filename().string()), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << file;
    files->setCurrentItem(found[0]);
    emit files->itemDoubleClicked(found[0]);
  }

  fixtures::TempDir dir;
  platform::ScriptedDialogs dialogs;
  std::unique_ptr<platform::Registry> registry =
      std::make_unique<platform::Registry>(dir.path() / "registry");
};

}  // namespace vaultic_test
