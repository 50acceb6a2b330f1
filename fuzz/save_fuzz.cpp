// Damaged save files: the loader must take or refuse any bytes without harm, and
// a game it accepts must play on.
#include "fuzz/loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzkit::LoadSaveInput(data, size);
  return 0;
}
