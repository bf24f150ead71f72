#include "util/TConfigFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "platform/files.h"

namespace {

// Losing a player's banked pods and credentials to a save of defaults is
// worse than a line on stderr: say it once per file.
void ReportUnreadable(const std::string& file) {
  static std::set<std::string> reported;
  if (!reported.insert(file).second) return;
  std::fprintf(stderr, "Glorboidz: cannot read %s; it is left as it is and changes to it are not saved\n",
               platform::NativePath(file).c_str());
}

// A player who is told nothing believes the pods and settings are kept. The
// reason only: the contents hold the scrambled password.
void ReportUnsaved(const std::string& file, int error) {
  static std::set<std::string> reported;
  if (!reported.insert(file).second) return;
  std::fprintf(stderr, "Glorboidz: cannot save %s: %s\n", platform::NativePath(file).c_str(),
               error != 0 ? std::strerror(error) : "the file came out short");
}

}  // namespace

std::shared_ptr<TConfigFile> TConfigFile::Create(const std::string& f) {
  auto config = std::make_shared<TConfigFile>();
  config->InitialiseConfigFile(f);
  return config;
}

void TConfigFile::InitialiseConfigFile(const std::string& f) {
  file = f;
  data = std::make_shared<platform::TMap<std::string>>();
}

void TConfigFile::ReadConfigFile() {
  if (!data) data = std::make_shared<platform::TMap<std::string>>();
  if (memoryOnly) return;
  // Opened for reading only: an existing file is never truncated here, even
  // when it cannot be opened for writing. Only an absent file is created, and
  // only while it is still absent: another copy of the game may save it
  // between the look and the create, and then there is its save to read.
  platform::TStream stream = platform::ReadStream(file);
  for (int look = 0; !stream && look < 2; ++look) {
    if (platform::PathExists(file)) break;
    if (beforeCreate != nullptr) beforeCreate();
    if (platform::CreateNewFile(file) || errno != EEXIST) return;
    stream = platform::ReadStream(file);
  }
  if (!stream) {
    unreadable = true;
    ReportUnreadable(file);
    return;
  }
  platform::TMap<std::string> read;
  {
    // Through a buffer: a hand-made file of millions of lines costs no more
    // than reading it, rather than system calls for every line and byte.
    platform::LineReader lines(stream);
    while (!lines.AtEnd()) {
      std::string key = lines.Next();
      if (lines.AtEnd()) break;  // a key without its value is dropped
      read.insert_or_assign(std::move(key), lines.Next());
    }
  }
  bool failed = platform::StreamFailed(stream);
  platform::CloseStream(stream);
  // Half a file is no file: an error part way leaves the map as it was.
  if (failed) {
    unreadable = true;
    ReportUnreadable(file);
    return;
  }
  // The file's pairs win over those set in memory; the nodes move, so a
  // long file's lines are never copied again.
  read.merge(*data);
  data->swap(read);
}

std::string TConfigFile::GetValue(const std::string& k) const {
  if (!data) return "";
  auto it = data->find(k);
  return it != data->end() ? it->second : std::string();
}

void TConfigFile::SetValue(const std::string& k, const std::string& v) {
  if (!data) data = std::make_shared<platform::TMap<std::string>>();
  data->erase(k);
  data->emplace(k, v);
}

std::string TConfigFile::getGameDirectory(const std::string& gamedir) {
  // Without HOMEPATH (the rule on Linux) the folder belongs under the user's
  // home, never at the root of the file system; without any home, nowhere:
  // the current folder may be anybody's.
  std::string home = platform::HomePath();
  if (home.empty()) {
    static bool reported = false;
    if (!reported) {
      reported = true;
      std::fprintf(stderr, "Glorboidz: no home folder is known; profiles are kept in memory and not saved\n");
    }
    return "";
  }
  std::string directory = home + "\\" + COMPANY_DIR + "\\" + gamedir + "\\";
  platform::CreateDir(directory, true);
  return directory;
}

void TConfigFile::WriteConfigFile() {
  if (unreadable || memoryOnly) return;
  std::string bytes;
  if (data) {
    for (const auto& [key, value] : *data) {
      bytes += key;
      bytes += "\r\n";
      bytes += value;
      bytes += "\r\n";
    }
  }
  // The new contents go to a file beside the old one and replace it in one
  // rename once they are safely on disk, so a crash or a full disk during the
  // save leaves the old file whole. The file holds the score-service password
  // (reversibly scrambled), so the new one is readable by its owner only.
  platform::RemoveStaleTempFiles(file);
  std::string temp;
  platform::TStream stream = platform::CreateTempFile(file, temp);
  if (!stream) {
    ReportUnsaved(file, errno);
    return;
  }
  bool saved = platform::WriteString(stream, bytes);
  platform::FlushStream(stream);
  // A full disk can let the write through and fail the flush; the error flag
  // and the size on disk tell.
  saved = saved && !platform::StreamFailed(stream) &&
          platform::StreamSize(stream) == static_cast<long>(bytes.size());
  int error = platform::StreamError(stream);
  if (saved) {
    if (beforeReplace != nullptr) beforeReplace();
    saved = platform::RenameFile(temp, file);
    error = errno;
  }
  // The rename is only in the folder's cache until the folder is synced: a
  // power cut could bring the old file back. The new one stays either way.
  bool durable = !saved || platform::SyncFolderOf(file);
  if (!durable) error = errno;
  if (!saved) platform::DeleteFile(temp);
  // Closing lets go of the lock that kept other saves from taking the
  // temporary file for a crash's leftover.
  platform::CloseStream(stream);
  if (!saved || !durable) ReportUnsaved(file, error);
}

void TConfigFile::DeleteConfigFile() {
  if (!memoryOnly) platform::DeleteFile(file);
}
