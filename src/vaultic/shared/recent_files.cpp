/*
 * Keeps the last opened paths in registry values, newest first, and mirrors them in six checkable
 * menu actions. SaveOpenrefresh writes through WriteRecent, then openrefresh rereads the values,
 * refills the actions and appends newly filled ones to PM2. A chosen action emits OpenRequested
 * with the path held by the menu item at its position.
 */
#include "vaultic/shared/recent_files.h"

#include <QAction>

namespace vaultic {

RecentPaths ReadRecent(platform::Registry& registry, const std::string& key) {
  RecentPaths paths;
  auto k = registry.OpenKey(platform::RootKey::HKEY_LOCAL_MACHINE, key, false);
  if (!k) return paths;
  for (int i = 0; i < kRecentCount; ++i)
    paths[i] = k->ReadString("Open" + std::to_string(i + 1)).value_or("");
  return paths;
}

bool WriteRecent(platform::Registry& registry, const std::string& key, const std::string& current,
                 const RecentPaths& listed, std::string* error) {
  auto k = registry.OpenKey(platform::RootKey::HKEY_LOCAL_MACHINE, key, false);
  // A missing key is not treated as a failure: nothing is written and the call reports success.
  if (!k) return true;
  int n = 1;
  bool ok = k->WriteString("open1", current);
  // Only the first five listed paths are considered, and a listed copy of current is skipped, so
  // it moves to the top rather than appearing twice. Example: listed A, B, C with current B writes
  // open1 B, open2 A, open3 C.
  for (int i = 0; i < kRecentCount - 1 && ok; ++i) {
    if (listed[i] == current) continue;
    ++n;
    ok = k->WriteString("open" + std::to_string(n), listed[i]);
  }
  if (!ok && error) *error = k->error();
  return ok;
}

QString MenuCaption(const std::string& path) {
  return QString::fromStdString(path).replace('&', QStringLiteral("&&"));
}

RecentFiles::RecentFiles(platform::Registry& registry, std::string key, QMenu* PM2, QObject* parent)
    : QObject(parent), registry_(registry), key_(std::move(key)), PM2_(PM2) {
  for (int k = 0; k < kRecentCount; ++k) {
    items_[k] = new QAction(this);
    items_[k]->setObjectName(QStringLiteral("RecentItem%1").arg(k + 1));
    items_[k]->setCheckable(true);
    // A click does not change the check mark: only a load ever sets it.
    connect(items_[k], &QAction::triggered, this, [this, k](bool checked) {
      items_[k]->setChecked(!checked);
      ItemClicked(k + 1);
    });
  }
}

void RecentFiles::openrefresh(const std::string& current) {
  if (!registry_.KeyExists(platform::RootKey::HKEY_LOCAL_MACHINE, key_)) return;
  const RecentPaths paths = ReadRecent(registry_, key_);
  for (int k = 0; k < kRecentCount; ++k) {
    items_[k]->setData(QString::fromStdString(paths[k]));
    items_[k]->setText(MenuCaption(paths[k]));
    if (!paths[k].empty() && !PM2_->actions().contains(items_[k])) PM2_->addAction(items_[k]);
  }
  const auto shown = PM2_->actions();
  // Only the menu's first item is checked, and only when its stored path equals current.
  if (!shown.isEmpty() && shown.first()->data().toString().toStdString() == current)
    shown.first()->setChecked(true);
}

bool RecentFiles::SaveOpenrefresh(const std::string& current, std::string* error) {
  const bool ok = WriteRecent(registry_, key_, current, ReadRecent(registry_, key_), error);
  openrefresh(current);
  return ok;
}

void RecentFiles::ItemClicked(int k) {
  // Item k opens the path of the item at position k - 1 of the menu.
  const auto shown = PM2_->actions();
  // A position past the menu's end emits nothing.
  if (k - 1 >= shown.size()) return;
  emit OpenRequested(shown[k - 1]->data().toString().toStdString());
}

}  // namespace vaultic
