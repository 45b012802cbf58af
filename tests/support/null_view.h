// An ArchiveView that ignores every call, for benchmarks and fuzz targets.
#pragma once

#include "formats/archive_view.h"

namespace fixtures {

class NullView : public formats::ArchiveView {
 public:
  void ShowMessage(const std::string&) override {}
  void SetStatusText(int, const std::string&) override {}
  void ClearTree() override {}
  void SetTreeVisible(bool) override {}
  void SetFilterVisible(bool) override {}
  void SetFileMask(formats::ArchiveKind) override {}
  void Cbchanger() override {}
  void LodRefresh() override {}
  void AGGRefresh() override {}
  void DrawTrees() override {}
  void TV1Change() override {}
  void Close1Click() override {}
};

}  // namespace fixtures
