/*
 * Looks up each word through the shared database object and writes the answer as indented text.
 * DumpWords sets the database's search options, then for each word prints the sense count, the
 * found words' records, the senses and, if asked, the neighbouring words of the index. The helpers
 * turn UTF-16 text into UTF-8 just before it is written, and usage flags into bracketed labels.
 * Printing a sense reads further synsets from the database to name the words its relations lead
 * to, so a read error can surface in the middle of a word's output. Such an ELexorinError ends the
 * whole run.
 */
#include "tools/lx6dump/word_dump.h"

#include <algorithm>
#include <map>

#include "common/errors.h"
#include "common/utf8.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "engine/search_key.h"
#include "engine/synset.h"
#include "engine/word_lookup.h"
#include "engine/word_record.h"

namespace lx::dump {

namespace {

std::string Str(std::u16string_view text) { return Utf16ToUtf8(text); }

// Form 0 has an empty name, and DumpSense leaves the brackets out for it. A number past the table
// is still shown, so 9 gives "form 9".
std::string FormName(uint8_t form) {
  static constexpr const char* kNames[] = {"",
                                           "plural",
                                           "third person",
                                           "past",
                                           "past participle",
                                           "present participle",
                                           "comparative",
                                           "superlative",
                                           "other spelling"};
  return form < std::size(kNames) ? kNames[form] : "form " + std::to_string(form);
}

// Flags of zero add no brackets, so a plain word prints as itself.
std::string Labelled(std::u16string_view word, TUsageFlags usage) {
  std::string text = Str(word);
  if (usage != 0) text += " [" + Str(UsageFlagsToText(usage, false)) + "]";
  return text;
}

std::string WordList(const TStringList<TUsageFlags>& words) {
  std::string text;
  for (int i = 0; i < words.Count(); ++i) {
    if (i) text += ", ";
    text += Labelled(words[i], words.Objects(i));
  }
  return text;
}

// The words a relation leads to: the target word it names, or the whole target synset.
std::string TargetWords(TLXDatabase& db, const TSynset& sense, const TSynsetRelation& r) {
  const std::unique_ptr<TSynset> target = db.ReadSynset(int32_t(r.Target));
  // A relation without a readable target still gets an entry, so the list shows that the relation
  // is there.
  if (!target) return "(none)";
  std::string text;
  // Word numbers count from 1 and index AllWords, not Words; 0 stands for the whole synset. Number
  // 2 names AllWords[1], while a number beyond the list falls back to all the words.
  if (r.TargetWordNo != 0 && r.TargetWordNo <= target->AllWords.Count()) {
    text = Labelled(target->AllWords[r.TargetWordNo - 1], target->GetWordFlags(r.TargetWordNo - 1));
  } else {
    text = WordList(target->AllWords);
  }
  // The source word is added only when the relation belongs to one word of this sense; 0 or a
  // number out of range adds nothing.
  if (r.SourceWordNo != 0 && r.SourceWordNo <= sense.AllWords.Count())
    text += " (of " + Str(sense.AllWords[r.SourceWordNo - 1]) + ")";
  return text;
}

void DumpRecord(const std::u16string& word, const TWordRootInfo& record, std::ostream& out) {
  out << "  found: " << Str(word) << " (" << int(record.SynsetCount()) << " synsets";
  if (record.OtherSpelling) out << ", main spelling " << Str(record.Keyword);
  out << ")\n";
  // Shared by the record itself and its blocks per word type, which differ only in indent. Flags
  // decides what is printed, so a field whose bit is clear is left out even if it holds something.
  auto values = [&](const TWordRootTypeInfo& info, const std::string& indent) {
    if (info.Flags & kRootUsage)
      out << indent << "usage: " << Str(UsageFlagsToText(info.Usage, false)) << "\n";
    if (info.Flags & kRootPronunciation)
      out << indent << "pronunciation: " << Str(info.Pronunciation) << "\n";
    if (info.Flags & kRootNote) out << indent << "note: " << Str(info.Note) << "\n";
    if (info.Flags & kRootSoundClips) {
      out << indent << "sound clips:";
      for (int32_t clip : info.SoundClips) out << " " << clip;
      out << "\n";
    }
  };
  values(record, "    ");
  for (const auto& block : record.TypeInfos) {
    // The remainder keeps the index below WordTypeCount whatever number the record holds.
    out << "    as " << Str(WordTypeNames[block->WordType % WordTypeCount]) << ":\n";
    values(*block, "      ");
  }
  if (record.ConfusedWith) {
    out << "    confused with:";
    for (int i = 0; i < record.ConfusedWith->Count(); ++i)
      out << " " << Str((*record.ConfusedWith)[i]);
    out << "\n";
  }
  // Entry 0 is passed over here and in the loop, so a list with one entry prints no heading.
  if (record.SeeAlso && record.SeeAlso->Count() > 1) {
    out << "    see also:";
    for (int i = 1; i < record.SeeAlso->Count(); ++i) {
      const TSeeAlsoInfo& info = record.SeeAlso->Objects(i);
      out << " " << Labelled((*record.SeeAlso)[i], info.Usage);
      // Kind 2 is the usual one, a link; others are shown plain.
      if (info.Kind != 2) out << " (kind " << int(info.Kind) << ")";
    }
    out << "\n";
  }
}

void DumpSense(TLXDatabase& db, int number, const TSynset& s, std::ostream& out) {
  out << "  " << number << ". " << Str(WordTypeNames[s.WordType % WordTypeCount]);
  if (!s.Label.empty()) out << " {" << Str(s.Label) << "}";
  out << ": " << Labelled(s.KeyWord, s.KeyWordFlags);
  if (s.Form != 0) out << " (" << FormName(s.Form) << ")";
  out << "\n";
  if (!s.Words.Empty()) out << "     also: " << WordList(s.Words) << "\n";
  out << "     " << Str(s.Gloss) << "\n";
  for (int i = 0; i < s.Examples.Count(); ++i) out << "     \"" << Str(s.Examples[i]) << "\"\n";
  // One line per relation type, in the order the record first names them.
  std::vector<TRelationType> types;
  // The map would give the types in numeric order, so `types` keeps the order of first appearance
  // beside it. Relations of types 5, 2, 5 give a line for 5 with two targets, then a line for 2.
  std::map<TRelationType, std::vector<std::string>> targets;
  for (const TSynsetRelation& r : s.Relations) {
    // This test has to come before the next line, because indexing the map creates the entry.
    if (!targets.count(r.RelType)) types.push_back(r.RelType);
    targets[r.RelType].push_back(TargetWords(db, s, r));
  }
  for (TRelationType t : types) {
    out << "     " << Str(RelationNames[t % RelationTypeCount]) << ":";
    const auto& list = targets[t];
    for (size_t i = 0; i < list.size(); ++i) out << (i ? "; " : " ") << list[i];
    out << "\n";
  }
}

void DumpNearest(TLXDatabase& db, const std::u16string& word, int count, std::ostream& out) {
  TStringList<TUsageFlags> list;
  const int at = db.IndexLookup()->GetWordList(list, count, word, false);
  out << "  nearest:";
  // A negative position or an empty list must stop here, since list[at] is read below.
  if (at < 0 || list.Empty()) {
    out << " (none)\n";
    return;
  }
  // The word is marked where it stands, or where it would stand when the index lacks it.
  const std::u16string key = MakeSearchKey(word);
  // Search keys are compared, not spellings, so an entry counts as the word when both give the
  // same key.
  const bool listed = MakeSearchKey(list[at]) == key;
  // A missing word belongs before list[at] if that entry sorts after it, otherwise just behind it.
  const int place = listed || CompareOrdinal(MakeSearchKey(list[at]), key) > 0 ? at : at + 1;
  const int first = std::max(0, place - count);
  // A missing word takes no slot of its own, so the entry at `place` already counts as the first
  // one after it. With count 2 and place 5, a listed word shows 3 to 7, and a missing one shows 3
  // to 6, two on each side. Both ends are cut to the list.
  const int last = std::min(list.Count() - 1, place + count - (listed ? 0 : 1));
  const std::string missing = " <" + Str(word) + "?>";
  for (int i = first; i <= last; ++i) {
    if (i == place && !listed) out << missing;
    const std::string item = Labelled(list[i], list.Objects(i));
    out << " " << (i == place && listed ? "<" + item + ">" : item);
  }
  // A word that sorts after the last entry has a place the loop never reaches. In a list of 5 with
  // place 5, `last` is 4, so the marker is added here.
  if (place > last && !listed) out << missing;
  out << "\n";
}

}  // namespace

bool DumpWords(TLXDatabase& db, const std::vector<std::string>& words, const TDumpOptions& options,
               std::ostream& out, std::ostream& err) {
  // These settings must be in place before the first LookupWord, and they stay on `db` after the
  // call.
  db.MorphSearch = options.MorphSearch;
  db.NoRelookup = true;
  db.InflectResults = options.InflectResults;
  try {
    for (const std::string& text : words) {
      const std::u16string word = U(text);
      db.LookupWord(word);
      const TWordLookup& result = db.WordLookup();
      const int senses = result.Senses().Count();
      out << text << ": ";
      if (senses == 0)
        out << "not found\n";
      else
        out << senses << (senses == 1 ? " sense\n" : " senses\n");
      // Records are printed whatever the sense count, so a word reported as not found can still
      // show what was found for it.
      for (int i = 0; i < result.FoundWords().Count(); ++i)
        DumpRecord(result.FoundWords()[i], result.GetWordRecord(i), out);
      for (int i = 0; i < senses; ++i) DumpSense(db, i + 1, result.GetSense(i), out);
      if (options.Nearest) DumpNearest(db, word, options.NearestCount, out);
    }
  } catch (const ELexorinError& e) {
    // The try block encloses the loop, so the first failure skips the remaining words; what was
    // already written to `out` stays. Other exception types pass through to the caller.
    err << "lx6dump: " << Str(db.FileName()) << ": " << e.what() << "\n";
    return false;
  }
  return true;
}

}  // namespace lx::dump
