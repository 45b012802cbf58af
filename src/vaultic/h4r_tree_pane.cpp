/*
 * Shows an H4R archive's folder tree in a Qt tree widget and lists the records of the selected
 * folder in the list widget. Each node stores its folder name as the archive's single-byte bytes
 * under a data role, and every path is built from those bytes. Selecting a node lists it from an
 * H4rFolderIndex that is built lazily. Folder commands, in-place renames and drops change the
 * table through the h4r_tree functions, then call TV1Change, which rebuilds the index because
 * names changed. Tree changes made in code run under QSignalBlocker so that the selection and edit
 * handlers do not fire again.
 */
#include "vaultic/h4r_tree_pane.h"

#include <QByteArray>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <system_error>

#include "common/bytes.h"
#include "common/cp1251.h"
#include "formats/h4r/h4r_folders.h"
#include "platform/command_runner.h"
#include "platform/dialogs.h"
#include "vaultic/h4r_tree.h"
#include "vaultic/search/search_run.h"
#include "vaultic/type_icons.h"

namespace vaultic {
namespace {

// Holds the node's folder name as raw archive bytes; the shown text is only a UTF-8 rendering of
// them.
constexpr int kBytesRole = Qt::UserRole;

// A node without bytes data gives an empty string.
std::string Bytes(const QTreeWidgetItem* node) {
  const QByteArray b = node->data(0, kBytesRole).toByteArray();
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

QString Shown(std::string_view bytes) {
  return QString::fromStdString(common::Cp1251ToUtf8(bytes));
}

// Used to take the type code of a listing from the top folder's name, whatever the depth of the
// node.
const QTreeWidgetItem* TopOf(const QTreeWidgetItem* node) {
  while (node->parent()) node = node->parent();
  return node;
}

// A null parent stands for the tree's invisible root, so one loop walks either the top folders or
// a node's children.
QTreeWidgetItem* Child(QTreeWidget* tree, QTreeWidgetItem* parent, int i) {
  return parent ? parent->child(i) : tree->topLevelItem(i);
}

int ChildCount(QTreeWidget* tree, const QTreeWidgetItem* parent) {
  return parent ? parent->childCount() : tree->topLevelItemCount();
}

}  // namespace

// Both handlers run their work through the command runner. A selection lists the folder with the
// existing index (fresh false), and only while the archive is H4R. itemChanged also fires for
// changes made in code, so those are made under a blocker.
H4rTreePane::H4rTreePane(H4rTreeParts parts) : p_(parts) {
  QTreeWidget* tree = p_.tree;
  tree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [this](QTreeWidgetItem* node) {
    p_.commands->Run([this, node] {
      if (p_.archive->kind == formats::ArchiveKind::akH4R) List(node, false);
    });
  });
  QObject::connect(tree, &QTreeWidget::itemChanged, tree, [this](QTreeWidgetItem* node) {
    p_.commands->Run([this, node] { TV1Edited(node); });
  });
}

H4rTreePane::~H4rTreePane() = default;

QTreeWidgetItem* H4rTreePane::NewNode(const std::string& bytes) const {
  auto* node = new QTreeWidgetItem(QStringList{Shown(bytes)});
  node->setData(0, kBytesRole, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  node->setIcon(0, FolderIcon());
  node->setFlags(node->flags() | Qt::ItemIsEditable);
  return node;
}

void H4rTreePane::Message(const std::string& text, const char* caption) const {
  p_.dialogs->MessageBox(text, caption, platform::Buttons::OK);
}

// Progress is shown as a percentage and set only when it changes. For example, 250 of 1000 records
// done gives 25. With total 0 the value stays 0, which avoids dividing by zero.
void H4rTreePane::DrawTrees() {
  const auto nodes = BuildH4rTree(p_.archive->table, [this](std::size_t done, std::size_t total) {
    const int v = total == 0 ? 0 : static_cast<int>(done * 100 / total);
    if (v != p_.gauge->value()) p_.gauge->setValue(v);
  });
  p_.gauge->setValue(0);
  LoadTree(nodes);
  // An archive without a path, or no config folder, has nowhere to keep a cache, so the tree is
  // only shown.
  if (p_.config_folder->empty() || p_.archive->path.empty()) return;
  const auto cache =
      formats::H4rCachePath(*p_.config_folder, p_.archive->path, formats::kH4rTreeCacheExtension);
  // A tree whose names the file cannot carry is not saved, and one saved before is dropped:
  // the next opening builds the tree from the names again.
  if (const auto text = formats::SerializeH4rTreeCache(nodes)) {
    std::string error;
    if (!formats::WriteH4rCacheFile(cache, *text, &error))
      Message("Cannot save the folder tree: " + error, "Error");
  } else {
    // The error_code form means that a missing cache file or a failed removal raises nothing.
    std::error_code ec;
    std::filesystem::remove(cache, ec);
  }
}

// Signals stay blocked for the whole load, so selecting the first node here lists nothing. The
// index is dropped so that the next listing rebuilds it.
void H4rTreePane::LoadTree(const std::vector<formats::H4rTreeNode>& nodes) {
  QTreeWidget* tree = p_.tree;
  const QSignalBlocker block(tree);
  tree->setUpdatesEnabled(false);
  tree->clear();
  index_.reset();
  current_path_.clear();
  QList<QTreeWidgetItem*> tops;
  // A node of depth d hangs under parents[d-1]. For depths 0,1,2,1 (a,b,c,d), c goes under b, and
  // d goes under a after the resize. A depth that skips a level, or a first node deeper than 0, is
  // skipped.
  std::vector<QTreeWidgetItem*> parents;  // parents[d]: the last node at depth d
  for (const formats::H4rTreeNode& n : nodes) {
    const auto depth = static_cast<std::size_t>(std::max(n.depth, 0));
    if (depth > parents.size()) continue;  // a saved tree is checked before it comes here
    QTreeWidgetItem* node = NewNode(n.text);
    if (depth == 0)
      tops.push_back(node);
    else
      parents[depth - 1]->addChild(node);
    parents.resize(depth + 1);
    parents[depth] = node;
  }
  tree->addTopLevelItems(tops);
  if (!tops.empty()) tree->setCurrentItem(tops.front());
  tree->setUpdatesEnabled(true);
}

// Makes a pre-order walk with an explicit stack. Children are pushed last-first so that the first
// child comes out first: top A with children B,C gives A/0, B/1, C/1. This is the order
// QTreeWidgetItemIterator walks in GotoEntry.
std::vector<formats::H4rTreeNode> H4rTreePane::Nodes() const {
  std::vector<formats::H4rTreeNode> nodes;
  std::vector<std::pair<const QTreeWidgetItem*, int>> stack;
  for (int i = p_.tree->topLevelItemCount() - 1; i >= 0; --i)
    stack.emplace_back(p_.tree->topLevelItem(i), 0);
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    nodes.push_back({depth, Bytes(node)});
    for (int i = node->childCount() - 1; i >= 0; --i) stack.emplace_back(node->child(i), depth + 1);
  }
  return nodes;
}

void H4rTreePane::Clear() {
  const QSignalBlocker block(p_.tree);
  p_.tree->clear();
  index_.reset();
  current_path_.clear();
}

// Collects the chain from node up to its top folder, then joins the first keep levels from the
// top, each followed by ".". For c under b under a, omitted 1 gives "a.b.", and omitted 0 gives
// "a.b.c.". An omitted count at least the chain length still keeps the top folder.
std::string H4rTreePane::GetNodePath(const QTreeWidgetItem* node, int omitted) {
  std::vector<const QTreeWidgetItem*> chain;
  for (const QTreeWidgetItem* n = node; n; n = n->parent()) chain.push_back(n);
  const std::size_t keep =
      std::max<std::size_t>(1, chain.size() - std::min<std::size_t>(chain.size(), omitted));
  std::string path;
  for (std::size_t i = 0; i < keep; ++i) path += Bytes(chain[chain.size() - 1 - i]) + ".";
  return path;
}

// fresh is true because the caller may have changed names, which makes the current index stale.
void H4rTreePane::TV1Change() {
  if (p_.archive->kind != formats::ArchiveKind::akH4R) return;
  List(p_.tree->currentItem(), true);
}

// filling is set while rows are replaced, so list selection changes are not reported.
// rowMap.rows[row] is the table record shown in that list row. A null node leaves both the list
// and the row map empty, and current_path_ keeps its last value.
void H4rTreePane::List(const QTreeWidgetItem* node, bool fresh) {
  if (fresh || !index_) index_ = std::make_unique<H4rFolderIndex>(p_.archive->table);
  QListWidget* list = p_.list;
  *p_.filling = true;
  list->setUpdatesEnabled(false);
  list->clear();
  p_.archive->rowMap.rows.clear();
  if (node) {
    current_path_ = GetNodePath(node, 0);
    const int code = H4rTypeCode(Bytes(TopOf(node)));
    const QIcon& icon = TypeIcon(code);
    const auto records = index_->Listing(current_path_);
    p_.archive->rowMap.rows.reserve(records.size());
    for (const std::uint32_t i : records) {
      auto* item = new QListWidgetItem(
          icon, Shown(H4rListedCaption(p_.archive->table[i].name, current_path_)));
      item->setData(Qt::UserRole, code);
      list->addItem(item);
      p_.archive->rowMap.rows.push_back(i);
    }
  }
  list->setUpdatesEnabled(true);
  *p_.filling = false;
}

// GotoNode returns a position in Nodes() order. The iterator is advanced that far, and a position
// past the end gives false without touching the tree.
bool H4rTreePane::GotoEntry(const std::string& name) {
  const auto at = GotoNode(Nodes(), name);
  if (!at) return false;
  QTreeWidgetItemIterator it(p_.tree);  // the same tree order as Nodes()
  for (std::size_t i = 0; i < *at && *it; ++i) ++it;
  QTreeWidgetItem* node = *it;
  if (!node) return false;
  {
    // The tree's own change handler waits for no command to be at work, and the command at
    // work is the one that asks for this folder: it is listed here instead.
    const QSignalBlocker block(p_.tree);
    p_.tree->setCurrentItem(node);
  }
  p_.tree->scrollToItem(node);
  List(node, true);
  return true;
}

// Adds folders for one record. An index outside the table is ignored. The first loop follows
// existing folders from the top, one part per level, and matches bytes exactly; it stops at the
// first part that is missing. The second loop creates the remaining parts as a chain of new nodes.
// For parts {sound, heroes} with only sound present, heroes is added under sound. Empty parts
// create nothing.
void H4rTreePane::DrawSingleTrees(std::uint32_t index) {
  if (index >= p_.archive->table.size()) return;
  const std::vector<std::string> parts =
      formats::H4rFolderParts(p_.archive->table[index].name, formats::kH4rSingleAddLevels);
  QTreeWidgetItem* at = nullptr;  // nullptr: above the top folders
  std::size_t k = 0;
  // Only a top folder can hold the first part: a deeper folder of that name is another one.
  for (; k < parts.size(); ++k) {
    QTreeWidgetItem* found = nullptr;
    // Searches from the last child back, so with two children of the same name the later one is
    // taken.
    for (int i = ChildCount(p_.tree, at) - 1; i >= 0 && !found; --i) {
      QTreeWidgetItem* c = Child(p_.tree, at, i);
      if (Bytes(c) == parts[k]) found = c;
    }
    if (!found) break;
    at = found;
  }
  for (; k < parts.size(); ++k) {
    if (parts[k].empty()) continue;
    QTreeWidgetItem* node = NewNode(parts[k]);
    if (at)
      at->addChild(node);
    else
      p_.tree->addTopLevelItem(node);
    at = node;
  }
}

// The replace callback answers true only for OK. A refusal is shown and nothing else happens.
bool H4rTreePane::Drag(const std::filesystem::path& source) {
  const H4rDrop drop = AddH4rDroppedFile(*p_.archive, source, current_path_, [this] {
    return p_.dialogs->MessageBox(kReplaceQuestion, kReplaceCaption, platform::Buttons::OKCancel) ==
           platform::idOk;
  });
  if (drop.result.refusal) {
    Message(drop.result.refusal->text, drop.result.refusal->caption.c_str());
    return false;
  }
  // Only a newly added full-path entry can bring folders the tree lacks. A replaced entry, or one
  // placed in the current folder, uses existing folders.
  if (drop.result.outcome == DropResult::Outcome::Added && drop.full_path)
    DrawSingleTrees(drop.result.index);
  // Relists with a rebuilt index, so the dropped entry appears.
  TV1Change();
  return true;
}

// Lists the names of parent's children, skipping except; a null parent gives the top folders.
std::vector<std::string> H4rTreePane::Siblings(const QTreeWidgetItem* parent,
                                               const QTreeWidgetItem* except) const {
  std::vector<std::string> names;
  for (int i = 0; i < ChildCount(p_.tree, parent); ++i) {
    const QTreeWidgetItem* c = Child(p_.tree, const_cast<QTreeWidgetItem*>(parent), i);
    if (c != except) names.push_back(Bytes(c));
  }
  return names;
}

// Returns nothing when the input is cancelled or the text has no single-byte form. A new folder
// has no node yet, so no sibling is left out of the check.
std::optional<std::string> H4rTreePane::AskFolderName(const char* caption, const char* prompt,
                                                      const QTreeWidgetItem* parent) {
  const auto typed = p_.dialogs->InputText(caption, prompt, "");
  if (!typed) return std::nullopt;
  const auto bytes = common::Utf8ToCp1251(*typed);
  if (!bytes) {
    Message("The name \"" + *typed + "\" can not be written into the archive.", "Error");
    return std::nullopt;
  }
  // The archive lists its names in lower case; so are the folders that hold them.
  std::string name = common::AsciiLower(*bytes);
  if (auto refusal = FolderNameRefusal(name, parent == nullptr, Siblings(parent, nullptr))) {
    Message(*refusal, "Error");
    return std::nullopt;
  }
  return name;
}

void H4rTreePane::CreateNewFolder(bool sub) {
  if (p_.archive->path.empty() || p_.archive->kind != formats::ArchiveKind::akH4R) {
    Message(kTreeNoArchive, kTreeWarningCaption);
    return;
  }
  QTreeWidgetItem* selected = p_.tree->currentItem();
  // A sub-folder goes under the selection, or to the top when nothing is selected. A folder goes
  // beside the selection.
  QTreeWidgetItem* parent = sub ? selected : (selected ? selected->parent() : nullptr);
  const auto name =
      sub ? AskFolderName("Create SubFolder", "Please enter name of new Subfolder", parent)
          : AskFolderName("Create Folder", "Please enter name of new folder", parent);
  if (!name) return;
  {
    const QSignalBlocker block(p_.tree);
    QTreeWidgetItem* node = NewNode(*name);
    if (parent)
      parent->addChild(node);
    else
      p_.tree->addTopLevelItem(node);
  }
  Message(sub ? "Atantion! SubFolder must have one file or more, empty SubFolder will be skip in "
                "\"make change\" fase"
              : "Atantion! Folder must have one file or more, empty folder will be skip in make "
                "change fase",
          kTreeWarningCaption);
}

// The selected folder's path is shown in UTF-8 in the Yes/No question. Any answer other than Yes
// leaves everything unchanged.
void H4rTreePane::DeleteFolder1Click() {
  if (p_.archive->path.empty() || p_.archive->kind != formats::ArchiveKind::akH4R) {
    Message(kTreeNoArchive, kTreeWarningCaption);
    return;
  }
  QTreeWidgetItem* node = p_.tree->currentItem();
  if (!node) return;
  const std::string path = GetNodePath(node, 0);
  const std::string question = "Atantion! All files in \"" + common::Cp1251ToUtf8(path) +
                               "\" folder will be deleted, continue?";
  if (p_.dialogs->MessageBox(question, kTreeWarningCaption, platform::Buttons::YesNo) !=
      platform::idYes)
    return;
  // Marks the records of the folder and all its sub-folders deleted before the node goes away,
  // while its path is still known.
  DeleteH4rFolder(p_.archive->table, path);
  {
    const QSignalBlocker block(p_.tree);
    // Deleting the item also removes its children. The blocker stops the selection handler from
    // listing the new current node with the stale index; TV1Change lists it with a fresh one.
    delete node;
  }
  p_.make->setEnabled(true);
  TV1Change();
}

// Runs for every item change. A change that leaves the shown text equal to the stored name is not
// a rename and is ignored. restore puts the old text back under a blocker, then says why.
void H4rTreePane::TV1Edited(QTreeWidgetItem* node) {
  const std::string old_name = Bytes(node);
  const QString typed = node->text(0);
  if (typed == Shown(old_name)) return;  // not the name that changed
  const auto restore = [&](const std::string& why) {
    {
      const QSignalBlocker block(p_.tree);
      node->setText(0, Shown(old_name));
    }
    Message(why, "Error");
  };
  const auto bytes = common::Utf8ToCp1251(typed.toStdString());
  if (!bytes) {
    restore("The name \"" + typed.toStdString() + "\" can not be written into the archive.");
    return;
  }
  // Lower-casing is applied before the sibling check, so "Mage" and "mage" count as the same name.
  // The node itself is left out of the siblings.
  const std::string name = common::AsciiLower(*bytes);
  if (auto refusal =
          FolderNameRefusal(name, node->parent() == nullptr, Siblings(node->parent(), node))) {
    restore(*refusal);
    return;
  }
  // The stored bytes still hold the old name at this point. For knight under heroes under sound
  // renamed to "Mage", the old path is "sound.heroes.knight." and the new path is
  // "sound.heroes.mage.".
  const std::string old_path = GetNodePath(node, 0);
  const std::string new_path =
      (node->parent() ? GetNodePath(node->parent(), 0) : std::string()) + name + ".";
  const FolderRename rename = RenameH4rFolder(p_.archive->table, old_path, new_path);
  // A refused rename changes no record, so only the node's text needs restoring.
  if (rename.refusal) {
    restore(*rename.refusal);
    return;
  }
  {
    const QSignalBlocker block(p_.tree);
    node->setData(0, kBytesRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    node->setText(0, Shown(name));
  }
  p_.make->setEnabled(true);
  TV1Change();
}

}  // namespace vaultic
