// Files, folders and text streams. Paths the game builds with "\" work: every
// "\" is read as "/". "incbin::" names open read-only streams on data compiled
// into the program (resources.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

// A byte stream. Files, embedded blocks and sockets implement it.
struct Stream {
  virtual ~Stream() = default;
  // Reads up to n bytes; returns how many were read (0 at the end or on error).
  virtual long Read(void* buffer, long n) = 0;
  // Writes n bytes; returns how many were written.
  virtual long Write(const void* buffer, long n) = 0;
  // True once no unread byte is left and none can arrive.
  virtual bool Eof() = 0;
  virtual long Pos() { return -1; }
  virtual long Size() { return -1; }
  virtual bool Seek(long /*pos*/) { return false; }
  virtual void Flush() {}
  virtual void Close() {}
  // True once a read or a write met an error rather than the end.
  virtual bool Failed() { return false; }
  // The system's error number of the first failure, 0 when none is known.
  virtual int Error() { return 0; }
};

// The value of an environment variable, "" when it is not set.
std::string GetEnv(const std::string& name);
// The user's home path: HOMEPATH when set, else HOME, else the home folder of
// the user's account entry; "" when none of them names one.
std::string HomePath();

// Maps "\" to "/".
std::string NativePath(const std::string& path);

// Creates the folder (all missing parents too when recurse), mode 0700.
bool CreateDir(const std::string& path, bool recurse = false);
// Names in the folder without "." and "..", sorted by name (byte order).
std::vector<std::string> LoadDir(const std::string& path);
// 0 none, 1 file, 2 folder.
int FileType(const std::string& path);
// True when anything stands at the path: a file of any kind, a folder, a link.
bool PathExists(const std::string& path);
// Modification time in seconds since the epoch, 0 when absent.
int64_t FileTime(const std::string& path);
long FileSize(const std::string& path);
bool DeleteFile(const std::string& path);
// Replaces `to` atomically (same folder).
bool RenameFile(const std::string& from, const std::string& to);
// Makes the folder that holds `path` durable, so that a rename into it
// survives a power cut. True as well where the file system cannot sync a
// folder (it has nothing to lose); false otherwise, errno telling why.
bool SyncFolderOf(const std::string& path);
// Creates an empty file (mode 0600) only where nothing stands yet: an
// existing file is never truncated. False when it was not made (errno is
// EEXIST when something stands there).
bool CreateNewFile(const std::string& path);
bool SetFileMode(const std::string& path, int mode);

// readable+writeable opens an existing file without truncating it (null when
// absent); writeable alone creates or truncates (mode 0600 for new files);
// readable alone opens for reading. "incbin::" names open for reading only.
// Only regular files open: a FIFO or a device gives null at once, never a
// wait for its other end.
TStream OpenStream(const std::string& url, bool readable = true, bool writeable = true);
TStream ReadStream(const std::string& url);
TStream WriteStream(const std::string& url);
// A new file beside `path`, in the same folder, for a save that replaces
// `path` by a rename: its name is unique to this save (so two writers never
// share one), starts with "." (so it never lists as a file of the game) and
// stays short however long path's name is; it is created with mode 0600, and
// it is locked from before it can be seen in the folder until the stream is
// closed. tempPath receives its name. Null when it cannot be made (errno
// tells why).
TStream CreateTempFile(const std::string& path, std::string& tempPath);
// Removes the temporary files of earlier saves in path's folder that nobody
// is writing any more: those a crash left behind, once they are a minute old.
void RemoveStaleTempFiles(const std::string& path);
// True when a read or a write on the stream met an error.
bool StreamFailed(const TStream& stream);
// The error number of the stream's first failure (errno), 0 when none is known.
int StreamError(const TStream& stream);
// Makes written data durable (fflush and fsync for files).
void FlushStream(const TStream& stream);
void CloseStream(const TStream& stream);
bool Eof(const TStream& stream);
long StreamPos(const TStream& stream);
long StreamSize(const TStream& stream);

// A line ends at LF, at a zero byte or at the end; CR bytes are dropped.
std::string ReadLine(const TStream& stream);

// The lines of a stream (as ReadLine cuts them) through a buffer of its own:
// one read per block rather than one per byte, and the end known without
// asking the file where it stands. It reads ahead, so while it lives the
// stream is read through it alone.
class LineReader {
 public:
  explicit LineReader(TStream stream);
  // True once every byte of the stream has gone out in lines.
  bool AtEnd();
  std::string Next();

 private:
  bool Fill();

  TStream stream_;
  // Not cleared before use: a short file touches only the start of it.
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool drained_ = false;
};

// Writes the text and CR LF.
bool WriteLine(const TStream& stream, const std::string& line);
bool WriteString(const TStream& stream, const std::string& text);
int ReadByte(const TStream& stream);  // -1 at the end
// Every remaining byte.
std::string ReadAll(const TStream& stream);

// Loads the whole of a path or "incbin::" name; false when it cannot be opened.
bool LoadBytes(const std::string& url, std::vector<uint8_t>& out);

}  // namespace platform
