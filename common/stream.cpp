#include "common/stream.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/errors.h"
#include "common/utf8.h"

#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cwchar>

#include "common/os_text.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lx {

void TStream::ReadExact(void* buffer, size_t count) {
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
  size_t n = pos_ >= data_.size() ? 0 : std::min(count, data_.size() - pos_);
  if (n) std::memcpy(buffer, data_.data() + pos_, n);
  pos_ += n;
  return n;
}

void TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return;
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
  file_ = nullptr;
  if (std::fclose(f) != 0) throw EFileError("Cannot write file \"" + Describe(path_) + "\"");
}

void TFileStream::Switch(LastOp op) {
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
  last_ = LastOp::None;
}

int64_t TFileStream::Size() const {
  if (!file_) return 0;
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

void TFileStream::Truncate() {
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

bool FileExists(const std::u16string& path) {
#ifdef _WIN32
  struct _stat64 st;
  return _wstat64(ToWide(path).c_str(), &st) == 0 && (st.st_mode & _S_IFDIR) == 0;
#else
  struct stat st;
  return stat(Describe(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
#endif
}

void WriteFileReplacing(const std::u16string& path, const void* bytes, size_t count) {
  namespace fs = std::filesystem;
  std::u16string temp = path + u".tmp";
  std::error_code ec;
  try {
    TFileStream out(temp, TFileStream::Mode::Create);
    out.Write(bytes, count);
    out.Close();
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
