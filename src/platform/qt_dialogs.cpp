/*
 * Implements the Qt side of the Dialogs interface. Message boxes map the portable Buttons and Icon
 * values onto QMessageBox buttons and map the pressed button back to an id answer. File dialogs
 * turn the pipe-separated filter string into Qt's ";;" name-filter list through QtNameFilters,
 * QtNameFilterAt and QtNameFilterIndex, going in with a selected filter and coming out with the
 * chosen one counted from 1. Program pickers take their own path through Qt's non-native dialog,
 * with a proxy model that hides files that cannot be run. Every dialog is given parent_, which may
 * be null.
 */
#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStringList>

#include "platform/target_folder_dialog.h"

namespace platform {
namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

std::filesystem::path PathOf(const QString& s) {
  return std::filesystem::path(s.toStdString());
}

// A folder as the dialog should start in it: a relative one from the current folder.
QString StartFolder(const std::filesystem::path& folder) {
  // An empty folder gives an empty string, which leaves the start folder to the dialog.
  if (folder.empty()) return QString();
  std::error_code ec;
  // The error_code form never throws; on failure the folder is handed on as given. For example,
  // "mods/../data" with current folder /home/u becomes "/home/u/data" after lexically_normal.
  const auto absolute = std::filesystem::absolute(folder, ec);
  return Q(ec ? folder.string() : absolute.lexically_normal().string());
}

// Icon::None and any value the switch does not list give NoIcon.
QMessageBox::Icon QtIcon(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Keeps folders and, while active, only the files the user may run: a Linux program has no
// extension that a name pattern could match.
class ProgramsOnly : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  // Returns early when nothing changes, so the rows are filtered again only on a real switch.
  void SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    invalidateFilter();
  }

 protected:
  // Rows pass when the filter is inactive or the source is not a QFileSystemModel. Folders always
  // pass so the user can still browse into them.
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    if (!active_) return true;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files) return true;
    const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
    return info.isDir() || info.isExecutable();
  }

 private:
  // Starts active because the programs entry is the first filter and the one selected by default.
  bool active_ = true;
};

// The open dialog whose first choice lists programs; the name filters of o follow it.
std::optional<std::filesystem::path> OpenProgram(QWidget* parent, const FileDialogOptions& o) {
  // The title and start folder come straight from o; QtStartPath is not used here, so the start
  // folder is not checked for existence.
  QFileDialog dialog(parent, Q(o.title), StartFolder(o.initial_folder));
  // The proxy model is used only by Qt's own dialog.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // The "*" pattern lets every file past the name filter, so the proxy alone decides what is
  // shown.
  const QString programs = QString(kProgramsFilterName) + " (*)";
  QStringList filters{programs};
  // The caller's filters follow the programs entry, so filter_index counts that entry as 1. For
  // example, filter "Text|*.txt" gives ["<programs> (*)", "Text (*.txt)"], and filter_index 2
  // selects Text.
  filters += Q(QtNameFilters(o.filter)).split(";;", Qt::SkipEmptyParts);
  dialog.setNameFilters(filters);
  auto* proxy = new ProgramsOnly(&dialog);
  dialog.setProxyModel(proxy);
  // Any index outside 1..filters.size(), including 0 or a negative one, falls back to the programs
  // entry.
  const int first = o.filter_index >= 1 && o.filter_index <= filters.size() ? o.filter_index : 1;
  dialog.selectNameFilter(filters[first - 1]);
  // The signal below is connected only after this selection, so the proxy is set here for the
  // opening filter.
  proxy->SetActive(first == 1);
  // Using proxy as the context object drops the connection together with the proxy.
  QObject::connect(&dialog, &QFileDialog::filterSelected, proxy,
                   [proxy, programs](const QString& name) { proxy->SetActive(name == programs); });
  if (!o.file_name.empty()) dialog.selectFile(Q(o.file_name));
  // On cancel, chosen_filter is left untouched.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  if (o.chosen_filter) {
    // The index is taken in the combined list, so the programs entry reports 1, and a name not
    // found reports 1 as well.
    const auto i = filters.indexOf(dialog.selectedNameFilter());
    *o.chosen_filter = i < 0 ? 1 : static_cast<int>(i) + 1;
  }
  return PathOf(dialog.selectedFiles().first());
}

}  // namespace

// For example, an existing "/data" with file_name "a.txt" gives "/data/a.txt"; a missing folder
// gives just "a.txt".
QString QtStartPath(const FileDialogOptions& o) {
  // A start folder that is not there is no file name: handed on, the dialog would offer its
  // last part as the name to save under. The dialog opens in the current folder instead.
  std::error_code ec;
  QString start =
      std::filesystem::is_directory(o.initial_folder, ec) ? StartFolder(o.initial_folder) : "";
  if (!o.file_name.empty()) start = start.isEmpty() ? Q(o.file_name) : start + "/" + Q(o.file_name);
  return start;
}

// Parts are read in description/pattern pairs, and an odd trailing description is dropped. For
// example, "Images|*.png;*.jpg" gives "Images (*.png *.jpg)". An empty filter gives one empty
// part, the loop never runs, and the result is "".
std::string QtNameFilters(const std::string& filter) {
  const QStringList parts = Q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    out << parts[i] + " (" + patterns.join(' ') + ")";
  }
  return out.join(";;").toStdString();
}

std::string QtNameFilterAt(const std::string& filter, int index) {
  // An empty list yields "", so the dialog is given no filter to preselect.
  const QStringList names = Q(QtNameFilters(filter)).split(";;", Qt::SkipEmptyParts);
  if (names.isEmpty()) return {};
  if (index < 1 || index > names.size()) index = 1;
  return names[index - 1].toStdString();
}

// The text must match exactly, as produced by QtNameFilters.
int QtNameFilterIndex(const std::string& filter, const std::string& name_filter) {
  const QStringList names = Q(QtNameFilters(filter)).split(";;", Qt::SkipEmptyParts);
  const auto i = names.indexOf(Q(name_filter));
  return i < 0 ? 1 : static_cast<int>(i) + 1;
}

// The caption is always the application's display name, with no icon and a single OK button.
void QtDialogs::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), Q(text),
                  QMessageBox::Ok, parent_);
  box.exec();
}

int QtDialogs::MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                          Icon icon) {
  // The box starts with no buttons; the table below decides which ones are added.
  QMessageBox box(QtIcon(icon), Q(caption), Q(text), QMessageBox::NoButton, parent_);
  struct Choice {
    QMessageBox::StandardButton button;
    int answer;
  };
  // Each row ties a Qt standard button to the id answer returned for it.
  std::vector<Choice> choices;
  switch (buttons) {
    case Buttons::OK:
      choices = {{QMessageBox::Ok, idOk}};
      break;
    case Buttons::OKCancel:
      choices = {{QMessageBox::Ok, idOk}, {QMessageBox::Cancel, idCancel}};
      break;
    case Buttons::YesNo:
      choices = {{QMessageBox::Yes, idYes}, {QMessageBox::No, idNo}};
      break;
    case Buttons::YesNoCancel:
      choices = {
          {QMessageBox::Yes, idYes}, {QMessageBox::No, idNo}, {QMessageBox::Cancel, idCancel}};
      break;
    case Buttons::AbortRetryIgnore:
      choices = {{QMessageBox::Abort, idAbort},
                 {QMessageBox::Retry, idRetry},
                 {QMessageBox::Ignore, idIgnore}};
      break;
  }
  for (const auto& c : choices) box.addButton(c.button);
  box.exec();
  // A pressed button that matches no row, including none at all, yields idCancel. This holds even
  // for OK or YesNo boxes, which show no Cancel button.
  const auto pressed = box.standardButton(box.clickedButton());
  for (const auto& c : choices) {
    if (c.button == pressed) return c.answer;
  }
  return idCancel;
}

std::optional<std::filesystem::path> QtDialogs::OpenFile(const FileDialogOptions& o) {
  // Program pickers need the proxy model, which the static helpers below cannot take.
  if (o.programs) return OpenProgram(parent_, o);
  // selected goes in as the filter to preselect and comes back as the filter the user left
  // selected.
  QString selected = Q(QtNameFilterAt(o.filter, o.filter_index));
  const QString chosen = QFileDialog::getOpenFileName(parent_, Q(o.title), QtStartPath(o),
                                                      Q(QtNameFilters(o.filter)), &selected);
  if (chosen.isEmpty()) return std::nullopt;
  // The chosen filter is reported only for an accepted choice.
  if (o.chosen_filter) *o.chosen_filter = QtNameFilterIndex(o.filter, selected.toStdString());
  return PathOf(chosen);
}

std::vector<std::filesystem::path> QtDialogs::OpenFiles(const FileDialogOptions& o) {
  QString selected = Q(QtNameFilterAt(o.filter, o.filter_index));
  const QStringList chosen = QFileDialog::getOpenFileNames(parent_, Q(o.title), QtStartPath(o),
                                                           Q(QtNameFilters(o.filter)), &selected);
  std::vector<std::filesystem::path> paths;
  for (const QString& name : chosen) paths.push_back(PathOf(name));
  // An empty list means the dialog was cancelled, so chosen_filter is left alone.
  if (!paths.empty() && o.chosen_filter) {
    *o.chosen_filter = QtNameFilterIndex(o.filter, selected.toStdString());
  }
  return paths;
}

std::optional<std::filesystem::path> QtDialogs::SaveFile(const FileDialogOptions& o) {
  QString selected = Q(QtNameFilterAt(o.filter, o.filter_index));
  // With confirm_overwrite false, Qt asks nothing, leaving the replace question to the caller.
  const QString chosen = QFileDialog::getSaveFileName(
      parent_, Q(o.title), QtStartPath(o), Q(QtNameFilters(o.filter)), &selected,
      o.confirm_overwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
  if (chosen.isEmpty()) return std::nullopt;
  if (o.chosen_filter) *o.chosen_filter = QtNameFilterIndex(o.filter, selected.toStdString());
  return PathOf(chosen);
}

std::optional<std::filesystem::path> QtDialogs::SelectFolder(const std::string& caption,
                                                             const std::filesystem::path& start) {
  const QString chosen = QFileDialog::getExistingDirectory(parent_, Q(caption), StartFolder(start));
  if (chosen.isEmpty()) return std::nullopt;
  return PathOf(chosen);
}

std::optional<std::filesystem::path> QtDialogs::SelectTargetFolder(
    const std::string& caption, const std::filesystem::path& start) {
  TargetFolderDialog dialog(Q(caption), start, parent_);
  // A dialog that was accepted but reports an empty path also counts as cancelled.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::filesystem::path chosen = dialog.chosen();
  if (chosen.empty()) return std::nullopt;
  return chosen;
}

std::optional<std::string> QtDialogs::InputText(const std::string& caption,
                                                const std::string& prompt,
                                                const std::string& initial) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(parent_, Q(caption), Q(prompt), QLineEdit::Normal, Q(initial), &ok);
  // ok is false only on cancel; accepting an empty text returns an empty string, not nothing.
  if (!ok) return std::nullopt;
  return text.toStdString();
}

}  // namespace platform
