/*
 * Exercises the file class, the whole-file helpers and the path and folder functions against real
 * files in temporary folders. Relative paths resolve against a process-wide base directory, which
 * a scope object sets and then empties again. Where failures matter, a log capture records the
 * console text, so the tests fix the exact message, its line number and also silence. Some cases
 * rely on Linux behaviour, such as the /dev/full device and flock.
 */
#include "Runtime/Base/File.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Platform/Application/Testing/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The expected text includes the reported line number, so tests that use this have to change along
// with the place that logs the error.
std::string ErrorLine(const std::string& message, int line)
{
    return message + "\n \n(Filename:  Line: " + std::to_string(line) + ")\n\n";
}

// Tests run with a base directory; each restores an empty one.
struct BaseDirectoryScope
{
    // Declared after the temporary folder in the tests, so the base is emptied before that folder
    // is removed.
    explicit BaseDirectoryScope(const std::string& path) { SetBaseDirectory(path); }
    ~BaseDirectoryScope() { SetBaseDirectory(std::string()); }
};

TEST(Paths, PathToAbsolutePath)
{
    EXPECT_EQ(PathToAbsolutePath("/var/a"), "/var/a");
    EXPECT_EQ(PathToAbsolutePath("a/b"), "a/b"); // empty base: the path itself
    EXPECT_EQ(PathToAbsolutePath(""), "");
    BaseDirectoryScope base("/data");
    EXPECT_EQ(PathToAbsolutePath("a/b"), "/data/a/b");
    // An empty path means the base directory itself, which is why deleting an empty path needs a
    // refusal of its own.
    EXPECT_EQ(PathToAbsolutePath(""), "/data");
    EXPECT_EQ(PathToAbsolutePath("/x"), "/x");
}

TEST(File, SequentialAndPositionedAccess)
{
    TempFolder folder;
    BaseDirectoryScope base(folder.Path());
    File file;
    ASSERT_TRUE(file.Open("data.bin", kFileModeWrite));
    EXPECT_TRUE(file.Write("hello", 5));
    // Starts at offset 10 after 5 bytes were written, leaving a hole at 5 to 9; the position moves
    // to 15, the end of this write.
    EXPECT_TRUE(file.Write(10, "world", 5));
    EXPECT_EQ(file.GetPosition(), 15);
    file.Close();
    EXPECT_EQ(file.GetPath(), "");
    EXPECT_EQ(GetFileLength("data.bin"), 15);

    ASSERT_TRUE(file.Open(folder / "data.bin", kFileModeReadWrite));
    char buffer[16] = {};
    EXPECT_EQ(file.Read(10, buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_TRUE(file.Write(5, "_____", 5)); // fills the hole
    // Asks for 16 bytes of a 15-byte file and gets the count actually read.
    EXPECT_EQ(file.Read(0, buffer, 16), 15); // short at the end: no error
    EXPECT_EQ(std::string(buffer, 15), "hello_____world");
    EXPECT_EQ(file.GetPosition(), 15);
    // Carries on from where the positioned read ended, so the character lands at offset 15 and is
    // read back from there.
    EXPECT_TRUE(file.Write("!", 1)); // sequential write after a read
    char last = 0;
    EXPECT_EQ(file.Read(15, &last, 1), 1);
    EXPECT_EQ(last, '!');
    file.Close();
}

TEST(File, ReadAtTheEndReturnsZeroSilently)
{
    TempFolder folder;
    std::string path = folder.Write("ten", "0123456789");
    LogCapture capture;
    File file;
    ASSERT_TRUE(file.Open(path, kFileModeRead));
    char buffer[10];
    EXPECT_EQ(file.Read(buffer, 10), 10);
    EXPECT_EQ(file.Read(buffer, 10), 0);
    // A positioned read starting exactly at the length counts as the end too, not as a failed
    // seek.
    EXPECT_EQ(file.Read(10, buffer, 10), 0);
    file.Close();
    EXPECT_EQ(capture.Text(), "");
}

TEST(File, AppendStartsAtTheEnd)
{
    TempFolder folder;
    std::string path = folder.Write("log", std::string(100, 'a'));
    File file;
    ASSERT_TRUE(file.Open(path, kFileModeAppend));
    // The position starts at the existing length rather than 0, so later positions are true file
    // offsets.
    EXPECT_EQ(file.GetPosition(), 100);
    EXPECT_TRUE(file.Write("b", 1));
    EXPECT_EQ(file.GetPosition(), 101);
    file.Close();
    EXPECT_EQ(GetFileLength(path), 101);
}

TEST(File, MissingFileIsReportedWithThePathAsGiven)
{
    TempFolder folder;
    BaseDirectoryScope base(folder.Path());
    LogCapture capture;
    File file;
    EXPECT_FALSE(file.Open("missing.bin", kFileModeRead));
    EXPECT_FALSE(file.IsOpen());
    // The silent flag drops the message only; the open still fails. Two failed opens therefore
    // leave one line in the capture, naming the relative path and not the resolved one.
    EXPECT_FALSE(file.Open("missing.bin", kFileModeRead, kFileFlagSilent));
    EXPECT_EQ(capture.Text(), ErrorLine("Failed to open file at path: missing.bin", 294));
}

TEST(File, RetryFlagTriesFiveTimes)
{
    TempFolder folder;
    LogCapture capture;
    File file;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.Open(folder / "missing", kFileModeRead, kFileFlagSilent | kFileFlagRetry));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The lower bound shows that the tries are spaced by waits, the upper one that they come to an
    // end.
    EXPECT_GE(seconds, 0.78);
    EXPECT_LT(seconds, 3.0);
    EXPECT_EQ(capture.Text(), "");
}

TEST(File, FolderOrBadModeIsNoFile)
{
    TempFolder folder;
    LogCapture capture;
    File file;
    // On Linux a plain fopen for reading succeeds on a folder, so this is a different case from a
    // missing file.
    EXPECT_FALSE(file.Open(folder.Path(), kFileModeRead));
    EXPECT_FALSE(file.Open(folder / "x", 9));
    EXPECT_EQ(capture.Text(), ErrorLine("Failed to open file at path: " + folder.Path(), 294) +
                                  ErrorLine("Failed to open file at path: " + folder / "x", 294));
    EXPECT_EQ(GetFileLength(folder.Path()), 0);
    std::string text = "keep";
    // A folder is refused by the whole-file helpers as well, and its length reads as 0.
    EXPECT_FALSE(ReadStringFromFile(text, folder.Path()));
    char byte;
    EXPECT_FALSE(ReadFromFile(folder.Path(), &byte, 1));
}

TEST(File, EmptyPathWithEmptyBaseOpensNothing)
{
    LogCapture capture;
    File file;
    EXPECT_FALSE(file.Open("", kFileModeRead));
    EXPECT_EQ(capture.Text(), ErrorLine("Failed to open file at path: ", 294));
    EXPECT_FALSE(IsFileCreated(""));
    EXPECT_FALSE(CreateDirectory(""));
}

TEST(File, AccessWithoutAStreamIsReported)
{
    LogCapture capture;
    File file;
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 0);
    EXPECT_EQ(file.Read(0, buffer, 4), 0);
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_FALSE(file.Write(0, "x", 1));
    // Closing with nothing open counts as success and prints nothing.
    EXPECT_TRUE(file.Close());
    // The line numbers tell the four calls apart: sequential read, positioned read, sequential
    // write, positioned write.
    EXPECT_EQ(capture.Text(), ErrorLine("Reading failed because the file was not opened", 349) +
                                  ErrorLine("Reading failed because the file was not opened", 391) +
                                  ErrorLine("Writing failed because the file was not opened", 423) +
                                  ErrorLine("Writing failed because the file was not opened", 465));
}

TEST(File, FailedSeekMakesTheNextAccessSeek)
{
    TempFolder folder;
    std::string path = folder.Write("f", "abcdef");
    File file;
    ASSERT_TRUE(file.Open(path, kFileModeRead));
    LogCapture capture;
    char buffer[2];
    EXPECT_EQ(file.Read(-5, buffer, 2), 0);
    // After a failed seek the position is unknown and reads as -1, so the next positioned access
    // has to seek again instead of trusting it.
    EXPECT_EQ(file.GetPosition(), -1);
    EXPECT_EQ(capture.Prints().size(), 1u);
    // Searching backwards from index 0 can match only at the start, so this is a prefix test that
    // leaves the rest of the message open.
    EXPECT_EQ(capture.Text().rfind("Seeking in file " + path + "\n", 0), 0u);
    EXPECT_EQ(file.Read(2, buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "cd");
    file.Close();
}

TEST(File, WriteErrorIsReported)
{
    File file;
    // Linux opens this device normally but fails writes to it with a no-space error.
    ASSERT_TRUE(file.Open("/dev/full", kFileModeWrite));
    LogCapture capture;
    // 65536 bytes, more than a usual stream buffer holds, so the error shows in the write itself
    // and not at a later flush.
    std::string block(1 << 16, 'x');
    EXPECT_FALSE(file.Write(block.data(), static_cast<int>(block.size())));
    // A failed write does not advance the position.
    EXPECT_EQ(file.GetPosition(), 0);
    EXPECT_EQ(capture.Text().rfind("Writing to file /dev/full\n", 0), 0u);
    file.Close();
}

TEST(File, DestructorClosesAForgottenStream)
{
    TempFolder folder;
    {
        // The inner scope ends the file's life without a close; the length of 4 afterwards shows
        // that the data reached the disk.
        File file;
        ASSERT_TRUE(file.Open(folder / "out", kFileModeWrite));
        file.Write("data", 4);
    }
    EXPECT_EQ(GetFileLength(folder / "out"), 4);
}

TEST(WholeFile, ReadFromFile)
{
    TempFolder folder;
    // 53 bytes in all, with END at offset 50.
    std::string path = folder.Write("fifty", std::string(50, 'z') + "END");
    char buffer[100];
    std::fill(buffer, buffer + 100, 'q');
    EXPECT_FALSE(ReadFromFile(folder / "missing", buffer, 10));
    // The third argument is the byte count when no offset is given: 100 is more than the 53 there
    // are, and the buffer stays untouched.
    EXPECT_FALSE(ReadFromFile(path, buffer, 100));
    EXPECT_EQ(buffer[0], 'q'); // nothing read
    EXPECT_TRUE(ReadFromFile(path, buffer, 50, 3));
    EXPECT_EQ(std::string(buffer, 3), "END");
    // Offset 51 plus 3 bytes would need 54, one more than the file has.
    EXPECT_FALSE(ReadFromFile(path, buffer, 51, 3));
    EXPECT_FALSE(ReadFromFile(path, buffer, -1, 3));
    // Reading nothing at the very end is within range and succeeds.
    EXPECT_TRUE(ReadFromFile(path, buffer, 53, 0));
}

TEST(WholeFile, StringsAndBytes)
{
    TempFolder folder;
    std::string text = "stale";
    // An empty file is a success that clears the old text, unlike a missing one.
    EXPECT_TRUE(ReadStringFromFile(text, folder.Write("empty", "")));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(ReadStringFromFile(text, folder / "missing"));
    // The explicit length keeps the zero byte, at which a plain C string would end.
    std::string binary("a\0b", 3);
    EXPECT_TRUE(WriteBytesToFile(binary.data(), 3, folder / "bin"));
    EXPECT_TRUE(ReadStringFromFile(text, folder / "bin"));
    EXPECT_EQ(text, binary);
    LogCapture capture;
    EXPECT_FALSE(WriteBytesToFile("x", 1, folder / "no/such/dir/file"));
    EXPECT_EQ(capture.Text(), ErrorLine("Failed to open file at path: " + folder / "no/such/dir/file", 294));
}

TEST(FileSystem, CreateDirectory)
{
    TempFolder folder;
    std::string file = folder.Write("plain", "x");
    EXPECT_FALSE(CreateDirectory(file));
    // A folder that already exists counts as created, while a regular file of that name does not.
    EXPECT_TRUE(CreateDirectory(folder.Path()));
    EXPECT_TRUE(CreateDirectory(folder / "sub"));
    EXPECT_TRUE(IsDirectoryCreated(folder / "sub"));
    EXPECT_FALSE(IsFileCreated(folder / "sub"));
    EXPECT_TRUE(IsFileCreated(file));
    EXPECT_FALSE(CreateDirectory(folder / "a/b")); // no parents
    // The expected rights are rwxr-xr-x, 0755 in octal.
    EXPECT_EQ(fs::status(folder / "sub").permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                  fs::perms::others_exec);
}

TEST(FileSystem, CreateDirectoryRecursive)
{
    TempFolder folder;
    EXPECT_TRUE(CreateDirectoryRecursive(folder / "a/b/c"));
    EXPECT_TRUE(IsDirectoryCreated(folder / "a/b/c"));
    EXPECT_TRUE(CreateDirectoryRecursive(folder / "a/b"));
    std::string file = folder.Write("a/file", "x");
    EXPECT_FALSE(CreateDirectoryRecursive(file));
    // Fails because a parent on the way is a regular file.
    EXPECT_FALSE(CreateDirectoryRecursive(file + "/below"));
    // With an empty base and no slash there is nothing to create the folder under; the same kind
    // of name succeeds below once a base is set.
    EXPECT_FALSE(CreateDirectoryRecursive("relative-without-slash"));
    BaseDirectoryScope base(folder.Path());
    EXPECT_TRUE(CreateDirectoryRecursive("rel/one"));
    EXPECT_TRUE(IsDirectoryCreated(folder / "rel/one"));
    EXPECT_TRUE(CreateDirectoryRecursive("top"));
}

TEST(FileSystem, ListingSkipsIgnoredNames)
{
    TempFolder folder;
    for (const char* name : {"a", ".hidden", "CVS", "b~", "x.TMP", "y.tmp2"})
        folder.Write(name, "");
    std::set<std::string> contents;
    ASSERT_TRUE(GetFolderContentsAtPath(folder.Path(), contents));
    // Entries come back with the folder's path in front. The name y.tmp2 stays, as only a full
    // .tmp ending is ignored.
    EXPECT_EQ(contents, (std::set<std::string>{folder / "a", folder / "y.tmp2"}));
    EXPECT_FALSE(GetFolderContentsAtPath(folder / "missing", contents));
    EXPECT_FALSE(GetFolderContentsAtPath(folder / "a", contents));

    // Relative paths are listed from the base directory and kept relative.
    BaseDirectoryScope base(folder.Path());
    CreateDirectory("d");
    folder.Write("d/z", "");
    std::set<std::string> relative;
    ASSERT_TRUE(GetFolderContentsAtPath("d", relative));
    EXPECT_EQ(relative, std::set<std::string>{"d/z"});
}

TEST(FileSystem, IgnoredFileNames)
{
    struct Case
    {
        const char* name;
        bool ignored;
    };
    // CVS has to match as the whole name and .tmp as the ending, both in either case, so cvs2, tmp
    // and a.tmpx are kept. The empty name counts as ignored.
    const Case cases[] = {{"", true},       {".", true},      {"..", true},    {"cVs", true},  {"cvs2", false},
                          {"a~", true},     {".tmp", true},   {"a.TmP", true}, {"tmp", false}, {"a.tmpx", false},
                          {"normal", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsIgnoredFileName(c.name, static_cast<int>(std::strlen(c.name))), c.ignored) << c.name;
}

TEST(FileSystem, DeleteRemovesTreesButNotLinkTargets)
{
    TempFolder folder;
    TempFolder outside;
    std::string kept = outside.Write("kept", "x");
    CreateDirectoryRecursive(folder / "tree/a/b");
    folder.Write("tree/a/b/f", "1");
    folder.Write("tree/.hidden", "1");
    // The link points out of the tree. Deleting has to remove the link itself; following it would
    // take the kept file along.
    fs::create_symlink(outside.Path(), folder / "tree/link");
    EXPECT_TRUE(DeleteFileOrDirectory(folder / "tree"));
    EXPECT_FALSE(fs::exists(folder / "tree"));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_FALSE(DeleteFileOrDirectory(folder / "missing"));
    EXPECT_TRUE(DeleteFileOrDirectory(folder.Write("single", "x")));
}

TEST(FileSystem, DeleteRefusesTheEmptyPath)
{
    TempFolder folder;
    BaseDirectoryScope base(folder.Path());
    // With the base set, an empty path would resolve to this whole folder, so the surviving file
    // shows that the refusal comes before resolving.
    folder.Write("precious", "x");
    EXPECT_FALSE(DeleteFileOrDirectory(""));
    EXPECT_TRUE(IsFileCreated("precious"));
}

TEST(FileSystem, MoveRenames)
{
    TempFolder folder;
    std::string from = folder.Write("from", "x");
    EXPECT_TRUE(MoveFileOrDirectory(from, folder / "to"));
    EXPECT_TRUE(IsFileCreated(folder / "to"));
    // The source is gone after the first move, so a second one has nothing to rename.
    EXPECT_FALSE(MoveFileOrDirectory(from, folder / "again"));
}

TEST(FileSystem, InUseFollowsAdvisoryLocks)
{
    TempFolder folder;
    std::string path = folder.Write("tree/locked", "x");
    folder.Write("tree/free", "y");
    EXPECT_FALSE(IsFileOrDirectoryInUse(folder / "tree"));
    int descriptor = open(path.c_str(), O_RDONLY);
    // A flock lock belongs to the open file description, so another open of the same file
    // conflicts with it even within one process.
    ASSERT_EQ(flock(descriptor, LOCK_EX), 0);
    EXPECT_TRUE(IsFileOrDirectoryInUse(path));
    // A folder is in use as soon as one file below it is, though its other files stay free.
    EXPECT_TRUE(IsFileOrDirectoryInUse(folder / "tree"));
    EXPECT_FALSE(IsFileOrDirectoryInUse(folder / "tree/free"));
    // Closing the only descriptor releases the lock, so the same path reads as free right after.
    close(descriptor);
    EXPECT_FALSE(IsFileOrDirectoryInUse(path));
    EXPECT_FALSE(IsFileOrDirectoryInUse(folder / "missing"));
}
} // namespace
