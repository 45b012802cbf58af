// The object editor's main window made for a test in a folder of its own, with the game's
// lists in its "Data" folder, scripted dialogs, an in-memory clipboard and a fake tray.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fake_tray_icon.h"
#include "objara/clipboard.h"
#include "objara/fake_clipboard.h"
#include "objara/window/main_form.h"
#include "platform/scripted_dialogs.h"

namespace objara::testing {

namespace fs = std::filesystem;

// Scripted dialogs whose plain message boxes can run an action while they are open.
class Dialogs : public platform::ScriptedDialogs {
 public:
  void ShowMessage(const std::string& text) override {
    platform::ScriptedDialogs::ShowMessage(text);
    if (auto action = std::exchange(duringMessage, nullptr)) action();
  }
  std::function<void()> duringMessage;
};

class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest() {
    folder_ = fs::temp_directory_path() /
              ("objara_form_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Data");
    std::ofstream(folder_ / "Data" / "Monsters.txt") << "0 Pikeman\r\n1 Halberdier\r\n";
  }
  ~MainFormTest() override {
    form_.reset();
    fs::remove_all(folder_);
  }

  void PutOnClipboard(const common::Bytes& record) {
    const auto id = clipboard_.RegisterFormat(ObjectClipboardFormatName(28));
    ASSERT_TRUE(clipboard_.SetBlock(id, record, nullptr));
  }

  TForm1& Make(std::optional<std::string> file = std::nullopt) {
    form_ = std::make_unique<TForm1>(MainFormServices{dialogs_, OwnerlessSink(), *formClipboard_,
                                                      *tray_, folder_, folder_,
                                                      folder_ / "objara.cfg", std::move(file)});
    return *form_;
  }

  // Notes the texts of the boxes without an owner window.
  qz::MessageTextSink OwnerlessSink() {
    return [this](const std::string& text) { ownerless_.push_back(text); };
  }

  fs::path folder_;
  Dialogs dialogs_;
  std::vector<std::string> ownerless_;
  FakeClipboard clipboard_;
  // The clipboard the next form made uses.
  Clipboard* formClipboard_ = &clipboard_;
  std::unique_ptr<FakeTrayIcon> tray_ = std::make_unique<FakeTrayIcon>(true);
  std::unique_ptr<TForm1> form_;
};

}  // namespace objara::testing
