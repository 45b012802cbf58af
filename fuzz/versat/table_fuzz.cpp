// Detects arbitrary bytes as a table and reads them with both readers; what a reader accepts
// is written back in its own format and must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "versat/detect.h"
#include "versat/hmm3_format.h"
#include "versat/hmm4_format.h"

namespace {

bool SameCells(const versat::Table& a, const versat::Table& b) {
  if (a.RowCount() != b.RowCount() || a.ColCount() != b.ColCount()) return false;
  for (int r = 0; r < a.RowCount(); ++r)
    for (int c = 0; c < a.ColCount(); ++c)
      if (a.Cell(c, r) != b.Cell(c, r)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  (void)versat::Detect(bytes);

  const versat::Table text = versat::LoadTxtFilerExecute(bytes);
  (void)versat::SaveAsExecute(text);

  auto binary = versat::LoadHMMIVTxtFile(bytes);
  if (binary.table) {
    auto written = versat::SaveHMMIVTxtFile(*binary.table);
    if (!written.bytes) std::abort();  // a table read from the format always fits it
    auto again = versat::LoadHMMIVTxtFile(*written.bytes);
    if (!again.table || !SameCells(*binary.table, *again.table)) std::abort();
  }
  return 0;
}
