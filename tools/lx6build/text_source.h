// The small text format in which tests write dictionaries by hand: a few lines per synset and
// per index entry (README.md describes it). Every line is checked; one the reader cannot use
// raises ESourceError naming the file and the line.
#pragma once

#include <string>
#include <string_view>

#include "tools/lx6build/dictionary_source.h"

namespace lx::wordnet {

// `name` is what error messages call the file.
TDictionarySource ParseTextSource(const std::string& name, std::string_view text);
TDictionarySource LoadTextSource(const std::string& path);

// Reads a text source and writes its dictionary file (through a temporary file).
void BuildTextDictionary(const std::string& sourcePath, const std::u16string& outPath);

}  // namespace lx::wordnet
