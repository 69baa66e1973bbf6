// The in-place writer: owner-only files under their own names, made folders,
// replaced files, and nothing left under the name when a step fails.
#include "Platform/Application/Testing/ReadFileBytes.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/WriteFileInPlace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
unsigned ModeOf(const std::string& path)
{
    struct stat info{};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(WriteFileInPlace, WritesOwnerOnlyUnderItsNameMakingFoldersAndReplacing)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/apps/thumbnails/1.png";
    ASSERT_TRUE(WriteFileInPlace(path, "first-bytes", 11));
    EXPECT_EQ(ReadFileBytes(path), "first-bytes");
    EXPECT_EQ(ModeOf(path), 0600u);

    // A longer file there, readable by all: replaced whole, owner-only again.
    const std::string other = folder.Path() + "/apps/thumbnails/2.png";
    std::ofstream(other) << "a much longer older file";
    fs::permissions(other, fs::perms(0644));
    ASSERT_TRUE(WriteFileInPlace(other, "new", 3));
    EXPECT_EQ(ReadFileBytes(other), "new");
    EXPECT_EQ(ModeOf(other), 0600u);
    ASSERT_TRUE(WriteFileInPlace(other, "", 0));
    EXPECT_EQ(fs::file_size(other), 0u);

    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path() + "/apps/thumbnails"))
        ++entries;
    EXPECT_EQ(entries, 2u) << "no temporary file";
}

TEST(WriteFileInPlace, AFailedStepLeavesNothingNewAndTellsItsCause)
{
    TempFolder folder;
    fs::create_directories(folder.Path() + "/taken/inside");
    EXPECT_FALSE(WriteFileInPlace(folder.Path() + "/taken", "x", 1));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_TRUE(fs::is_directory(folder.Path() + "/taken/inside")) << "the folder in its place stays";

    std::ofstream(folder.Path() + "/plain") << "p";
    EXPECT_FALSE(WriteFileInPlace(folder.Path() + "/plain/below/file", "x", 1));
    EXPECT_EQ(ReadFileBytes(folder.Path() + "/plain"), "p");

    // A symbolic link under the name is not followed.
    fs::create_symlink(folder.Path() + "/plain", folder.Path() + "/link");
    EXPECT_FALSE(WriteFileInPlace(folder.Path() + "/link", "x", 1));
    EXPECT_EQ(ReadFileBytes(folder.Path() + "/plain"), "p");
}
} // namespace
