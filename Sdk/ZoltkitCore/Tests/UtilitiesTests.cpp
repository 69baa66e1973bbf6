// The file operations of the SDK's caches: what each does to a small tree,
// and the failures they log instead of raising.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Sdk/ZoltkitCore/ZOLTUtilities.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
TEST(ZoltUtilities, FileOperationsOnASmallTree)
{
    TempFolder folder;
    const std::string root = folder.Path();
    fs::create_directories(root + "/cache/sub");
    std::ofstream(root + "/cache/a.txt") << "a";
    std::ofstream(root + "/cache/sub/b.txt") << "b";
    // Starts after the tree is built and stays for the whole test, so the counts below cover every
    // operation.
    LogCapture log;

    EXPECT_TRUE(ZOLTUtilities::isFileExist(root + "/cache/a.txt"));
    EXPECT_TRUE(ZOLTUtilities::isFileExist(root + "/cache/sub"));
    EXPECT_FALSE(ZOLTUtilities::isFileExist(root + "/cache/none"));

    ZOLTUtilities::renameFile(root + "/cache/a.txt", root + "/cache/c.txt");
    EXPECT_TRUE(fs::exists(root + "/cache/c.txt"));
    ZOLTUtilities::renameFile(root + "/cache/none", root + "/cache/d.txt");
    EXPECT_FALSE(fs::exists(root + "/cache/d.txt")) << "a missing file renames to nothing";
    // The target's folder does not exist, so the rename fails. It is logged and not raised, and
    // the file stays under its old name.
    ZOLTUtilities::renameFile(root + "/cache/c.txt", root + "/missing/folder/c.txt");
    EXPECT_EQ(log.CountContaining("failed to rename " + root + "/cache/c.txt"), 1u);

    // Deleting a file that does not exist must pass quietly; the test only needs the call to
    // return.
    ZOLTUtilities::deleteFile(root + "/cache/none");
    ZOLTUtilities::clearDir(root + "/cache");
    EXPECT_TRUE(fs::is_directory(root + "/cache")) << "the folder stays";
    EXPECT_FALSE(fs::exists(root + "/cache/c.txt"));
    EXPECT_TRUE(fs::exists(root + "/cache/sub/b.txt")) << "a folder with content is not a file to delete";

    ZOLTUtilities::deleteFolder(root + "/cache");
    EXPECT_FALSE(fs::exists(root + "/cache"));

    EXPECT_TRUE(ZOLTUtilities::createDir(root + "/x/y/z", true));
    EXPECT_TRUE(fs::is_directory(root + "/x/y/z"));
    EXPECT_TRUE(ZOLTUtilities::createDir(root + "/x/y/z", false)) << "an existing path answers true";
    // Without the flag only the last folder is made, and "p" is missing. With it, the call above
    // made "x" and "x/y" on the way to "z".
    EXPECT_FALSE(ZOLTUtilities::createDir(root + "/p/q", false));
    // One line in all, so the call on the existing path logged nothing.
    EXPECT_EQ(log.CountContaining("Create directory Failed"), 1u);
}

TEST(ZoltUtilities, OnlyReadableUTF8FilesAreRead)
{
    TempFolder folder;
    const std::string good = folder.Path() + "/good.txt", bad = folder.Path() + "/bad.txt";
    // Two letters of two bytes each follow "gr", six bytes in all. The other file starts with
    // 0xff, a byte that never occurs in UTF-8.
    std::ofstream(good) << "gr\xc3\xbc\xc3\x9f";
    std::ofstream(bad) << "\xff\xfe";
    EXPECT_EQ(ZOLTUtilities::readUTF8File(good), "gr\xc3\xbc\xc3\x9f");
    EXPECT_EQ(ZOLTUtilities::readUTF8File(bad), std::nullopt);
    EXPECT_EQ(ZOLTUtilities::readUTF8File(folder.Path()), std::nullopt) << "a folder";
    EXPECT_EQ(ZOLTUtilities::readUTF8File(folder.Path() + "/none"), std::nullopt);
    // Opening and closing the stream makes an empty file. It reads as "", not as none, so callers
    // can tell empty from unreadable.
    std::ofstream(folder.Path() + "/empty.txt");
    EXPECT_EQ(ZOLTUtilities::readUTF8File(folder.Path() + "/empty.txt"), "");
}
} // namespace
