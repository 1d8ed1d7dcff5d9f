// Word records: what the dictionary file stores for one index entry besides its senses (synset
// offsets, usage labels, pronunciation, note, sound clips, confusable words, the main spelling
// and related words), with per-word-type variants of the labels, pronunciation, note and clips.
//
// A record is shared between the index entry that read it and the lookup results that keep it.
// It carries its own reference count; TWordRootRef is the counted handle that every holder keeps,
// so a reference is taken and given back by scope, and the record is freed with its last one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/string_list.h"
#include "engine/word_tables.h"

namespace lx {

class TStream;
class TWordRootInfo;

// The record's flag bits; a per-type block knows only the first four.
enum TWordRootFlag : uint16_t {
  kRootUsage = 1,
  kRootPronunciation = 2,
  kRootNote = 4,
  kRootSoundClips = 8,
  kRootReserved = 16,  // set in some records; no data follows it
  kRootConfusedWith = 32,
  kRootSeeAlso = 64,
  kRootTypeInfos = 128,
};

// One set of optional values: a record's own, or those of one word type.
class TWordRootTypeInfo {
 public:
  explicit TWordRootTypeInfo(TWordRootInfo* parent = nullptr) : Parent(parent) {}
  virtual ~TWordRootTypeInfo() = default;
  TWordRootTypeInfo(const TWordRootTypeInfo&) = default;
  TWordRootTypeInfo& operator=(const TWordRootTypeInfo&) = default;

  // Reads Flags and the fields of the usage, pronunciation, note and sound-clip bits. A field
  // whose bit is clear takes the parent's value, or keeps its own without a parent. A block cut
  // short raises ELXError and leaves the values as they were.
  void LoadFromStream(TStream& stream);
  // Writes Flags and the fields of those four bits, as LoadFromStream reads them. Values that
  // the framings cannot hold raise ELXError.
  void SaveToStream(TStream& stream) const;

  uint16_t Flags = 0;
  TUsageFlags Usage = 0;
  // Where absent values come from; none for a record itself. Not owned.
  TWordRootInfo* Parent = nullptr;
  std::u16string Pronunciation;
  std::u16string Note;
  // The word type of a per-type block; 0 in a record itself.
  TWordType WordType = wtNoun;
  TIntArray SoundClips;

 private:
  friend class TWordRootInfo;
  void ReadFields(TStream& stream, const TWordRootTypeInfo* fallback);
};

// The extra values of one see-also line.
struct TSeeAlsoInfo {
  // 2 makes the line a followable link; other kinds are shown plain.
  uint8_t Kind = 0;
  TUsageFlags Usage = 0;
  bool operator==(const TSeeAlsoInfo&) const = default;
};

// A counted reference to a word record; empty or holding exactly one reference.
class TWordRootRef {
 public:
  TWordRootRef() = default;
  // Takes a new reference to `record` (none for nullptr).
  explicit TWordRootRef(TWordRootInfo* record);
  TWordRootRef(const TWordRootRef& other) : TWordRootRef(other.record_) {}
  TWordRootRef(TWordRootRef&& other) noexcept : record_(std::exchange(other.record_, nullptr)) {}
  TWordRootRef& operator=(TWordRootRef other) noexcept {
    std::swap(record_, other.record_);
    return *this;
  }
  ~TWordRootRef() { reset(); }

  // Gives the reference back; the record is freed if it was the last.
  void reset();
  TWordRootInfo* get() const { return record_; }
  TWordRootInfo* operator->() const { return record_; }
  TWordRootInfo& operator*() const { return *record_; }
  explicit operator bool() const { return record_ != nullptr; }
  bool operator==(const TWordRootRef& other) const { return record_ == other.record_; }

 private:
  TWordRootInfo* record_ = nullptr;
};

class TWordRootInfo : public TWordRootTypeInfo {
 public:
  // An empty record; the handle holds its first reference.
  static TWordRootRef Create();

  TWordRootInfo(const TWordRootInfo&) = delete;
  TWordRootInfo& operator=(const TWordRootInfo&) = delete;

  // Reads a word record at the stream's position. A second read into the same object replaces
  // the offsets, lists and per-type blocks with those read; the record's own values and the
  // keyword keep theirs when the record lacks them. A record cut short, or with counts and
  // lengths beyond the bytes that remain, raises ELXError and leaves the object as it was.
  void LoadFromStream(TStream& stream);
  // Writes the record as LoadFromStream reads it. Flags decides which fields are written; the
  // keyword-and-see-also text is Keyword followed by SeeAlso items 1 onward. Anything the format
  // cannot hold (more than 255 offsets or blocks, an offset beyond 24 bits, lines that would
  // read back differently, over-long texts) raises ELXError.
  void SaveToStream(TStream& stream) const;

  // Plain counting: records live on the thread of their database object.
  void AddRef() { ++refCount_; }
  // Drops a reference and frees the record when none is left (0 or below).
  void Release();
  int32_t RefCount() const { return refCount_; }

  // The first per-type block for `wordType`. Without one: with `create`, a new block that starts
  // from the record's pronunciation, note and clips with usage 0; otherwise the record itself.
  TWordRootTypeInfo& GetTypeInfo(TWordType wordType, bool create);
  const TWordRootTypeInfo& GetTypeInfo(TWordType wordType) const;
  TUsageFlags GetUsageFlags(TWordType wordType) const { return GetTypeInfo(wordType).Usage; }
  // The info of see-also line `index`; nullptr for the keyword line, a line out of range, or a
  // record without see-also lines.
  const TSeeAlsoInfo* GetSeeAlsoInfo(int index) const;

  uint8_t SynsetCount() const { return static_cast<uint8_t>(SynsetOffsets.size()); }

  std::vector<std::unique_ptr<TWordRootTypeInfo>> TypeInfos;
  // The main spelling of the word.
  std::u16string Keyword;
  // Set by the index entry when the keyword is not the entry's own word.
  bool OtherSpelling = false;
  TIntArray SynsetOffsets;
  // Present only when the record had them. SeeAlso item 0 is the keyword line; the others are
  // see-also lines without their "^" part, which is in their info. Item 0's info is unused.
  std::optional<TStringList<>> ConfusedWith;
  std::optional<TStringList<TSeeAlsoInfo>> SeeAlso;

 protected:
  TWordRootInfo() = default;
  ~TWordRootInfo() override = default;

 private:
  int32_t refCount_ = 0;
};

inline TWordRootRef::TWordRootRef(TWordRootInfo* record) : record_(record) {
  if (record_) record_->AddRef();
}

inline void TWordRootRef::reset() {
  if (record_) std::exchange(record_, nullptr)->Release();
}

}  // namespace lx
