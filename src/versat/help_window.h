// The help window `Thelp`: four read-only pages of help text on a tabbed notebook.
#pragma once

#include <QDialog>

class QTabWidget;

namespace versat {

inline constexpr const char* kHelpCaption = "Help";

class Thelp : public QDialog {
  Q_OBJECT

 public:
  explicit Thelp(QWidget* parent = nullptr);

  QTabWidget* pages() const { return pages_; }

 private:
  QTabWidget* pages_ = nullptr;
};

}  // namespace versat
