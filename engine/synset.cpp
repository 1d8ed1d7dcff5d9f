#include "engine/synset.h"

#include <algorithm>
#include <array>
#include <span>

#include "common/stream.h"
#include "common/utf8.h"
#include "engine/compressor.h"
#include "engine/record_text.h"
#include "engine/relation_coding.h"
#include "engine/search_key.h"

namespace lx {

namespace {

// The words with their "^" letters, as stored.
std::u16string JoinStoredWords(const TStringList<TUsageFlags>& words) {
  std::u16string text;
  for (int k = 0; k < words.Count(); ++k) {
    if (k) text += u';';
    text += JoinUsageSuffix(words[k], words.Objects(k));
  }
  return text;
}

}  // namespace

void TSynset::Clear() {
  KeyWord.clear();
  Gloss.clear();
  Label.clear();
  Words.Clear();
  AllWords.Clear();
  Examples.Clear();
}

namespace {

// Most records are a few hundred bytes: the window's first part is read alone, and the rest only
// for a record that may reach beyond it.
constexpr size_t kFirstPart = 512;
// The relation decoder reads at most 4 bytes past its code, which ends before the record's text.
constexpr size_t kDecoderLookAhead = 8;

// The frame of the record at the start of `bytes`: its relations, where their targets begin and
// where its text ends (its terminator). Returns the error of a record that does not lie within
// the bytes, or nullptr; a damaged relation code raises its own ELXError.
const char* FrameRecord(std::span<const uint8_t> bytes, std::string& types, std::string& wordNos,
                        size_t& codeLength, size_t& terminator) {
  codeLength = DecodeRelations(bytes, types, wordNos);
  const size_t textStart = codeLength + 3 * types.size();
  if (textStart > bytes.size()) return "Damaged database file: synset targets beyond its record";
  terminator = size_t(std::find(bytes.begin() + ptrdiff_t(textStart), bytes.end(), uint8_t{0}) -
                      bytes.begin());
  if (terminator == bytes.size()) return "Damaged database file: synset text without its end";
  return nullptr;
}

// Whether the record lies within the first part together with all the decoder may have read,
// so that framing the whole window would give the same.
bool FrameWithinFirstPart(std::span<const uint8_t> bytes, std::string& types, std::string& wordNos,
                          size_t& codeLength, size_t& terminator) {
  try {
    return !FrameRecord(bytes, types, wordNos, codeLength, terminator) &&
           terminator + kDecoderLookAhead < bytes.size();
  } catch (const ELXError&) {
    return false;
  }
}

}  // namespace

void TSynset::LoadFromStream(TStream& stream, const TDataCompressor& tokens) {
  std::array<uint8_t, kMaxRecordSize> window;
  size_t size = stream.Read(window.data(), kFirstPart);
  std::string types, wordNos;
  size_t codeLength = 0, terminator = 0;
  bool framed = false;
  if (size == kFirstPart) {
    framed = FrameWithinFirstPart(std::span<const uint8_t>(window.data(), size), types, wordNos,
                                  codeLength, terminator);
    if (framed) {
      // Left where one read of the whole window would have left it.
      const int64_t start = stream.Position() - int64_t(size);
      const int64_t available = stream.Size() - start;
      if (available > int64_t(size))
        stream.Seek(start + std::min(available, int64_t(kMaxRecordSize)));
    } else {
      size += stream.Read(window.data() + size, window.size() - size);
    }
  }
  if (!framed) {
    const char* error = FrameRecord(std::span<const uint8_t>(window.data(), size), types, wordNos,
                                    codeLength, terminator);
    if (error) throw ELXError(error);
  }
  const size_t count = types.size();
  const uint8_t* textBegin = window.data() + codeLength + 3 * count;
  const uint8_t* textEnd = window.data() + terminator;

  std::vector<TSynsetRelation> relations(count);
  for (size_t k = 0; k < count; ++k) {
    const uint8_t* target = window.data() + codeLength + 3 * k;
    relations[k].RelType = static_cast<TRelationType>(types[k]);
    relations[k].Target =
        static_cast<uint32_t>(ThreeBytesToInt({{target[0], target[1], target[2]}}));
    relations[k].SourceWordNo = static_cast<uint8_t>(wordNos[2 * k]);
    relations[k].TargetWordNo = static_cast<uint8_t>(wordNos[2 * k + 1]);
  }
  const std::u16string text = Utf8ToUtf16(tokens.Expand(std::string_view(
      reinterpret_cast<const char*>(textBegin), static_cast<size_t>(textEnd - textBegin))));

  Relations = std::move(relations);
  SetText(text);
  KeyWord.clear();
}

size_t TSynset::SaveToStream(TStream& stream, const TDataCompressor& tokens) const {
  std::string types, wordNos, targets;
  for (const TSynsetRelation& r : Relations) {
    if (r.Target > 0xFFFFFF) throw ELXError("Synset relation target beyond 24 bits");
    types += static_cast<char>(r.RelType);
    wordNos += static_cast<char>(r.SourceWordNo);
    wordNos += static_cast<char>(r.TargetWordNo);
    targets += static_cast<char>(r.Target & 0xFF);
    targets += static_cast<char>((r.Target >> 8) & 0xFF);
    targets += static_cast<char>(r.Target >> 16);
  }
  std::string record = EncodeRelations(types, wordNos) + targets;

  // The reader parses the text again, so only fields that parse back to themselves are stored.
  const std::u16string text = GetText();
  TSynset parsed;
  parsed.SetText(text);
  const std::u16string gloss =
      Gloss.empty() && !AllWords.Empty() ? JoinStrings(AllWords, u", ") : Gloss;
  if (!SameItems(parsed.AllWords, AllWords) || parsed.Label != Label || parsed.Gloss != gloss ||
      !SameItems(parsed.Examples, Examples))
    throw ELXError("Synset fields that their text form cannot hold");
  const std::string plain = Utf16ToUtf8(text);
  if (plain.find('\0') != std::string::npos) throw ELXError("Synset text holds a null character");
  const std::string compressed = tokens.CompressShortest(plain, TDataCompressor::kEscape);
  if (tokens.Expand(compressed) != plain)
    throw ELXError("The token table does not give this synset text back");

  record += compressed;
  record += '\0';
  if (record.size() > kMaxRecordSize) throw ELXError("Synset record longer than 4096 bytes");
  stream.Write(record.data(), record.size());
  return record.size();
}

void TSynset::SetText(std::u16string_view text) {
  Words.Clear();
  const size_t colon = text.find(u':');
  const bool hasWords = colon != std::u16string_view::npos;
  std::u16string_view gloss = hasWords ? text.substr(colon + 1) : text;
  std::u16string_view wordsPart = hasWords ? text.substr(0, colon) : std::u16string_view();

  // An unclosed "{" is part of the gloss; the label is then empty too.
  Label.clear();
  if (!gloss.empty() && gloss[0] == u'{') {
    const size_t close = gloss.find(u'}');
    if (close != std::u16string_view::npos) {
      Label = gloss.substr(1, close - 1);
      gloss = gloss.substr(close + 1);
    }
  }

  const size_t lineFeed = gloss.find(u'\n');
  if (lineFeed != std::u16string_view::npos) {
    Examples = SplitTextLines(gloss.substr(lineFeed + 1));
    gloss = gloss.substr(0, lineFeed);
  } else {
    Examples.Clear();
  }
  Gloss = gloss;

  size_t start = 0;
  while (start < wordsPart.size()) {
    size_t end = wordsPart.find(u';', start);
    if (end == std::u16string_view::npos) end = wordsPart.size();
    TWordWithUsage w = SplitUsageSuffix(wordsPart.substr(start, end - start));
    Words.AddObject(std::move(w.Word), w.Usage);
    start = end + 1;
  }
  AllWords = Words;
  if (Gloss.empty() && !Words.Empty()) Gloss = JoinStrings(Words, u", ");
}

std::u16string TSynset::GetText() const {
  std::u16string text = JoinStoredWords(AllWords);
  text += u':';
  if (!Label.empty()) text += u'{' + Label + u'}';
  text += Gloss;
  if (!Examples.Empty()) text += u'\n' + JoinStrings(Examples, u"\n");
  return text;
}

void TSynset::SetKeyWord(std::u16string_view word) {
  KeyWord.clear();
  int index = Words.IndexOf(word);
  if (index < 0) {
    const std::u16string key = MakeSearchKey(word);
    for (int k = 0; k < Words.Count() && index < 0; ++k)
      if (MakeSearchKey(Words[k]) == key) index = k;
  }
  if (index < 0) throw ELXKeyWordError("Key does not exist in synset");

  KeyWord = Words[index];
  Words.Delete(index);
  KeyWordFlags = GetWordFlags(index);
  std::erase_if(Relations, [&](const TSynsetRelation& r) {
    return r.SourceWordNo != 0 && r.SourceWordNo != index + 1;
  });
}

TRelationTypes TSynset::GetRelationMask() const {
  TRelationTypes mask = 0;
  for (const TSynsetRelation& r : Relations)
    if (r.RelType < 16) mask |= static_cast<TRelationTypes>(1u << r.RelType);
  return mask;
}

std::u16string TSynset::GetTypeName() const {
  if (!Label.empty()) return Label;
  return WordType < WordTypeNames.size() ? std::u16string(WordTypeNames[WordType]) : u"";
}

TUsageFlags TSynset::GetWordFlags(int index) const {
  return index >= 0 && index < AllWords.Count() ? AllWords.Objects(index) : 0;
}

}  // namespace lx
