/*
 * Tests TFileReplacement, which writes new contents beside the target under a temporary name and
 * puts them in place only on Commit. It also tests TFileReplacementSet, which commits several
 * files so that all change or none do. The fixture owns a private QTemporaryDir and offers plain
 * read, write and sorted listing helpers. The tests check that mode and owner are kept, that links
 * and pipes are handled, that abandoned or failed replacements leave nothing beside, that a
 * simulated full disk affects whole sets, and that a target deleted before Commit is still
 * written.
 */
#include "platform/system/FileReplacement.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/Exceptions.h"
#include "support/FileSizeLimit.h"

namespace {

class FileReplacementTest : public ::testing::Test {
 protected:
  AnsiString Path(const std::string& Name) const { return FFolder.path().toStdString() + "/" + Name; }

  static void WriteFile(const AnsiString& Path, const std::string& Bytes) {
    std::ofstream(Path, std::ios::binary | std::ios::trunc) << Bytes;
  }
  // Reads every byte. A missing file yields an empty string.
  static std::string ReadFile(const AnsiString& Path) {
    std::ifstream file(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  // Write alone changes nothing; only Commit puts the new contents in place.
  static void Replace(const AnsiString& FileName, const std::string& Bytes) {
    TFileReplacement file(FileName);
    file.Write(Bytes);
    file.Commit();
  }
  // The names in the folder, hidden ones included.
  std::vector<std::string> Names() const {
    // Hidden names are listed too, so a leftover temporary file would make the comparisons fail.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FFolder.path().toStdString())) {
      names.push_back(entry.path().filename());
    }
    // Sorted so that comparisons do not depend on directory order.
    std::sort(names.begin(), names.end());
    return names;
  }
  // lstat does not follow symlinks, so a link is reported as a link.
  static struct stat Status(const AnsiString& Path) {
    struct stat status {};
    EXPECT_EQ(::lstat(Path.c_str(), &status), 0) << Path;
    return status;
  }

 private:
  QTemporaryDir FFolder;
};

mode_t ProcessUmask() {
  // The umask can only be read by setting it, so it is set to 0 and then put straight back.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

TEST_F(FileReplacementTest, TheNewFileKeepsTheOldOnesPermissionsAndOwner) {
  struct TCase {
    const char* What;
    mode_t OldMode;  // 0: no old file
    mode_t Expected;
  };
  // The old mode is kept even where the umask would narrow a new file, as with 0666. A new file
  // gets 0666 & ~umask, so a umask of 022 gives 0644.
  const TCase cases[] = {
      {"readable by the group only", 0640, 0640},
      {"private", 0600, 0600},
      {"open to everyone, beyond the umask", 0666, 0666},
      {"a program", 0755, 0755},
      {"a new file, as the umask has it", 0, 0666 & ~ProcessUmask()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const AnsiString path = Path("results.html");
    // Removed so that the new-file case starts with no file; the earlier cases leave one.
    std::filesystem::remove(path);
    if (c.OldMode != 0) {
      WriteFile(path, "old");
      ASSERT_EQ(::chmod(path.c_str(), c.OldMode), 0);
    }
    Replace(path, "new");
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(Status(path).st_mode & 07777, c.Expected);
  }
  // Only a privileged process can give a file to someone else; one that can keeps the owner.
  if (::geteuid() == 0) {
    const AnsiString path = Path("results.html");
    // 4321 and 4322 are arbitrary ids; what matters is that they differ from the test's own user.
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    Replace(path, "newer");
    EXPECT_EQ(Status(path).st_uid, 4321u);
    EXPECT_EQ(Status(path).st_gid, 4322u);
  }
}

TEST_F(FileReplacementTest, ALinkStaysAndADeviceOrPipeIsWrittenInPlace) {
  const AnsiString target = Path("target.csv");
  const AnsiString link = Path("link.csv");
  WriteFile(target, "old");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  // Writing through the link replaces the target's contents and leaves the link a link.
  Replace(link, "through the link");
  EXPECT_TRUE(S_ISLNK(Status(link).st_mode));
  EXPECT_EQ(ReadFile(target), "through the link");

  const AnsiString pipe = Path("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // O_NONBLOCK lets the read end open with no writer present. Once a reader exists, the write side
  // can open the FIFO without blocking.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Replace(pipe, "down the pipe");
  char got[32] = {};
  // 13 is the length of "down the pipe". got is zero-filled and larger, so the string ends there.
  EXPECT_EQ(::read(reader, got, sizeof got), 13);
  EXPECT_EQ(std::string(got), "down the pipe");
  ::close(reader);
  EXPECT_TRUE(S_ISFIFO(Status(pipe).st_mode));
  // Neither the link nor the pipe leaves a temporary file behind.
  EXPECT_EQ(Names(), (std::vector<std::string>{"link.csv", "pipe", "target.csv"}));
}

TEST_F(FileReplacementTest, AReplacementLeftOrFailedLeavesTheOldFileAndNothingBeside) {
  const AnsiString path = Path("race.txt");
  WriteFile(path, "old text");
  {
    // Destroyed without Commit, the replacement leaves the old contents and no temporary file.
    TFileReplacement abandoned(path);
    abandoned.Write("half of a new");
  }
  EXPECT_EQ(ReadFile(path), "old text");
  EXPECT_EQ(Names(), std::vector<std::string>{"race.txt"});

  // A writer that opens the file by name may put a file of its own in its place.
  {
    TFileReplacement byName(path);
    // Whatever file stands under the temporary name at Commit is what gets put in place, even one
    // that took its place by rename.
    WriteFile(byName.GetTemporaryName() + ".own", "written by name");
    ASSERT_EQ(::rename((byName.GetTemporaryName() + ".own").c_str(), byName.GetTemporaryName().c_str()), 0);
    byName.Commit();
  }
  EXPECT_EQ(ReadFile(path), "written by name");

  std::filesystem::create_directory(Path("folder.txt"));
  try {
    TFileReplacement inTheWay(Path("folder.txt"));
    ADD_FAILURE() << "a folder was taken for a file";
  } catch (const EFCreateError& error) {
    // The message is "Cannot create file" with the quoted path, followed by the system error text.
    EXPECT_EQ(error.Message, "Cannot create file \"" + Path("folder.txt") + "\". Is a directory");
  }
  try {
    TFileReplacement nowhere(Path("missing/x.txt"));
    ADD_FAILURE() << "a file was made in a missing folder";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(error.Message, "Cannot create file \"" + Path("missing/x.txt") + "\". No such file or directory");
  }
  // Constructors that failed leave nothing in the folder.
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder.txt", "race.txt"}));
}

TEST_F(FileReplacementTest, FilesReplacedTogetherAreAllOldOrAllNew) {
  // With the 8192-byte limit the two short pages fit and the 20000-byte one does not.
  const std::vector<std::string> names = {"15k.html", "10k.html", "index.html"};
  // The last page cannot be written whole: the disk fills up.
  const std::string longPage(20000, 'x');
  // Files that are not waited onto the disk are replaced just as whole and together.
  for (const TReplacementFlush flush : {TReplacementFlush::rfToDisk, TReplacementFlush::rfRenameOnly}) {
    SCOPED_TRACE(flush == TReplacementFlush::rfToDisk ? "put on the disk" : "renamed only");
    for (const std::string& name : names) WriteFile(Path(name), "old " + name);
    {
      // The limit and the set both end at this closing brace, and the set is never committed.
      const TFileSizeLimit fullDisk(8192);
      TFileReplacementSet pages(flush);
      pages.Add(Path(names[0])).Write("new 15k");
      pages.Add(Path(names[1])).Write("new 10k");
      try {
        pages.Add(Path(names[2])).Write(longPage);
        ADD_FAILURE() << "the page fitted";
      } catch (const EWriteError& error) {
        // The failed write raises EWriteError with the system text for an oversized file.
        EXPECT_EQ(error.Message, "Cannot write file \"" + Path(names[2]) + "\". File too large");
      }
    }
    // The two pages that were written in full stay old as well, because the set never committed.
    for (const std::string& name : names) EXPECT_EQ(ReadFile(Path(name)), "old " + name);
    EXPECT_EQ(Names(), (std::vector<std::string>{"10k.html", "15k.html", "index.html"}));

    // Without the limit the same three pages commit together.
    TFileReplacementSet pages(flush);
    pages.Add(Path(names[0])).Write("new 15k");
    pages.Add(Path(names[1])).Write("new 10k");
    pages.Add(Path(names[2])).Write(longPage);
    pages.Commit();
    EXPECT_EQ(ReadFile(Path(names[0])), "new 15k");
    EXPECT_EQ(ReadFile(Path(names[1])), "new 10k");
    EXPECT_EQ(ReadFile(Path(names[2])), longPage);
    EXPECT_EQ(Names(), (std::vector<std::string>{"10k.html", "15k.html", "index.html"}));
  }
}

TEST_F(FileReplacementTest, AFileWhoseOldOneWentMeanwhileIsStillPutInPlace) {
  for (const TReplacementFlush flush : {TReplacementFlush::rfToDisk, TReplacementFlush::rfRenameOnly}) {
    SCOPED_TRACE(flush == TReplacementFlush::rfToDisk ? "put on the disk" : "renamed only");
    const AnsiString path = Path("index.html");
    WriteFile(path, "old");
    TFileReplacementSet pages(flush);
    pages.Add(path).Write("new");
    // The old file goes away between Write and Commit.
    std::filesystem::remove(path);
    pages.Commit();
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"index.html"});
  }
}
