// For a database builder: chooses the token table that the compressor then uses to store texts.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/compressor.h"

namespace lx {

struct TTokenTableOptions {
  size_t MaxEntries = TDataCompressor::kMaxEntries;
  // Longest token considered; longer ones are rare in prose and make counting slow.
  size_t MaxLength = 12;
  // Tokens are chosen on an evenly spread sample of about this many bytes of the texts.
  size_t SampleBytes = 256 * 1024;
};

// Chooses up to MaxEntries tokens for `texts`, greedily by the bytes each saves on the sample,
// in the order Compress must replace them. Codes are byte values that occur in none of the texts
// (never 0 or the escape byte), so no text byte needs escaping for their sake, and the table
// always passes TDataCompressor::IsRoundTripTable. The same texts and options give the same table.
std::vector<TTokenEntry> ChooseTokenTable(std::span<const std::string> texts,
                                          const TTokenTableOptions& options = {});

}  // namespace lx
