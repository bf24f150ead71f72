// A key/value settings file: read whole into a sorted map, changed in memory,
// saved whole. On disk, lines alternate key and value, each ending CR LF, keys
// in ascending byte order.
#pragma once

#include <memory>
#include <string>

#include "platform/collections.h"

class TConfigFile {
 public:
  std::string file = "";
  std::shared_ptr<platform::TMap<std::string>> data = nullptr;
  // Set when the file exists but could not be read: its contents are unknown,
  // so it is never written over (saves do nothing) and the map holds only
  // what is set in memory.
  bool unreadable = false;
  // Set by the owner for a file that has no place on disk (no home folder is
  // known, or its name leads out of its folder): nothing is read, written or
  // deleted, and the map holds only what is set in memory.
  bool memoryOnly = false;

  inline static const std::string COMPANY_DIR = "VennixGames";

  // Runs between the finished, flushed temporary file and the rename that
  // puts it in place. Null in the game; tests set it to die at that point.
  inline static void (*beforeReplace)() = nullptr;
  // Runs between finding no file and creating it empty. Null in the game;
  // tests set it to save the file from elsewhere at that point.
  inline static void (*beforeCreate)() = nullptr;

  static std::shared_ptr<TConfigFile> Create(const std::string& f);
  virtual ~TConfigFile() = default;

  void InitialiseConfigFile(const std::string& f);
  // Adds the pairs of the file to the map; a missing file is created empty,
  // but only while it is still missing (a file saved meanwhile is read).
  // A file that exists and cannot be read leaves the map empty, sets
  // `unreadable` and says so on stderr, once per file and run.
  void ReadConfigFile();
  // "" for a key that is not in the map.
  std::string GetValue(const std::string& k) const;
  void SetValue(const std::string& k, const std::string& v);
  // The game's folder for this user, ending with "\", created on the way;
  // "" when no home folder is known (said once on stderr).
  static std::string getGameDirectory(const std::string& gamedir);
  // Replaces the file with the map and syncs its folder, so the new file is
  // the one a power cut leaves; the old file stays whole if the save fails,
  // and a failed save (or folder sync) is said on stderr, once per file and
  // run.
  // Each save writes its own temporary file, so two copies of the game saving
  // at once leave one of their two contents, never a mixture.
  void WriteConfigFile();
  void DeleteConfigFile();
};
