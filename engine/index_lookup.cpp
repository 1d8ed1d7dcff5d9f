/*
 * Finds the entries filed under a word's search key through a sorted list of block keys held in
 * memory and index blocks read from the file on demand. FindWord and GetWordList make a key, pick
 * a block from the list and have LoadBlock make it current, from a small cache or by reading and
 * parsing it. The current block is shared state: a later load replaces it and may recycle it, so
 * references to its entries hold only until then. Block positions come from the owner's trailer
 * and texts are expanded with its token table, so both must be in place before a search. For
 * builders, SaveBlocks must run before SaveToStream, which stores the keys and offsets it
 * collected.
 */
#include "engine/index_lookup.h"

#include <algorithm>
#include <limits>

#include "common/casing.h"
#include "common/errors.h"
#include "common/stream.h"
#include "common/stream_strings.h"
#include "common/text_helpers.h"
#include "common/utf8.h"
#include "engine/compressor.h"
#include "engine/database.h"
#include "engine/search_key.h"

namespace lx {

namespace {

// The largest value three bytes hold, 16,777,215. Word record pointers and block offsets are both
// stored in that width, each relative to its region's base.
constexpr int32_t kMax3Byte = 0xFFFFFF;
// Entries of a block: a 3-byte record pointer and 2 bytes of word types.
constexpr size_t kEntryDataSize = 5;
// Most blocks hold fewer entries; larger ones are accepted.
constexpr int kTypicalBlockEntries = 500;

// The candidate with the letters of the typed word where they agree but for case: "Pole" for
// the candidate "pole" of "Poles".
std::u16string CasedAs(std::u16string_view candidate, std::u16string_view typed) {
  // The result keeps the candidate's length, and a position where the letters differ keeps the
  // candidate's letter: "city" against the typed "Cities" gives "City", its "y" untouched.
  std::u16string r(candidate);
  for (size_t i = 0; i < r.size() && i < typed.size(); ++i)
    if (LowerChar(typed[i]) == r[i]) r[i] = typed[i];
  return r;
}

// For faults met while reading; the writers raise ELXError directly with their own texts.
[[noreturn]] void Damaged(const std::string& what) {
  throw ELXError("Damaged database file: " + what);
}

int32_t Read3Bytes(TStream& stream) {
  T3Byte b;
  stream.ReadExact(b.Bytes, 3);
  return ThreeBytesToInt(b);
}

// The range is checked before the conversion, since a value cut to 24 bits would point at another
// place in the file.
void Write3Bytes(TStream& stream, int32_t value, const char* what) {
  if (value < 0 || value > kMax3Byte) throw ELXError(std::string(what) + " beyond 24 bits");
  T3Byte b = IntToThreeBytes(value);
  stream.Write(b.Bytes, 3);
}

}  // namespace

// ---- TIndexRec ----

void TIndexRec::NeedRootInfo() {
  // An existing Root is kept, so only a new one starts with the entry's own word as its keyword.
  if (Root) return;
  Root = TWordRootInfo::Create();
  Root->Keyword = Word;
}

void TIndexRec::LoadRootInfo(TStream& stream, int64_t base) {
  NeedRootInfo();
  // Added in 64 bits, so a large base and pointer cannot wrap before the comparison with the file
  // size.
  const int64_t at = base + RecordPointer;
  if (RecordPointer < 0 || base < 0 || at >= stream.Size())
    Damaged("word record pointer beyond the end of the file");
  stream.Seek(at);
  Root->LoadFromStream(stream);
  // A record that spells the word differently keeps its own keyword, and Form becomes
  // ifOtherSpelling, replacing whatever form the caller had set. A record without a keyword takes
  // the entry's word.
  if (!Root->Keyword.empty() && Root->Keyword != Word) {
    Root->OtherSpelling = true;
    Form = ifOtherSpelling;
  } else {
    Root->Keyword = Word;
  }
}

// ---- TIndexDiskRec ----

TIndexDiskRec::TIndexDiskRec() {
  // Different spellings such as "pole" and "Pole" can share a search key, so equal keys must be
  // accepted; FindWord walks the whole run of them.
  Entries.SetSorted(true);
  Entries.SetDuplicates(TDuplicates::Accept);
}

void TIndexDiskRec::Clear() { Entries.Clear(); }

// Callers read forward from this index to cover a run of equal keys, so it has to be the first of
// the run.
int TIndexDiskRec::IndexOfKey(std::u16string_view key) const {
  int index;
  return Entries.Find(key, index) ? index : -1;
}

// A stored block is its compressed text, a zero byte, then five bytes for each entry in text
// order. The text is split into words and usage letters first, and the data bytes are then paired
// with the entries by position. A block that is empty or starts with the zero byte gives no
// entries.
void TIndexDiskRec::Parse(std::span<const uint8_t> block, const TDataCompressor& tokens) {
  // The entries of the last decode are reused, so a recycled block allocates little.
  for (auto& item : Entries) {
    // Word, RecordPointer and WordTypes are overwritten for each parsed entry and need no reset.
    // Usage does, because it is assigned only where the text has a "^".
    TIndexRec& rec = *item.Object;
    rec.Root.reset();
    rec.FoundKey.clear();
    rec.Form = ifNone;
    rec.Usage = 0;
    spare_.push_back(std::move(item.Object));
  }
  Clear();
  if (block.empty() || block[0] == 0) return;
  const auto nul = std::find(block.begin(), block.end(), uint8_t{0});
  if (nul == block.end()) Damaged("index block without the end of its text");
  const size_t textLength = size_t(nul - block.begin());
  const std::string expanded =
      tokens.Expand(std::string_view(reinterpret_cast<const char*>(block.data()), textLength));
  std::u16string text;
  if (!TryUtf8ToUtf16(expanded, text)) Damaged("index block text is not UTF-8");

  // Entries in text order: each is "word" or "word^letters", the last "^" ending the word. They
  // are filed by key in one sort at the end, equal keys keeping their text order.
  Entries.SetSorted(false);
  Entries.Reserve(kTypicalBlockEntries);
  try {
    auto addEntry = [&](size_t start, size_t end, size_t caret) {
      std::unique_ptr<TIndexRec> rec;
      if (spare_.empty()) {
        rec = std::make_unique<TIndexRec>();
      } else {
        rec = std::move(spare_.back());
        spare_.pop_back();
      }
      const std::u16string_view all(text);
      if (caret != std::u16string::npos) {
        rec->Word.assign(all.substr(start, caret - start));
        rec->Usage = UsageLettersToFlags(all.substr(caret + 1, end - caret - 1));
      } else {
        rec->Word.assign(all.substr(start, end - start));
      }
      std::u16string key = MakeSearchKey(rec->Word);
      Entries.AddObject(std::move(key), std::move(rec));
    };
    // For "cat;dog^x" the ";" at 3 files "cat" from [0, 3). The "^" at 7 is then remembered until
    // the text ends at 9, which files "dog" with the letters "x".
    size_t start = 0, caret = std::u16string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u';') {
        addEntry(start, i, caret);
        start = i + 1;
        caret = std::u16string::npos;
      } else if (text[i] == u'^') {
        caret = i;
      }
    }
    // The last entry has no ";" after it. A text that does end in one leaves start at the text's
    // end and adds no empty entry.
    if (start < text.size()) addEntry(start, text.size(), caret);

    const std::span<const uint8_t> data = block.subspan(textLength + 1);
    // Surplus bytes are accepted, missing ones are not: two entries need ten bytes, and nine give
    // 9 / 5 = 1, which is too few.
    if (data.size() / kEntryDataSize < size_t(Entries.Count()))
      Damaged("index block with too little entry data");
    const uint8_t* p = data.data();
    for (auto& item : Entries) {
      item.Object->RecordPointer = ThreeBytesToInt(T3Byte{{p[0], p[1], p[2]}});
      item.Object->WordTypes = TWordTypes(p[3] | (p[4] << 8));
      p += kEntryDataSize;
    }
  } catch (...) {
    // A partly filled block is emptied and put back in sorted mode, because IndexOfKey relies on
    // key order.
    Clear();
    Entries.SetSorted(true);
    throw;
  }
  // This sorts the entries by key, so it has to follow the loop that hands out the data bytes;
  // sorting earlier could give an entry the pointer of another.
  Entries.SetSorted(true);
}

void TIndexDiskRec::AddEntry(std::unique_ptr<TIndexRec> entry) {
  // The key is made before the entry is moved into the list, after which `entry` is null.
  std::u16string key = MakeSearchKey(entry->Word);
  Entries.AddObject(std::move(key), std::move(entry));
}

// Writes the layout that Parse reads, refusing whatever would not read back as the same entries.
void TIndexDiskRec::SaveToStream(TStream& stream, const TDataCompressor& tokens) const {
  std::u16string text;
  for (int i = 0; i < Count(); ++i) {
    const TIndexRec& rec = GetRec(i);
    const std::string described = "\"" + Utf16ToUtf8(rec.Word) + "\"";
    // A ";" would split the word in two when parsed, and a zero character would end the block's
    // text early. The length 2 is given so that the zero counts as one of the characters searched
    // for.
    if (rec.Word.empty() || rec.Word.find_first_of(std::u16string_view(u";\0", 2)) != rec.Word.npos)
      throw ELXError("Index entry " + described + " cannot be stored in a block");
    if (rec.Usage != UsageLettersToFlags(UsageFlagsToLetters(rec.Usage)))
      throw ELXError("Usage flags of index entry " + described + " have no letters");
    if (i) text += u';';
    text += rec.Word;
    // A word holding "^" needs one of its own after it, even without letters.
    if (rec.Usage != 0 || rec.Word.find(u'^') != rec.Word.npos)
      text += u'^' + UsageFlagsToLetters(rec.Usage);
  }
  const std::string plain = Utf16ToUtf8(text);
  const std::string stored = tokens.CompressShortest(plain);
  // The text is expanded again and compared before any of the block is written. A zero byte inside
  // it is refused because Parse takes the first one as the end of the text.
  if (stored.find('\0') != stored.npos || tokens.Expand(stored) != plain)
    throw ELXError("The token table cannot store this index block");
  stream.Write(stored.data(), stored.size());
  stream.WriteU8(0);
  // The same order as the words in the text, since Parse matches the two by position alone.
  for (int i = 0; i < Count(); ++i) {
    const TIndexRec& rec = GetRec(i);
    Write3Bytes(stream, rec.RecordPointer, "Word record pointer");
    stream.WriteU16(rec.WordTypes);
  }
}

// ---- TIndexStringList ----

int CompareBySearchKey(std::u16string_view a, std::u16string_view b) {
  // Gives zero for different spellings that share a search key, so equal here does not mean the
  // same word.
  return CompareOrdinal(MakeSearchKey(a), MakeSearchKey(b));
}

// ---- TIndexLookup ----

TIndexLookup::TIndexLookup(TLXDatabase& owner) : owner_(owner), current_(&defaultBlock_) {
  // Each block is found by its key alone, so two blocks under one key are an error. current_
  // starts at defaultBlock_ and is never null, even before a block is loaded.
  BlockKeys.SetSorted(true);
  BlockKeys.SetDuplicates(TDuplicates::Error);
}

TIndexLookup::~TIndexLookup() = default;

void TIndexLookup::Clear() {
  ClearCache();
  BlockKeys.Clear();
}

void TIndexLookup::ClearCache() {
  // Moved off the cache first, since it may point at a block that the next line frees.
  current_ = &defaultBlock_;
  cache_.clear();
}

// Reads the block keys, their offsets and the token table, in that order, into locals. The object
// and its owner change only after everything has been checked, so a damaged section leaves the
// previous index and token table in use.
void TIndexLookup::LoadFromStream(TStream& stream) {
  const std::string keyBytes = ReadStrLong(stream);
  std::u16string keyText;
  if (!TryUtf8ToUtf16(keyBytes, keyText)) Damaged("block keys are not UTF-8");
  TStringList<> keys;
  SplitString(keyText, keys, u'\n');

  const int count = keys.Count();
  // Tested before the offsets are allocated and read, at three bytes each.
  if (stream.Remaining() / 3 < count) Damaged("fewer block offsets than block keys");
  std::vector<int32_t> offsets(static_cast<size_t>(count));
  for (int32_t& offset : offsets) offset = Read3Bytes(stream);

  // The owner's trailer must have been read by now, as the offsets are checked against its region
  // size.
  const int32_t regionSize = owner_.Trailer.BlockRegionSize;
  for (int i = 0; i < count; ++i) {
    if (keys[i].empty() || (i > 0 && CompareOrdinal(keys[i - 1], keys[i]) >= 0))
      Damaged("block keys out of order");
    // Equal neighbouring offsets are allowed and mean an empty block; a falling offset would give
    // a negative length.
    if (offsets[size_t(i)] > regionSize || (i > 0 && offsets[size_t(i)] < offsets[size_t(i - 1)]))
      Damaged("block offsets outside the block region");
  }

  TDataCompressor tokens;
  try {
    tokens.LoadFromStream(stream);
  } catch (const ELXError& e) {
    Damaged(std::string("token table: ") + e.what());
  }

  // Cached blocks go too, since they were read with the old offsets and token table.
  Clear();
  // Already in order: appended, then marked sorted.
  BlockKeys.SetSorted(false);
  BlockKeys.Reserve(count);
  for (int i = 0; i < count; ++i) BlockKeys.AddObject(keys[i], offsets[size_t(i)]);
  BlockKeys.SetSorted(true);
  owner_.Compressor() = std::move(tokens);
}

// Applies the rules LoadFromStream checks on the keys, before writing. Line feeds are refused
// because they separate the keys in the stored text.
void TIndexLookup::SaveToStream(TStream& stream) const {
  for (int i = 0; i < BlockKeys.Count(); ++i) {
    const std::u16string& key = BlockKeys[i];
    if (key.empty() || key.find(u'\n') != key.npos ||
        (i > 0 && CompareOrdinal(BlockKeys[i - 1], key) >= 0))
      throw ELXError("Block keys must be distinct, ascending and without line feeds");
  }
  WriteStrUTF8Long(stream, JoinStringsChar(BlockKeys, u'\n'));
  for (int i = 0; i < BlockKeys.Count(); ++i)
    Write3Bytes(stream, BlockKeys.Objects(i), "Block offset");
  owner_.Compressor().SaveToStream(stream);
}

// The last block whose key is at or below the given one. With the keys "a", "f" and "p", "g" is
// not found and would be inserted at 2, so its block is 1.
int TIndexLookup::BlockIndexFor(std::u16string_view key) const {
  int i;
  if (BlockKeys.Find(key, i)) return i;
  return i - 1;  // -1 before the first block
}

// Lengths are not stored: a block ends where the next begins, and the last at the region's end.
// Offsets 0 and 300 in a region of 500 bytes give lengths of 300 and 200.
void TIndexLookup::BlockSpan(int index, int32_t& offset, int32_t& length) const {
  const int32_t regionSize = owner_.Trailer.BlockRegionSize;
  offset = BlockKeys.Objects(index);
  const int32_t end = index + 1 < BlockKeys.Count() ? BlockKeys.Objects(index + 1) : regionSize;
  if (offset < 0 || end < offset || end > regionSize)
    Damaged("index block outside the block region");
  length = end - offset;
}

// Works from memory without reading the file; on false the output arguments are left as they were.
bool TIndexLookup::FindBlock(std::u16string_view key, std::u16string& blockKey, int32_t& offset,
                             int32_t& length) const {
  const int index = BlockIndexFor(key);
  if (index < 0) return false;
  blockKey = BlockKeys[index];
  BlockSpan(index, offset, length);
  return true;
}

// Makes the block that would hold the key current, or the empty default block when the key sorts
// before the first. The cache runs from the least to the most recently used block, so a hit moves
// to the back and a full cache gives up its front.
void TIndexLookup::LoadBlock(std::u16string_view key, TStream& stream) {
  const int index = BlockIndexFor(key);
  if (index < 0) {
    current_ = &defaultBlock_;
    return;
  }
  const std::u16string& blockKey = BlockKeys[index];
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if ((*it)->BlockKey == blockKey) {
      // Only the pointers move, not the blocks: a hit on A turns A, B, C into B, C, A.
      std::rotate(it, it + 1, cache_.end());
      current_ = cache_.back().get();
      return;
    }
  }

  int32_t offset, length;
  BlockSpan(index, offset, length);
  std::unique_ptr<TIndexDiskRec> block;
  if (int(cache_.size()) < kCacheCapacity) {
    block = std::make_unique<TIndexDiskRec>();
  } else {
    // The oldest block is reused rather than freed, so Parse can take its entries again.
    block = std::move(cache_.front());
    cache_.erase(cache_.begin());
  }
  // Until the block is read, nothing that may be freed with it stays current.
  current_ = &defaultBlock_;
  block->BlockKey = blockKey;
  buffer_.resize(size_t(length));
  stream.Seek(int64_t(owner_.Trailer.BlockBase) + offset);
  if (stream.Read(buffer_.data(), buffer_.size()) != buffer_.size())
    Damaged("index block beyond the end of the file");
  block->Parse(buffer_, owner_.Compressor());
  // Cached only after a successful parse; when reading or parsing fails, the block is dropped and
  // its key is not found in the cache.
  cache_.push_back(std::move(block));
  current_ = cache_.back().get();
}

// Delivers first the entries under the word's own key, the exact spelling ahead of the others,
// then with morphSearch the entries of its noun, verb and adjective base forms. SearchKey and Word
// stay those of the typed word during the base searches, and GetWordList falls back on SearchKey.
void TIndexLookup::FindWord(TStream& stream, std::u16string_view word,
                            const TFindCallback& callback, bool morphSearch, bool loadRecords) {
  // A copy: the caller may pass our own Word.
  const std::u16string searched(word);
  const std::u16string key = MakeSearchKey(searched);
  SearchKey = key;
  Word = searched;
  if (OnBeforeFind) OnBeforeFind(searched, AllWordTypes, ifNone);

  auto deliver = [&](TIndexRec& entry, const std::u16string& foundKey, TInflectionForm form,
                     TWordTypes wordTypes) {
    // Both are set before the record is loaded, because LoadRootInfo may replace Form with
    // ifOtherSpelling.
    entry.FoundKey = foundKey;
    entry.Form = form;
    if (loadRecords) entry.LoadRootInfo(stream, owner_.Trailer.WordRecordBase);
    if (callback) callback(entry, wordTypes);
  };
  // The run of entries filed under `k` in the current block: [first, end).
  auto findRun = [&](const std::u16string& k, int& first, int& end) {
    // Looking in one block is enough, since SaveBlocks starts a new block only where the key
    // changes.
    LoadBlock(k, stream);
    const TIndexDiskRec& block = Current();
    first = block.IndexOfKey(k);
    if (first < 0) return false;
    end = first;
    while (end < block.Count() && block.Entries[end] == k) ++end;
    return true;
  };

  // Delivers entries of the current block, of the run filed under `runKey`, in the given order.
  auto deliverInOrder = [&](const std::vector<int>& order, const std::u16string& runKey,
                            const std::u16string& foundKey, TInflectionForm form,
                            TWordTypes wordTypes) {
    const TIndexDiskRec* block = &Current();
    // A copy, because a recycled block keeps its address while its BlockKey changes; the pointer
    // alone would not show the replacement.
    const std::u16string blockKey = block->BlockKey;
    for (int i : order) {
      // A callback that searched anyway may have replaced the block: load it again.
      if (&Current() != block || block->BlockKey != blockKey) {
        LoadBlock(runKey, stream);
        block = &Current();
        if (block->BlockKey != blockKey || i >= block->Count()) break;
      }
      deliver(block->GetRec(i), foundKey, form, wordTypes);
    }
  };

  int first, end;
  if (findRun(key, first, end)) {
    const TIndexDiskRec& block = Current();
    // With "pole" and "Pole" under one key, typing "Pole" delivers index 1 and then index 0.
    // Indices are collected rather than references, as a callback may cause the block to be
    // reloaded.
    int exact = -1;
    for (int i = first; i < end && exact < 0; ++i)
      if (block.GetRec(i).Word == searched) exact = i;
    std::vector<int> order;
    order.reserve(size_t(end - first));
    if (exact >= 0) order.push_back(exact);
    for (int i = first; i < end; ++i)
      if (i != exact) order.push_back(i);
    deliverInOrder(order, key, searched, ifNone, AllWordTypes);
  }
  if (!morphSearch) return;

  const TWordMorpher& morpher = owner_.Morpher();
  const bool typedCapital = LowerCase(searched) != searched;
  TStringList<> candidates;
  // The pass number is cast to a word type, so the noun, verb and adjective types must have the
  // values 0 to 2.
  for (int pass = 0; pass < 3; ++pass) {
    const TWordType type = static_cast<TWordType>(pass);
    const TWordTypes typeBit = WordTypeBit(type);
    // GetNounBases takes no form argument, so noun bases are delivered as plurals.
    TInflectionForm form = ifPlural;
    candidates.Clear();
    if (type == wtNoun)
      morpher.GetNounBases(searched, candidates, true);
    else if (type == wtVerb)
      morpher.GetVerbBases(searched, candidates, true, form);
    else
      morpher.GetAdjectiveBases(searched, candidates, true, form);

    // A guess that finds only another spelling of itself comes when no base before it in the pass
    // found anything, or when it is spelt as typed: "oases" is "oasis", not also the "OAS" of
    // its guess "oas"; "Saxes" may be "Saxe" beside "sax".
    bool found = false;
    for (const auto& item : candidates) {
      const std::u16string& candidate = item.String;
      // Called for every candidate, also those skipped just below.
      if (OnBeforeFind) OnBeforeFind(candidate, typeBit, form);
      const std::u16string candidateKey = MakeSearchKey(candidate);
      // A candidate with the typed word's own key was already covered by the first search and is
      // not delivered twice.
      if (candidateKey == key || !findRun(candidateKey, first, end)) continue;
      const TIndexDiskRec& block = Current();
      // Among the entries with this word type the candidate's exact spelling wins, otherwise the
      // first in the run. With none, the candidate is passed over and does not count as found.
      int chosen = -1;
      for (int i = first; i < end; ++i) {
        const TIndexRec& rec = block.GetRec(i);
        if (!(rec.WordTypes & typeBit)) continue;
        if (rec.Word == candidate) {
          chosen = i;
          break;
        }
        if (chosen < 0) chosen = i;
      }
      if (chosen < 0) continue;
      const std::u16string asTyped = typedCapital ? CasedAs(candidate, searched) : candidate;
      // A reference into the current block, valid here because no block is loaded before its last
      // use.
      const std::u16string& spelling = block.GetRec(chosen).Word;
      if (found && spelling != candidate && spelling != asTyped) continue;
      found = true;
      // The candidates are in lower case. A word typed with a capital also brings the entries
      // spelled like the candidate but for case ("Poles": Pole beside pole), the one cased as
      // typed first.
      std::vector<int> order{chosen};
      if (typedCapital) {
        const std::u16string lowerCandidate = LowerCase(candidate);
        for (int i = first; i < end; ++i) {
          const TIndexRec& rec = block.GetRec(i);
          if (i == chosen || !(rec.WordTypes & typeBit) || LowerCase(rec.Word) != lowerCandidate)
            continue;
          if (rec.Word == asTyped)
            order.insert(order.begin(), i);
          else
            order.push_back(i);
        }
      }
      deliverInOrder(order, candidateKey, candidate, form, typeBit);
    }
  }
}

// Fills the list with words around the target and returns the index of the first whose key is not
// below the target's, or the last index when all are below. With neither a word nor a SearchKey it
// returns -1 and leaves the list alone. When n is zero or less no block is read, so the list ends
// empty and the result is -1.
int TIndexLookup::GetWordList(TStringList<TUsageFlags>& list, int n, std::u16string_view word,
                              bool oneBlockBack) {
  const std::u16string target(word.empty() ? std::u16string_view(SearchKey) : word);
  if (target.empty()) return -1;

  struct TItem {
    std::u16string Key, Word;
    TUsageFlags Usage;
  };
  std::vector<TItem> items;
  items.reserve(size_t(std::max(n, 0)) * 2);
  const std::u16string key = MakeSearchKey(target);
  {
    TDatabaseOpenScope open(owner_);
    TStream& stream = open.Stream();
    auto take = [&](int j) {
      LoadBlock(BlockKeys[j], stream);
      const TIndexDiskRec& block = Current();
      for (int e = 0; e < block.Count(); ++e) {
        const TIndexRec& rec = block.GetRec(e);
        // Copied out, since loading the next block may recycle this one.
        items.push_back(TItem{block.Entries[e], rec.Word, rec.Usage});
      }
      return block.Count();
    };
    const int blocks = BlockKeys.Count();
    int start;
    BlockKeys.Find(key, start);
    // With block keys "a", "f" and "p", "g" gives 2 and so starts at block 1, which would hold it.
    // "f" itself is found at 1 and starts at block 0; block 1 then comes with the forward loop.
    if (start > 0) --start;
    if (blocks > 0) {
      // The start block does not count towards n. With n = 100 and 40 entries a block, three more
      // blocks are read before it (40, 80, 120); oneBlockBack stops after the start block itself.
      for (int j = start, before = 0; before < n && j >= 0; --j) {
        const int got = take(j);
        if (j != start) before += got;
        if (oneBlockBack) break;
      }
      for (int j = start + 1, after = 0; after < n && j < blocks; ++j) after += take(j);
    }
  }

  // The backward loop appended later blocks before earlier ones, so key order has to be restored
  // for the binary search below.
  std::stable_sort(items.begin(), items.end(),
                   [](const TItem& a, const TItem& b) { return CompareOrdinal(a.Key, b.Key) < 0; });
  list.Clear();
  list.Reserve(int(items.size()));
  for (TItem& item : items) list.AddObject(std::move(item.Word), item.Usage);
  const auto at = std::lower_bound(
      items.begin(), items.end(), key,
      [](const TItem& a, const std::u16string& k) { return CompareOrdinal(a.Key, k) < 0; });
  const int result = int(at - items.begin());
  return result >= list.Count() ? list.Count() - 1 : result;
}

namespace {

// The shortest start of `next` that sorts after `previous` (previous < next): a block's key only
// has to lie above every key of the block before it and at or below its own first key, so the
// index section need not hold whole words. A surrogate pair is never cut.
std::u16string Separator(const std::u16string& previous, const std::u16string& next) {
  // "apple" and "apricot" share two letters, so the key is "apr". For "car" and "cart" it is all
  // of "cart", as a shorter start would not sort after "car".
  size_t n = 0;
  while (n < previous.size() && n < next.size() && previous[n] == next[n]) ++n;
  n = std::min(n + 1, next.size());
  if (SplitsSurrogatePair(next, n)) ++n;
  return next.substr(0, n);
}

}  // namespace

// Sorts the entries by key, writes them as blocks from the stream's position and records each
// block's key and offset in BlockKeys, replacing the previous index. The blocks are compressed
// with the owner's token table, so that table must be final beforehand and be the one SaveToStream
// stores.
void TIndexLookup::SaveBlocks(TStream& stream, std::span<const TIndexEntryData> entries,
                              int entriesPerBlock) {
  std::vector<std::pair<std::u16string, size_t>> order;
  order.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    std::u16string key = MakeSearchKey(entries[i].Word);
    if (key.empty() || key.find(u'\n') != key.npos)
      throw ELXError("Index entry \"" + Utf16ToUtf8(entries[i].Word) + "\" has no search key");
    order.emplace_back(std::move(key), i);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return CompareOrdinal(a.first, b.first) < 0;
  });

  const int64_t base = stream.Position();
  if (base > std::numeric_limits<int32_t>::max()) throw ELXError("Index blocks beyond 2 GiB");
  Clear();
  TIndexDiskRec block;
  std::u16string firstKey;
  auto flush = [&] {
    const int64_t offset = stream.Position() - base;
    // Limits where a block may start, not where it ends, so the last block may reach beyond the
    // 24-bit range.
    if (offset > kMax3Byte) throw ELXError("Block offset beyond 24 bits");
    BlockKeys.AddObject(firstKey, int32_t(offset));
    block.SaveToStream(stream, owner_.Compressor());
    block.Clear();
  };
  for (size_t i = 0; i < order.size(); ++i) {
    const auto& [key, source] = order[i];
    // A block grows past entriesPerBlock rather than split a run of equal keys: with 2 per block,
    // the keys a, b, b, c give one block of three and one of one. A non-empty block also means
    // that i is at least 1, so order[i - 1] exists.
    if (block.Count() >= std::max(entriesPerBlock, 1) && key != order[i - 1].first) flush();
    // Has to follow the flush, which still needs the key of the block it writes.
    if (block.Count() == 0) firstKey = i == 0 ? key : Separator(order[i - 1].first, key);
    const TIndexEntryData& e = entries[source];
    block.AddEntry(std::make_unique<TIndexRec>(e.Word, e.Usage, e.RecordPointer, e.WordTypes));
  }
  if (block.Count() > 0) flush();
  const int64_t size = stream.Position() - base;
  if (size > std::numeric_limits<int32_t>::max()) throw ELXError("Index blocks beyond 2 GiB");
  // Set only once every block is written, so an error on the way leaves the trailer's block fields
  // as they were.
  owner_.Trailer.BlockBase = int32_t(base);
  owner_.Trailer.BlockRegionSize = int32_t(size);
}

}  // namespace lx
