// Hooks and controls that write what they see into one log, for the hook tests.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qz/base/control.h"
#include "qz/hooks/win_proc_man.h"

namespace qz::test {

inline constexpr std::uint32_t kProbe = CM_BASE + 100;
inline constexpr std::uint32_t kNested = CM_BASE + 101;

using Log = std::vector<std::string>;

// How a message shows in the log: the probe bare, the nested probe primed, the destroy
// message with "!".
inline std::string Mark(const std::string& name, std::uint32_t msg) {
  if (msg == kNested) return name + "'";
  if (msg == WM_DESTROY) return name + "!";
  return name;
}

inline std::string Joined(const Log& log) {
  std::string s;
  for (const std::string& e : log) s += (s.empty() ? "" : " ") + e;
  return s;
}

// A hook that logs its name, runs its action and passes the message on unless told not to.
struct Hook {
  Hook(std::string n, Log* l) : name(std::move(n)), log(l) {}
  std::string name;
  Log* log;
  std::function<void(Hook& self, TQzWPM* sender, TMessage& msg, std::int32_t& data)> before;
  bool pass = true;

  void Proc(TQzWPM* sender, TMessage& msg, std::int32_t& data, const TWndMethod& next) {
    log->push_back(Mark(name, msg.Msg));
    if (before) before(*this, sender, msg, data);
    if (pass) next(msg);
  }
  TQzWPMHookProc P() { return TQzWPMHookProc::Of<&Hook::Proc>(this); }
};

// A control whose own window procedure logs "own".
class ProbeControl : public Control {
 public:
  ProbeControl(Component* owner, Log* log, QWidget* parent = nullptr)
      : Control(owner, new QWidget(parent), WidgetOwnership::Own, {}), log_(log) {}
  void WndProc(TMessage& msg) override {
    log_->push_back(Mark("own", msg.Msg));
    Control::WndProc(msg);
  }

 private:
  Log* log_;
};

inline bool IsLive(const TQzWPM* man) {
  const auto& l = WinProcMans();
  return std::find(l.begin(), l.end(), man) != l.end();
}
inline bool IsDeferred(const TQzWPM* man) {
  const auto& l = DeferredWinProcMans();
  return std::find(l.begin(), l.end(), man) != l.end();
}

}  // namespace qz::test
