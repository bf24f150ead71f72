#include "util/TConfigFile.h"

#include "platform/files.h"
#include "util/TWinAPI.h"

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
  // Opened for reading only: an existing file is never truncated here, even
  // when it cannot be opened for writing. Only an absent file is created.
  platform::TStream stream = platform::ReadStream(file);
  if (!stream) {
    if (platform::FileType(file) != 0) return;
    platform::TStream created = platform::WriteStream(file);
    platform::CloseStream(created);
    return;
  }
  while (!platform::Eof(stream)) {
    std::string key = platform::ReadLine(stream);
    if (platform::Eof(stream)) break;  // a key without its value is dropped
    std::string value = platform::ReadLine(stream);
    (*data)[key] = value;
  }
  platform::CloseStream(stream);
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
  // home, never at the root of the file system.
  std::string home = TWinAPI::GetEnvironmentVariable("HOMEPATH");
  if (home.empty()) home = TWinAPI::GetEnvironmentVariable("HOME");
  std::string directory = home.empty() ? std::string(".") : home;
  directory += "\\" + COMPANY_DIR + "\\" + gamedir + "\\";
  platform::CreateDir(directory, true);
  return directory;
}

void TConfigFile::WriteConfigFile() {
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
  // (reversibly scrambled), so a new one is readable by its owner only.
  const std::string temp = file + ".tmp";
  platform::DeleteFile(temp);
  platform::TStream stream = platform::WriteStream(temp);
  if (!stream) return;
  bool written = platform::WriteString(stream, bytes);
  platform::FlushStream(stream);
  platform::CloseStream(stream);
  // A full disk can let the write through and fail the flush; the size on
  // disk tells.
  if (!written || platform::FileSize(temp) != static_cast<long>(bytes.size())) {
    platform::DeleteFile(temp);
    return;
  }
  if (beforeReplace != nullptr) beforeReplace();
  if (!platform::RenameFile(temp, file)) platform::DeleteFile(temp);
}

void TConfigFile::DeleteConfigFile() { platform::DeleteFile(file); }
