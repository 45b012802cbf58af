// Runs of outside programs on entries of the open archive. Each run is started on the GUI
// thread with its own copy of the program, the file and where the file came from; a worker
// thread waits for the program, and the result comes back to the GUI thread, where the file is
// compared, the user asked, and the entry taken back. Programs still running when the
// window goes are left running.
#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "vaultic/launcher/file_stamp.h"
#include "vaultic/launcher/reimport.h"

namespace platform {
class CommandRunner;
class Dialogs;
}  // namespace platform

namespace vaultic {

struct LaunchRun {
  std::string program;
  std::filesystem::path file;  // the prepared file, exactly as the program gets it
  LaunchOrigin origin;
  FileStamp before;
};

inline constexpr const char* kModifiedCaption = "View";

// "File NAME was modified, Do you wish to update it in resource file."
std::string ModifiedQuestion(const std::filesystem::path& file);

class TLauncher : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    // A record became a pending addition: "Make" is enabled and the list shows its name.
    std::function<void(std::uint32_t record)> taken_back;
  };

  TLauncher(platform::Dialogs& dialogs, platform::CommandRunner& commands,
            formats::OpenArchive& archive, Hooks hooks, QObject* parent);
  ~TLauncher() override;

  // Starts the program on the run's file; false (after saying why) when it cannot be
  // started, the prepared file then removed.
  bool Start(LaunchRun run);
  // Runs whose program has not ended or whose result is still being handled.
  int running() const { return running_; }

 private:
  class Mailbox;
  void Ended(const LaunchRun& run);
  void Settle(const LaunchRun& run);

  platform::Dialogs& dialogs_;
  platform::CommandRunner& commands_;
  formats::OpenArchive& archive_;
  Hooks hooks_;
  std::shared_ptr<Mailbox> mailbox_;
  int running_ = 0;
};

}  // namespace vaultic
