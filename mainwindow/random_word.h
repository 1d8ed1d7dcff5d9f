// A random word of the dictionary, for the Random word command.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/word_tables.h"

namespace lx {

class TLXDatabase;

// How many random index blocks are tried before the search gives up, and how many random
// entries of each block.
inline constexpr int kRandomWordBlocks = 64;
inline constexpr int kRandomWordTries = 21;

// A random index block, then random entries of it until one's usage flags are `allowed`;
// another block after kRandomWordTries misses. None for an empty index, or when
// kRandomWordBlocks blocks gave no allowed entry. `random(n)` gives a number below n. Opens the
// database for the duration; a damaged file raises its error.
std::optional<std::u16string> GetRandomWord(TLXDatabase& database,
                                            const std::function<bool(TUsageFlags)>& allowed,
                                            const std::function<uint32_t(uint32_t)>& random);

}  // namespace lx
