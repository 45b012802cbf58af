// What the archive readers need of the archive editor's main window. The window implements
// it; tests record the calls.
#pragma once

#include <string>

#include "formats/file_table.h"

namespace formats {

class ArchiveView {
 public:
  virtual ~ArchiveView() = default;

  // A plain message box (UTF-8 text).
  virtual void ShowMessage(const std::string& text) = 0;
  // Status bar panel text: 0 the file count, 3 the archive's file name.
  virtual void SetStatusText(int panel, const std::string& text) = 0;
  // The folder tree TV1: emptied, and shown (with its splitter) only for H4R archives.
  virtual void ClearTree() = 0;
  virtual void SetTreeVisible(bool visible) = 0;
  // The extension filter combo CB1.
  virtual void SetFilterVisible(bool visible) = 0;
  // The file panel's mask: the mask setting of this kind of archive.
  virtual void SetFileMask(ArchiveKind kind) = 0;

  // Rebuilds the extension filter from the table and resets it to "*.*".
  virtual void Cbchanger() = 0;
  // Fills the entry list from the table (LOD, SND, VID) and the row map.
  virtual void LodRefresh() = 0;
  // The same for AGG archives.
  virtual void AGGRefresh() = 0;
  // Builds the H4R folder tree from the record names.
  virtual void DrawTrees() = 0;
  // Lists the records of the selected H4R folder.
  virtual void TV1Change() = 0;
  // The close command.
  virtual void Close1Click() = 0;
};

}  // namespace formats
