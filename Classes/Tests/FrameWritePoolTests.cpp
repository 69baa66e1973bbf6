#include "Classes/FramePNGEncoder.h"
#include "Classes/FrameWritePool.h"
#include "Classes/WholeFileWrite.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
// A frame as GL reads it (rows bottom-up) whose every row differs, with
// flat runs, gradients and a varying alpha, so a row flip, a filter or a
// lost channel shows.
std::vector<uint8_t> TestFramePixels(int width, int height, int seed)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = uint8_t(x < width / 2 ? 200 : x * 7 + seed);
            p[1] = uint8_t(y * 5 + seed);
            p[2] = uint8_t((x / 3 + y / 2) % 2 ? 30 : 220);
            p[3] = uint8_t(255 - (x + y) % 4);
        }
    return pixels;
}

// The same frame top-down, as a PNG reader gives it.
std::vector<uint8_t> TopDown(const std::vector<uint8_t>& bottomUp, int width, int height)
{
    std::vector<uint8_t> rows(bottomUp.size());
    const size_t stride = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[size_t(height - 1 - y) * stride], stride, &rows[size_t(y) * stride]);
    return rows;
}

bool DecodePNG(const std::vector<uint8_t>& bytes, PlayerFrame& frame)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return false;
    png.format = PNG_FORMAT_RGBA;
    frame.width = int(png.width);
    frame.height = int(png.height);
    frame.rgba.assign(size_t(png.width) * png.height * 4, 0);
    return png_image_finish_read(&png, nullptr, frame.rgba.data(), 0, nullptr) != 0;
}

std::string FrameName(const std::string& folder, int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05d.png", frame);
    return folder + name;
}

std::vector<std::string> PartialFilesIn(const std::string& folder)
{
    std::vector<std::string> partial;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".part")
            partial.push_back(entry.path().string());
    return partial;
}

TEST(FramePNGEncoder, EverySettingKeepsThePixelsAndGivesTheSameBytesTwice)
{
    const int width = 37, height = 23;
    const std::vector<uint8_t> pixels = TestFramePixels(width, height, 3);
    const FramePNGSettings settings[] = {
        kFramePNGSettings,
        {0, Z_DEFAULT_STRATEGY, PNG_FILTER_NONE},
        {9, Z_FILTERED, PNG_ALL_FILTERS},
        {1, Z_RLE, PNG_FILTER_PAETH},
        {6, Z_HUFFMAN_ONLY, PNG_FILTER_SUB},
    };
    for (const FramePNGSettings& s : settings)
    {
        SCOPED_TRACE(testing::Message() << "level " << s.zlibLevel << " strategy " << s.zlibStrategy << " filters "
                                        << s.rowFilters);
        std::vector<uint8_t> png, again;
        ASSERT_TRUE(EncodeFramePNG(pixels.data(), width, height, png, s));
        ASSERT_TRUE(EncodeFramePNG(pixels.data(), width, height, again, s));
        EXPECT_EQ(png, again);
        PlayerFrame decoded;
        ASSERT_TRUE(DecodePNG(png, decoded));
        EXPECT_EQ(decoded.width, width);
        EXPECT_EQ(decoded.height, height);
        EXPECT_EQ(decoded.rgba, TopDown(pixels, width, height)) << "the top row comes first";
    }
}

TEST(WholeFileWrite, AFailedWriteLeavesNoFileUnderEitherName)
{
    TempFolder folder;
    std::ofstream(folder / "a-file") << "x";
    ASSERT_EQ(symlink("/dev/full", (folder / "full.png.part").c_str()), 0);
    struct Case
    {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {folder / "full.png", "No space left on device"},
        {folder / "a-file/frame.png", "Not a directory"},
        {folder / "missing/frame.png", "No such file or directory"},
    };
    const uint8_t bytes[] = {1, 2, 3};
    for (const Case& c : cases)
    {
        std::string reason;
        EXPECT_FALSE(WriteWholeFile(c.path, bytes, sizeof bytes, reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(c.path))) << c.path;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(PartialFilePath(c.path)))) << c.path;
    }
}

TEST(WholeFileWrite, ReplacesAnOlderFileWhole)
{
    TempFolder folder;
    const std::string path = folder.Write("frame.png", "an older, longer file");
    std::string reason;
    const uint8_t bytes[] = {'n', 'e', 'w'};
    ASSERT_TRUE(WriteWholeFile(path, bytes, sizeof bytes, reason)) << reason;
    std::ifstream file(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "new");
    EXPECT_TRUE(PartialFilesIn(folder.Path()).empty());
}

// More frames than the pool holds, from two streams, on several threads,
// copied or read into the pool's buffers: each file is whole, has its own
// frame's pixels, and every frame is on disk once Finish returns.
TEST(FrameWritePool, WritesEveryFrameWithItsOwnPixels)
{
    TempFolder folder;
    const int width = 40, height = 30, frames = 24;
    {
        FrameWritePool pool(3, 4);
        for (int i = 0; i < frames; ++i)
        {
            const std::vector<uint8_t> pixels = TestFramePixels(width, height, i);
            const uint8_t* handed = pixels.data();
            // Every other frame is read straight into the pool's buffer.
            if (i % 2 == 0)
            {
                uint8_t* buffer = pool.Reserve(width, height);
                ASSERT_NE(buffer, nullptr);
                std::copy(pixels.begin(), pixels.end(), buffer);
                handed = buffer;
            }
            pool.Submit(FrameName(folder.Path(), i), i % 3 == 2 ? 1 : 0, handed, width, height);
        }
        pool.Finish();
        EXPECT_FALSE(pool.Failed());
        EXPECT_EQ(pool.Error(), "");
        EXPECT_EQ(pool.Written(), frames);
        EXPECT_EQ(pool.Written(0), 16);
        EXPECT_EQ(pool.Written(1), 8);
        EXPECT_EQ(pool.Written(2), 0);
    }
    for (int i = 0; i < frames; ++i)
    {
        PlayerFrame frame;
        ASSERT_TRUE(ReadPlayerFrame(FrameName(folder.Path(), i), frame)) << i;
        EXPECT_EQ(frame.rgba, TopDown(TestFramePixels(width, height, i), width, height)) << i;
    }
    EXPECT_TRUE(PartialFilesIn(folder.Path()).empty());
}

// The disk fills at frame 5 (its partial name leads to /dev/full): frames
// 0-4 stay, whole; no later frame takes its name, though later ones may
// have been encoded first; the failure is reported once, for frame 5.
TEST(FrameWritePool, AFailedFrameStopsTheWritingAtThatFrame)
{
    TempFolder folder;
    ASSERT_EQ(symlink("/dev/full", PartialFilePath(FrameName(folder.Path(), 5)).c_str()), 0);
    const int width = 64, height = 48;
    const std::vector<uint8_t> pixels = TestFramePixels(width, height, 1);
    FrameWritePool pool(4, 8);
    for (int i = 0; i < 12; ++i)
        pool.Submit(FrameName(folder.Path(), i), 0, pixels.data(), width, height);
    pool.Finish();
    EXPECT_TRUE(pool.Failed());
    EXPECT_EQ(pool.Error(), "cannot write " + FrameName(folder.Path(), 5) + ": No space left on device");
    EXPECT_EQ(pool.Written(), 5);
    for (int i = 0; i < 12; ++i)
    {
        PlayerFrame frame;
        EXPECT_EQ(ReadPlayerFrame(FrameName(folder.Path(), i), frame), i < 5) << i;
    }
    EXPECT_TRUE(PartialFilesIn(folder.Path()).empty());
    // After the failure frames are dropped at once.
    pool.Finish();
}

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A frame like the one before it in its stream is written as that frame's
// bytes; one like an earlier frame, or like the other stream's, is encoded
// afresh; so is one of the same bytes at another size. A repeat that cannot
// be written fails like any frame.
TEST(FrameWritePool, AFrameLikeTheOneBeforeIsWrittenWithoutEncoding)
{
    TempFolder folder;
    const std::vector<uint8_t> a = TestFramePixels(20, 10, 1), b = TestFramePixels(20, 10, 2);
    struct Step
    {
        const std::vector<uint8_t>* pixels;
        int stream, width, height;
    };
    const Step steps[] = {
        {&a, 0, 20, 10}, {&a, 0, 20, 10}, {&a, 1, 20, 10}, {&b, 0, 20, 10},
        {&a, 0, 20, 10}, {&a, 0, 10, 20}, {&a, 0, 10, 20}, {&a, 1, 20, 10},
    };
    ASSERT_EQ(symlink("/dev/full", PartialFilePath(FrameName(folder.Path(), 9)).c_str()), 0);
    FrameWritePool pool(3, 4);
    int frame = 0;
    for (const Step& step : steps)
        pool.Submit(FrameName(folder.Path(), frame++), step.stream, step.pixels->data(), step.width, step.height);
    pool.Submit(FrameName(folder.Path(), frame++), 0, a.data(), 10, 20); // a repeat
    pool.Submit(FrameName(folder.Path(), frame++), 0, a.data(), 10, 20); // a repeat, onto /dev/full
    pool.Finish();
    EXPECT_EQ(pool.Repeated(), 4) << "frames 1, 6, 7 and 8";
    EXPECT_EQ(pool.Written(), 9);
    EXPECT_EQ(pool.Error(), "cannot write " + FrameName(folder.Path(), 9) + ": No space left on device");
    for (int i = 0; i < 8; ++i)
    {
        PlayerFrame written;
        ASSERT_TRUE(ReadPlayerFrame(FrameName(folder.Path(), i), written)) << i;
        EXPECT_EQ(written.width, steps[i].width) << i;
        EXPECT_EQ(written.rgba, TopDown(*steps[i].pixels, steps[i].width, steps[i].height)) << i;
    }
    EXPECT_EQ(FileBytes(FrameName(folder.Path(), 1)), FileBytes(FrameName(folder.Path(), 0)));
    EXPECT_EQ(FileBytes(FrameName(folder.Path(), 8)), FileBytes(FrameName(folder.Path(), 5)));
    EXPECT_FALSE(std::filesystem::exists(FrameName(folder.Path(), 10)));
    EXPECT_TRUE(PartialFilesIn(folder.Path()).empty());
}

TEST(FrameWritePool, FramesHandedInAfterAFailureAreDropped)
{
    TempFolder folder;
    const std::vector<uint8_t> pixels = TestFramePixels(8, 8, 0);
    FrameWritePool pool(1, 1);
    pool.Submit(folder / "missing/frame-00000.png", 0, pixels.data(), 8, 8);
    // Capacity one: this waits for the first frame's end, then sees its failure.
    pool.Submit(FrameName(folder.Path(), 1), 0, pixels.data(), 8, 8);
    EXPECT_EQ(pool.Reserve(8, 8), nullptr) << "no buffer once a frame failed";
    pool.Finish();
    EXPECT_EQ(pool.Error(), "cannot write " + (folder / "missing/frame-00000.png") + ": No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(FrameName(folder.Path(), 1)));
}

// Destroyed without Finish, the pool still writes what it holds and joins.
TEST(FrameWritePool, DestructionWritesWhatIsHeld)
{
    TempFolder folder;
    const std::vector<uint8_t> pixels = TestFramePixels(16, 16, 0);
    {
        FrameWritePool pool(2, 4);
        for (int i = 0; i < 6; ++i)
            pool.Submit(FrameName(folder.Path(), i), 0, pixels.data(), 16, 16);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(std::filesystem::exists(FrameName(folder.Path(), i))) << i;
}
} // namespace
