// For a database builder: chooses the token table that the compressor then uses to store texts.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/compressor.h"

namespace lx {

struct TTokenLengthPhase {
  size_t Tokens;
  size_t MinLength;
};

struct TTokenTableOptions {
  size_t MaxEntries = TDataCompressor::kMaxEntries;
  // Longest token considered; longer ones are rare in prose and make counting slow.
  size_t MaxLength = 16;
  // Tokens are chosen on an evenly spread sample of about this many bytes of the texts.
  size_t SampleBytes = 256 * 1024;
  // A byte that occurs at most once in this many bytes of the sample may still become a code.
  size_t RareByteShare = 1000;
  // Long tokens are chosen first, while their strings are still whole: while fewer than Tokens
  // are chosen in a phase, a token has at least MinLength bytes; after the phases, 2.
  std::vector<TTokenLengthPhase> Phases = {{30, 5}, {10, 4}, {60, 3}};
};

// Chooses up to MaxEntries tokens for `texts`, greedily by the bytes each saves on the sample,
// in the order Compress must replace them. Codes are first the byte values that occur in none of
// the texts, then rare ones, which Compress escapes where they occur: such a code goes only to a
// token that saves more than its escapes cost. Codes are never 0 or the escape byte, tokens hold
// no code, so the table always passes TDataCompressor::IsRoundTripTable. The same texts and
// options give the same table.
std::vector<TTokenEntry> ChooseTokenTable(std::span<const std::string> texts,
                                          const TTokenTableOptions& options = {});

struct TTokenRefineOptions {
  // Rounds of changes; refinement also stops at the first round that changes nothing.
  size_t Rounds = 60;
  // Spread samples of the texts of about these sizes: what candidates and tokens save is
  // counted on the first in every round; the candidates are taken once from the second, on
  // which each new code is also tried exactly.
  size_t SampleBytes = 3 * 1024 * 1024;
  size_t TrialBytes = 768 * 1024;
  // Candidate strings: at most this long and this many, by what they would save at the start.
  size_t MaxLength = 32;
  size_t Candidates = 100000;
  size_t SwapsPerRound = 10;
  size_t TrialsPerRound = 10;
};

// Improves `table` for texts stored in their shortest form (TDataCompressor::CompressShortest):
// each round swaps the tokens that save least for candidate strings that would save more, as
// counted under the shortest parse, and tries new codes exactly. Token strings may then hold
// code bytes, which only the shortest form can store (such a table fails IsRoundTripTable);
// codes are never 0 or the escape byte, and strings never hold either. The same arguments give
// the same table, and the result never stores the sample in more bytes than `table` does.
std::vector<TTokenEntry> RefineTokenTable(std::span<const std::string> texts,
                                          std::vector<TTokenEntry> table,
                                          const TTokenRefineOptions& options = {});

}  // namespace lx
