/*
 * Runs the resource image loader on real files in a scratch folder and checks what each image slot
 * holds afterwards. One test covers the images found beside a serialized file, the other covers
 * paths that can't be read. Both capture the log, so the errors, or their absence, are part of the
 * check.
 */
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Files/ResourceImageLoading.h"
#include "Runtime/Files/Tests/FilesTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ResourceImageLoading, LoadsTheImagesThatExist)
{
    ScratchFolder folder;
    const auto gpu = PatternBytes(300);
    folder.Write("sharedassets0.assets.resG", gpu);
    // Nothing is written for kResourceImageRes, so that slot must stay null without an error in
    // the log.
    folder.Write("sharedassets0.assets.resS", PatternBytes(50));

    LogCapture log;
    ResourceImageSet images;
    LoadResourceImagesForFile(folder.Path("sharedassets0.assets"), images);

    const ResourceImage* loaded = images.images[kResourceImageGPU].get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->size, 300u);
    EXPECT_TRUE(std::equal(gpu.begin(), gpu.end(), loaded->data.get()));
    EXPECT_EQ(images.images[kResourceImageRes], nullptr);

    const ResourceImage* streamed = images.images[kResourceImageStream].get();
    ASSERT_NE(streamed, nullptr);
    // The streamed image is only a path: the 50 bytes stay on disk.
    EXPECT_EQ(streamed->path, folder.Path("sharedassets0.assets.resS"));
    EXPECT_EQ(streamed->data, nullptr);
    EXPECT_EQ(streamed->size, 0u);

    ResourceImageGroup group = images.GetGroup();
    EXPECT_EQ(group.images[kResourceImageGPU], loaded);
    EXPECT_EQ(group.images[kResourceImageRes], nullptr);
    EXPECT_TRUE(log.errors().empty());
}

TEST(ResourceImageLoading, UnreadableImageIsReportedAndHoldsNoStaleBytes)
{
    ScratchFolder folder;
    // The first name doesn't exist, the second is a directory; both must give the same single
    // error.
    for (const char* name : {"missing.res", "folder.res"})
    {
        if (std::string(name) == "folder.res")
            std::filesystem::create_directory(folder.Path(name));
        LogCapture log;
        auto image = CreateResourceImage(folder.Path(name), false);
        EXPECT_EQ(log.errors(), std::vector<std::string>{"Resource image couldn't be loaded completely"}) << name;
        // Whatever size the failed image claims, its bytes must be zero.
        for (std::size_t i = 0; i < image->size; ++i)
            ASSERT_EQ(image->data[i], 0) << name;
    }
}
