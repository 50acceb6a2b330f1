// The player files as a user's folder may hold them: left-over temporary files of
// a write that was killed, save files that are symbolic links (to a file, to a
// device, to a folder), and the mode a new file gets.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/frame/paths.h"
#include "game/frame/reset.h"
#include "game/frame/savefile.h"
#include "game/frame/state.h"
#include "tests/harness/harness.h"

namespace {

namespace fs = std::filesystem;

String ReadAll(const String& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const String& path, const String& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A process id that surely runs no more: a child that has ended.
long DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return long(child);
}

class PlayerFilesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    HomeFolder = SandboxHome();
    FillNameTablesAndSequences();
    SetAndResetNeededVars();
    SoundON = 0;
  }
  String Save() const { return DocumentsPath(kSaveGameFile); }
  // Saves with Screen set to `room`; answers whether the game said it was saved.
  static bool SaveRoom(Int room) {
    Screen = room;
    ContinueSave();
    return QuitMsg == "Last action: Game was saved.";
  }
  // Loads the save into a fresh game; answers the room it held (-1 when refused).
  static Int LoadedRoom() {
    SetAndResetNeededVars();
    ContinueLoad();
    return ResultOfLoad == 0 ? Screen : -1;
  }
};

TEST_F(PlayerFilesTest, AKilledWritesLeftOverGoesWithTheNextSaveAndNothingElseDoes) {
  ASSERT_TRUE(SaveRoom(12));
  const String documents = SandboxHome() + "/Documents/";
  const String stale = Save() + ".tmp" + std::to_string(DeadPid()) + "-1";
  WriteAll(stale, "half a save");
  // Not ours, or not of this file, or of a process that still runs: all stay.
  const String keep[] = {
      Save() + ".tmp" + std::to_string(::getppid()) + "-4",
      Save() + ".tmpnotours",
      Save() + ".tmp12-",
      documents + "Other.sav.tmp" + std::to_string(DeadPid()) + "-1",
      documents + "notes.txt",
  };
  for (const String& f : keep) WriteAll(f, "keep");

  ASSERT_TRUE(SaveRoom(25));
  EXPECT_FALSE(fs::exists(stale));
  for (const String& f : keep) EXPECT_EQ(ReadAll(f), "keep") << f;
  EXPECT_EQ(LoadedRoom(), 25) << "the save is whole";
}

TEST_F(PlayerFilesTest, ASaveThatIsALinkIsWrittenThroughTheLink) {
  const String elsewhere = SandboxHome() + "/elsewhere";
  fs::create_directory(elsewhere);
  const String real = elsewhere + "/real.sav";
  WriteAll(real, "old");
  ::chmod(real.c_str(), 0600);
  fs::create_symlink("../elsewhere/real.sav", Save());

  ASSERT_TRUE(SaveRoom(41));
  EXPECT_TRUE(fs::is_symlink(Save())) << "the link survives";
  EXPECT_EQ(fs::read_symlink(Save()), "../elsewhere/real.sav");
  EXPECT_NE(ReadAll(real), "old") << "the link's target holds the new save";
  EXPECT_EQ(LoadedRoom(), 41);
  struct stat st;
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u) << "a replaced file keeps its mode";
  for (const auto& e : fs::directory_iterator(elsewhere))
    EXPECT_EQ(e.path().filename(), "real.sav") << "no temporary file is left";

  // A link that points nowhere yet makes its target.
  fs::remove(Save());
  fs::create_symlink(elsewhere + "/new.sav", Save());
  ASSERT_TRUE(SaveRoom(42));
  EXPECT_TRUE(fs::is_symlink(Save()));
  EXPECT_EQ(LoadedRoom(), 42);
}

TEST_F(PlayerFilesTest, ALinkToSomethingThatIsNoFileIsRefusedLikeAFailedWrite) {
  const String folder = SandboxHome() + "/a folder";
  fs::create_directory(folder);
  for (const String& target : {String("/dev/null"), folder}) {
    SCOPED_TRACE(target);
    fs::remove(Save());
    fs::create_symlink(target, Save());
    EXPECT_FALSE(SaveRoom(30));
    EXPECT_EQ(QuitMsg, "Last action: Game could not be saved!");
    EXPECT_TRUE(fs::is_symlink(Save()));
    EXPECT_EQ(fs::read_symlink(Save()), target);
  }
  EXPECT_TRUE(fs::is_empty(folder)) << "nothing is written into the folder";
}

TEST_F(PlayerFilesTest, ANewFileGetsTheUsualModeLessTheUmask) {
  for (mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
    SCOPED_TRACE(mask);
    fs::remove(Save());
    const mode_t old = ::umask(mask);
    const bool saved = SaveRoom(5);
    ::umask(old);
    ASSERT_TRUE(saved);
    struct stat st;
    ASSERT_EQ(::stat(Save().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u & ~mask);
  }
}

}  // namespace
