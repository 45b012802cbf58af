// An ArchiveView that records every call, in order.
#pragma once

#include <string>
#include <vector>

#include "formats/archive_view.h"

namespace fixtures {

// Each override appends one string to calls, naming the method and its arguments, so a test can
// compare the whole sequence of view calls at once. ShowMessage also keeps its bare text in
// messages.
class RecordingView : public formats::ArchiveView {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> messages;

  void ShowMessage(const std::string& text) override {
    messages.push_back(text);
    calls.push_back("ShowMessage:" + text);
  }
  void SetStatusText(int panel, const std::string& text) override {
    calls.push_back("SetStatusText:" + std::to_string(panel) + ":" + text);
  }
  void ClearTree() override { calls.push_back("ClearTree"); }
  void SetTreeVisible(bool v) override {
    calls.push_back(std::string("SetTreeVisible:") + (v ? "1" : "0"));
  }
  void SetFilterVisible(bool v) override {
    calls.push_back(std::string("SetFilterVisible:") + (v ? "1" : "0"));
  }
  void SetFileMask(formats::ArchiveKind k) override {
    // The kind is recorded as its underlying integer, so expected strings depend on the numeric
    // values of ArchiveKind's enumerators.
    calls.push_back("SetFileMask:" + std::to_string(static_cast<int>(k)));
  }
  void Cbchanger() override { calls.push_back("Cbchanger"); }
  void LodRefresh() override { calls.push_back("LodRefresh"); }
  void AGGRefresh() override { calls.push_back("AGGRefresh"); }
  void DrawTrees() override { calls.push_back("DrawTrees"); }
  void TV1Change() override { calls.push_back("TV1Change"); }
  void Close1Click() override { calls.push_back("Close1Click"); }
};

}  // namespace fixtures
