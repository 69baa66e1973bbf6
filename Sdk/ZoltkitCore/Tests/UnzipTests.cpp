// Unpacking an archive held in memory: the same tree as unpacking its file,
// and the same refusals for bytes that are no archive or leave the folder.
#include "Platform/Application/Testing/ReadFileBytes.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Sdk/ZoltkitCore/Testing/ZipWriter.h"
#include "Sdk/ZoltkitCore/ZoltUnzip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace
{
// Goes through a file because the zip writer takes a path. The bytes are read before the folder
// object ends. EXPECT is used since gtest's ASSERT macros cannot stand in a function that returns
// a value.
std::string ZipBytes(const std::vector<TestZipEntry>& entries)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/made.zip";
    EXPECT_TRUE(WriteTestZip(path, entries));
    return ReadFileBytes(path);
}

// Every file below the folder, by its relative name, with its bytes.
std::map<std::string, std::string> TreeOf(const std::string& root)
{
    // Folders are entered too, with "/" as their value, so two trees differ even if only an empty
    // folder is missing.
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        tree[fs::relative(entry.path(), root).string()] = entry.is_directory() ? "/" : ReadFileBytes(entry.path());
    return tree;
}

TEST(ZoltUnzipBytes, GivesTheTreeTheArchiveFileGives)
{
    // "css/" has an entry of its own while "css/deep" has none and must be made for its file. The
    // large file is 70000 + 3 = 70003 bytes. The length 3 is given for the last one because a
    // plain literal would end at its first zero byte.
    const std::string bytes = ZipBytes({{"index.html", "<html>shelf</html>"},
                                        {"css/", ""},
                                        {"css/deep/shelf.css", std::string(70000, 'x') + "end"},
                                        {"click.mp3", std::string("\0\1\2", 3)}});
    TempFolder fromFile, fromMemory;
    std::ofstream(fromFile.Path() + "/archive.zip", std::ios::binary) << bytes;
    ASSERT_EQ(ZoltUnzipArchive(fromFile.Path() + "/archive.zip", fromFile.Path() + "/out"), ZoltUnzipResult::kDone);
    ASSERT_EQ(ZoltUnzipBytes(bytes, fromMemory.Path() + "/out"), ZoltUnzipResult::kDone);
    const auto tree = TreeOf(fromMemory.Path() + "/out");
    EXPECT_EQ(tree, TreeOf(fromFile.Path() + "/out"));
    EXPECT_EQ(tree.at("css/deep/shelf.css").size(), 70003u) << "an entry longer than one read";
    EXPECT_EQ(tree.at("click.mp3"), std::string("\0\1\2", 3));
}

TEST(ZoltUnzipBytes, RefusesWhatIsNoArchiveOrLeavesTheFolder)
{
    const std::string whole = ZipBytes({{"a.txt", "a"}, {"b.txt", "b"}});
    // Bytes without a readable directory cannot be opened. A zip keeps its directory at the end,
    // so the first half of a good archive has lost it. The last two open, but hold an entry that
    // is refused.
    const struct
    {
        const char* what;
        std::string bytes;
        ZoltUnzipResult result;
    } cases[] = {
        {"empty", "", ZoltUnzipResult::kCannotOpen},
        {"not a zip", "not a zip at all", ZoltUnzipResult::kCannotOpen},
        {"cut before its directory", whole.substr(0, whole.size() / 2), ZoltUnzipResult::kCannotOpen},
        {"an entry outside", ZipBytes({{"ok.txt", "ok"}, {"../outside.txt", "x"}}), ZoltUnzipResult::kCannotExtract},
        {"a symbolic link", ZipBytes({{"link", "/etc/passwd", 0120777}}), ZoltUnzipResult::kCannotExtract},
    };
    for (const auto& c : cases)
    {
        TempFolder folder;
        EXPECT_EQ(ZoltUnzipBytes(c.bytes, folder.Path() + "/out"), c.result) << c.what;
        // From "out", the name "../outside.txt" leads to exactly this path, so a file here would
        // mean that the entry had left its folder.
        EXPECT_FALSE(fs::exists(folder.Path() + "/outside.txt")) << c.what;
        EXPECT_FALSE(fs::exists(folder.Path() + "/out/link")) << c.what;
    }
}
} // namespace
