// Arbitrary bytes as a synset record (relation code, targets, compressed text): reading fails
// cleanly or gives relations the coder accepts; a synset the writer takes reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/errors.h"
#include "common/stream.h"
#include "engine/compressor.h"
#include "engine/record_text.h"
#include "engine/relation_coding.h"
#include "engine/synset.h"
#include "fuzz/fuzz_support.h"

namespace {

using lx::fuzz::Check;

// A token table that gives every text back, so the writer refuses nothing for its sake.
const lx::TDataCompressor& Tokens() {
  static const lx::TDataCompressor tokens = [] {
    const lx::TTokenEntry entries[] = {{1, "the "}, {2, "dog"}, {3, "ing"}};
    lx::TDataCompressor c;
    c.SetTable(entries);
    return c;
  }();
  return tokens;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lx::TMemoryStream in(std::string(reinterpret_cast<const char*>(data), size));
  lx::TSynset synset;
  try {
    synset.LoadFromStream(in, Tokens());
  } catch (const lx::ELXError&) {
    Check(synset.RelationCount() == 0 && synset.AllWords.Empty() && synset.Gloss.empty());
    return 0;
  }
  Check(synset.RelationCount() <= static_cast<int32_t>(lx::kMaxSynsetRelations));
  Check(lx::SameItems(synset.Words, synset.AllWords) && synset.KeyWord.empty());
  for (const lx::TSynsetRelation& r : synset.Relations)
    Check(r.RelType <= lx::kMaxRelationType && r.Target <= 0xFFFFFF &&
          r.SourceWordNo <= lx::kMaxRelationWordNo && r.TargetWordNo <= lx::kMaxRelationWordNo);
  synset.GetTypeName();
  synset.GetRelationMask();
  if (!synset.Words.Empty()) {
    lx::TSynset keyed = synset;
    keyed.SetKeyWord(synset.Words[synset.Words.Count() - 1]);
    Check(keyed.Words.Count() + 1 == synset.Words.Count());
  }

  // Texts that parse to other fields, or records that grow past the window, are refused.
  lx::TMemoryStream out;
  try {
    synset.SaveToStream(out, Tokens());
  } catch (const lx::ELXError&) {
    Check(out.Size() == 0);
    return 0;
  }
  lx::TMemoryStream again(out.AsString());
  lx::TSynset back;
  back.LoadFromStream(again, Tokens());
  Check(back.Relations == synset.Relations && lx::SameItems(back.AllWords, synset.AllWords) &&
        back.Label == synset.Label && back.Gloss == synset.Gloss &&
        lx::SameItems(back.Examples, synset.Examples));
  return 0;
}
