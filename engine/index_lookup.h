// The word index of the dictionary file. Its block keys and offsets stay in memory; the blocks
// themselves (token-compressed entry texts with a word-record pointer and word types per entry)
// are decoded on demand and the last 12 kept. Builders write blocks with the same classes.
//
// A damaged file gives ELXError, never a read outside the bytes that were read: keys and offsets
// are checked when the index is loaded, block lengths and entry data when a block is decoded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/string_list.h"
#include "engine/morpher.h"
#include "engine/word_record.h"
#include "engine/word_tables.h"

namespace lx {

class TDataCompressor;
class TLXDatabase;
class TStream;

// The form of an entry whose word record names another spelling as the word's main one.
inline constexpr TInflectionForm ifOtherSpelling = static_cast<TInflectionForm>(8);

// One index entry: a spelling of a headword, its labels and word types, and where its word record
// lies. The record is read on demand and shared by reference count.
class TIndexRec {
 public:
  TIndexRec() = default;
  TIndexRec(std::u16string word, TUsageFlags usage, int32_t recordPointer, TWordTypes wordTypes)
      : Word(std::move(word)), Usage(usage), WordTypes(wordTypes), RecordPointer(recordPointer) {}

  // Gives the entry an empty record, keyed by its own word, unless it has one.
  void NeedRootInfo();
  // Reads the word record at base + RecordPointer into Root. A record naming another spelling
  // makes Form ifOtherSpelling; otherwise the record's keyword is the entry's word. A pointer
  // beyond the stream raises ELXError and leaves the record as it was.
  void LoadRootInfo(TStream& stream, int64_t base);

  TWordRootRef Root;
  std::u16string Word;
  // The search key under which the last search delivered the entry.
  std::u16string FoundKey;
  TInflectionForm Form = ifNone;
  TUsageFlags Usage = 0;
  TWordTypes WordTypes = 0;
  // 24 bits, relative to the trailer's WordRecordBase.
  int32_t RecordPointer = 0;
};

// One decoded block: its entries by search key (ordinal, equal keys kept in text order).
class TIndexDiskRec {
 public:
  TIndexDiskRec();
  TIndexDiskRec(const TIndexDiskRec&) = delete;
  TIndexDiskRec& operator=(const TIndexDiskRec&) = delete;

  // Frees the entries.
  void Clear();
  // Replaces the entries by those of a stored block: the text compressed with `tokens`, 0x00,
  // then 5 bytes per entry. Nothing outside `block` is read. A block without its 0x00, with a
  // text that is not UTF-8 or with too little entry data raises ELXError and leaves no entries.
  void Parse(std::span<const uint8_t> block, const TDataCompressor& tokens);

  int Count() const { return Entries.Count(); }
  // The i-th entry in key order (EStringListError out of range).
  TIndexRec& GetRec(int i) const { return *Entries.Objects(i); }
  // The first entry filed under `key`, or -1.
  int IndexOfKey(std::u16string_view key) const;

  // For builders: files an entry under the search key of its word.
  void AddEntry(std::unique_ptr<TIndexRec> entry);
  // Writes the block as Parse reads it, with the token table `tokens`. Entries that the format
  // cannot carry (an empty word, ";" or 0x00 in it, usage bits without letters, a pointer beyond
  // 24 bits) or a token table that would not give the text back raise ELXError.
  void SaveToStream(TStream& stream, const TDataCompressor& tokens) const;

  // Search key -> entry; the list owns its entries.
  TNonAnsiStringList<std::unique_ptr<TIndexRec>> Entries;
  // The block key under which the block was loaded; it names the block in the cache.
  std::u16string BlockKey;

 private:
  // Entries of earlier decodes, without records, for the next one.
  std::vector<std::unique_ptr<TIndexRec>> spare_;
};

// One entry as a builder hands it to TIndexLookup::SaveBlocks.
struct TIndexEntryData {
  std::u16string Word;
  TUsageFlags Usage = 0;
  int32_t RecordPointer = 0;
  TWordTypes WordTypes = 0;
};

// A word list ordered by the search keys of its words; the "Nearest" list is one.
int CompareBySearchKey(std::u16string_view a, std::u16string_view b);
class TIndexStringList : public TStringList<TUsageFlags> {
 public:
  TIndexStringList() : TStringList<TUsageFlags>(&CompareBySearchKey) {}
};

class TIndexLookup {
 public:
  static constexpr int kCacheCapacity = 12;

  // Reads the file and trailer of `owner`, which outlives it.
  explicit TIndexLookup(TLXDatabase& owner);
  ~TIndexLookup();
  TIndexLookup(const TIndexLookup&) = delete;
  TIndexLookup& operator=(const TIndexLookup&) = delete;

  // Drops the cached blocks and the block keys.
  void Clear();
  // Drops the cached blocks; DefaultBlock becomes current.
  void ClearCache();

  // Reads the block keys, their offsets and the token table, which becomes the owner's. Keys
  // must ascend strictly and offsets must not descend nor pass the owner's BlockRegionSize; a
  // damaged section raises ELXError and changes nothing, the owner's table included.
  void LoadFromStream(TStream& stream);
  // Writes what LoadFromStream reads, the owner's token table included. Keys that it would
  // refuse, or offsets beyond 24 bits, raise ELXError.
  void SaveToStream(TStream& stream) const;

  // The block that may hold `key`: the one with the greatest block key at or below it. False for
  // a key before the first block or an empty index.
  bool FindBlock(std::u16string_view key, std::u16string& blockKey, int32_t& offset,
                 int32_t& length) const;
  // Makes the block for `key` current, from the cache or read from `stream`; a key before the
  // first block makes DefaultBlock current. A block that cannot be read or decoded raises
  // ELXError and is not cached (DefaultBlock is then current), so a later load tries again.
  void LoadBlock(std::u16string_view key, TStream& stream);

  // Receives each entry a search delivers, with the word types it was found for: every type
  // for the word itself, the one type of the base-form pass otherwise.
  using TFindCallback = std::function<void(TIndexRec& entry, TWordTypes wordTypes)>;
  // Delivers the entries of `word` (the one spelled exactly so first, then the others of its
  // key) and, with morphSearch, one entry of the pass's type per noun, verb and adjective base
  // form that the morpher proposes, with the form `word` would be of it. With loadRecords each
  // delivered entry has just read its word record. The entry lives in a cached block: the
  // callback must be done with it when it returns, and should not search this index itself.
  // The caller opens the file and loads the index; Word and SearchKey keep this search's.
  void FindWord(TStream& stream, std::u16string_view word, const TFindCallback& callback,
                bool morphSearch, bool loadRecords);

  // Fills `list` (which should be unsorted) with the words of whole blocks around `word` in
  // search-key order, each with its usage flags: the block holding the word, earlier blocks
  // until n words precede it (only that block with oneBlockBack) and later blocks until n follow.
  // An empty word means the key of the last search. Returns the word's position in the list,
  // or -1 (list untouched) when there is neither a word nor a last search. Opens the owner's
  // file for the duration.
  int GetWordList(TStringList<TUsageFlags>& list, int n, std::u16string_view word,
                  bool oneBlockBack);

  // For builders: files `entries` in search-key order into blocks of about `entriesPerBlock`
  // entries (never splitting one key's entries) written at the stream's position, and makes them
  // this index: BlockKeys and the owner's BlockBase and BlockRegionSize. The blocks are stored
  // with the owner's token table, which SaveToStream writes.
  void SaveBlocks(TStream& stream, std::span<const TIndexEntryData> entries, int entriesPerBlock);

  TLXDatabase& Owner() const { return owner_; }
  TIndexDiskRec& Current() const { return *current_; }
  const TIndexDiskRec& DefaultBlock() const { return defaultBlock_; }
  // Least recently used first.
  const std::vector<std::unique_ptr<TIndexDiskRec>>& Cache() const { return cache_; }

  // Block key -> offset of the block, relative to the owner's BlockBase.
  TNonAnsiStringList<int32_t> BlockKeys;
  // The word and search key of the last search.
  std::u16string Word;
  std::u16string SearchKey;
  // Told of every word a search tries, with the word types and form it is tried for.
  std::function<void(std::u16string_view word, TWordTypes wordTypes, TInflectionForm form)>
      OnBeforeFind;

 private:
  // The index in BlockKeys of the block for `key`, or -1.
  int BlockIndexFor(std::u16string_view key) const;
  // Offset and length of block `index`, checked against the block region.
  void BlockSpan(int index, int32_t& offset, int32_t& length) const;

  TLXDatabase& owner_;
  std::vector<std::unique_ptr<TIndexDiskRec>> cache_;
  TIndexDiskRec defaultBlock_;
  TIndexDiskRec* current_;
  // Reused for every block read.
  std::vector<uint8_t> buffer_;
};

}  // namespace lx
