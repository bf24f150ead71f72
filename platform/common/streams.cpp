// File and memory streams, and the text helpers every stream shares.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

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
    return static_cast<long>(std::fread(buffer, 1, static_cast<size_t>(n), file_));
  }

  long Write(const void* buffer, long n) override {
    if (file_ == nullptr || n <= 0) return 0;
    Switch(Op::Write);
    return static_cast<long>(std::fwrite(buffer, 1, static_cast<size_t>(n), file_));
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
    std::fflush(file_);
    ::fsync(::fileno(file_));
  }

  void Close() override {
    if (file_ == nullptr) return;
    if (std::ferror(file_)) failed_ = true;
    std::fclose(file_);
    file_ = nullptr;
  }

  bool Failed() override { return failed_ || (file_ != nullptr && std::ferror(file_)); }

 private:
  enum class Op { None, Read, Write };

  // stdio needs a positioning call between reading and writing on one stream.
  void Switch(Op op) {
    if (last_ != Op::None && last_ != op) std::fseek(file_, 0, SEEK_CUR);
    last_ = op;
  }

  FILE* file_;
  Op last_ = Op::None;
  bool failed_ = false;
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

// The folder of a path ("." when it has none) and its last name.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TStream CreateTempFile(const std::string& path, std::string& tempPath) {
  std::string folder, name;
  SplitPath(NativePath(path), folder, name);
  std::string pattern = folder + "/." + name + TEMP_MARK + "XXXXXX";
  // mkstemp makes the file 0600 and never reuses a name that exists.
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  // Held while the save runs: RemoveStaleTempFiles takes only unlocked ones.
  if (::flock(fd, LOCK_EX) != 0) {
    ::unlink(pattern.c_str());
    ::close(fd);
    return nullptr;
  }
  TStream stream = Adopt(fd, "wb");
  if (!stream) {
    ::unlink(pattern.c_str());
    return nullptr;
  }
  tempPath = pattern;
  return stream;
}

void RemoveStaleTempFiles(const std::string& path) {
  std::string folder, name;
  SplitPath(NativePath(path), folder, name);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = ::readdir(dir)) {
    std::string found = entry->d_name;
    // Ours: "." + a name + ".tmp-" + six characters; and the fixed
    // "<name>.tmp" that earlier builds saved through.
    bool temp = (found.size() > 12 && found[0] == '.' && found.compare(found.size() - 11, 5, TEMP_MARK) == 0) ||
                (found.size() > 8 && found.compare(found.size() - 8, 8, ".dat.tmp") == 0);
    if (!temp) continue;
    std::string full = folder + "/" + found;
    int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // A save still writing holds its lock; a crash's leftover holds none.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(full.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

bool StreamFailed(const TStream& stream) { return stream && stream->Failed(); }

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
