#include "vaultic/launcher/launcher.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <mutex>
#include <thread>

#include "common/cp1251.h"
#include "common/work_files.h"
#include "platform/child_process.h"
#include "platform/command_runner.h"
#include "platform/dialogs.h"

namespace vaultic {
namespace {

// While a command is at work the result waits: the table is never changed under it.
constexpr int kBusyRetryMs = 100;

std::string FileName(const std::filesystem::path& file) {
  return file.filename().string();
}

}  // namespace

std::string ModifiedQuestion(const std::filesystem::path& file) {
  return "File " + FileName(file) + " was modified, Do you wish to update it in resource file.";
}

// Carries a worker's result to the GUI thread for as long as the launcher lives; once it is
// closed, results of programs that end later are dropped.
class TLauncher::Mailbox {
 public:
  explicit Mailbox(TLauncher* target) : target_(target) {}
  void Close() {
    const std::lock_guard lock(mutex_);
    target_ = nullptr;
  }
  void Post(LaunchRun run) {
    const std::lock_guard lock(mutex_);
    if (!target_) return;
    TLauncher* target = target_;
    QMetaObject::invokeMethod(
        target, [target, run = std::move(run)] { target->Ended(run); }, Qt::QueuedConnection);
  }

 private:
  std::mutex mutex_;
  TLauncher* target_;
};

TLauncher::TLauncher(platform::Dialogs& dialogs, platform::CommandRunner& commands,
                     formats::OpenArchive& archive, Hooks hooks, QObject* parent)
    : QObject(parent),
      dialogs_(dialogs),
      commands_(commands),
      archive_(archive),
      hooks_(std::move(hooks)),
      mailbox_(std::make_shared<Mailbox>(this)) {
  setObjectName("Launcher");
}

TLauncher::~TLauncher() {
  mailbox_->Close();
}

bool TLauncher::Start(LaunchRun run) {
  if (run.program.empty()) {
    common::RemoveWorkFile(run.file);
    dialogs_.ShowMessage(
        "No program is set to open this kind of entry; choose one in the preferences.");
    return false;
  }
  run.before = StampOf(run.file);
  // The program gets the prepared file's path as one argument, never through a shell.
  const platform::StartedChild child = platform::StartChild({run.program, run.file.string()});
  if (!child.started()) {
    common::RemoveWorkFile(run.file);
    dialogs_.ShowMessage("Cannot start " + run.program + ": " + child.error);
    return false;
  }
  ++running_;
  std::thread([mailbox = mailbox_, pid = child.pid, run = std::move(run)]() mutable {
    platform::WaitChild(pid);
    mailbox->Post(std::move(run));
  }).detach();
  return true;
}

void TLauncher::Ended(const LaunchRun& run) {
  if (StampOf(run.file) == run.before) {
    common::RemoveWorkFile(run.file);
    --running_;
    return;
  }
  // The question and the change of the table wait until no command is at work.
  if (!commands_.Run([this, &run] { Settle(run); })) {
    if (commands_.busy()) {
      QTimer::singleShot(kBusyRetryMs, this, [this, run] { Ended(run); });
      return;
    }
  }
  --running_;
}

void TLauncher::Settle(const LaunchRun& run) {
  // The edit is the user's: where it is not taken back against their answer, they are told
  // where it stays. Cancel keeps it without a word, as the question said.
  const std::string kept = "The changed file stays at " + run.file.string() + ".";
  if (dialogs_.MessageBox(ModifiedQuestion(run.file), kModifiedCaption,
                          platform::Buttons::OKCancel) != platform::idOk)
    return;
  switch (Reimport(archive_, run.origin, run.file)) {
    case ReimportResult::kTaken:
      if (hooks_.taken_back) hooks_.taken_back(run.origin.record);
      break;
    case ReimportResult::kArchiveChanged:
      dialogs_.ShowMessage("File " + FileName(run.file) +
                           " was not taken back: the archive it came from is no longer open, "
                           "or its entry has changed. " +
                           kept);
      break;
    case ReimportResult::kNotTakenBack:
      dialogs_.ShowMessage("The archive keeps its entry " +
                           common::Cp1251ToUtf8(run.origin.record_name) +
                           ": changed entries of sound, video and AGG archives are not taken "
                           "back. " +
                           kept);
      break;
  }
}

}  // namespace vaultic
