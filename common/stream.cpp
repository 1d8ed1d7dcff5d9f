#include "common/stream.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/errors.h"
#include "common/utf8.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cwchar>

#include "common/os_text.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace lx {

#ifdef _WIN32
// common/os_file_time.cpp: the CRT's file times count whole seconds only.
bool PlatformLastWriteTime(int fd, int64_t& time);
#endif

namespace {

// When the open file was last written (nanoseconds, or 100 ns units on Windows); 0 when the
// system does not say.
int64_t LastWriteTimeOf(int fd) {
#ifdef _WIN32
  int64_t time = 0;
  return PlatformLastWriteTime(fd, time) ? time : 0;
#else
  struct stat st;
  if (fstat(fd, &st) != 0) return 0;
  return int64_t(st.st_mtim.tv_sec) * 1000000000 + int64_t(st.st_mtim.tv_nsec);
#endif
}

}  // namespace

void TStream::ReadExact(void* buffer, size_t count) {
  // Returning here means a zero-length read succeeds even at the end of the data.
  if (count == 0) return;
  if (Read(buffer, count) != count) throw ELXError("Unexpected end of data");
}

void TStream::Truncate() { throw EFileError("The stream cannot be truncated"); }

uint8_t TStream::ReadU8() {
  uint8_t b;
  ReadExact(&b, 1);
  return b;
}

uint16_t TStream::ReadU16() {
  uint8_t b[2];
  ReadExact(b, 2);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t TStream::ReadU32() {
  uint8_t b[4];
  ReadExact(b, 4);
  // Bytes are widened to unsigned first: a top byte of 0x80 or more shifted left by 24 would not
  // fit a signed int. The bytes 78 56 34 12 give 0x12345678.
  return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

void TStream::WriteU16(uint16_t v) {
  uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
  Write(b, 2);
}

void TStream::WriteU32(uint32_t v) {
  uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  Write(b, 4);
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  // A position past the end is legal after Seek and reads nothing; testing it first keeps the
  // subtraction from wrapping around.
  size_t n = pos_ >= data_.size() ? 0 : std::min(count, data_.size() - pos_);
  if (n) std::memcpy(buffer, data_.data() + pos_, n);
  pos_ += n;
  return n;
}

void TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return;
  // Writing past the end fills the gap with zeros: with 4 bytes held and position 6, writing 2
  // bytes gives size 8, and bytes 4 and 5 are zero.
  if (pos_ + count > data_.size()) data_.resize(pos_ + count);
  std::memcpy(data_.data() + pos_, buffer, count);
  pos_ += count;
}

void TMemoryStream::Seek(int64_t position) {
  if (position < 0) throw ELXError("Invalid stream position");
  pos_ = static_cast<size_t>(position);
}

namespace {

std::string Describe(const std::u16string& path) { return Utf16ToUtf8(path); }

}  // namespace

TFileStream::TFileStream(const std::u16string& path, Mode mode) : path_(path) {
  // "wb" empties an existing file, while "r+b" keeps its content and fails if there is none.
  const char* how = mode == Mode::Read ? "rb" : mode == Mode::Create ? "wb" : "r+b";
#ifdef _WIN32
  std::wstring wideHow(how, how + std::strlen(how));
  file_ =
      _wfsopen(ToWide(path).c_str(), wideHow.c_str(), mode == Mode::Read ? _SH_DENYWR : _SH_DENYRW);
#else
  file_ = std::fopen(Describe(path).c_str(), how);
#endif
  if (!file_) {
    throw EFileError((mode == Mode::Create ? "Cannot create file \"" : "Cannot open file \"") +
                     Describe(path) + "\"");
  }
}

TFileStream::~TFileStream() {
  if (file_) std::fclose(file_);
}

void TFileStream::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  // Cleared before fclose, so that the destructor does not close the handle a second time when
  // this throws. Buffered bytes may reach the disk only in fclose, hence the check of its result.
  file_ = nullptr;
  if (std::fclose(f) != 0) throw EFileError("Cannot write file \"" + Describe(path_) + "\"");
}

void TFileStream::Switch(LastOp op) {
  // Seeking by 0 keeps the position but satisfies the C rule for changing direction. Runs of the
  // same operation skip it and keep their buffering.
  if (last_ != LastOp::None && last_ != op) std::fseek(file_, 0, SEEK_CUR);
  last_ = op;
}

size_t TFileStream::Read(void* buffer, size_t count) {
  if (!file_) return 0;
  Switch(LastOp::Read);
  return std::fread(buffer, 1, count, file_);
}

void TFileStream::Write(const void* buffer, size_t count) {
  if (count == 0) return;
  if (file_) Switch(LastOp::Write);
  if (!file_ || std::fwrite(buffer, 1, count, file_) != count)
    throw EFileError("Cannot write file \"" + Describe(path_) + "\"");
}

int64_t TFileStream::Position() const {
  if (!file_) return 0;
#ifdef _WIN32
  return _ftelli64(file_);
#else
  return ftello(file_);
#endif
}

void TFileStream::Seek(int64_t position) {
  if (!file_ || position < 0) throw EFileError("Cannot seek in file \"" + Describe(path_) + "\"");
#ifdef _WIN32
  int rc = _fseeki64(file_, position, SEEK_SET);
#else
  int rc = fseeko(file_, position, SEEK_SET);
#endif
  if (rc != 0) throw EFileError("Cannot seek in file \"" + Describe(path_) + "\"");
  // The seek just done already allows either direction next, so Switch need not add another.
  last_ = LastOp::None;
}

int64_t TFileStream::Size() const {
  if (!file_) return 0;
  // The system's size leaves out bytes still in the C buffer, so they are flushed first; this is
  // done only after a write because flushing an input stream is undefined in standard C.
  if (last_ == LastOp::Write) std::fflush(file_);
#ifdef _WIN32
  struct _stat64 st;
  if (_fstat64(_fileno(file_), &st) != 0) return 0;
#else
  struct stat st;
  if (fstat(fileno(file_), &st) != 0) return 0;
#endif
  return static_cast<int64_t>(st.st_size);
}

int64_t TFileStream::LastWriteTime() const {
  if (!file_) return 0;
  if (last_ == LastOp::Write) std::fflush(file_);
#ifdef _WIN32
  return LastWriteTimeOf(_fileno(file_));
#else
  return LastWriteTimeOf(fileno(file_));
#endif
}

void TFileStream::Truncate() {
  // The cut goes by the C stream's logical position, and the flush comes before it so that
  // buffered bytes are not written after the file was shortened.
  const int64_t position = Position();
  if (!file_ || std::fflush(file_) != 0 || position < 0)
    throw EFileError("Cannot write file \"" + Describe(path_) + "\"");
#ifdef _WIN32
  const bool ok = _chsize_s(_fileno(file_), position) == 0;
#else
  const bool ok = ftruncate(fileno(file_), static_cast<off_t>(position)) == 0;
#endif
  if (!ok) throw EFileError("Cannot write file \"" + Describe(path_) + "\"");
}

// ---- TFileReader ----

TFileReader::TFileReader(const std::u16string& path) : path_(path) {
#ifdef _WIN32
  const int flags = _O_RDONLY | _O_BINARY | _O_NOINHERIT;
  if (_wsopen_s(&fd_, ToWide(path).c_str(), flags, _SH_DENYWR, 0) != 0) fd_ = -1;
#else
  do {
    fd_ = open(Describe(path).c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
#endif
  // A constructor that throws runs no destructor, so the destructor can count on a valid
  // descriptor.
  if (fd_ < 0) throw EFileError("Cannot open file \"" + Describe(path) + "\"");
}

TFileReader::~TFileReader() {
#ifdef _WIN32
  _close(fd_);
#else
  close(fd_);
#endif
}

size_t TFileReader::Read(void* buffer, size_t count) {
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
#ifdef _WIN32
  // The CRT has no positioned read; one seek serves the whole request.
  if (count > 0 && _lseeki64(fd_, pos_, SEEK_SET) != pos_) return 0;
  while (done < count) {
    // _read reports its count as an int, so one call is kept to 1 GiB; a 3 GiB request takes at
    // least three passes.
    const unsigned chunk = unsigned(std::min<size_t>(count - done, 1u << 30));
    const int n = _read(fd_, out + done, chunk);
    if (n <= 0) break;
    done += size_t(n);
  }
#else
  while (done < count) {
    // Short reads are continued from where they stopped, and an interrupted call is repeated. End
    // of file or an error ends the loop, and what arrived so far is still returned.
    const ssize_t n = pread(fd_, out + done, count - done, off_t(pos_ + int64_t(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
#endif
  pos_ += int64_t(done);
  return done;
}

void TFileReader::Write(const void*, size_t) {
  throw EFileError("Cannot write file \"" + Describe(path_) + "\"");
}

void TFileReader::Seek(int64_t position) {
  if (position < 0) throw EFileError("Cannot seek in file \"" + Describe(path_) + "\"");
  pos_ = position;
}

int64_t TFileReader::Size() const {
#ifdef _WIN32
  struct _stat64 st;
  if (_fstat64(fd_, &st) != 0) return 0;
#else
  struct stat st;
  if (fstat(fd_, &st) != 0) return 0;
#endif
  return static_cast<int64_t>(st.st_size);
}

void TFileReader::Truncate() { Write(nullptr, 0); }

int64_t TFileReader::LastWriteTime() const { return LastWriteTimeOf(fd_); }

// ---- TPageCache ----

TPageCache::TPageCache(size_t capacity) : pages_(std::max<size_t>(capacity, 2)) {
  slots_.reserve(pages_.size());
}

void TPageCache::Clear() {
  for (TSlot& slot : pages_) slot = TSlot{};
  slots_.clear();
  fileSize_ = -1;
  fileWriteTime_ = 0;
}

void TPageCache::CheckFile(int64_t size, int64_t lastWriteTime) {
  if (size != fileSize_ || lastWriteTime != fileWriteTime_) Clear();
  fileSize_ = size;
  fileWriteTime_ = lastWriteTime;
}

size_t TPageCache::SlotOf(int64_t page) const {
  // Small reads come in runs from one page, so the last page found is tried first.
  if (pages_[last_].Page == page) return last_;
  const auto it = slots_.find(page);
  if (it == slots_.end()) return pages_.size();
  last_ = it->second;
  return it->second;
}

bool TPageCache::Has(int64_t page) const { return SlotOf(page) < pages_.size(); }

const uint8_t* TPageCache::Find(int64_t page, size_t& length) {
  const size_t at = SlotOf(page);
  if (at == pages_.size()) return nullptr;
  TSlot& slot = pages_[at];
  // The growing clock marks this page as the most recently used. The returned pointer is good only
  // until Reserve gives the slot to another page.
  slot.Used = ++clock_;
  length = slot.Length;
  ++hits_;
  return bytes_.data() + at * kPageSize;
}

uint8_t* TPageCache::Reserve() {
  // The memory comes with the first page, so an object that never reads costs nothing.
  if (bytes_.empty()) bytes_.resize(pages_.size() * kPageSize);
  size_t victim = 0;
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i].Page < 0) {
      victim = i;
      break;
    }
    // Without a free slot the smallest stamp loses: stamps 5, 3 and 9 give up slot 1.
    if (pages_[i].Used < pages_[victim].Used) victim = i;
  }
  // The map entry must go while the slot still knows its old page; otherwise a later lookup would
  // find another page's bytes under that number.
  if (pages_[victim].Page >= 0) slots_.erase(pages_[victim].Page);
  pages_[victim] = TSlot{};
  reserved_ = victim;
  return bytes_.data() + victim * kPageSize;
}

void TPageCache::Commit(int64_t page, size_t length) {
  // The page must not be cached already, or two slots would claim it; Fill asks Has first.
  pages_[reserved_] = TSlot{page, length, ++clock_};
  slots_[page] = reserved_;
  ++misses_;
}

// ---- TCachedStream ----

TCachedStream::TCachedStream(std::unique_ptr<TStream> stream, TPageCache& cache)
    : stream_(std::move(stream)), cache_(cache) {}

int64_t TCachedStream::Size() const {
  // Asked for on first use: an open that reads nothing (a search in cached index blocks) costs
  // no call for it.
  if (size_ < 0) {
    size_ = stream_->Size();
    cache_.CheckFile(size_, stream_->LastWriteTime());
  }
  return size_;
}

size_t TCachedStream::ReadDirect(uint8_t* buffer, size_t count) {
  stream_->Seek(pos_);
  const size_t n = stream_->Read(buffer, count);
  pos_ += int64_t(n);
  return n;
}

bool TCachedStream::Fill(int64_t first, int64_t last) {
  constexpr int64_t kPage = int64_t(TPageCache::kPageSize);
  // No more than the cache holds, so that the first page is still there afterwards.
  last = std::min(last, first + int64_t(cache_.Capacity()) - 1);
  const int64_t begin = first * kPage;
  // The last page may be short: for a file of 10,000 bytes, page 2 starts at 8,192 and has 1,808
  // bytes.
  const int64_t end = std::min(Size(), (last + 1) * kPage);
  scratch_.resize(size_t(end - begin));
  stream_->Seek(begin);
  const size_t got = stream_->Read(scratch_.data(), scratch_.size());
  bool firstArrived = false;
  for (int64_t page = first; page <= last; ++page) {
    const size_t from = size_t((page - first) * kPage);
    const size_t length = size_t(std::min(kPage, end - page * kPage));
    // A page cut short by a failed read is not kept: it would stand for the file later.
    if (from + length > got) break;
    if (!cache_.Has(page)) {
      std::memcpy(cache_.Reserve(), scratch_.data() + from, length);
      cache_.Commit(page, length);
    }
    if (page == first) firstArrived = true;
  }
  return firstArrived;
}

size_t TCachedStream::Read(void* buffer, size_t count) {
  auto* out = static_cast<uint8_t*>(buffer);
  if (count == 0) return 0;
  if (pos_ < 0 || pos_ >= Size() || count >= kDirectRead) return ReadDirect(out, count);
  constexpr int64_t kPage = int64_t(TPageCache::kPageSize);
  const size_t wanted = size_t(std::min(int64_t(count), Size() - pos_));
  // Subtracting 1 gives the page of the last byte wanted. At position 4,000, 96 bytes end in page
  // 0, while 200 bytes end in page 1 and are copied as 96 and then 104.
  const int64_t lastPage = (pos_ + int64_t(wanted) - 1) / kPage;
  size_t done = 0;
  while (done < wanted) {
    const int64_t at = pos_ + int64_t(done);
    const int64_t page = at / kPage;
    size_t length;
    const uint8_t* bytes = cache_.Find(page, length);
    if (!bytes) {
      // True means the first page is now cached, so the next Find succeeds and the loop moves on.
      if (Fill(page, lastPage)) continue;
      // The file gave less than its size promised: the rest as it comes.
      pos_ += int64_t(done);
      // ReadDirect starts at pos_ and advances it itself, so the bytes already copied had to be
      // added beforehand.
      return done + ReadDirect(out + done, count - done);
    }
    const size_t inPage = size_t(at - page * kPage);
    if (inPage >= length) break;
    const size_t n = std::min(wanted - done, length - inPage);
    std::memcpy(out + done, bytes + inPage, n);
    done += n;
  }
  pos_ += int64_t(done);
  return done;
}

void TCachedStream::Write(const void* buffer, size_t count) {
  cache_.Clear();
  stream_->Seek(pos_);
  stream_->Write(buffer, count);
  pos_ += int64_t(count);
  size_ = stream_->Size();
  cache_.CheckFile(size_, stream_->LastWriteTime());
}

void TCachedStream::Seek(int64_t position) {
  // The wrapped stream refuses what it cannot seek to, with its own error.
  if (position < 0) stream_->Seek(position);
  // The wrapped stream is not moved yet; the next operation that needs it seeks there first.
  pos_ = position;
}

void TCachedStream::Truncate() {
  cache_.Clear();
  stream_->Seek(pos_);
  stream_->Truncate();
  size_ = stream_->Size();
  cache_.CheckFile(size_, stream_->LastWriteTime());
}

bool FileExists(const std::u16string& path) {
#ifdef _WIN32
  struct _stat64 st;
  // A failed query counts as no file, whatever the reason.
  return _wstat64(ToWide(path).c_str(), &st) == 0 && (st.st_mode & _S_IFDIR) == 0;
#else
  struct stat st;
  return stat(Describe(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
#endif
}

std::unique_ptr<TStream> OpenFileStream(const std::u16string& path, TFileStream::Mode mode) {
  return std::make_unique<TFileStream>(path, mode);
}

void WriteFileReplacing(const std::u16string& path, const void* bytes, size_t count,
                        const TFileOpener& open) {
  namespace fs = std::filesystem;
  std::u16string temp = path + u".tmp";
  std::error_code ec;
  try {
    // Closed before the temporary file is removed: a system may refuse to remove an open file.
    std::unique_ptr<TStream> out = open ? open(temp, TFileStream::Mode::Create)
                                        : OpenFileStream(temp, TFileStream::Mode::Create);
    out->Write(bytes, count);
    out->Close();
  } catch (...) {
    fs::remove(fs::path(temp), ec);
    throw;
  }
  fs::rename(fs::path(temp), fs::path(path), ec);
  if (ec) {
    fs::remove(fs::path(temp), ec);
    throw EFileError("Cannot write file \"" + Describe(path) + "\"");
  }
}

}  // namespace lx
