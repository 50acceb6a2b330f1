// Files, streams and embedded files: what the save, settings and log files rely on.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/harness/harness.h"

namespace {

namespace fs = std::filesystem;

// These tests check the stream, file and embedded-file functions by comparing what they do with
// what plain standard library calls see on disk. A test prepares bytes in a sandbox folder or
// registers an embedded block, runs the functions under test, then looks at the raw result, so a
// reader and a writer that share a mistake cannot hide it from each other. The write failure limit
// lives outside the streams, so the fixture switches it off after each test, before the base class
// cleans up.
class StreamTest : public HeadlessTest {
 protected:
  void TearDown() override {
    SetWriteFailureAfter(-1);
    HeadlessTest::TearDown();
  }

  String Path(const String& name) const { return SandboxHome() + "/" + name; }

  // The temporary stream closes at the end of the statement, so the bytes are on disk when this
  // returns. Binary mode keeps CR and LF as given, and an earlier file is replaced.
  static void Put(const String& path, const String& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A file that cannot be opened gives an empty string, just as an empty file does.
  static String Get(const String& path) {
    std::ifstream in(path, std::ios::binary);
    return String(std::istreambuf_iterator<char>(in), {});
  }
  // Names in the folder other than the ones given: left-over temporary files.
  static std::vector<String> Entries(const String& folder) {
    // The list holds each entry of the folder in the iterator's unspecified order. Callers compare
    // it with a single name, so the order does not matter and one extra file makes the comparison
    // fail.
    std::vector<String> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    return names;
  }
};

// One input and the lines it must split into. Bytes that contain a zero need a String built with
// an explicit length, or the literal would end at that zero.
struct LineCase {
  const char* name;
  String bytes;
  std::vector<String> lines;  // then only empty lines
};

TEST_F(StreamTest, ReadLineSplitsDropsCrAndStopsAtZero) {
  // In "zero then lf" the zero ends "x", the CR is dropped and the LF then ends an empty line of
  // its own, so "y" comes third.
  const LineCase cases[] = {
      {"crlf", "one\r\ntwo\r\n", {"one", "two"}},
      {"cr anywhere", "a\rb\r\r\nc\rd", {"ab", "cd"}},
      {"zero ends a line", String("abc\0def\r\n", 9), {"abc", "def"}},
      {"zero then lf", String("x\0\r\ny\r\n", 7), {"x", "", "y"}},
      {"no final lf", "last", {"last"}},
      {"empty lines", "\r\n\n\r\nz\n", {"", "", "", "z"}},
      {"high bytes", "\xff\x80\xe9\r\n", {"\xff\x80\xe9"}},
      {"empty file", "", {}},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Both kinds of stream: a disk file and an embedded block.
    String file = Path("lines" + std::to_string(n) + ".txt");
    Put(file, c.bytes);
    static std::vector<String> keep;  // the registry keeps pointers, not copies
    keep.push_back(c.bytes);
    // The counter moves on only here, so the disk file and the block of one case share a number.
    // Each case needs a new name because a name already registered is refused.
    String name = "test\\lines" + std::to_string(n++);
    ASSERT_EQ(IncbinAdd(name, keep.back().data(), keep.back().size()), 1);
    for (String path : {file, "incbin::" + name}) {
      TStream s = ReadFile(path);
      ASSERT_TRUE(s) << path;
      for (const String& want : c.lines) EXPECT_EQ(ReadLine(s), want) << c.name << " " << path;
      // A final CR LF must not produce one more empty line: "one\r\ntwo\r\n" is at its end right
      // after "two".
      EXPECT_TRUE(Eof(s)) << c.name;
      for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadLine(s), "") << c.name << " past the end";
      EXPECT_FALSE(StreamDamaged(s));
      EXPECT_TRUE(CloseStream(s));
    }
  }
}

TEST_F(StreamTest, ReadLineCutsOverlongLinesAndMarksDamage) {
  String file = Path("long.txt");
  // With a limit of 5, the first line fits exactly. The second keeps 5 of its 20 characters and
  // the other 15 are skipped, so the third read starts at "next" and not inside the x's.
  Put(file, "12345\r\n" + String(20, 'x') + "\r\nnext\r\n");
  TStream s = ReadFile(file);
  ASSERT_TRUE(s);
  EXPECT_EQ(ReadLine(s, 5), "12345");  // exactly the limit (CR not counted)
  EXPECT_FALSE(StreamDamaged(s));
  EXPECT_EQ(ReadLine(s, 5), "xxxxx");  // cut; the rest of that line is skipped
  EXPECT_TRUE(StreamDamaged(s));
  EXPECT_EQ(ReadLine(s, 5), "next");
  EXPECT_EQ(ReadLine(s, 5), "");
  EXPECT_TRUE(StreamDamaged(s));  // stays marked
}

TEST_F(StreamTest, WritersProduceExactBytesAndReadersReadThemBack) {
  String file = Path("data.bin");
  TStream w = WriteFile(file);
  ASSERT_TRUE(w);
  EXPECT_TRUE(WriteLine(w, "Ab\xff"));
  EXPECT_TRUE(WriteLine(w, ""));
  EXPECT_TRUE(WriteString(w, "x y"));
  EXPECT_TRUE(WriteInt(w, -2));
  EXPECT_TRUE(WriteInt(w, 0x12345678));
  EXPECT_TRUE(WriteByte(w, 300));  // low 8 bits
  EXPECT_TRUE(WriteByte(w, -1));
  const unsigned char raw[] = {1, 2, 3};
  EXPECT_TRUE(WriteBytes(w, raw, 3));
  // The lines take 5 and 2 bytes, the string 3, the two ints 8, the single bytes 2 and the raw
  // block 3: 23 in all.
  EXPECT_EQ(StreamSize(w), 23);
  EXPECT_TRUE(CloseStream(w));
  EXPECT_FALSE(w);  // closing drops the handle

  // Ints are stored low byte first: -2 becomes fe ff ff ff and 0x12345678 becomes 78 56 34 12. The
  // byte 300 is 0x12c, which leaves 0x2c.
  const unsigned char want[] = {'A', 'b', 0xff, 13, 10, 13, 10, 'x', ' ', 'y', 0xfe, 0xff, 0xff,
                                0xff, 0x78, 0x56, 0x34, 0x12, 0x2c, 0xff, 1, 2, 3};
  String bytes = Get(file);
  ASSERT_EQ(bytes.size(), sizeof want);
  EXPECT_EQ(bytes, String(reinterpret_cast<const char*>(want), sizeof want));
  EXPECT_EQ(FileSize(file), Int(sizeof want));

  TStream r = ReadFile(file);
  ASSERT_TRUE(r);
  EXPECT_EQ(StreamSize(r), Int(sizeof want));
  EXPECT_EQ(ReadLine(r), "Ab\xff");
  EXPECT_EQ(ReadLine(r), "");
  // "x y" was written without a line ending, so it has to be read back by its length.
  unsigned char three[3];
  EXPECT_EQ(ReadBytes(r, three, 3), 3u);
  EXPECT_EQ(ReadInt(r), -2);
  EXPECT_EQ(ReadInt(r), 0x12345678);
  EXPECT_EQ(ReadByte(r), 0x2c);
  EXPECT_EQ(ReadByte(r), 255);
  EXPECT_FALSE(Eof(r));
  // A cut-off int reads as 0, not as a value made of the bytes 1, 2, 3, and those bytes are used
  // up, so the stream is at its end afterwards.
  EXPECT_EQ(ReadInt(r), 0);  // only three bytes were left
  EXPECT_TRUE(Eof(r));
  EXPECT_EQ(ReadByte(r), 0);
  EXPECT_EQ(ReadBytes(r, three, 3), 0u);
  EXPECT_TRUE(CloseStream(r));
}

TEST_F(StreamTest, OpeningFollowsTheFileRules) {
  String folder = Path("adir");
  fs::create_directory(folder);
  String fifo = Path("fifo");
  // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
  // test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  EXPECT_FALSE(ReadFile(folder)) << "a folder is not a file";
  EXPECT_FALSE(ReadFile(fifo)) << "only regular files are read (and the open must not block)";
  EXPECT_FALSE(ReadFile(Path("missing")));
  EXPECT_FALSE(ReadFile(""));
  EXPECT_FALSE(WriteFile(folder));
  EXPECT_FALSE(WriteFileAtomic(folder));
  // No folder is made on the way.
  EXPECT_FALSE(WriteFile(Path("nofolder/file.txt")));
  EXPECT_FALSE(WriteFileAtomic(Path("nofolder/file.txt")));
  EXPECT_FALSE(fs::exists(Path("nofolder")));

  // Backslashes of a plain path are folder separators.
  TStream w = WriteFile(SandboxHome() + "\\Documents\\QuorvaneSave.sav");
  ASSERT_TRUE(w);
  WriteLine(w, "1");
  EXPECT_TRUE(CloseStream(w));
  EXPECT_EQ(Get(DocumentsPath("QuorvaneSave.sav")), "1\r\n");
  EXPECT_EQ(FileSize(SandboxHome() + "\\Documents\\QuorvaneSave.sav"), 3);

  // Writing replaces an earlier, longer file.
  w = WriteFile(DocumentsPath("QuorvaneSave.sav"));
  ASSERT_TRUE(w);
  EXPECT_TRUE(CloseStream(w));
  EXPECT_EQ(FileSize(DocumentsPath("QuorvaneSave.sav")), 0);

  // The answers are 0 for a missing path or a pipe, 1 for a regular file and 2 for a folder. A
  // size of -1 means there is no such file, which keeps it apart from an empty file's 0.
  EXPECT_EQ(FileType(Path("missing")), 0);
  EXPECT_EQ(FileType(DocumentsPath("QuorvaneSave.sav")), 1);
  EXPECT_EQ(FileType(folder), 2);
  EXPECT_EQ(FileType(fifo), 0);
  EXPECT_EQ(FileSize(folder), -1);
  EXPECT_EQ(FileSize(Path("missing")), -1);

  EXPECT_FALSE(DeleteFile(folder));
  EXPECT_TRUE(fs::exists(folder));
  EXPECT_TRUE(DeleteFile(DocumentsPath("QuorvaneSave.sav")));
  EXPECT_EQ(FileType(DocumentsPath("QuorvaneSave.sav")), 0);
  EXPECT_FALSE(DeleteFile(DocumentsPath("QuorvaneSave.sav")));
}

TEST_F(StreamTest, NullAndClosedStreamsAreHarmless) {
  TStream none;
  EXPECT_FALSE(CloseStream(none));
  EXPECT_EQ(ReadLine(none), "");
  EXPECT_FALSE(WriteLine(none, "x"));
  EXPECT_FALSE(WriteInt(none, 1));
  EXPECT_EQ(ReadInt(none), 0);
  EXPECT_EQ(ReadByte(none), 0);
  // A null stream counts as ended, so a loop that reads until Eof stops at once.
  EXPECT_TRUE(Eof(none));
  EXPECT_EQ(StreamSize(none), -1);
  EXPECT_FALSE(StreamDamaged(none));

  // A second handle to a closed stream sees a closed stream, not freed memory.
  TStream w = WriteFile(Path("twice.txt"));
  ASSERT_TRUE(w);
  // Both handles refer to one stream. Closing through the first clears only that handle, so the
  // copy is still set and must find the stream closed.
  TStream copy = w;
  EXPECT_TRUE(CloseStream(w));
  EXPECT_FALSE(WriteLine(copy, "late"));
  EXPECT_FALSE(CloseStream(copy));
  EXPECT_EQ(FileSize(Path("twice.txt")), 0);
}

TEST_F(StreamTest, WriteErrorsReachCloseStream) {
  // The device is always full: the buffered bytes fail when they are flushed.
  TStream w = WriteFile("/dev/full");
  if (!w) GTEST_SKIP() << "no /dev/full here";
  // The result is not checked, because a buffered write can look successful; the close has to
  // report the loss.
  WriteLine(w, "a save that cannot be written");
  EXPECT_FALSE(CloseStream(w));

  // The same with a failing disk file.
  w = WriteFile(Path("plain.txt"));
  ASSERT_TRUE(w);
  // "ab" with its CR LF uses up exactly these 4 bytes, so the next line is the first to fail.
  SetWriteFailureAfter(4);
  EXPECT_TRUE(WriteLine(w, "ab"));
  EXPECT_FALSE(WriteLine(w, "cd"));
  SetWriteFailureAfter(-1);
  // The limit is already lifted here, so this failure can only come from the error the stream
  // remembers.
  EXPECT_FALSE(WriteLine(w, "ef")) << "a failed stream stays failed";
  EXPECT_FALSE(CloseStream(w));
}

TEST_F(StreamTest, AtomicWriteReplacesOnlyAfterACompleteWrite) {
  String target = DocumentsPath("QuorvaneSettings.dat");
  Put(target, "old settings");
  chmod(target.c_str(), 0640);

  // A write fails half way (a full disk, say): the old file stays, no debris.
  TStream w = WriteFileAtomic(target);
  ASSERT_TRUE(w);
  // "new" and its line ending take 5 of the 10 bytes, and the 26 bytes of the next line no longer
  // fit.
  SetWriteFailureAfter(10);
  EXPECT_TRUE(WriteLine(w, "new"));
  EXPECT_FALSE(WriteLine(w, "settings that do not fit"));
  SetWriteFailureAfter(-1);
  EXPECT_EQ(Get(target), "old settings") << "nothing may change before the close";
  EXPECT_FALSE(CloseStream(w));
  EXPECT_EQ(Get(target), "old settings");
  EXPECT_EQ(Entries(DocumentsPath("")), std::vector<String>{"QuorvaneSettings.dat"});

  // A stream dropped without a close is abandoned the same way.
  w = WriteFileAtomic(target);
  ASSERT_TRUE(w);
  WriteLine(w, "half");
  // This drops the last handle without CloseStream, so the unfinished text must be discarded and
  // not put in place.
  w.reset();
  EXPECT_EQ(Get(target), "old settings");
  EXPECT_EQ(Entries(DocumentsPath("")), std::vector<String>{"QuorvaneSettings.dat"});

  // A complete write replaces it, with its permissions.
  w = WriteFileAtomic(target);
  ASSERT_TRUE(w);
  EXPECT_TRUE(WriteLine(w, "new"));
  EXPECT_TRUE(WriteInt(w, 7));
  EXPECT_EQ(StreamSize(w), 9);
  EXPECT_TRUE(CloseStream(w));
  // The length is given because the int 7 ends in three zero bytes: 5 bytes of text and 4 of int
  // make 9.
  EXPECT_EQ(Get(target), String("new\r\n\x07\0\0\0", 9));
  EXPECT_EQ(Entries(DocumentsPath("")), std::vector<String>{"QuorvaneSettings.dat"});
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  // The mask leaves only the permission bits, which must match the mode set on the old file at the
  // start.
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A file that did not exist yet.
  w = WriteFileAtomic(DocumentsPath("QuorvaneSpeech.log"));
  ASSERT_TRUE(w);
  WriteString(w, "hello\r\n");
  EXPECT_TRUE(CloseStream(w));
  EXPECT_EQ(Get(DocumentsPath("QuorvaneSpeech.log")), "hello\r\n");
}

TEST_F(StreamTest, AtomicWriteFailsCleanlyWhenTheRenameCannotHappen) {
  // The folder is moved away while the file is written: the rename fails.
  String folder = Path("moving");
  fs::create_directory(folder);
  Put(folder + "/f.txt", "old");
  TStream w = WriteFileAtomic(folder + "/f.txt");
  ASSERT_TRUE(w);
  WriteLine(w, "new");
  fs::rename(folder, Path("moved"));
  // The close must report this, since the write before it gave no sign that the file could not be
  // put in place.
  EXPECT_FALSE(CloseStream(w));
  EXPECT_EQ(Get(Path("moved/f.txt")), "old");
}

TEST_F(StreamTest, EmbeddedFilesOpenByExactNameInAnySchemeCase) {
  // The array is static because the registry keeps the pointer. The length passed on leaves out
  // the literal's closing zero.
  static const char dot[] = "PNG-bytes\r\nsecond";
  ASSERT_EQ(IncbinAdd("gfx\\dot.png", dot, sizeof dot - 1), 1);
  static const char other[] = "other";
  EXPECT_EQ(IncbinAdd("gfx\\dot.png", other, sizeof other - 1), 0) << "the first registration wins";
  EXPECT_EQ(IncbinLen("gfx\\dot.png"), Int(sizeof dot - 1));
  EXPECT_EQ(IncbinPtr("gfx\\dot.png"), reinterpret_cast<const unsigned char*>(dot));
  EXPECT_EQ(IncbinLen("gfx\\nothing.png"), 0);
  EXPECT_EQ(IncbinPtr("gfx\\nothing.png"), nullptr);

  for (const char* path : {"incbin::gfx\\dot.png", "IncBin::gfx\\dot.png", "INCBIN::gfx\\dot.png"}) {
    TStream s = ReadFile(path);
    ASSERT_TRUE(s) << path;
    EXPECT_EQ(StreamSize(s), Int(sizeof dot - 1));
    EXPECT_EQ(ReadLine(s), "PNG-bytes");
    EXPECT_FALSE(WriteLine(s, "x")) << "embedded files are read-only";
    // The refused write must not move the read position, so reading goes on with the second line.
    EXPECT_EQ(ReadLine(s), "second");
    EXPECT_TRUE(Eof(s));
    EXPECT_TRUE(CloseStream(s));
  }
  // The name is matched exactly: no case folding, no slash conversion.
  EXPECT_FALSE(ReadFile("incbin::gfx/dot.png"));
  EXPECT_FALSE(ReadFile("incbin::GFX\\dot.png"));
  EXPECT_FALSE(ReadFile("incbin::gfx\\dot.png "));
  EXPECT_FALSE(ReadFile("incbin:gfx\\dot.png"));
  EXPECT_FALSE(WriteFile("incbin::gfx\\dot.png"));
  EXPECT_FALSE(WriteFileAtomic("incbin::gfx\\dot.png"));

  String name;
  EXPECT_TRUE(IsIncbinPath("IncBin::res\\Theme.ogg", &name));
  EXPECT_EQ(name, "res\\Theme.ogg");
  EXPECT_FALSE(IsIncbinPath("res\\Theme.ogg"));
  // Backslashes are part of an embedded name, so such a path stays as it is, while in a plain path
  // they become slashes.
  EXPECT_EQ(NormalisePath("IncBin::res\\Theme.ogg"), "IncBin::res\\Theme.ogg");
  EXPECT_EQ(NormalisePath("a\\b\\c.ogg"), "a/b/c.ogg");
}

TEST_F(StreamTest, EmbeddedNamesNeverReachTheDisk) {
  // A disk file whose name looks like an embedded path is not what "incbin::" means.
  struct Cwd {
    // The folder is remembered before the change below, and the destructor goes back to it when
    // the test body ends, before TearDown runs.
    fs::path old = fs::current_path();
    ~Cwd() { fs::current_path(old); }
  } restore;
  fs::current_path(SandboxHome());
  // This makes a real file in the current folder, so a function that treated the name as a disk
  // path would find it.
  Put("incbin::ghost", "disk");
  EXPECT_FALSE(ReadFile("incbin::ghost"));
  EXPECT_EQ(FileType("incbin::ghost"), 0);
  EXPECT_FALSE(DeleteFile("incbin::ghost"));
  EXPECT_TRUE(fs::exists("incbin::ghost"));
}

}  // namespace
