// Runs a piece of a test as an ordinary user, for behaviour that root (whom permission bits do
// not stop, and who runs the tests) cannot show: a forked child drops to uid and gid 65534
// (nobody), does the work and hands back what it found.
#pragma once

#include <grp.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "support/in_child.h"

namespace fixtures {

inline constexpr uid_t kOrdinaryUser = 65534;

// What body returned as the ordinary user (by convention empty when all went as expected, else
// what went wrong), or nothing when the child died. A run that is not root's is ordinary
// already and runs body as it is.
inline std::optional<std::string> RunAsOrdinaryUser(const std::function<std::string()>& body) {
  return RunInChildWithin(120, [&]() -> std::string {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 ||
                             ::setresgid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) != 0 ||
                             ::setresuid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) != 0))
      return "cannot become user 65534";
    return body();
  });
}

}  // namespace fixtures
