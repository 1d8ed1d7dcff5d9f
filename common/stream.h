// Binary streams: the engine reads the dictionary file and writes it through these.
// All multi-byte integers in our files are little-endian.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace lx {

class TStream {
public:
  virtual ~TStream() = default;
  // Reads up to `count` bytes; returns how many arrived.
  virtual size_t Read(void* buffer, size_t count) = 0;
  // Writes all bytes or throws EFileError.
  virtual void Write(const void* buffer, size_t count) = 0;
  virtual int64_t Position() const = 0;
  virtual void Seek(int64_t position) = 0;
  virtual int64_t Size() const = 0;
  // Cuts the stream off at its position; streams that cannot be cut raise EFileError.
  virtual void Truncate();
  // When the file behind the stream was last written, in the platform's finest unit; 0 for a
  // stream that has no such time (one in memory).
  virtual int64_t LastWriteTime() const { return 0; }
  // Finishes the stream: whatever it still buffers is written, and a write error that the
  // destructor would have to swallow is raised (EFileError). Streams without a buffer do nothing.
  virtual void Close() {}

  int64_t Remaining() const { return Size() - Position(); }
  // Reads exactly `count` bytes or throws ELXError("Unexpected end of data").
  void ReadExact(void* buffer, size_t count);
  uint8_t ReadU8();
  uint16_t ReadU16();
  uint32_t ReadU32();
  int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
  void WriteU8(uint8_t v) { Write(&v, 1); }
  void WriteU16(uint16_t v);
  void WriteU32(uint32_t v);
  void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
};

// A growable in-memory stream; also a read-only view over bytes the caller keeps alive.
class TMemoryStream : public TStream {
public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
  explicit TMemoryStream(const std::string& bytes) : data_(bytes.begin(), bytes.end()) {}

  size_t Read(void* buffer, size_t count) override;
  void Write(const void* buffer, size_t count) override;
  int64_t Position() const override { return static_cast<int64_t>(pos_); }
  void Seek(int64_t position) override;
  int64_t Size() const override { return static_cast<int64_t>(data_.size()); }

  const std::vector<uint8_t>& Bytes() const { return data_; }
  std::vector<uint8_t>& Bytes() { return data_; }
  std::string AsString() const { return std::string(data_.begin(), data_.end()); }
  void Clear() { data_.clear(), pos_ = 0; }
  void Truncate() override { data_.resize(std::min(pos_, data_.size())); }

private:
  std::vector<uint8_t> data_;
  size_t pos_ = 0;
};

// A file on disk. Opened for reading, other readers are allowed and other writers denied;
// created for writing, an existing file is replaced; an existing file opened for reading and
// writing is denied to everyone else.
class TFileStream : public TStream {
public:
  enum class Mode { Read, Create, ReadWrite };
  TFileStream(const std::u16string& path, Mode mode);  // throws EFileError
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  size_t Read(void* buffer, size_t count) override;
  void Write(const void* buffer, size_t count) override;
  int64_t Position() const override;
  void Seek(int64_t position) override;
  int64_t Size() const override;
  void Truncate() override;
  int64_t LastWriteTime() const override;
  // Flushes and closes; reports a write error that the destructor would have to swallow.
  void Close() override;

private:
  // C streams need a flush or seek between writing and reading in either order.
  enum class LastOp { None, Read, Write };
  void Switch(LastOp op);

  std::FILE* file_ = nullptr;
  std::u16string path_;
  LastOp last_ = LastOp::None;
};

// A file on disk opened only for reading, with no buffer of its own: each read is one positioned
// read of the file (a seek and a read on Windows) and nothing is read ahead, for a reader that
// keeps what it read itself. Other readers are allowed and other writers denied, as for a
// TFileStream opened for reading; writing and truncating raise EFileError.
class TFileReader : public TStream {
public:
  explicit TFileReader(const std::u16string& path);  // throws EFileError
  ~TFileReader() override;
  TFileReader(const TFileReader&) = delete;
  TFileReader& operator=(const TFileReader&) = delete;

  size_t Read(void* buffer, size_t count) override;
  void Write(const void* buffer, size_t count) override;
  int64_t Position() const override { return pos_; }
  void Seek(int64_t position) override;
  int64_t Size() const override;
  void Truncate() override;
  int64_t LastWriteTime() const override;

private:
  int fd_ = -1;
  std::u16string path_;
  int64_t pos_ = 0;
};

// Pages of one file kept between its opens, for a reader that comes back to the same places
// (the records and synsets of a dictionary). It holds bytes, never a handle. Pages are 4 KiB,
// aligned to the file; the least recently used one makes room. A file that another program
// replaced between two opens shows another size or last-write time, and its pages go.
class TPageCache {
public:
  static constexpr size_t kPageSize = 4096;
  static constexpr size_t kDefaultPages = 128;

  explicit TPageCache(size_t capacity = kDefaultPages);
  void Clear();
  // Forgets every page unless the file still has the size and the last-write time it had when
  // they were read.
  void CheckFile(int64_t size, int64_t lastWriteTime);

  // The bytes of a cached page (kPageSize, or fewer for the file's last page), or nullptr.
  const uint8_t* Find(int64_t page, size_t& length);
  bool Has(int64_t page) const;
  // Makes room for a page and returns where its bytes go; Commit then files it.
  uint8_t* Reserve();
  void Commit(int64_t page, size_t length);

  size_t Capacity() const { return pages_.size(); }
  // Reads the cache served, and pages it had to read; for tests and benchmarks.
  uint64_t Hits() const { return hits_; }
  uint64_t Misses() const { return misses_; }

private:
  // The slot holding a page, or the capacity.
  size_t SlotOf(int64_t page) const;

  struct TSlot {
    int64_t Page = -1;
    size_t Length = 0;
    uint64_t Used = 0;
  };
  std::vector<TSlot> pages_;
  std::vector<uint8_t> bytes_;
  // Page number -> slot, for the pages held.
  std::unordered_map<int64_t, size_t> slots_;
  mutable size_t last_ = 0;
  size_t reserved_ = 0;
  uint64_t clock_ = 0;
  int64_t fileSize_ = -1;
  int64_t fileWriteTime_ = 0;
  uint64_t hits_ = 0, misses_ = 0;
};

// Reads another stream through a page cache: a read takes what it can from cached pages and
// reads the pages it misses in one go; large reads pass straight through. Position and size
// are its own; the size is the wrapped stream's when it was first asked for, which is also
// when the cache learns whether its pages are still the file's. Writing and truncating go to
// the wrapped stream and empty the cache.
class TCachedStream : public TStream {
public:
  // Reads at least this long are not cached.
  static constexpr size_t kDirectRead = 16 * TPageCache::kPageSize;

  TCachedStream(std::unique_ptr<TStream> stream, TPageCache& cache);

  size_t Read(void* buffer, size_t count) override;
  void Write(const void* buffer, size_t count) override;
  int64_t Position() const override { return pos_; }
  void Seek(int64_t position) override;
  int64_t Size() const override;
  void Truncate() override;
  int64_t LastWriteTime() const override { return stream_->LastWriteTime(); }

private:
  size_t ReadDirect(uint8_t* buffer, size_t count);
  // Reads pages first..last and caches those that arrived whole; false when `first` did not.
  bool Fill(int64_t first, int64_t last);

  std::unique_ptr<TStream> stream_;
  TPageCache& cache_;
  int64_t pos_ = 0;
  // -1 until asked for.
  mutable int64_t size_ = -1;
  std::vector<uint8_t> scratch_;
};

// Whether a file exists (and is not a folder).
bool FileExists(const std::u16string& path);

// Opens a file as a stream; the seam through which a test puts a failing stream in its place.
using TFileOpener =
    std::function<std::unique_ptr<TStream>(const std::u16string& path, TFileStream::Mode mode)>;
// A TFileStream.
std::unique_ptr<TStream> OpenFileStream(const std::u16string& path, TFileStream::Mode mode);

// Replaces a file's content as one step: the bytes go to a temporary file beside it (created
// and closed through `open`, OpenFileStream unless given), which then takes the file's name, so
// a failed write never leaves a half-written file behind. Raises EFileError.
void WriteFileReplacing(const std::u16string& path, const void* bytes, size_t count,
                        const TFileOpener& open = {});

}  // namespace lx
