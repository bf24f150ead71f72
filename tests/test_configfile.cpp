// The key/value settings file: byte-exact format, reading rules, safe saves.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "platform/files.h"
#include "platform/headless.h"
#include "support/temp_home.h"
#include "util/TConfigFile.h"
#include "util/TWinAPI.h"

namespace {

using Map = std::map<std::string, std::string>;

Map Contents(const TConfigFile& config) { return Map(config.data->begin(), config.data->end()); }

// The hidden names in a folder: the temporary files of saves.
std::vector<std::string> HiddenFiles(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& name : platform::LoadDir(dir)) {
    if (name[0] == '.') names.push_back(name);
  }
  return names;
}

// Leftovers go once they are a minute old: this one is made two minutes old.
void Age(const std::string& path) {
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
  const timespec times[2] = {{st.st_atime - 120, 0}, {st.st_mtime - 120, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

}  // namespace

class ConfigFileTest : public TempHomeTest {
 protected:
  ConfigFileTest() : TempHomeTest("glorboidz_config_") {}
  void SetUp() override {
    TempHomeTest::SetUp();
    if (HasFatalFailure()) return;
    TConfigFile::beforeReplace = nullptr;
    TConfigFile::beforeCreate = nullptr;
  }
  void TearDown() override {
    TConfigFile::beforeCreate = nullptr;
    TempHomeTest::TearDown();
  }
};

TEST_F(ConfigFileTest, ConstructionValues) {
  TConfigFile plain;
  EXPECT_EQ(plain.file, "");
  EXPECT_EQ(plain.data, nullptr);
  EXPECT_EQ(TConfigFile::COMPANY_DIR, "VennixGames");
  auto config = TConfigFile::Create(Path("a.dat"));
  EXPECT_EQ(config->file, Path("a.dat"));
  ASSERT_NE(config->data, nullptr);
  EXPECT_TRUE(config->data->empty());
  // Initialising again lets the old map go.
  auto before = config->data;
  config->SetValue("k", "v");
  config->InitialiseConfigFile(Path("b.dat"));
  EXPECT_NE(config->data, before);
  EXPECT_TRUE(config->data->empty());
}

TEST_F(ConfigFileTest, WritesGoldenBytesInKeyOrder) {
  auto config = TConfigFile::Create(Path("golden.dat"));
  config->SetValue("[pods]", "0");
  config->SetValue("[fx]", "8");
  config->WriteConfigFile();
  EXPECT_EQ(Slurp(Path("golden.dat")), "[fx]\r\n8\r\n[pods]\r\n0\r\n");
  EXPECT_EQ(Slurp(Path("golden.dat")).size(), 20u);

  auto profile = TConfigFile::Create(Path("profile.dat"));
  for (const char* key : {"[user]", "[showhelp]", "[ships]", "[pods]", "[pass]", "[music]", "[key_thrust]",
                          "[key_right]", "[key_left]", "[key_fire]", "[key_brake]", "[fx]"}) {
    profile->SetValue(key, "");
  }
  profile->WriteConfigFile();
  EXPECT_EQ(Slurp(Path("profile.dat")),
            "[fx]\r\n\r\n[key_brake]\r\n\r\n[key_fire]\r\n\r\n[key_left]\r\n\r\n[key_right]\r\n\r\n"
            "[key_thrust]\r\n\r\n[music]\r\n\r\n[pass]\r\n\r\n[pods]\r\n\r\n[ships]\r\n\r\n[showhelp]\r\n\r\n"
            "[user]\r\n\r\n");
}

TEST_F(ConfigFileTest, ReadingRules) {
  struct Case {
    const char* what;
    std::string bytes;
    Map expected;
  } cases[] = {
      {"CR LF", "[fx]\r\n8\r\n[pods]\r\n0\r\n", {{"[fx]", "8"}, {"[pods]", "0"}}},
      {"LF only", "a\nb\nc\nd\n", {{"a", "b"}, {"c", "d"}}},
      {"CR inside a line", "k\r\nv\ral\r\n", {{"k", "val"}}},
      {"zero byte ends a line", std::string("k\0v\0", 4), {{"k", "v"}}},
      {"last line without a break", "k\r\nv", {{"k", "v"}}},
      {"trailing empty line", "k\r\nv\r\n\r\n", {{"k", "v"}}},
      {"blank line shifts the pairing", "a\r\n\r\nb\r\nc\r\nd\r\n", {{"a", ""}, {"b", "c"}}},
      {"duplicate key: the later wins", "k\r\n1\r\nk\r\n2\r\n", {{"k", "2"}}},
      {"odd number of lines", "a\r\n1\r\nb\r\n", {{"a", "1"}}},
      {"byte 0xE9", "[user]\r\n\xE9t\xE9\r\n", {{"[user]", "\xE9t\xE9"}}},
      {"empty file", "", {}},
      {"one line", "lonely", {}},
      // The reader takes a megabyte at a time: a CR ends the first block and
      // starts the third, and the key spans them all.
      {"lines longer than the read buffer",
       std::string((1 << 20) - 1, 'k') + "\r" + std::string(1 << 20, 'k') + "\r\n" + std::string(200000, 'v') +
           "\r\n" + std::string(70000, 'w') + std::string("\0", 1) + "x\r\ny",
       {{std::string((1 << 21) - 1, 'k'), std::string(200000, 'v')}, {std::string(70000, 'w'), "x"}}},
  };
  for (const auto& c : cases) {
    Spit(Path("read.dat"), c.bytes);
    auto config = TConfigFile::Create(Path("read.dat"));
    config->ReadConfigFile();
    EXPECT_EQ(Contents(*config), c.expected) << c.what;
    // Reading never changes the file.
    EXPECT_EQ(Slurp(Path("read.dat")), c.bytes) << c.what;
  }
}

TEST_F(ConfigFileTest, UnknownKeysAndDuplicatesSurviveASave) {
  Spit(Path("p.dat"), "[zzz]\r\nkept\r\n[fx]\r\n3\r\n[fx]\r\n8\r\n[aaa]\r\nalso\r\n");
  auto config = TConfigFile::Create(Path("p.dat"));
  config->SetValue("[pods]", "1");  // present before reading: stays
  config->SetValue("[fx]", "1");    // the file's value replaces it
  config->ReadConfigFile();
  EXPECT_EQ(config->GetValue("[fx]"), "8");
  config->WriteConfigFile();
  EXPECT_EQ(Slurp(Path("p.dat")), "[aaa]\r\nalso\r\n[fx]\r\n8\r\n[pods]\r\n1\r\n[zzz]\r\nkept\r\n");
}

TEST_F(ConfigFileTest, ValuesInMemory) {
  auto config = TConfigFile::Create(Path("m.dat"));
  EXPECT_EQ(config->GetValue("[absent]"), "");
  config->SetValue("[user]", "me");
  config->SetValue("[user]", "you");
  EXPECT_EQ(config->GetValue("[user]"), "you");
  EXPECT_EQ(config->data->size(), 1u);
  // Nothing reaches the file before a save.
  EXPECT_EQ(platform::FileType(Path("m.dat")), 0);
}

TEST_F(ConfigFileTest, AMissingFileIsCreatedEmptyAndPrivate) {
  auto config = TConfigFile::Create(Path("new.dat"));
  config->ReadConfigFile();
  EXPECT_TRUE(config->data->empty());
  EXPECT_EQ(platform::FileType(Path("new.dat")), 1);
  EXPECT_EQ(platform::FileSize(Path("new.dat")), 0);
  EXPECT_EQ(ModeOf(Path("new.dat")), 0600);
}

namespace {

std::string racedFile;

// Another copy of the game saving the profile, in a process of its own.
void SaveFromAnotherProcess() {
  std::string said;
  RunInChild(
      [] {
        auto other = TConfigFile::Create(racedFile);
        other->SetValue("[pods]", "77");
        other->SetValue("[user]", "ann");
        other->WriteConfigFile();
        return 0;
      },
      said);
}

}  // namespace

// A first read finds no file; before it creates one, another copy saves the
// profile there. The save stays whole, and it is what the reader reads.
TEST_F(ConfigFileTest, AFirstReadNeverEmptiesASaveMadeMeanwhile) {
  racedFile = Path("raced.dat");
  TConfigFile::beforeCreate = SaveFromAnotherProcess;
  auto reader = TConfigFile::Create(racedFile);
  reader->SetValue("[fx]", "3");
  reader->ReadConfigFile();
  const std::string saved = "[pods]\r\n77\r\n[user]\r\nann\r\n";
  EXPECT_EQ(Slurp(racedFile), saved);
  EXPECT_FALSE(reader->unreadable);
  EXPECT_EQ(Contents(*reader), (Map{{"[fx]", "3"}, {"[pods]", "77"}, {"[user]", "ann"}}));
  // Its own next save keeps the other copy's pairs.
  TConfigFile::beforeCreate = nullptr;
  reader->WriteConfigFile();
  EXPECT_EQ(Slurp(racedFile), "[fx]\r\n3\r\n" + saved);
}

TEST_F(ConfigFileTest, AFileThatCannotBeWrittenIsReadAndNeverTruncated) {
  Spit(Path("ro.dat"), "[fx]\r\n5\r\n");
  ASSERT_TRUE(platform::SetFileMode(Path("ro.dat"), 0400));
  auto config = TConfigFile::Create(Path("ro.dat"));
  config->ReadConfigFile();
  EXPECT_EQ(config->GetValue("[fx]"), "5");
  EXPECT_EQ(Slurp(Path("ro.dat")), "[fx]\r\n5\r\n");

  // Writeable but not readable: a read must not fall back to truncating it.
  Spit(Path("wo.dat"), "[fx]\r\n6\r\n");
  ASSERT_TRUE(platform::SetFileMode(Path("wo.dat"), 0200));
  TConfigFile::Create(Path("wo.dat"))->ReadConfigFile();
  ASSERT_TRUE(platform::SetFileMode(Path("wo.dat"), 0600));
  EXPECT_EQ(Slurp(Path("wo.dat")), "[fx]\r\n6\r\n");

  // A path that opens in neither way leaves the map as it was.
  auto folder = TConfigFile::Create(dir_);
  folder->SetValue("k", "v");
  folder->ReadConfigFile();
  EXPECT_EQ(Contents(*folder), (Map{{"k", "v"}}));
}

TEST_F(ConfigFileTest, SaveReplacesTheFileWhole) {
  Spit(Path("s.dat"), "[old]\r\nvalue\r\n");
  ASSERT_TRUE(platform::SetFileMode(Path("s.dat"), 0644));
  auto config = TConfigFile::Create(Path("s.dat"));
  config->SetValue("[fx]", "8");
  config->WriteConfigFile();
  EXPECT_EQ(Slurp(Path("s.dat")), "[fx]\r\n8\r\n");
  // It holds the scrambled password: its owner's only.
  EXPECT_EQ(ModeOf(Path("s.dat")), 0600);
  // No temporary file is left beside it.
  EXPECT_EQ(platform::LoadDir(dir_), (std::vector<std::string>{"s.dat"}));

  // A folder that does not exist: nothing is written, nothing changes.
  auto lost = TConfigFile::Create(Path("nowhere/x.dat"));
  lost->SetValue("a", "b");
  lost->WriteConfigFile();
  EXPECT_EQ(platform::FileType(Path("nowhere")), 0);
  EXPECT_EQ(lost->GetValue("a"), "b");
}

TEST_F(ConfigFileTest, ACrashDuringASaveLeavesTheOldFileIntact) {
  // The temporary name stays short even for a file name near the 255-byte
  // limit, which a name with the marks added would pass.
  for (const std::string& name : {std::string("crash.dat"), "profile_" + std::string(240, 'n') + ".dat"}) {
    const std::string old = "[fx]\r\n8\r\n[pods]\r\n49\r\n";
    Spit(Path(name), old);
    auto config = TConfigFile::Create(Path(name));
    config->ReadConfigFile();
    config->SetValue("[pods]", "50");

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The writer dies hard once the new bytes are on disk, before the rename.
      TConfigFile::beforeReplace = [] { ::raise(SIGKILL); };
      config->WriteConfigFile();
      ::_exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(Slurp(Path(name)), old);
    // The writer had got as far as a complete temporary file of its own.
    auto left = HiddenFiles(dir_);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind("." + name.substr(0, 32) + ".tmp-", 0), 0u) << left[0];
    EXPECT_EQ(left[0].size(), std::min(name.size(), size_t{32}) + 12) << left[0];
    EXPECT_EQ(ModeOf(Path(left[0])), 0600);
    EXPECT_EQ(Slurp(Path(left[0])), "[fx]\r\n8\r\n[pods]\r\n50\r\n");

    // The next save goes through; the leftover goes once it is old enough
    // to be nobody's save in progress.
    config->WriteConfigFile();
    EXPECT_EQ(Slurp(Path(name)), "[fx]\r\n8\r\n[pods]\r\n50\r\n");
    EXPECT_EQ(HiddenFiles(dir_), left);
    Age(Path(left[0]));
    config->WriteConfigFile();
    EXPECT_TRUE(HiddenFiles(dir_).empty());
    EXPECT_EQ(platform::LoadDir(dir_), std::vector<std::string>{name});
    platform::DeleteFile(Path(name));
  }
}

// Leftovers of crashed saves go when their folder is next saved into, by
// any file; a save in progress (its temporary file locked, or made less than
// a minute ago) is left alone, and so is everything that is not a temporary
// file.
TEST_F(ConfigFileTest, ASaveClearsOnlyTheLeftoversOfCrashedSaves) {
  Spit(Path(".profile_a.dat.tmp-AbC123"), "[pods]\r\n1\r\n");
  Spit(Path("profile_b.dat.tmp"), "[pods]\r\n2\r\n");
  Spit(Path(".profile_c.dat.tmp-XyZ789"), "[pods]\r\n3\r\n");
  Spit(Path(".hidden"), "keep");
  Spit(Path("notes.tmp"), "keep");
  for (const char* old : {".profile_a.dat.tmp-AbC123", "profile_b.dat.tmp", ".profile_c.dat.tmp-XyZ789", ".hidden",
                          "notes.tmp"})
    Age(Path(old));
  Spit(Path(".profile_e.dat.tmp-New456"), "[pods]\r\n5\r\n");
  int busy = ::open(Path(".profile_c.dat.tmp-XyZ789").c_str(), O_RDONLY);
  ASSERT_GE(busy, 0);
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);

  auto config = TConfigFile::Create(Path("profile_d.dat"));
  config->SetValue("[fx]", "8");
  config->WriteConfigFile();
  EXPECT_EQ(HiddenFiles(dir_),
            (std::vector<std::string>{".hidden", ".profile_c.dat.tmp-XyZ789", ".profile_e.dat.tmp-New456"}));
  EXPECT_EQ(platform::FileType(Path("profile_b.dat.tmp")), 0);
  EXPECT_EQ(Slurp(Path("notes.tmp")), "keep");
  ::close(busy);
}

// Two copies of the game saving one profile at once: whenever it is read, the
// file holds one of the two complete contents, never a mixture.
TEST_F(ConfigFileTest, TwoWritersAtOnceNeverTearTheFile) {
  const std::string a = "[fx]\r\n1\r\n[pods]\r\n" + std::string(3000, 'a') + "\r\n";
  const std::string b = "[fx]\r\n2\r\n[pods]\r\n" + std::string(5000, 'b') + "\r\n";
  Spit(Path("both.dat"), a);
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      auto config = TConfigFile::Create(Path("both.dat"));
      config->SetValue("[fx]", w == 0 ? "1" : "2");
      config->SetValue("[pods]", std::string(w == 0 ? 3000 : 5000, w == 0 ? 'a' : 'b'));
      for (int i = 0; i < 400; ++i) config->WriteConfigFile();
      ::_exit(0);
    }
  }
  int torn = 0;
  int reads = 0;
  for (int running = 2; running > 0;) {
    std::string now = Slurp(Path("both.dat"));
    ++reads;
    if (now != a && now != b) ++torn;
    for (pid_t& w : writers) {
      int status = 0;
      if (w > 0 && ::waitpid(w, &status, WNOHANG) == w) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        w = 0;
        --running;
      }
    }
  }
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  std::string last = Slurp(Path("both.dat"));
  EXPECT_TRUE(last == a || last == b);
  EXPECT_TRUE(HiddenFiles(dir_).empty());
}

// Copies of the game saving different files of one folder: each save clears
// the folder's leftovers, and none of them may take another's save in progress
// for one (its file just made and not yet locked, say).
TEST_F(ConfigFileTest, EverySaveLandsWhileOtherCopiesSaveBesideIt) {
  constexpr int WRITERS = 4;
  constexpr int SAVES = 400;
  pid_t writers[WRITERS];
  for (int w = 0; w < WRITERS; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      const std::string file = Path("profile_" + std::to_string(w) + ".dat");
      auto config = TConfigFile::Create(file);
      int lost = 0;
      for (int i = 0; i < SAVES; ++i) {
        config->SetValue("[pods]", std::to_string(i));
        config->WriteConfigFile();
        if (Slurp(file) != "[pods]\r\n" + std::to_string(i) + "\r\n") ++lost;
      }
      ::_exit(std::min(lost, 255));
    }
  }
  int lost = 0;
  for (pid_t w : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(w, &status, 0), w);
    ASSERT_TRUE(WIFEXITED(status));
    lost += WEXITSTATUS(status);
  }
  EXPECT_EQ(lost, 0) << "of " << WRITERS * SAVES << " saves";
  EXPECT_TRUE(HiddenFiles(dir_).empty());
}

// A save that fails says so once per file (which file, and why) and leaves
// the disk as it was: the old file whole and no temporary file beside it.
TEST_F(ConfigFileTest, AFailedSaveIsSaidOnceAndChangesNothing) {
  const std::string old = "[fx]\r\n5\r\n";
  const std::string bigger = std::string(4000, 'p');
  struct Case {
    const char* what;
    const char* reason;
    std::function<void(const std::string& folder)> prepare;  // in the test
    std::function<void()> inChild;                            // before the saves
  };
  const Case cases[] = {
      {"vanished folder", "No such file or directory",
       [](const std::string& folder) { std::filesystem::remove_all(folder); }, [] {}},
      {"read-only folder", "Permission denied",
       [this](const std::string& folder) {
         ::chmod(folder.c_str(), 0500);
         // Root passes every permission: the saves run as somebody else.
         for (const std::string& p : {dir_, folder, folder + "/p.dat"}) (void)::chown(p.c_str(), 65534, 65534);
       },
       [] {
         if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
       }},
      {"full disk (a file size limit stands in for it)", "File too large", [](const std::string&) {},
       [] {
         std::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit = {1000, 1000};
         ::setrlimit(RLIMIT_FSIZE, &limit);
       }},
  };
  for (const auto& c : cases) {
    const std::string folder = Path("saves");
    ASSERT_TRUE(platform::CreateDir(folder));
    Spit(folder + "/p.dat", old);
    auto config = TConfigFile::Create(folder + "/p.dat");
    config->ReadConfigFile();
    config->SetValue("[pods]", bigger);
    c.prepare(folder);
    std::string said;
    int result = RunInChild(
        [&] {
          c.inChild();
          config->WriteConfigFile();
          config->WriteConfigFile();
          return config->GetValue("[pods]") == bigger ? 0 : 1;
        },
        said);
    EXPECT_EQ(result, 0) << c.what;
    EXPECT_EQ(Occurrences(said, "cannot save " + folder + "/p.dat: " + c.reason), 1) << c.what << ": " << said;
    EXPECT_EQ(Occurrences(said, "Glorboidz:"), 1) << c.what << ": " << said;
    EXPECT_EQ(said.find("pppp"), std::string::npos) << c.what << ": never the contents";
    ::chmod(folder.c_str(), 0700);
    if (c.what == std::string("vanished folder")) {
      EXPECT_FALSE(platform::PathExists(folder)) << "not made again";
    } else {
      EXPECT_EQ(platform::LoadDir(folder), std::vector<std::string>{"p.dat"}) << c.what;
      EXPECT_EQ(Slurp(folder + "/p.dat"), old) << c.what;
    }
    std::filesystem::remove_all(folder);
  }
}

// A profile that is there but cannot be read is not taken for an absent one:
// nothing is saved over it (the banked pods and credentials stay on disk),
// the game says so once, and a FIFO or a device never holds it up.
TEST_F(ConfigFileTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  ASSERT_EQ(::mkfifo(Path("fifo.dat").c_str(), 0600), 0);
  std::filesystem::create_directory(Path("folder.dat"));
  std::vector<std::string> names = {"fifo.dat", "folder.dat"};
  if (::geteuid() != 0) {
    // Permissions hold nobody back who runs as root.
    Spit(Path("locked.dat"), "[pods]\r\n123\r\n");
    ::chmod(Path("locked.dat").c_str(), 0);
    names.push_back("locked.dat");
  }
  for (const auto& name : names) {
    testing::internal::CaptureStderr();
    auto start = std::chrono::steady_clock::now();
    auto config = TConfigFile::Create(Path(name));
    config->ReadConfigFile();
    config->ReadConfigFile();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0) << name;
    EXPECT_TRUE(config->unreadable) << name;
    EXPECT_TRUE(config->data->empty()) << name;
    config->SetValue("[pods]", "0");
    config->WriteConfigFile();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read"), std::string::npos) << name;
    EXPECT_EQ(said.find("cannot read"), said.rfind("cannot read")) << name << ": said once";
    EXPECT_EQ(config->GetValue("[pods]"), "0") << "kept in memory";
  }
  struct stat st {};
  ASSERT_EQ(::stat(Path("fifo.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(platform::FileType(Path("folder.dat")), 2);
  if (::geteuid() != 0) {
    ::chmod(Path("locked.dat").c_str(), 0600);
    EXPECT_EQ(Slurp(Path("locked.dat")), "[pods]\r\n123\r\n");
  }
  EXPECT_TRUE(HiddenFiles(dir_).empty());
  // Streams refuse what is not a regular file, at once.
  EXPECT_EQ(platform::ReadStream(Path("fifo.dat")), nullptr);
  EXPECT_EQ(platform::WriteStream(Path("fifo.dat")), nullptr);
}

TEST_F(ConfigFileTest, DeleteKeepsTheMapAndAWriteBringsTheFileBack) {
  auto config = TConfigFile::Create(Path("d.dat"));
  config->SetValue("[fx]", "8");
  config->WriteConfigFile();
  config->DeleteConfigFile();
  EXPECT_EQ(platform::FileType(Path("d.dat")), 0);
  EXPECT_EQ(config->GetValue("[fx]"), "8");
  config->DeleteConfigFile();  // already gone: nothing happens
  config->WriteConfigFile();
  EXPECT_EQ(Slurp(Path("d.dat")), "[fx]\r\n8\r\n");
}

TEST_F(ConfigFileTest, GameDirectoryUnderHomepathElseHome) {
  // HOMEPATH unset: below HOME, not at the root.
  std::string underHome = TConfigFile::getGameDirectory("Glorboidz");
  EXPECT_EQ(underHome, dir_ + "\\VennixGames\\Glorboidz\\");
  EXPECT_EQ(platform::FileType(Path("VennixGames/Glorboidz")), 2);
  EXPECT_EQ(ModeOf(Path("VennixGames")), 0700);
  EXPECT_EQ(ModeOf(Path("VennixGames/Glorboidz")), 0700);

  std::string other = Path("winhome");
  ::setenv("HOMEPATH", other.c_str(), 1);
  EXPECT_EQ(TConfigFile::getGameDirectory("Glorboidz"), other + "\\VennixGames\\Glorboidz\\");
  EXPECT_EQ(platform::FileType(Path("winhome/VennixGames/Glorboidz")), 2);

  // The path the game builds from it, with its "\" separators, works.
  auto config = TConfigFile::Create(TConfigFile::getGameDirectory("Glorboidz") + "profile_me.dat");
  config->ReadConfigFile();
  config->SetValue("[fx]", "8");
  config->WriteConfigFile();
  EXPECT_EQ(Slurp(Path("winhome/VennixGames/Glorboidz/profile_me.dat")), "[fx]\r\n8\r\n");
  EXPECT_EQ(platform::LoadDir(TConfigFile::getGameDirectory("Glorboidz")),
            (std::vector<std::string>{"profile_me.dat"}));
}

TEST_F(ConfigFileTest, EnvironmentValuesOfAnyLength) {
  EXPECT_EQ(TWinAPI::GetEnvironmentVariable("GLORBOIDZ_SURELY_UNSET_VARIABLE"), "");
  for (size_t length : {255u, 256u, 4000u}) {
    std::string value(length, 'x');
    value.back() = 'y';
    ::setenv("GLORBOIDZ_LONG", value.c_str(), 1);
    EXPECT_EQ(TWinAPI::GetEnvironmentVariable("GLORBOIDZ_LONG"), value) << length;
  }
  ::unsetenv("GLORBOIDZ_LONG");
}
