// Damaged settings files: any bytes load, and what was loaded survives a save.
#include <cstdlib>

#include "fuzz/loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!fuzzkit::LoadSettingsInput(data, size)) std::abort();
  return 0;
}
