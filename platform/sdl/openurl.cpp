// Opens an address in the desktop's browser without a shell and without
// waiting for the browser.
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/system.h"

extern char** environ;

namespace platform {

void OpenURL(const std::string& url) {
  if (url.empty()) return;
  // The address is one argument of its own: nothing in it is ever parsed
  // as a command line.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    // Otherwise the menu item seems to do nothing. Once a run is enough, and
    // the address stays out of it: it may carry a user name.
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) {
      std::fprintf(stderr, "glorboidz: cannot open web pages: %s: %s\n", program.c_str(), std::strerror(error));
    }
    return;
  }
  // Reaped on a thread of its own, so the child never lingers as a zombie and
  // the game neither waits for it nor changes how other children are handled.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace platform
