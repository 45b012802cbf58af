// The six files opened last, kept in the values "Open1" to "Open6" of a program's settings
// key and offered on the drop-down menu of its open button.
#pragma once

#include <QMenu>
#include <QObject>

#include <array>
#include <string>

#include "platform/registry.h"

namespace vaultic {

inline constexpr int kRecentCount = 6;
using RecentPaths = std::array<std::string, kRecentCount>;

// The values "Open1" to "Open6" (empty where missing); nothing read when the key is missing.
RecentPaths ReadRecent(platform::Registry& registry, const std::string& key);

// Stores current as "open1" and the listed paths that differ from it after it, in order;
// only the first five listed paths are considered, and values past the last one written
// keep what they held. Does nothing when the key is missing. False (with *error set) when a
// value cannot be written.
bool WriteRecent(platform::Registry& registry, const std::string& key, const std::string& current,
                 const RecentPaths& listed, std::string* error);

// The run-time menu items of the list and the drop-down menu PM2 that shows them.
class RecentFiles : public QObject {
  Q_OBJECT

 public:
  RecentFiles(platform::Registry& registry, std::string key, QMenu* PM2, QObject* parent = nullptr);

  // Loads the registry values into the six items and appends newly filled ones to PM2;
  // checks PM2's first item when it is current.
  void openrefresh(const std::string& current);
  // Writes current on top of the list as the registry holds it now (so two opens in a row
  // both stay), then reloads the items. False (with *error set) when a value cannot be written.
  bool SaveOpenrefresh(const std::string& current, std::string* error = nullptr);

  const std::array<QAction*, kRecentCount>& RecentMenuItems() const { return items_; }

 signals:
  // A recent item was chosen: the path to open.
  void OpenRequested(const std::string& path);

 private:
  void ItemClicked(int k);

  platform::Registry& registry_;
  std::string key_;
  QMenu* PM2_;
  std::array<QAction*, kRecentCount> items_{};
};

// A path shown as a menu caption: "&" stands for itself, not for a shortcut.
QString MenuCaption(const std::string& path);

}  // namespace vaultic
