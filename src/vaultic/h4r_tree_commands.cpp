// The main window's side of the H4R folder tree: the view operations the reader calls and
// the tree's pop-up commands, all carried out by the tree pane.
#include <QTreeWidget>

#include "vaultic/h4r_tree_pane.h"
#include "vaultic/vaultic_window.h"

namespace vaultic {

void TVaultic::MakeTreePane() {
  H4rTreeParts parts;
  parts.tree = TV1_;
  parts.list = LV1_;
  parts.gauge = PB1_;
  parts.make = ToolButton2_;
  parts.archive = &archive_;
  parts.dialogs = &dialogs_;
  parts.commands = &commands_;
  parts.config_folder = &ConfigFolder_;
  parts.filling = &filling_;
  tree_ = std::make_unique<H4rTreePane>(parts);
}

void TVaultic::ClearTree() {
  tree_->Clear();
}

void TVaultic::DrawTrees() {
  tree_->DrawTrees();
}

void TVaultic::LoadTree(const std::vector<formats::H4rTreeNode>& nodes) {
  tree_->LoadTree(nodes);
}

void TVaultic::TV1Change() {
  tree_->TV1Change();
}

std::vector<formats::H4rTreeNode> TVaultic::TreeNodes() const {
  return tree_->Nodes();
}

bool TVaultic::H4rDrag(const std::filesystem::path& source) {
  return tree_->Drag(source);
}

void TVaultic::CreateNewFolder2Click() {
  tree_->CreateNewFolder(false);
}

void TVaultic::CreateNewFolder1Click() {
  tree_->CreateNewFolder(true);
}

void TVaultic::DeleteFolder1Click() {
  tree_->DeleteFolder1Click();
}

}  // namespace vaultic
