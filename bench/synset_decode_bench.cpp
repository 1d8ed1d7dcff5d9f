// Synset decoding throughput: whole records (relation code, targets, token-compressed text) read
// back from one buffer the way a lookup reads them from the file.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "common/stream.h"
#include "common/utf8.h"
#include "engine/compressor.h"
#include "engine/synset.h"

namespace {

// tokens must hold the table the records were saved with, since loading a record is given it to
// expand the compressed text.
struct Records {
  lx::TDataCompressor tokens;
  std::string bytes;
  std::vector<int64_t> offsets;
};

// The lambda runs once, on the first call, so building the records stays out of the timed loop.
const Records& TypicalSynsets() {
  static const Records records = [] {
    // A small token table of frequent gloss fragments, as the builder would choose.
    const std::vector<lx::TTokenEntry> table = {{1, "the "}, {2, "of "}, {3, "ing"},
                                                {4, "tion"}, {5, "a "},  {6, "or "}};
    // The fixed seed makes repeated runs of the same build measure the same records.
    std::mt19937 rng(99);
    const char* glosses[] = {"the act of moving quickly from one place to another",
                             "a domesticated carnivorous mammal kept as a pet or for hunting",
                             "having or showing feelings of delight or pleasure",
                             "the state of being in good condition or working order"};
    Records r;
    r.tokens.SetTable(table);
    lx::TMemoryStream out;
    for (int i = 0; i < 2000; ++i) {
      lx::TSynset s;
      s.SetText(lx::U(std::string("run;running;go^i:") + glosses[i % 4] +
                      "\nhe ran to the store\nshe went running"));
      int relations = std::uniform_int_distribution<int>(0, 6)(rng);
      for (int k = 0; k < relations; ++k) {
        lx::TSynsetRelation rel;
        rel.RelType =
            static_cast<lx::TRelationType>(std::uniform_int_distribution<int>(0, 11)(rng));
        rel.Target = std::uniform_int_distribution<uint32_t>(0, 0xFFFFFF)(rng);
        s.Relations.push_back(rel);
      }
      // Noted before the save, so it is where this record begins and where the benchmark later
      // seeks.
      r.offsets.push_back(out.Position());
      s.SaveToStream(out, r.tokens);
    }
    r.bytes = out.AsString();
    return r;
  }();
  return records;
}

void BM_SynsetLoad(benchmark::State& state) {
  const Records& records = TypicalSynsets();
  lx::TMemoryStream in(records.bytes);
  size_t i = 0;
  for (auto _ : state) {
    // Loading moves the stream on, so every iteration sets its own start.
    in.Seek(records.offsets[i]);
    // A fresh object each time: its construction and destruction are part of the measured time,
    // and no buffers are reused.
    lx::TSynset s;
    s.LoadFromStream(in, records.tokens);
    // Keeps the compiler from dropping the load as unused work.
    benchmark::DoNotOptimize(s.Gloss.data());
    // Wraps from the last record, index 1999, back to 0.
    i = (i + 1) % records.offsets.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SynsetLoad);

}  // namespace
