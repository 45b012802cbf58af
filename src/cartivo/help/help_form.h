// The help window of the map reshaper and the object editor: "ReadMe.txt" from the program's
// folder in a read-only text view, or "ReadMeRU.txt" (the Russian text) while the "RU" button
// is down. Both programs place the same design; they differ in captions, sizes and in what
// minimising the window does.
//
// The window is application-modal but runs no modal loop of its own, so that hiding it (the
// object editor hides it with its main window into the tray) does not end it. It frees itself
// when closed.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace qz {
class Component;
class Control;
class TQzFlatStyle;
class TQzSpeedButton;
}  // namespace qz

namespace cartivo {

inline constexpr const char* kHelpFileName = "ReadMe.txt";
inline constexpr const char* kHelpFileNameRussian = "ReadMeRU.txt";

// Character sets of the text view's font: the system's own, and Cyrillic.
inline constexpr int kDefaultCharset = 1;
inline constexpr int kRussianCharset = 204;

// The system commands the window hears when the window manager minimises or restores it.
inline constexpr int SC_MINIMIZE = 0xF020;
inline constexpr int SC_RESTORE = 0xF120;

struct HelpFormDesign {
  const char* form_name;          // "Form3"
  const char* class_name;         // "TForm3"
  const char* caption;            // "Cartivo Help"
  const char* window_class_name;  // "Cartivo Help Form"
  QSize client_size;              // the design's client area
  QRect memo;                     // Memo1 in that area
  QPoint panel;                   // Panel1's top-left corner in that area
};

class THelpForm : public QWidget {
  Q_OBJECT

 public:
  ~THelpForm() override;

  // Picks the text by the files there are and by help_in_russian, and loads it. False when
  // neither file exists; nothing changes then.
  bool ShowHelpText();

  const char* WindowClassName() const { return design_.window_class_name; }
  int MemoCharset() const { return memo_charset_; }
  QPlainTextEdit* Memo1() const { return memo_; }
  qz::TQzSpeedButton* QzSpeedButton1() const { return ru_; }
  QPushButton* Button1() const { return ok_; }
  qz::TQzFlatStyle* QzFlatStyle1() const { return flat_style_; }

 protected:
  // Loads the text from folder (ending in "/"). Throws std::runtime_error with the file-open
  // error of "ReadMe.txt" when neither help file is there; no window is left then.
  THelpForm(QWidget* main_window, const HelpFormDesign& design, std::string folder,
            bool& help_in_russian);

  // A command of the window's system menu; true when it was dealt with here, false to let it
  // take its ordinary course.
  virtual bool SysCommand(int command);
  // Minimises every window of the program, this one with them, the way minimising the
  // program does; restoring any of them brings back the others.
  void MinimizeApplication();
  // Brings back the windows minimised with this one and this one itself, and puts this one on
  // top: it is modal, so the others take nothing until it is closed.
  void RestoreApplication();
  // Runs change without taking the window-state changes it makes for commands.
  template <typename F>
  void WithoutCommands(F change) {
    const bool outer = applying_;
    applying_ = true;
    change();
    applying_ = outer;
  }

  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Hears the window manager restore the main window or another window minimised with this one.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct FreeControls {
    void operator()(qz::Control* c) const;
  };

  void Button1Click();
  void QzSpeedButton1Click();
  void LoadText(const std::string& name, int charset);

  HelpFormDesign design_;
  std::string folder_;
  bool& help_in_russian_;
  int memo_charset_ = kDefaultCharset;
  bool applying_ = false;
  std::vector<QPointer<QWidget>> minimized_with_;
  // The form as a control, owning the controls on it and the flat style; freed before the
  // widgets go.
  std::unique_ptr<qz::Control, FreeControls> form_control_;
  QPlainTextEdit* memo_ = nullptr;
  QWidget* panel_ = nullptr;
  QPushButton* ok_ = nullptr;
  qz::TQzSpeedButton* ru_ = nullptr;
  qz::TQzFlatStyle* flat_style_ = nullptr;
};

// The map reshaper's help window: minimising it minimises the program.
class TForm3 : public THelpForm {
  Q_OBJECT

 public:
  TForm3(QWidget* main_window, std::string program_folder);

  // Which text the window shows, kept for its next opening during the run.
  static bool HelpInRussian;
};

// The object editor's help window: while the main window's "Tray Icon" is ticked, minimising
// hides it together with the main window, and restoring shows both.
class TForm2 : public THelpForm {
  Q_OBJECT

 public:
  TForm2(QWidget* main_window, std::string program_folder, std::function<bool()> tray_icon_ticked);

  static bool HelpInRussian;

 protected:
  bool SysCommand(int command) override;

 private:
  std::function<bool()> tray_icon_ticked_;
};

}  // namespace cartivo
