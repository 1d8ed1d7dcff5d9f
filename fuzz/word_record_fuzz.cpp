// Arbitrary bytes as a word record: reading fails cleanly or succeeds within the bytes given; a
// record read is written back, and reads again as the same values and the same bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/errors.h"
#include "common/stream.h"
#include "engine/record_text.h"
#include "engine/word_record.h"
#include "fuzz/fuzz_support.h"

namespace {

using lx::fuzz::Check;

std::string Save(const lx::TWordRootInfo& record) {
  lx::TMemoryStream out;
  record.SaveToStream(out);
  return out.AsString();
}

bool SameValues(const lx::TWordRootTypeInfo& a, const lx::TWordRootTypeInfo& b) {
  return a.Flags == b.Flags && a.Usage == b.Usage && a.Pronunciation == b.Pronunciation &&
         a.Note == b.Note && a.WordType == b.WordType && a.SoundClips == b.SoundClips;
}

template <class TList>
bool SameList(const std::optional<TList>& a, const std::optional<TList>& b) {
  return a.has_value() == b.has_value() && (!a || lx::SameItems(*a, *b));
}

bool SameRecord(const lx::TWordRootInfo& a, const lx::TWordRootInfo& b) {
  if (!SameValues(a, b) || a.Keyword != b.Keyword || a.SynsetOffsets != b.SynsetOffsets ||
      !SameList(a.ConfusedWith, b.ConfusedWith) || a.TypeInfos.size() != b.TypeInfos.size())
    return false;
  for (size_t k = 0; k < a.TypeInfos.size(); ++k)
    if (!SameValues(*a.TypeInfos[k], *b.TypeInfos[k]) || a.TypeInfos[k]->Parent != &a ||
        b.TypeInfos[k]->Parent != &b)
      return false;
  // Item 0's info is unused and never stored.
  if (a.SeeAlso.has_value() != b.SeeAlso.has_value()) return false;
  if (!a.SeeAlso) return true;
  if (a.SeeAlso->Count() != b.SeeAlso->Count()) return false;
  for (int k = 0; k < a.SeeAlso->Count(); ++k)
    if ((*a.SeeAlso)[k] != (*b.SeeAlso)[k] ||
        (k > 0 && !(a.SeeAlso->Objects(k) == b.SeeAlso->Objects(k))))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lx::TMemoryStream in(std::string(reinterpret_cast<const char*>(data), size));
  lx::TWordRootRef record = lx::TWordRootInfo::Create();
  try {
    record->LoadFromStream(in);
  } catch (const lx::ELXError&) {
    Check(record->SynsetOffsets.empty() && record->TypeInfos.empty() && !record->SeeAlso);
    return 0;
  }
  Check(in.Position() <= static_cast<int64_t>(size));
  for (int t = 0; t < lx::WordTypeCount; ++t) record->GetUsageFlags(lx::TWordType(t));

  // Whatever was read can be written: the writer's stored forms are never longer.
  const std::string bytes = Save(*record);
  lx::TMemoryStream again(bytes);
  lx::TWordRootRef back = lx::TWordRootInfo::Create();
  back->LoadFromStream(again);
  Check(again.Position() == static_cast<int64_t>(bytes.size()));
  Check(SameRecord(*record, *back));
  Check(Save(*back) == bytes);
  return 0;
}
