// Synsets: one sense with its words, gloss, type label, examples, word type and typed relations.
//
// The stored record is the relation code, the 3-byte target offset of each relation, and the
// token-compressed UTF-8 text ended by 0x00, all within 4096 bytes. The text form is
//   word[^letters];word...:{label}gloss<LF>example<LF>example
// where the first ":" ends the words and the label and examples are optional.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/string_list.h"
#include "engine/word_tables.h"

namespace lx {

class TDataCompressor;
class TStream;

// Raised when a synset is asked to take a keyword that is none of its words; the lookup catches
// it and drops the synset.
class ELXKeyWordError : public ELXError {
 public:
  using ELXError::ELXError;
};

struct TSynsetRelation {
  TRelationType RelType = rtAntonyms;
  // File offset of the target synset (24 bits).
  uint32_t Target = 0;
  // 0 for the whole synset, k for its k-th word (1-based, stored order); the same for the target.
  uint8_t SourceWordNo = 0;
  uint8_t TargetWordNo = 0;
  bool operator==(const TSynsetRelation&) const = default;
};

class TSynset {
 public:
  // The reader's window: no record is longer.
  static constexpr size_t kMaxRecordSize = 4096;

  TSynset() = default;
  virtual ~TSynset() = default;
  TSynset(const TSynset&) = default;
  TSynset& operator=(const TSynset&) = default;

  // Empties the texts and word lists; relations, offset, word type, form and keyword flags stay.
  virtual void Clear();
  // Reads a record at the stream's position from a window of up to 4096 bytes, of which a short
  // record needs only the first part read; the stream is left after that window. The text is
  // expanded with `tokens`, the table of the file's own database. A damaged relation code,
  // targets or text beyond the bytes read, or a text without its terminator raise ELXError and
  // change nothing.
  virtual void LoadFromStream(TStream& stream, const TDataCompressor& tokens);
  // Writes the record with the token table `tokens` and returns its size. Raises ELXError,
  // writing nothing, for what the reader would not give back: relations out of the coder's range
  // or a target beyond 24 bits, fields whose text form parses differently, a text the token
  // table does not expand back, or a record over 4096 bytes.
  virtual size_t SaveToStream(TStream& stream, const TDataCompressor& tokens) const;

  // Text form to fields and back (see the top of this file).
  void SetText(std::u16string_view text);
  std::u16string GetText() const;

  // Makes one of the words the keyword: the exact word, else the first with the same search key.
  // It leaves Words and keeps only the relations of the whole synset and of that word. Raises
  // ELXKeyWordError "Key does not exist in synset" (KeyWord then empty, nothing else changed).
  // Meant for a freshly read synset, whose Words still equal AllWords.
  void SetKeyWord(std::u16string_view word);

  // Bit t set for each relation type t present.
  TRelationTypes GetRelationMask() const;
  // The label, or the name of the word type when there is none.
  std::u16string GetTypeName() const;
  // Flags of AllWords item `index`; 0 out of range.
  TUsageFlags GetWordFlags(int index) const;
  int32_t RelationCount() const { return static_cast<int32_t>(Relations.size()); }

  std::u16string KeyWord;
  std::u16string Gloss;
  // The inflection the words were put into by the lookup; 0 when none.
  uint8_t Form = 0;
  // File offset of the record; -1 for a synset not read from the file.
  int32_t Offset = -1;
  // The words still shown (the keyword leaves them), and all words in stored order, each with
  // its usage flags; unsorted, compared case-sensitively.
  TStringList<TUsageFlags> Words;
  TStringList<TUsageFlags> AllWords;
  TStringList<> Examples;
  std::vector<TSynsetRelation> Relations;
  TWordType WordType = wtNoun;
  std::u16string Label;
  TUsageFlags KeyWordFlags = 0;
};

}  // namespace lx
