/*
 * Opens the dictionary file under a count, loads and saves its index section, and turns a word
 * into senses. Loading starts from the trailer at the very end of the file, which says where the
 * index section begins and where the synset sections end. A lookup loads the index on first use;
 * the index search then hands its entries to AddEntrySynsets, which reads the wanted synsets
 * through ReadSynset and collects them in the shared word lookup. SaveIndex writes the index, the
 * morpher's texts, the credit notice and the trailer in the order that loading relies on.
 */
#include "engine/database.h"

#include <limits>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/stream.h"
#include "engine/compressor.h"
#include "engine/synset.h"

namespace lx {

namespace {

// Names the sources of the data, as their licences ask; padded to its fixed length.
constexpr std::string_view kCreditNotice =
    "Lexorin dictionary data, derived from WordNet 3.0, a lexical database of English. "
    "WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved.";
// SaveIndex copies the notice into a buffer of exactly this size, so a longer text must not
// compile.
static_assert(kCreditNotice.size() <= TLXDatabase::kCreditNoticeSize);

// Least significant byte first, whatever the byte order of the machine: the bytes 10 1 0 0
// (decimal) give 10 + 256 = 266.
uint32_t GetU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void PutU32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v >> 16), p[3] = uint8_t(v >> 24);
}

}  // namespace

// ---- TDatabaseTrailer ----

TDatabaseTrailer TDatabaseTrailer::FromBytes(std::span<const uint8_t, kSize> bytes) {
  const uint8_t* p = bytes.data();
  auto i32 = [&](size_t at) { return static_cast<int32_t>(GetU32(p + at)); };
  TDatabaseTrailer t;
  t.Reserved0 = GetU32(p);
  t.Reserved1 = GetU32(p + 4);
  t.BlockBase = i32(8);
  t.BlockRegionSize = i32(12);
  t.WordRecordBase = i32(16);
  t.IndexOffset = i32(20);
  // The next field starts at byte 76, which leaves room for 13 ends of 4 bytes from byte 24.
  // ToBytes uses the same positions, so the two must change together.
  for (size_t i = 0; i < t.SectionEnd.size(); ++i) t.SectionEnd[i] = i32(24 + 4 * i);
  t.UKSoundSplit = i32(76);
  for (size_t i = 0; i < t.Reserved2.size(); ++i) t.Reserved2[i] = GetU32(p + 80 + 4 * i);
  return t;
}

std::array<uint8_t, TDatabaseTrailer::kSize> TDatabaseTrailer::ToBytes() const {
  std::array<uint8_t, kSize> b{};
  uint8_t* p = b.data();
  PutU32(p, Reserved0);
  PutU32(p + 4, Reserved1);
  PutU32(p + 8, uint32_t(BlockBase));
  PutU32(p + 12, uint32_t(BlockRegionSize));
  PutU32(p + 16, uint32_t(WordRecordBase));
  PutU32(p + 20, uint32_t(IndexOffset));
  for (size_t i = 0; i < SectionEnd.size(); ++i) PutU32(p + 24 + 4 * i, uint32_t(SectionEnd[i]));
  PutU32(p + 76, uint32_t(UKSoundSplit));
  for (size_t i = 0; i < Reserved2.size(); ++i) PutU32(p + 80 + 4 * i, Reserved2[i]);
  return b;
}

void TDatabaseTrailer::CheckRegions() const {
  // Widened to 64 bits because the sum below can pass the 32-bit range: a base of 2,000,000,000
  // and a size of 500,000,000 would overflow. The regions are measured against IndexOffset only,
  // so LoadIndex checks that against the file first.
  const int64_t index = IndexOffset;
  if (BlockBase < 0 || BlockRegionSize < 0 || int64_t(BlockBase) + BlockRegionSize > index)
    throw ELXError("Damaged database file: index blocks outside the file");
  if (WordRecordBase < 0 || WordRecordBase > index)
    throw ELXError("Damaged database file: word records outside the file");
}

// ---- TAbsLXDatabase ----

TAbsLXDatabase::~TAbsLXDatabase() = default;

void TAbsLXDatabase::SetFileName(std::u16string name) {
  if (openCount_ != 0) throw ELXError("Cannot change open database file");
  fileName_ = std::move(name);
  // The cached pages hold the content of the file named before.
  pages_.Clear();
}

std::unique_ptr<TStream> TAbsLXDatabase::CreateStream(bool forWrite) {
  if (forWrite) return std::make_unique<TFileStream>(fileName_, TFileStream::Mode::ReadWrite);
  // The page cache is the reader's buffer: each page it misses is one read of the file.
  return std::make_unique<TFileReader>(fileName_);
}

// Only the outermost open creates a stream and picks its mode. A nested one shares that stream,
// whatever its own forWrite says, and needs its own CloseFile.
void TAbsLXDatabase::OpenFile(bool forWrite) {
  // Opened before counting, so a failed open leaves nothing for the caller's close.
  if (openCount_ == 0) {
    std::unique_ptr<TStream> stream = CreateStream(forWrite);
    if (forWrite) {
      // What we write would outdate the pages; they are read again afterwards.
      pages_.Clear();
      stream_ = std::move(stream);
    } else {
      stream_ = std::make_unique<TCachedStream>(std::move(stream), pages_);
    }
    openForWrite_ = forWrite;
  }
  ++openCount_;
}

void TAbsLXDatabase::CloseFile() {
  if (openCount_ <= 0) return;
  if (--openCount_ == 0) {
    stream_.reset();
    // After plain reading the pages stay, so the next open of the same file can use them again.
    if (openForWrite_) pages_.Clear();
  }
}

// ---- TLXDatabase ----

TLXDatabase::TLXDatabase()
    : morpher_(std::make_unique<TWordMorpher>()),
      wordLookup_(std::make_unique<TWordLookup>(*this)) {
  morpher_->SetDefaultSpelling();
}

TLXDatabase::~TLXDatabase() = default;

void TLXDatabase::LoadIndex() {
  if (indexLookup_) return;
  // Created first: a failed load is not repeated, and lookups then find nothing.
  indexLookup_ = std::make_unique<TIndexLookup>(*this);
  {
    TDatabaseOpenScope open(*this);
    TStream& file = open.Stream();
    const int64_t size = file.Size();
    if (size < int64_t(TDatabaseTrailer::kSize))
      throw ELXError("Damaged database file: too short for its trailer");
    std::array<uint8_t, TDatabaseTrailer::kSize> raw;
    file.Seek(size - int64_t(raw.size()));
    if (file.Read(raw.data(), raw.size()) != raw.size())
      throw ELXError("Damaged database file: trailer cut short");
    const TDatabaseTrailer trailer = TDatabaseTrailer::FromBytes(raw);
    // The trailer takes the last kSize bytes, so the index section must end where it begins.
    const int64_t sectionEnd = size - int64_t(raw.size());
    if (trailer.IndexOffset < 0 || trailer.IndexOffset > sectionEnd)
      throw ELXError("Damaged database file: index section outside the file");
    trailer.CheckRegions();
    Trailer = trailer;

    // The whole section in one read, parsed from memory.
    std::vector<uint8_t> section(size_t(sectionEnd - trailer.IndexOffset));
    file.Seek(trailer.IndexOffset);
    if (file.Read(section.data(), section.size()) != section.size())
      throw ELXError("Damaged database file: index section cut short");
    TMemoryStream memory(std::move(section));
    const TDataCompressor previousTokens = compressor_;
    try {
      indexLookup_->LoadFromStream(memory);
      morpher_->LoadFromStream(memory);
    } catch (...) {
      // All or nothing: no keys paired with a table or texts that did not come with them.
      indexLookup_->Clear();
      // ReadSynset expands stored texts with this table, so it has to match the index that is in
      // use.
      compressor_ = previousTokens;
      throw;
    }
  }
  // Reached only after a complete load; a load that threw never calls the handler.
  if (OnLoaded) OnLoaded(*this);
}

// Does nothing once an index exists, even an empty one left by a failed load. Afterwards LoadIndex
// returns at once, so the file's own index is not read over the new one.
void TLXDatabase::NewIndex() {
  if (indexLookup_) return;
  indexLookup_ = std::make_unique<TIndexLookup>(*this);
  *morpher_ = TWordMorpher();
  morpher_->SetDefaultSpelling();
}

// The index section starts at the stream's current position, so the caller places the stream
// behind the synsets, blocks and word records. The position and regions are checked before the
// first write, so a failed check leaves the stream's content as it was.
void TLXDatabase::SaveIndex(TStream& stream) {
  if (!indexLookup_) throw ELXError("The database has no index to save");
  const int64_t position = stream.Position();
  if (position > std::numeric_limits<int32_t>::max()) throw ELXError("Index section beyond 2 GiB");
  TDatabaseTrailer trailer = Trailer;
  trailer.IndexOffset = int32_t(position);
  trailer.CheckRegions();

  indexLookup_->SaveToStream(stream);
  morpher_->SaveToStream(stream);
  std::vector<uint8_t> notice(kCreditNoticeSize, 0);
  std::copy(kCreditNotice.begin(), kCreditNotice.end(), notice.begin());
  stream.Write(notice.data(), notice.size());
  const auto bytes = trailer.ToBytes();
  stream.Write(bytes.data(), bytes.size());
  // LoadIndex finds the trailer by counting back from the end of the file. If the new section is
  // shorter than the old one, leftover bytes would be read as the trailer.
  stream.Truncate();
  // Only a save that reached its end moves the index section the object describes.
  Trailer = trailer;
}

// Each section runs from the end of the one before it up to, but not including, its own end, and
// the first end above the offset wins. With ends 100 and 250, offset 99 is type 0 and 100 is type
// 1. An offset at or past the last end raises.
TWordType TLXDatabase::GetWordType(int32_t offset) const {
  for (size_t i = 0; i < Trailer.SectionEnd.size(); ++i)
    if (offset < Trailer.SectionEnd[i]) return static_cast<TWordType>(i);
  throw ELXError("Invalid database pointer");
}

// ---- Lookups ----

namespace {

// Synsets are addressed by 24-bit offsets.
constexpr int32_t kMaxSynsetOffset = 0xFFFFFF;

// "dog's", "it's", "Jones`s": more than two characters ending in an apostrophe or grave accent
// and "s".
bool IsPossessive(std::u16string_view word) {
  const size_t n = word.size();
  return n > 2 && (word[n - 2] == u'\'' || word[n - 2] == u'`') &&
         (word[n - 1] == u's' || word[n - 1] == u'S');
}

}  // namespace

// A possessive is first searched as written, so one with senses of its own is found as such.
// Otherwise its last two characters are dropped and the rest is searched, with base forms if
// MorphSearch asks for them: "dog's" becomes "dog". An empty word only clears the result and loads
// the index.
void TLXDatabase::LookupWord(std::u16string word) {
  TWordLookup& result = WordLookup();
  result.Clear();
  if (word.empty()) {
    LoadIndex();
    return;
  }
  TDatabaseOpenScope open(*this);
  LoadIndex();
  // Keeps the word as asked for, while WordSearched ends up as the text last searched, which may
  // have lost its "'s".
  LastLookupWord = word;
  TIndexLookup& index = *IndexLookup();
  const auto addSynsets = [this](TIndexRec& entry, TWordTypes wordTypes) {
    AddEntrySynsets(entry, wordTypes);
  };
  bool searched = false;
  if (IsPossessive(word)) {
    WordSearched = word;
    index.FindWord(open.Stream(), word, addSynsets, false, true);
    searched = !result.Senses().Empty();
    if (!searched) word.resize(word.size() - 2);
  }
  if (!searched) {
    WordSearched = word;
    index.FindWord(open.Stream(), word, addSynsets, MorphSearch, true);
  }
  result.SetTypeMask(AllWordTypes);
  result.SortSenses(word);
}

void TLXDatabase::SetInflectResults(bool value) {
  InflectResults = value;
  // Forms are applied while synsets are added, so the senses already listed change only through a
  // new lookup. LookupWord takes its word by value, so it may assign WordSearched while working on
  // it.
  if (!NoRelookup) LookupWord(WordSearched);
}

std::unique_ptr<TSynset> TLXDatabase::ReadSynset(int32_t offset) {
  if (OnReadSynset) {
    std::unique_ptr<TSynset> given;
    // False from the handler ends the read with whatever it gave, even null. True with no synset
    // means the file is to be read after all.
    if (!OnReadSynset(offset, given) || given) return given;
  }
  // Checked before reading, so that no pointer makes us read outside the synsets.
  TWordType type = wtNoun;
  bool inSections = true;
  if (offset < 0 || offset > kMaxSynsetOffset) throw ELXError("Invalid database pointer");
  // Offset 0 lies before the section check and keeps the noun type.
  if (offset > 0) {
    try {
      type = GetWordType(offset);
    } catch (const ELXError&) {
      if (!OnSynsetFilter) throw;
      // With a filter installed, an offset past the last section is still read, as long as it lies
      // inside the file; its type stays noun.
      inSections = false;
    }
  }
  TDatabaseOpenScope open(*this);
  TStream& file = open.Stream();
  // Within the sections a record cut off by the end of the file fails as a damaged record.
  if (!inSections && offset >= file.Size()) throw ELXError("Invalid database pointer");
  file.Seek(offset);
  auto synset = std::make_unique<TSynset>();
  synset->Offset = offset;
  synset->LoadFromStream(file, compressor_);
  synset->WordType = type;
  if (OnSynsetFilter && !OnSynsetFilter(synset)) return nullptr;
  return synset;
}

void TLXDatabase::AddEntrySynsets(TIndexRec& entry, TWordTypes wordTypes) {
  // Our own handle: the record stays whatever the entry does meanwhile.
  const TWordRootRef record = entry.Root;
  if (!record) return;
  TWordLookup& result = WordLookup();
  const std::u16string keyword = record->Keyword.empty() ? entry.Word : record->Keyword;
  const bool inflect = InflectResults && entry.Form != ifNone && entry.Form != ifOtherSpelling;
  for (size_t k = 0; k < record->SynsetOffsets.size(); ++k) {
    const int32_t offset = record->SynsetOffsets[k];
    // Tested before reading, so synsets of unwanted types cost no file access.
    if (!(wordTypes & WordTypeBit(GetWordType(offset)))) continue;
    std::unique_ptr<TSynset> synset = ReadSynset(offset);
    // Two entries can lead to the same synset; the first one to add it wins. The synset's own
    // offset is compared because a handler may have supplied the object.
    if (!synset || result.HasSense(synset->Offset)) continue;
    try {
      synset->SetKeyWord(keyword);
    } catch (const ELXKeyWordError&) {
      // Drops this synset only; the record's other synsets are still tried.
      continue;
    }
    if (inflect) {
      Morpher().InflectList(synset->Words, entry.Form);
      synset->Form = entry.Form;
    }
    result.AddSense(std::move(synset));
    // Called once per sense added, so a record with three kept synsets is passed three times and
    // one with none is not passed at all.
    result.AddFoundWord(keyword, record);
  }
}

// Clips below UKSoundSplit are the US ones. With a split of 500, clips 120 and 640 give 120 for
// variety 2 and 640 for variety 1; a variety not listed gets both.
TIntArray TLXDatabase::SelectSoundClips(const TIntArray& clips, int variety) const {
  if (clips.size() < 2) return clips;
  bool usClips;
  switch (variety) {
    case 2:  // US
    case 3:  // Canada
      usClips = true;
      break;
    case 1:  // Britain
    case 5:  // Australia
    case 7:  // New Zealand
      usClips = false;
      break;
    default:
      return clips;
  }
  TIntArray chosen;
  for (const int32_t clip : clips)
    if ((clip < Trailer.UKSoundSplit) == usClips) chosen.push_back(clip);
  // A word with clips from the other side only still gets its first one: 640 and 700 under variety
  // 2 give 640.
  if (chosen.empty()) chosen.push_back(clips.front());
  return chosen;
}

// Marks hits in a local adder, so the senses and WordSearched of the last lookup stay untouched.
// It passes true where LookupWord passes MorphSearch, so the answer does not depend on that
// setting.
bool TLXDatabase::WordExists(std::u16string_view word) {
  TDatabaseAdder adder;
  TDatabaseOpenScope open(*this);
  LoadIndex();
  IndexLookup()->FindWord(
      open.Stream(), word,
      [&adder](TIndexRec& entry, TWordTypes types) { adder.MarkFound(entry, types); }, true, false);
  return adder.Found;
}

}  // namespace lx
