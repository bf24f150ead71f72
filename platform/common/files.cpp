// Files and folders on POSIX. Every path goes through NativePath first, so the
// "\" separators the game builds its paths with work here.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::string GetEnv(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? std::string(value) : std::string();
}

namespace {

// The home folder of the account the program runs as, "" when the account
// has no entry (a container's made-up user, say) or the entry names none.
std::string AccountHome() {
  long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
  passwd entry {};
  passwd* found = nullptr;
  int error;
  while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (error != 0 || found == nullptr || found->pw_dir == nullptr) return "";
  return found->pw_dir;
}

}  // namespace

std::string HomePath() {
  // An empty HOMEPATH counts as unset: taken as set, it would put the user's
  // files at the root of the file system.
  std::string home = GetEnv("HOMEPATH");
  if (!home.empty()) return home;
  home = GetEnv("HOME");
  if (!home.empty()) return home;
  return AccountHome();
}

std::string NativePath(const std::string& path) {
  std::string out = path;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

namespace {

bool IsDir(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeOne(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) == 0) return true;
  return errno == EEXIST && IsDir(path);
}

}  // namespace

bool CreateDir(const std::string& path, bool recurse) {
  std::string p = NativePath(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return false;
  if (!recurse) return MakeOne(p);
  // Each missing parent in turn, from the top down.
  for (size_t i = 1; i < p.size(); ++i) {
    if (p[i] != '/' || p[i - 1] == '/') continue;
    std::string parent = p.substr(0, i);
    if (!IsDir(parent) && !MakeOne(parent)) return false;
  }
  return MakeOne(p);
}

std::vector<std::string> LoadDir(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(NativePath(path).c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

int FileType(const std::string& path) {
  struct stat st {};
  if (::stat(NativePath(path).c_str(), &st) != 0) return 0;
  if (S_ISREG(st.st_mode)) return 1;
  if (S_ISDIR(st.st_mode)) return 2;
  return 0;
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(NativePath(path).c_str(), &st) == 0;
}

int64_t FileTime(const std::string& path) {
  struct stat st {};
  if (::stat(NativePath(path).c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_mtime);
}

long FileSize(const std::string& path) {
  struct stat st {};
  if (::stat(NativePath(path).c_str(), &st) != 0) return -1;
  return static_cast<long>(st.st_size);
}

bool DeleteFile(const std::string& path) {
  std::string p = NativePath(path);
  // The entry itself goes, a symbolic link included (never what it points
  // to); folders are not files.
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(p.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool CreateNewFile(const std::string& path) {
  int fd = ::open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool SetFileMode(const std::string& path, int mode) {
  return ::chmod(NativePath(path).c_str(), static_cast<mode_t>(mode)) == 0;
}

}  // namespace platform
