// The dictionary database object, file side: the file it reads, opened by counted brackets so
// that nested users share one handle and nothing stays open between lookups; the 92-byte trailer
// at the end of the file that locates every region; the index section read once per object; and
// the writer operations that give a builder the same layout.
//
// File: synsets (by word type, below SectionEnd[i]), index blocks (from BlockBase), word records
// (from WordRecordBase), the index section (from IndexOffset: block keys, block offsets, token
// table, morphology texts, credit notice) and the trailer, all integers little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "common/stream.h"
#include "engine/compressor.h"
#include "engine/index_lookup.h"
#include "engine/morpher.h"
#include "engine/word_lookup.h"
#include "engine/word_tables.h"

namespace lx {

class TSynset;

// The last 92 bytes of the file: 23 little-endian 32-bit values.
struct TDatabaseTrailer {
  static constexpr size_t kSize = 92;

  static TDatabaseTrailer FromBytes(std::span<const uint8_t, kSize> bytes);
  std::array<uint8_t, kSize> ToBytes() const;
  // ELXError unless the block and word-record regions lie before the index section.
  void CheckRegions() const;

  uint32_t Reserved0 = 0;
  uint32_t Reserved1 = 0;
  int32_t BlockBase = 0;
  // The end of the last block, relative to BlockBase.
  int32_t BlockRegionSize = 0;
  int32_t WordRecordBase = 0;
  int32_t IndexOffset = 0;
  // Exclusive end of the synsets of each word type; ascending.
  std::array<int32_t, WordTypeCount> SectionEnd{};
  // Sound-clip references from here on are UK recordings.
  int32_t UKSoundSplit = 0;
  std::array<uint32_t, 3> Reserved2{};

  bool operator==(const TDatabaseTrailer&) const = default;
};

class TAbsLXDatabase {
 public:
  TAbsLXDatabase() = default;
  virtual ~TAbsLXDatabase();
  TAbsLXDatabase(const TAbsLXDatabase&) = delete;
  TAbsLXDatabase& operator=(const TAbsLXDatabase&) = delete;

  const std::u16string& FileName() const { return fileName_; }
  // ELXError "Cannot change open database file" while the file is open.
  void SetFileName(std::u16string name);

  // The first of a nested group opens the file: for reading with other writers denied, or with
  // forWrite for reading and writing with everyone else denied; later ones only count. A file
  // that cannot be opened raises EFileError and leaves the count as it was. Opened for reading,
  // the file is read through the object's page cache, which keeps the pages read between opens
  // while the file keeps its name, size and last-write time; an open for writing empties it.
  void OpenFile(bool forWrite = false);
  // The last of a nested group closes the file; extra calls do nothing.
  void CloseFile();
  int32_t OpenCount() const { return openCount_; }
  // The open file, or none.
  TStream* Stream() const { return stream_.get(); }
  const TPageCache& PageCache() const { return pages_; }

 protected:
  // The stream behind FileName; harnesses that serve the bytes from memory replace it.
  virtual std::unique_ptr<TStream> CreateStream(bool forWrite);

 private:
  std::unique_ptr<TStream> stream_;
  int32_t openCount_ = 0;
  bool openForWrite_ = false;
  std::u16string fileName_;
  TPageCache pages_;
};

// OpenFile on construction, CloseFile on destruction: the bracket every user of the file needs.
class TDatabaseOpenScope {
 public:
  explicit TDatabaseOpenScope(TAbsLXDatabase& database, bool forWrite = false)
      : database_(database) {
    database_.OpenFile(forWrite);
  }
  ~TDatabaseOpenScope() { database_.CloseFile(); }
  TDatabaseOpenScope(const TDatabaseOpenScope&) = delete;
  TDatabaseOpenScope& operator=(const TDatabaseOpenScope&) = delete;
  TStream& Stream() const { return *database_.Stream(); }

 private:
  TAbsLXDatabase& database_;
};

// A find callback that only notes that something was found.
class TDatabaseAdder {
 public:
  void MarkFound(TIndexRec&, TWordTypes) { Found = true; }
  bool Found = false;
};

class TLXDatabase : public TAbsLXDatabase {
 public:
  // The credit notice's length in the index section.
  static constexpr size_t kCreditNoticeSize = 598;

  TLXDatabase();
  ~TLXDatabase() override;

  // Reads the trailer and the index section, once per object: later calls do nothing, even
  // after a failure. The section's token table becomes this object's. A damaged file raises
  // ELXError after the file has been closed; the object then keeps an empty index and its
  // token table as it was, and its lookups find nothing.
  virtual void LoadIndex();
  // For builders: an empty index and fresh morphology, unless an index exists.
  virtual void NewIndex();
  // For builders: writes the index section and the trailer at the stream's position (which
  // becomes IndexOffset) and cuts the stream off after them. ELXError without an index or when
  // the trailer's regions would not lie before the index section.
  virtual void SaveIndex(TStream& stream);

  // The word type of the synset at a file offset; ELXError "Invalid database pointer" at or
  // beyond the last section's end.
  TWordType GetWordType(int32_t offset) const;

  // Fills WordLookup with the senses of a word: as written and through its base forms (with
  // MorphSearch), senses reached through a base form inflected to the word's form (with
  // InflectResults), the word's own spelling first. A possessive ("dog's") is first searched
  // whole without base forms, then without its "'s" when that found nothing. The file is opened
  // once for the lookup. An invalid synset pointer or a file error raises its error after the
  // file has been closed, keeping the senses added so far; the empty word only loads the index.
  void LookupWord(std::u16string word);
  // Sets InflectResults and, unless NoRelookup is set, repeats the last lookup.
  void SetInflectResults(bool value);
  // The synset at a file offset, its word type from the section it lies in, or none when
  // OnReadSynset or OnSynsetFilter say so. An offset outside the file or the synset sections
  // raises ELXError "Invalid database pointer" (outside the sections only while no
  // OnSynsetFilter is set); a damaged record raises ELXError. Opens the file for the duration.
  std::unique_ptr<TSynset> ReadSynset(int32_t offset);
  // The find callback of LookupWord: adds the synsets of the entry's record whose word types are
  // among `wordTypes` to the lookup result, each keyed by the record's spelling; duplicates
  // and synsets without that word are dropped.
  void AddEntrySynsets(TIndexRec& entry, TWordTypes wordTypes);
  // The sound clips to play for an English variety: the US recordings (below the trailer's
  // UKSoundSplit) for the US and Canada, the UK ones for Britain, Australia and New Zealand,
  // the first clip when the variety has none; every clip for other varieties or a single clip.
  TIntArray SelectSoundClips(const TIntArray& clips, int variety) const;
  // Whether the word, or one of its noun, verb or adjective base forms as that word type, has
  // an index entry. It searches the shared block cache, so callers on other threads take their
  // turn with the object's other users.
  bool WordExists(std::u16string_view word);

  // None until the index is loaded or created.
  TIndexLookup* IndexLookup() const { return indexLookup_.get(); }
  TWordLookup& WordLookup() const { return *wordLookup_; }
  TWordMorpher& Morpher() const { return *morpher_; }
  // The token table of this file's texts: the one its index brought, or for builders the one
  // the synsets and blocks are written with (SaveIndex stores it). Every text this object reads
  // is expanded with it and no other object's.
  TDataCompressor& Compressor() { return compressor_; }
  const TDataCompressor& Compressor() const { return compressor_; }

  // The word of the last index search of a lookup, after its possessive rule.
  std::u16string WordSearched;
  // The word last given to a lookup, as given.
  std::u16string LastLookupWord;
  // Lookups search base forms only while set.
  bool MorphSearch = true;
  // Words of senses reached through a base form are inflected to the looked-up form while set.
  bool InflectResults = true;
  // While set, changing InflectResults does not repeat the last lookup.
  bool NoRelookup = false;

  // Called at the end of a successful index load.
  std::function<void(TLXDatabase& sender)> OnLoaded;
  // Consulted before a synset is read; returning false or a synset replaces the read.
  std::function<bool(int32_t offset, std::unique_ptr<TSynset>& synset)> OnReadSynset;
  // Consulted after a synset is read; false drops it.
  std::function<bool(std::unique_ptr<TSynset>& synset)> OnSynsetFilter;

  TDatabaseTrailer Trailer;

 private:
  std::unique_ptr<TWordMorpher> morpher_;
  std::unique_ptr<TWordLookup> wordLookup_;
  std::unique_ptr<TIndexLookup> indexLookup_;
  TDataCompressor compressor_;
};

}  // namespace lx
