// Files, folders and streams, against a temporary home folder.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "support/temp_home.h"

using namespace platform;

// Path(name) names an entry in the temporary home dir_; the tests reach the same file through dir_
// + "\\name".
class FilesTest : public TempHomeTest {
 protected:
  FilesTest() : TempHomeTest("glorboidz_files_") {}
};

// HomePath takes HOMEPATH when set and non-empty, then HOME, which the fixture points at dir_,
// then the account's passwd entry.
TEST_F(FilesTest, HomePathPrefersHomepathThenHome) {
  EXPECT_EQ(HomePath(), dir_);
  ::setenv("HOMEPATH", "/elsewhere", 1);
  EXPECT_EQ(HomePath(), "/elsewhere");
  // An empty HOMEPATH would put the files at the root: it counts as unset.
  ::setenv("HOMEPATH", "", 1);
  EXPECT_EQ(HomePath(), dir_);
  EXPECT_EQ(GetEnv("HOME"), dir_);
  EXPECT_EQ(GetEnv("GLORBOIDZ_SURELY_UNSET_VARIABLE"), "");
  // Backslashes become forward slashes.
  EXPECT_EQ(NativePath("a\\b\\c.dat"), "a/b/c.dat");

  // Without either, the account's entry names the home folder.
  const passwd* account = ::getpwuid(::getuid());
  // An unset HOME and an empty one both fall through to getpwuid; an account without an entry
  // gives an empty path.
  for (bool set : {false, true}) {
    ::unsetenv("HOMEPATH");
    if (set) {
      ::setenv("HOME", "", 1);
    } else {
      ::unsetenv("HOME");
    }
    EXPECT_EQ(HomePath(), account != nullptr ? std::string(account->pw_dir) : std::string()) << set;
  }
}

// The path uses backslashes and a trailing separator; with the recursive flag both levels are
// created with mode 0700. FileType is 2 for a folder, 1 for a file and 0 for nothing.
TEST_F(FilesTest, CreateDirBuildsThePrivateTree) {
  std::string tree = dir_ + "\\VennixGames\\Glorboidz\\";
  EXPECT_TRUE(CreateDir(tree, true));
  EXPECT_EQ(FileType(Path("VennixGames/Glorboidz")), 2);
  EXPECT_EQ(ModeOf(Path("VennixGames")), 0700);
  EXPECT_EQ(ModeOf(Path("VennixGames/Glorboidz")), 0700);
  // Again: the folder exists, which is success.
  EXPECT_TRUE(CreateDir(tree, true));
  // Without the recursive flag a missing parent is a failure.
  EXPECT_FALSE(CreateDir(Path("missing/child")));
  // The failed create leaves no parent behind.
  EXPECT_EQ(FileType(Path("missing")), 0);
  // A file in the way is not a folder.
  Spit(Path("plain"), "x");
  // A file as a parent fails even with the recursive flag.
  EXPECT_FALSE(CreateDir(Path("plain/sub"), true));
}

// Names are sorted byte by byte, so digits come before upper case and upper case before lower
// case, and "112" precedes "12"; folders are listed, "." and ".." are not, and a missing folder
// gives an empty list.
TEST_F(FilesTest, LoadDirIsSortedWithoutDots) {
  for (const char* name : {"profile_b.dat", "profile_a.dat", "Zed", "12", "112"}) Spit(Path(name), "");
  CreateDir(Path("sub"));
  EXPECT_EQ(LoadDir(dir_), (std::vector<std::string>{"112", "12", "Zed", "profile_a.dat", "profile_b.dat", "sub"}));
  EXPECT_TRUE(LoadDir(Path("absent")).empty());
}

TEST_F(FilesTest, FileQueriesAndChanges) {
  Spit(Path("a.txt"), "hello");
  EXPECT_EQ(FileType(Path("a.txt")), 1);
  EXPECT_EQ(FileType(dir_), 2);
  EXPECT_EQ(FileType(Path("none")), 0);
  EXPECT_EQ(FileSize(Path("a.txt")), 5);
  // A missing file gives size -1 and time 0.
  EXPECT_EQ(FileSize(Path("none")), -1);
  EXPECT_GT(FileTime(Path("a.txt")), 0);
  EXPECT_EQ(FileTime(Path("none")), 0);

  EXPECT_TRUE(SetFileMode(Path("a.txt"), 0640));
  EXPECT_EQ(ModeOf(Path("a.txt")), 0640);

  Spit(Path("b.txt"), "old");
  // The rename replaces an existing target; a missing source fails.
  EXPECT_TRUE(RenameFile(Path("a.txt"), Path("b.txt")));
  EXPECT_EQ(Slurp(Path("b.txt")), "hello");
  EXPECT_EQ(FileType(Path("a.txt")), 0);
  EXPECT_FALSE(RenameFile(Path("a.txt"), Path("c.txt")));

  EXPECT_TRUE(DeleteFile(dir_ + "\\b.txt"));
  EXPECT_EQ(FileType(Path("b.txt")), 0);
  EXPECT_FALSE(DeleteFile(Path("b.txt")));
  // Folders are not deleted as files.
  CreateDir(Path("folder"));
  EXPECT_FALSE(DeleteFile(Path("folder")));
  EXPECT_EQ(FileType(Path("folder")), 2);
  // A link goes itself, even one that points nowhere.
  ASSERT_EQ(::symlink(Path("nothing").c_str(), Path("link").c_str()), 0);
  EXPECT_TRUE(DeleteFile(Path("link")));
  EXPECT_TRUE(LoadDir(dir_) == std::vector<std::string>{"folder"});
}

TEST_F(FilesTest, OpenModes) {
  // Read and write together never creates a file.
  EXPECT_EQ(OpenStream(Path("absent.dat"), true, true), nullptr);
  EXPECT_EQ(FileType(Path("absent.dat")), 0);
  EXPECT_EQ(ReadStream(Path("absent.dat")), nullptr);
  EXPECT_EQ(OpenStream(Path("x"), false, false), nullptr);
  EXPECT_EQ(ReadStream(dir_), nullptr);

  // ...and never truncates: writing overwrites from the start.
  Spit(Path("keep.dat"), "abcdef");
  // Reading 'a' moves the position to 1, so "XY" overwrites "bc" and the file becomes "aXYdef".
  TStream both = OpenStream(Path("keep.dat"), true, true);
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(StreamSize(both), 6);
  EXPECT_EQ(ReadByte(both), 'a');
  EXPECT_TRUE(WriteString(both, "XY"));
  CloseStream(both);
  EXPECT_EQ(Slurp(Path("keep.dat")), "aXYdef");

  // Writing alone creates a private file, or truncates an existing one.
  TStream created = WriteStream(Path("new.dat"));
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(WriteLine(created, "line"));
  CloseStream(created);
  // WriteLine ends each line with CR LF; a newly created file gets mode 0600.
  EXPECT_EQ(Slurp(Path("new.dat")), "line\r\n");
  EXPECT_EQ(ModeOf(Path("new.dat")), 0600);
  TStream truncated = WriteStream(Path("keep.dat"));
  ASSERT_NE(truncated, nullptr);
  // Writing alone truncates an existing file, so the stream is at its end at once and the size is
  // 0.
  EXPECT_TRUE(Eof(truncated));
  CloseStream(truncated);
  EXPECT_EQ(FileSize(Path("keep.dat")), 0);

  // Paths with "\" work.
  EXPECT_NE(ReadStream(dir_ + "\\new.dat"), nullptr);
}

TEST_F(FilesTest, ReadLineSplitsAtLfAndZeroAndDropsCr) {
  // 27 bytes take the literal's terminating zero too, so "last" is ended by a zero byte; CR is
  // dropped wherever it stands ("tw\ro" reads "two") and a zero byte ends a line as LF does.
  Spit(Path("lines"), std::string("one\r\ntw\ro\nthree\0four\n\nlast", 27));
  TStream s = ReadStream(Path("lines"));
  ASSERT_NE(s, nullptr);
  std::vector<std::string> lines;
  while (!Eof(s)) lines.push_back(ReadLine(s));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "last"}));
  EXPECT_EQ(StreamPos(s), 27);
  // Past the end, ReadLine gives an empty string and ReadByte -1.
  EXPECT_EQ(ReadLine(s), "");
  EXPECT_EQ(ReadByte(s), -1);
  CloseStream(s);
  // A stream closed or never opened answers safely.
  EXPECT_TRUE(Eof(s));
  EXPECT_TRUE(Eof(nullptr));
  EXPECT_EQ(ReadLine(nullptr), "");
  EXPECT_FALSE(WriteLine(nullptr, "x"));
}

TEST_F(FilesTest, FlushMakesWrittenBytesVisible) {
  TStream s = WriteStream(Path("flushed"));
  ASSERT_NE(s, nullptr);
  WriteString(s, "abc");
  // Flushing puts the written bytes in the file before the close, so Slurp sees them, and the
  // position stays at 3.
  FlushStream(s);
  EXPECT_EQ(Slurp(Path("flushed")), "abc");
  EXPECT_EQ(StreamPos(s), 3);
  CloseStream(s);
}

TEST_F(FilesTest, IncbinStreamsAreReadOnly) {
  static const uint8_t block[] = {'h', 'i', '\r', '\n', 0, 'x'};
  RegisterIncbin("test/block.bin", block, sizeof block);
  const uint8_t* data = nullptr;
  size_t size = 0;
  ASSERT_TRUE(IncbinData("test/block.bin", data, size));
  EXPECT_EQ(size, sizeof block);
  EXPECT_FALSE(IncbinData("test/none.bin", data, size));

  // The "incbin::" prefix opens the registered block from memory; writing fails, CR LF ends "hi",
  // the zero byte gives an empty line, and "x" runs to the end.
  TStream s = OpenStream("incbin::test/block.bin");  // both flags by default
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(StreamSize(s), 6);
  EXPECT_FALSE(WriteString(s, "no"));
  EXPECT_EQ(ReadLine(s), "hi");
  EXPECT_EQ(ReadLine(s), "");
  EXPECT_EQ(ReadLine(s), "x");
  EXPECT_TRUE(Eof(s));
  EXPECT_EQ(WriteStream("incbin::test/block.bin"), nullptr);
  EXPECT_EQ(ReadStream("incbin::test/none.bin"), nullptr);

  // LoadBytes reads both embedded blocks and disk files; a missing file returns false.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(LoadBytes("incbin::test/block.bin", bytes));
  EXPECT_EQ(bytes, std::vector<uint8_t>(block, block + sizeof block));
  Spit(Path("f.bin"), "file bytes");
  ASSERT_TRUE(LoadBytes(Path("f.bin"), bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "file bytes");
  EXPECT_FALSE(LoadBytes(Path("none.bin"), bytes));
}

TEST_F(FilesTest, IncbinTableAndNames) {
  static const uint8_t a[] = {1};
  static const uint8_t b[] = {2, 3};
  // The table ends at the entry with a null name; IncbinNames comes back sorted.
  static const EmbeddedFile table[] = {{"zz/b", b, 2}, {"aa/a", a, 1}, {nullptr, nullptr, 0}};
  RegisterIncbinTable(table);
  std::vector<std::string> names = IncbinNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "aa/a"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "zz/b"), names.end());
  // A later registration replaces the block.
  RegisterIncbin("aa/a", b, 2);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(LoadBytes("incbin::aa/a", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{2, 3}));
}

TEST_F(FilesTest, TheBuildEmbedsEveryResource) {
  // The program's own table is registered before the tests run.
  std::vector<uint8_t> bytes;
  // Fewer than 143 names is taken as a program linked without its resources, and the test is
  // skipped.
  if (IncbinNames().size() < 143) GTEST_SKIP() << "this test program was linked without the resources";
  ASSERT_TRUE(LoadBytes("incbin::fonts/spacepatrol.ttf", bytes));
  EXPECT_GT(bytes.size(), 1000u);
  ASSERT_TRUE(LoadBytes("incbin::images/pointer.png", bytes));
  // The second byte of a PNG signature is 'P'.
  EXPECT_EQ(bytes[1], 'P');
}
