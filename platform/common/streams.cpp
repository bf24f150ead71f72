// File and memory streams, and the text helpers every stream shares.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/files.h"
#include "platform/resources.h"

namespace platform {

namespace {

// A file through stdio's buffer, so reading a line a byte at a time stays cheap.
class FileStream final : public Stream {
 public:
  explicit FileStream(FILE* file) : file_(file) {}
  ~FileStream() override { Close(); }

  long Read(void* buffer, long n) override {
    if (file_ == nullptr || n <= 0) return 0;
    Switch(Op::Read);
    size_t done = std::fread(buffer, 1, static_cast<size_t>(n), file_);
    if (done < static_cast<size_t>(n) && std::ferror(file_)) Record(errno);
    return static_cast<long>(done);
  }

  long Write(const void* buffer, long n) override {
    if (file_ == nullptr || n <= 0) return 0;
    Switch(Op::Write);
    size_t done = std::fwrite(buffer, 1, static_cast<size_t>(n), file_);
    if (done < static_cast<size_t>(n)) Record(errno);
    return static_cast<long>(done);
  }

  bool Eof() override {
    if (file_ == nullptr) return true;
    long pos = Pos();
    long size = Size();
    return pos < 0 || size < 0 || pos >= size;
  }

  long Pos() override { return file_ != nullptr ? std::ftell(file_) : -1; }

  long Size() override {
    if (file_ == nullptr) return -1;
    // Buffered writes not yet in the file still count.
    if (last_ == Op::Write) std::fflush(file_);
    struct stat st {};
    if (::fstat(::fileno(file_), &st) != 0) return -1;
    return static_cast<long>(st.st_size);
  }

  bool Seek(long pos) override {
    if (file_ == nullptr || pos < 0) return false;
    last_ = Op::None;
    return std::fseek(file_, pos, SEEK_SET) == 0;
  }

  void Flush() override {
    if (file_ == nullptr) return;
    if (std::fflush(file_) != 0) Record(errno);
    // A file system that finds no room only when the data goes to the disk
    // says so here; one that cannot sync at all (EINVAL) has lost nothing.
    if (::fsync(::fileno(file_)) != 0 && errno != EINVAL) {
      Record(errno);
      failed_ = true;
    }
  }

  void Close() override {
    if (file_ == nullptr) return;
    if (std::ferror(file_)) failed_ = true;
    std::fclose(file_);
    file_ = nullptr;
  }

  bool Failed() override { return failed_ || (file_ != nullptr && std::ferror(file_)); }

  int Error() override { return error_; }

 private:
  enum class Op { None, Read, Write };

  void Record(int error) {
    if (error_ == 0) error_ = error;
  }

  // stdio needs a positioning call between reading and writing on one stream.
  void Switch(Op op) {
    if (last_ != Op::None && last_ != op) std::fseek(file_, 0, SEEK_CUR);
    last_ = op;
  }

  FILE* file_;
  Op last_ = Op::None;
  bool failed_ = false;
  int error_ = 0;
};

// A read-only view of a block compiled into the program.
class MemoryStream final : public Stream {
 public:
  MemoryStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  long Read(void* buffer, long n) override {
    if (n <= 0 || pos_ >= size_) return 0;
    size_t count = std::min(static_cast<size_t>(n), size_ - pos_);
    std::memcpy(buffer, data_ + pos_, count);
    pos_ += count;
    return static_cast<long>(count);
  }
  long Write(const void*, long) override { return 0; }
  bool Eof() override { return pos_ >= size_; }
  long Pos() override { return static_cast<long>(pos_); }
  long Size() override { return static_cast<long>(size_); }
  bool Seek(long pos) override {
    if (pos < 0 || static_cast<size_t>(pos) > size_) return false;
    pos_ = static_cast<size_t>(pos);
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

TStream Adopt(int fd, const char* mode);

TStream OpenFile(const std::string& path, bool readable, bool writeable) {
  int flags = O_CLOEXEC;
  const char* mode;
  if (readable && writeable) {
    // Never creates and never truncates: an absent file gives null.
    flags |= O_RDWR;
    mode = "r+b";
  } else if (writeable) {
    flags |= O_WRONLY | O_CREAT | O_TRUNC;
    mode = "wb";
  } else {
    flags |= O_RDONLY;
    mode = "rb";
  }
  // Without blocking, so that a FIFO does not hold the game until a writer
  // appears; whatever is not a regular file is refused.
  int fd = ::open(path.c_str(), flags | O_NONBLOCK, 0600);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return Adopt(fd, mode);
}

TStream Adopt(int fd, const char* mode) {
  FILE* file = ::fdopen(fd, mode);
  if (file == nullptr) {
    ::close(fd);
    return nullptr;
  }
  return std::make_shared<FileStream>(file);
}

}  // namespace

TStream OpenStream(const std::string& url, bool readable, bool writeable) {
  if (!readable && !writeable) return nullptr;
  const std::string prefix = INCBIN_PREFIX;
  if (url.compare(0, prefix.size(), prefix) == 0) {
    if (!readable) return nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!IncbinData(url.substr(prefix.size()), data, size)) return nullptr;
    return std::make_shared<MemoryStream>(data, size);
  }
  return OpenFile(NativePath(url), readable, writeable);
}

TStream ReadStream(const std::string& url) { return OpenStream(url, true, false); }

namespace {

constexpr const char* TEMP_MARK = ".tmp-";
// As much of the file's name as a temporary name keeps: enough to tell whose
// leftover it is, and far below the 255 bytes a file name may have, however
// long the name of the file it replaces.
constexpr size_t TEMP_NAME_KEPT = 32;
// A leftover younger than this may belong to a save that has made its file
// and not yet locked it (a file system without unnamed files, or an older
// build of the game): it stays for a later save to clear.
constexpr time_t TEMP_STALE_SECONDS = 60;

// The folder of a path ("." when it has none) and its last name.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Six letters and digits, drawn afresh by every process (a generator seeded
// before a fork would give two copies of the game the same names).
std::string RandomSuffix() {
  static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned counter = 0;
  unsigned char bytes[6];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // No entropy yet: the clock, the process and a count still differ.
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    uint64_t mix = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(::getpid()) << 32) ^ ++counter;
    for (auto& b : bytes) {
      mix = mix * 6364136223846793005ull + 1442695040888963407ull;
      b = static_cast<unsigned char>(mix >> 56);
    }
  }
  std::string out;
  for (unsigned char b : bytes) out.push_back(LETTERS[b % (sizeof LETTERS - 1)]);
  return out;
}

// Closes fd and hands back null, keeping the errno of the failure.
TStream Fail(int fd, const std::string& unlinkPath = std::string()) {
  int error = errno;
  if (!unlinkPath.empty()) ::unlink(unlinkPath.c_str());
  if (fd >= 0) ::close(fd);
  errno = error;
  return nullptr;
}

// An unnamed file, locked and then given its name: no clean-up can ever find
// it unlocked. `unsupported` is set when the file system (or a missing /proc)
// leaves this way closed and the caller should make a named file instead.
TStream UnnamedTempFile(const std::string& folder, const std::string& stem, std::string& tempPath,
                        bool& unsupported) {
  unsupported = false;
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) {
    unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
    return nullptr;
  }
  // The umask may have taken bits off; the file is its owner's, read and write.
  if (::flock(fd, LOCK_EX) != 0 || ::fchmod(fd, 0600) != 0) return Fail(fd);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = stem + RandomSuffix();
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      TStream stream = Adopt(fd, "wb");
      if (!stream) return Fail(-1, candidate);
      tempPath = candidate;
      return stream;
    }
    if (errno != EEXIST) {
      unsupported = true;
      break;
    }
  }
  return Fail(fd);
}

// A file made under its name and locked at once: for a moment it is there
// unlocked, which the age a leftover needs before it goes covers.
TStream NamedTempFile(const std::string& stem, std::string& tempPath) {
  std::string pattern = stem + "XXXXXX";
  // mkstemp makes the file 0600 and never reuses a name that exists.
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (::flock(fd, LOCK_EX) != 0) return Fail(fd, pattern);
  TStream stream = Adopt(fd, "wb");
  if (!stream) return Fail(-1, pattern);
  tempPath = pattern;
  return stream;
}

}  // namespace

TStream CreateTempFile(const std::string& path, std::string& tempPath) {
  std::string folder, name;
  SplitPath(NativePath(path), folder, name);
  const std::string stem = folder + "/." + name.substr(0, TEMP_NAME_KEPT) + TEMP_MARK;
  bool unsupported = false;
  TStream stream = UnnamedTempFile(folder, stem, tempPath, unsupported);
  if (stream || !unsupported) return stream;
  return NamedTempFile(stem, tempPath);
}

bool SyncFolderOf(const std::string& path) {
  std::string folder, name;
  SplitPath(NativePath(path), folder, name);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // EINVAL: a file system that cannot sync a folder, as with files.
  bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

void RemoveStaleTempFiles(const std::string& path) {
  std::string folder, name;
  SplitPath(NativePath(path), folder, name);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const time_t now = std::time(nullptr);
  while (dirent* entry = ::readdir(dir)) {
    std::string found = entry->d_name;
    // Ours: "." + a name (or its start) + ".tmp-" + six characters; and the
    // fixed "<name>.tmp" that earlier builds saved through.
    bool temp = (found.size() > 12 && found[0] == '.' && found.compare(found.size() - 11, 5, TEMP_MARK) == 0) ||
                (found.size() > 8 && found.compare(found.size() - 8, 8, ".dat.tmp") == 0);
    if (!temp) continue;
    std::string full = folder + "/" + found;
    // For writing, although nothing is written: on NFS an exclusive flock is
    // a POSIX write lock, which a descriptor opened read-only cannot take, so
    // no leftover would ever go there. Every temporary file is its owner's,
    // read and write.
    int fd = ::open(full.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // A save still writing holds its lock; a crash's leftover holds none.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= TEMP_STALE_SECONDS &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(full.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

bool StreamFailed(const TStream& stream) { return stream && stream->Failed(); }

int StreamError(const TStream& stream) { return stream ? stream->Error() : 0; }

TStream WriteStream(const std::string& url) { return OpenStream(url, false, true); }

void FlushStream(const TStream& stream) {
  if (stream) stream->Flush();
}

void CloseStream(const TStream& stream) {
  if (stream) stream->Close();
}

bool Eof(const TStream& stream) { return !stream || stream->Eof(); }

long StreamPos(const TStream& stream) { return stream ? stream->Pos() : -1; }

long StreamSize(const TStream& stream) { return stream ? stream->Size() : -1; }

std::string ReadLine(const TStream& stream) {
  std::string line;
  if (!stream) return line;
  char c;
  while (stream->Read(&c, 1) == 1) {
    if (c == '\n' || c == '\0') break;
    if (c != '\r') line.push_back(c);
  }
  return line;
}

namespace {

// A megabyte at most: a block of long lines costs few reads and fewer moves of
// a line begun at a block's end. A short file gets no more than it holds (and
// a byte to find its end without growing), since most settings files are a
// few hundred bytes and a megabyte for each would cost more than reading them.
size_t LineBufferSize(const TStream& stream) {
  constexpr size_t MOST = 1 << 20;
  constexpr size_t LEAST = 256;
  const long size = stream ? stream->Size() : -1;
  const long pos = stream ? stream->Pos() : -1;
  if (size < 0 || pos < 0 || size < pos) return MOST;
  return std::clamp(static_cast<size_t>(size - pos) + 1, LEAST, MOST);
}

}  // namespace

LineReader::LineReader(TStream stream) : stream_(std::move(stream)) {
  capacity_ = LineBufferSize(stream_);
  buffer_.reset(new char[capacity_]);
}

bool LineReader::Fill() {
  if (drained_ || !stream_) return false;
  // The unread part moves to the front; a line longer than the buffer grows
  // it, so that every line is copied out once, whole.
  if (pos_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (end_ == capacity_) {
    std::unique_ptr<char[]> larger(new char[capacity_ * 2]);
    std::memcpy(larger.get(), buffer_.get(), end_);
    buffer_ = std::move(larger);
    capacity_ *= 2;
  }
  long n = stream_->Read(buffer_.get() + end_, static_cast<long>(capacity_ - end_));
  if (n <= 0) {
    drained_ = true;
    return false;
  }
  end_ += static_cast<size_t>(n);
  return true;
}

bool LineReader::AtEnd() { return pos_ >= end_ && !Fill(); }

namespace {

// The first LF or zero byte in [from, stop), else stop. Short lines are the
// common case and a loop finds their end soonest; memchr takes long ones.
const char* LineEnd(const char* from, const char* stop) {
  // Bounded by what is left: a pointer past the end of the buffer may not
  // even be formed.
  const char* near = stop - from > 32 ? from + 32 : stop;
  for (; from < near; ++from) {
    if (*from == '\n' || *from == '\0') return from;
  }
  if (from == stop) return stop;
  const char* lf = static_cast<const char*>(std::memchr(from, '\n', static_cast<size_t>(stop - from)));
  if (lf == nullptr) lf = stop;
  const char* zero = static_cast<const char*>(std::memchr(from, '\0', static_cast<size_t>(lf - from)));
  return zero != nullptr ? zero : lf;
}

}  // namespace

std::string LineReader::Next() {
  size_t scanned = 0;  // bytes of the line known to hold no line end
  size_t length;
  for (;;) {
    const char* start = buffer_.get() + pos_;
    const char* stop = buffer_.get() + end_;
    const char* cut = LineEnd(start + scanned, stop);
    if (cut != stop) {
      length = static_cast<size_t>(cut - start);
      break;
    }
    scanned = end_ - pos_;
    // Fill may move the line in the buffer; at the end of the stream the
    // line ends with it.
    if (!Fill()) {
      length = end_ - pos_;
      break;
    }
  }
  std::string line(buffer_.get() + pos_, length);
  if (const void* cr = std::memchr(line.data(), '\r', line.size())) {
    auto from = line.begin() + (static_cast<const char*>(cr) - line.data());
    line.erase(std::remove(from, line.end(), '\r'), line.end());
  }
  // The byte that ended the line is not part of it.
  pos_ = std::min(pos_ + length + 1, end_);
  return line;
}

bool WriteString(const TStream& stream, const std::string& text) {
  if (!stream) return false;
  if (text.empty()) return true;
  return stream->Write(text.data(), static_cast<long>(text.size())) == static_cast<long>(text.size());
}

bool WriteLine(const TStream& stream, const std::string& line) { return WriteString(stream, line + "\r\n"); }

int ReadByte(const TStream& stream) {
  if (!stream) return -1;
  uint8_t c;
  return stream->Read(&c, 1) == 1 ? c : -1;
}

namespace {

// Everything left in the stream, chunk by chunk, onto the end of `out`.
template <class Bytes>
void AppendRest(Stream& stream, Bytes& out) {
  char buffer[16384];
  long n;
  while ((n = stream.Read(buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
}

}  // namespace

std::string ReadAll(const TStream& stream) {
  std::string out;
  if (stream) AppendRest(*stream, out);
  return out;
}

bool LoadBytes(const std::string& url, std::vector<uint8_t>& out) {
  TStream stream = ReadStream(url);
  if (!stream) return false;
  // Straight into the caller's buffer: every resource passes through here at
  // start-up, so no second copy of it is made on the way.
  out.clear();
  AppendRest(*stream, out);
  stream->Close();
  return true;
}

}  // namespace platform
