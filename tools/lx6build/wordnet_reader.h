// Reading WordNet 3.0's database files (data.*, index.*, *.exc) into the source model. Every
// line is checked as it is read; a line the reader cannot use raises ESourceError naming the file
// and the line.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lx6build/source_model.h"

namespace lx::wordnet {

// The definition and the example sentences of a WordNet gloss
// (definition; "example"; "example" - attribution).
struct TGloss {
  std::string Definition;
  std::vector<std::string> Examples;
};
TGloss SplitGloss(std::string_view gloss);

// Collects the data and index texts of the four word types, then builds the model. The texts
// may come in any order; `name` is what error messages call the file.
class TWordNetReader {
 public:
  TWordNetReader();
  ~TWordNetReader();
  TWordNetReader(const TWordNetReader&) = delete;
  TWordNetReader& operator=(const TWordNetReader&) = delete;

  void AddDataText(TWordType wordType, const std::string& name, std::string_view text);
  void AddIndexText(TWordType wordType, const std::string& name, std::string_view text);
  // Resolves the pointers and the index entries, maps pointers to relation types, turns usage
  // and region domains into usage labels and collects derived forms. The reader is spent after.
  TSourceModel Finish();

 private:
  struct TState;
  std::unique_ptr<TState> state_;
};

// The whole file, or ESourceError (line 0) when it cannot be read.
std::string ReadSourceFile(const std::string& path);

// data.noun, data.verb, data.adj, data.adv and the four index files of a WordNet folder.
TSourceModel LoadWordNet(const std::string& folder);

// One line of an exception list: an inflected form and one of its bases (a line naming two
// bases gives two entries), with spaces for underscores.
struct TException {
  std::string Form;
  std::string Base;
};
std::vector<TException> ParseExceptionList(const std::string& name, std::string_view text);

}  // namespace lx::wordnet
