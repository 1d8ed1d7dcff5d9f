/*
 * Converts word records between memory and the byte layout of the database. A record starts with
 * its synset offsets and a 16-bit flag word, whose bits decide which optional parts follow.
 * Reading and writing test those bits in the same order, so a change to one side needs the same
 * change to the other. Word-type blocks come last and take each value they lack from the record
 * itself, which also answers for types without a block.
 */
#include "engine/word_record.h"

#include "common/errors.h"
#include "common/stream.h"
#include "common/stream_strings.h"
#include "engine/record_text.h"

namespace lx {

namespace {

constexpr uint32_t kMaxFilePointer = 0xFFFFFF;

int32_t ReadFilePointer(TStream& stream) {
  T3Byte b;
  stream.ReadExact(b.Bytes, 3);
  return ThreeBytesToInt(b);
}

// Three bytes hold 0 to 16777215; a value outside that range, such as -1, raises an error instead
// of losing its high bits.
void WriteFilePointer(TStream& stream, int32_t value) {
  if (value < 0 || static_cast<uint32_t>(value) > kMaxFilePointer)
    throw ELXError("File pointer out of range for the database file");
  stream.Write(IntToThreeBytes(value).Bytes, 3);
}

// Counts are stored in one byte: 255 still fits, while 256 would wrap to 0 and leave the reader
// out of step, so it raises an error.
uint8_t CountByte(size_t count, const char* what) {
  if (count > 0xFF) throw ELXError(std::string("Too many ") + what + " for a word record");
  return static_cast<uint8_t>(count);
}

}  // namespace

// --- per-type values ----------------------------------------------------------------------------

void TWordRootTypeInfo::ReadFields(TStream& stream, const TWordRootTypeInfo* fallback) {
  // The flags are kept as read, so a value taken from the fallback stays marked as absent and is
  // not written on the next save. Without a fallback, an absent value keeps what the object
  // already held.
  Flags = stream.ReadU16();
  if (Flags & kRootUsage)
    Usage = stream.ReadU32();
  else if (fallback)
    Usage = fallback->Usage;
  if (Flags & kRootPronunciation)
    Pronunciation = ReadStr1252Byte(stream);
  else if (fallback)
    Pronunciation = fallback->Pronunciation;
  if (Flags & kRootNote)
    Note = ReadStrUTF8Byte(stream);
  else if (fallback)
    Note = fallback->Note;
  if (Flags & kRootSoundClips) {
    TIntArray clips(stream.ReadU8());
    for (int32_t& clip : clips) clip = stream.ReadI32();
    SoundClips = std::move(clips);
  } else if (fallback) {
    SoundClips = fallback->SoundClips;
  }
}

void TWordRootTypeInfo::LoadFromStream(TStream& stream) {
  // Reading into a copy leaves this block unchanged if the stream fails partway.
  TWordRootTypeInfo next(*this);
  next.ReadFields(stream, Parent);
  *this = std::move(next);
}

void TWordRootTypeInfo::SaveToStream(TStream& stream) const {
  stream.WriteU16(Flags);
  if (Flags & kRootUsage) stream.WriteU32(Usage);
  if (Flags & kRootPronunciation) WriteStr1252Byte(stream, Pronunciation);
  if (Flags & kRootNote) WriteStrUTF8Byte(stream, Note);
  if (Flags & kRootSoundClips) {
    stream.WriteU8(CountByte(SoundClips.size(), "sound clips"));
    for (int32_t clip : SoundClips) stream.WriteI32(clip);
  }
}

// --- the record ---------------------------------------------------------------------------------

TWordRootRef TWordRootInfo::Create() {
  // The handle takes the first reference at once, so the record never lives unowned.
  return TWordRootRef(new TWordRootInfo());
}

void TWordRootInfo::Release() {
  if (--refCount_ <= 0) delete this;
}

void TWordRootInfo::LoadFromStream(TStream& stream) {
  // Everything is read into locals first, so a damaged record leaves this one untouched.
  TIntArray offsets(stream.ReadU8());
  for (int32_t& offset : offsets) offset = ReadFilePointer(stream);

  // Starts as a copy of the record's current values because the null fallback leaves absent ones
  // alone.
  TWordRootTypeInfo own(*this);
  own.ReadFields(stream, nullptr);

  std::optional<TStringList<>> confusedWith;
  if (own.Flags & kRootConfusedWith) confusedWith = SplitTextLines(ReadStrUTF8Byte(stream));

  std::optional<TStringList<TSeeAlsoInfo>> seeAlso;
  std::u16string keyword = Keyword;
  if (own.Flags & kRootSeeAlso) {
    // The first line is the keyword and has no kind byte; the kinds of the other lines follow the
    // whole text in line order. Three lines are thus followed by two bytes.
    const TStringList<> lines = SplitTextLines(ReadStrUTF8Word(stream));
    seeAlso.emplace();
    seeAlso->Reserve(lines.Count());
    for (int k = 0; k < lines.Count(); ++k) {
      if (k == 0) {
        seeAlso->Add(lines[0]);
        continue;
      }
      TWordWithUsage line = SplitUsageSuffix(lines[k]);
      const TSeeAlsoInfo info{stream.ReadU8(), line.Usage};
      seeAlso->AddObject(std::move(line.Word), info);
    }
    // An empty text has no keyword line; the keyword then stays as it was.
    if (!lines.Empty()) keyword = lines[0];
  }

  std::vector<std::unique_ptr<TWordRootTypeInfo>> typeInfos;
  if (own.Flags & kRootTypeInfos) {
    size_t count = stream.ReadU8();
    typeInfos.reserve(count);
    for (size_t k = 0; k < count; ++k) {
      // The parent is the record, not the local `own`, which is gone after the load.
      auto block = std::make_unique<TWordRootTypeInfo>(this);
      block->WordType = static_cast<TWordType>(stream.ReadU8());
      // Absent values come from the values just read, not from those being replaced.
      block->ReadFields(stream, &own);
      typeInfos.push_back(std::move(block));
    }
  }

  // Lists and blocks absent from the stream end up empty here, unlike absent plain values. The old
  // blocks are destroyed, so references to them from GetTypeInfo become invalid.
  OtherSpelling = false;
  SynsetOffsets = std::move(offsets);
  static_cast<TWordRootTypeInfo&>(*this) = std::move(own);
  ConfusedWith = std::move(confusedWith);
  SeeAlso = std::move(seeAlso);
  Keyword = std::move(keyword);
  TypeInfos = std::move(typeInfos);
}

void TWordRootInfo::SaveToStream(TStream& stream) const {
  // Built apart so that a refused record leaves nothing half-written in the stream.
  TMemoryStream out;
  out.WriteU8(CountByte(SynsetOffsets.size(), "synsets"));
  for (int32_t offset : SynsetOffsets) WriteFilePointer(out, offset);
  TWordRootTypeInfo::SaveToStream(out);

  // The flag alone decides the layout: with the bit set but no list held, an empty text is still
  // written for the reader to find.
  if (Flags & kRootConfusedWith)
    WriteStrUTF8Byte(out, JoinLinesForStorage(ConfusedWith.value_or(TStringList<>())));

  if (Flags & kRootSeeAlso) {
    std::string kinds;
    if (SeeAlso && SeeAlso->Empty()) {
      // Read from an empty text, which left the keyword alone; written back the same way.
      WriteStrUTF8Word(out, u"");
    } else {
      TStringList<> lines;
      lines.Add(Keyword);
      // Index 0 is the keyword's place and is written from Keyword, so a changed keyword is what
      // gets stored. Usage travels inside the line, the kind in the bytes after the text.
      for (int k = 1; SeeAlso && k < SeeAlso->Count(); ++k) {
        const TSeeAlsoInfo& info = SeeAlso->Objects(k);
        lines.Add(JoinUsageSuffix((*SeeAlso)[k], info.Usage));
        kinds += static_cast<char>(info.Kind);
      }
      WriteStrUTF8Word(out, JoinLinesForStorage(lines));
    }
    out.Write(kinds.data(), kinds.size());
  }

  if (Flags & kRootTypeInfos) {
    out.WriteU8(CountByte(TypeInfos.size(), "word-type blocks"));
    for (const auto& block : TypeInfos) {
      out.WriteU8(block->WordType);
      block->SaveToStream(out);
    }
  }
  stream.Write(out.Bytes().data(), out.Bytes().size());
}

const TWordRootTypeInfo& TWordRootInfo::GetTypeInfo(TWordType wordType) const {
  for (const auto& block : TypeInfos)
    if (block->WordType == wordType) return *block;
  return *this;
}

TWordRootTypeInfo& TWordRootInfo::GetTypeInfo(TWordType wordType, bool create) {
  for (const auto& block : TypeInfos)
    if (block->WordType == wordType) return *block;
  // Without `create` the caller gets the record itself, so a change made through the result
  // affects the shared values.
  if (!create) return *this;
  auto block = std::make_unique<TWordRootTypeInfo>(this);
  // The new block starts with copies of the record's values, but no flags are set here: saving
  // writes the block only if the record has kRootTypeInfos, and each value only if the block has
  // its bit.
  block->WordType = wordType;
  block->Pronunciation = Pronunciation;
  block->Note = Note;
  block->SoundClips = SoundClips;
  TypeInfos.push_back(std::move(block));
  return *TypeInfos.back();
}

const TSeeAlsoInfo* TWordRootInfo::GetSeeAlsoInfo(int index) const {
  // Index 0 is refused along with those out of range, since that entry is the keyword and has no
  // kind or usage of its own.
  if (!SeeAlso || index <= 0 || index >= SeeAlso->Count()) return nullptr;
  return &SeeAlso->Objects(index);
}

}  // namespace lx
