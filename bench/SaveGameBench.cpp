// A whole SaveGame (bench/SaveGameFixture.h): each section asked for its text, wrapped and
// stored as base64 XML, then the storage serialized, compressed, enciphered, written to its next
// slot and committed on the SQLite preference store. Its baseline is BM_RawSavePipeline/<KiB>
// (bench/SavePipelineBench.cpp): the same dictionary through the libraries alone, written once
// and synced once.
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <string>

#include "bench/Pairs.h"
#include "bench/SaveGameFixture.h"

namespace {

void BM_SaveGame(benchmark::State& state) {
  std::unique_ptr<SaveGameFixture> fixture;
  try {
    fixture = std::make_unique<SaveGameFixture>(static_cast<size_t>(state.range(0)));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  for (auto _ : state)
    if (!fixture->manager().SaveGame()) {
      state.SkipWithError("save failed");
      break;
    }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0) * 1024));
  // The stored dictionary's XML: the sections' base64 makes it about a third larger than their text.
  const SaveGameFixture::Dictionary& d = fixture->dictionary();
  std::string raw;
  SaveGameFixture::WriteRawXml(d, raw);
  Pairs::Check(state, "xml_bytes", static_cast<double>(SaveGameFixture::PipelineXmlSize(d)),
               static_cast<double>(raw.size()), Pairs::Name("BM_RawSavePipeline", state.range(0)), 0);
}
BENCHMARK(BM_SaveGame)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
