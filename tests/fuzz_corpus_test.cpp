// Every file of the fuzz targets' corpus goes through the loaders as the fuzzers
// feed them, so the suite keeps what fuzzing has found without needing clang.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/loaders.h"
#include "tests/harness/harness.h"

namespace {

namespace fs = std::filesystem;

// Reads each corpus file as raw bytes and passes it to the loader of its target. The files come
// from fuzz/corpus under QUORVANE_SOURCE_DIR, or under the working directory when that is unset. A
// missing folder gives an empty list, which the test rejects so that it can't pass without input.
// The list is sorted because directory iteration has no fixed order.
std::vector<fs::path> CorpusFiles(const char* target) {
  std::vector<fs::path> files;
  const char* source = std::getenv("QUORVANE_SOURCE_DIR");
  const fs::path folder = fs::path(source ? source : ".") / "fuzz" / "corpus" / target;
  if (fs::is_directory(folder))
    for (const auto& e : fs::directory_iterator(folder))
      if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::uint8_t> Bytes(const fs::path& path) {
  // Binary mode keeps line-ending translation from altering the input on platforms that do it.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzCorpusTest, EveryFileLoadsOrIsRefusedAndSettingsSurviveASave) {
  const auto saves = CorpusFiles("save");
  const auto settings = CorpusFiles("settings");
  ASSERT_FALSE(saves.empty());
  ASSERT_FALSE(settings.empty());
  int accepted = 0;
  for (const fs::path& f : saves) {
    SCOPED_TRACE(f.filename().string());
    const auto bytes = Bytes(f);
    const Int result = fuzzkit::LoadSaveInput(bytes.data(), bytes.size());
    EXPECT_GE(result, 0);
    EXPECT_LE(result, 4);
    // Zero counts as a load; 1 to 4 are also valid results but add nothing here.
    if (result == 0) ++accepted;
  }
  EXPECT_GT(accepted, 0) << "at least one file of the corpus is a save the game takes";
  for (const fs::path& f : settings) {
    SCOPED_TRACE(f.filename().string());
    const auto bytes = Bytes(f);
    EXPECT_TRUE(fuzzkit::LoadSettingsInput(bytes.data(), bytes.size()));
  }
  std::error_code ec;
  fs::remove_all(HomeFolder, ec);
}

}  // namespace
