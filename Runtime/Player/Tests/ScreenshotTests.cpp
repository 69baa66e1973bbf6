#include "Runtime/Base/Testing/LogCapture.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/Player/Screenshot.h"
#include "Runtime/Player/Testing/TracingGfxDevice.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace
{
constexpr int kShotWidth = 5;
constexpr int kShotHeight = 3;

struct DecodedPNG
{
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels; // RGB
};

bool DecodePNG(const std::string& path, DecodedPNG& out)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    out.channels = PNG_IMAGE_SAMPLE_CHANNELS(image.format);
    image.format = PNG_FORMAT_RGB;
    out.width = int(image.width);
    out.height = int(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0;
}

std::vector<std::string>& TileOffsets()
{
    static std::vector<std::string> offsets;
    return offsets;
}

class ScreenshotTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ScreenshotServices& services = GetScreenshotServices();
        services.getWindowRect = [](float& x, float& y, float& w, float& h) {
            x = 0.0f, y = 0.0f, w = kShotWidth + 0.75f, h = kShotHeight + 0.5f; // truncated to 5 x 3
            return true;
        };
        services.setTileOffset = [](int b, int d, int s) {
            TileOffsets().push_back(std::to_string(b) + "," + std::to_string(d) + "/" + std::to_string(s));
        };
        TileOffsets().clear();
    }
    void TearDown() override
    {
        WaitForScreenshotSaveThread();
        GetScreenshotServices() = ScreenshotServices();
        std::free(gCaptureScreenshotPath);
        gCaptureScreenshotPath = nullptr;
    }

    static void Request(const std::string& path, int superSize)
    {
        gCaptureScreenshotPath = strdup(path.c_str());
        gCaptureScreenshotSuperSize = superSize;
    }

    TracingGfxDevice m_Device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope m_Services{m_Device};
    TempFolder m_Folder;
};
} // namespace

TEST_F(ScreenshotTest, PlainCapturesWriteTheWindowAsRGBWithoutAlpha)
{
    for (int superSize : {0, 1})
    {
        const std::string path = m_Folder / ("plain" + std::to_string(superSize) + ".png");
        Request(path, superSize);
        EXPECT_TRUE(IsCaptureScreenshotRequested());
        UpdateCaptureScreenshot();
        EXPECT_FALSE(IsCaptureScreenshotRequested());
        WaitForScreenshotSaveThread();
        DecodedPNG png;
        ASSERT_TRUE(DecodePNG(path, png)) << path;
        EXPECT_EQ(png.width, kShotWidth);
        EXPECT_EQ(png.height, kShotHeight);
        EXPECT_EQ(png.channels, 3);
        // The file is upright: the device's bottom row 2 is the file's row height - 3.
        const size_t fileRow = size_t(kShotHeight - 1 - 2);
        EXPECT_EQ(png.pixels[(fileRow * kShotWidth + 4) * 3 + 0], 4); // column
        EXPECT_EQ(png.pixels[(fileRow * kShotWidth + 4) * 3 + 1], 2); // device row
    }
    EXPECT_TRUE(TileOffsets().empty());
}

TEST_F(ScreenshotTest, SuperSizedTilesInterleaveRowByRowThenColumn)
{
    const std::string path = m_Folder / "super.png";
    Request(path, 2);
    UpdateCaptureScreenshot();
    WaitForScreenshotSaveThread();
    EXPECT_EQ(m_Device.captureCount, 4);
    EXPECT_EQ(TileOffsets(), (std::vector<std::string>{"0,0/2", "0,1/2", "1,0/2", "1,1/2"}));
    DecodedPNG png;
    ASSERT_TRUE(DecodePNG(path, png));
    ASSERT_EQ(png.width, 2 * kShotWidth);
    ASSERT_EQ(png.height, 2 * kShotHeight);
    // Tile n = b * 2 + d holds {j, i, n}; it lands at column j*2 + d of device row
    // i*2 + b, and the file holds the device's rows top-down.
    for (int fileRow = 0; fileRow < png.height; ++fileRow)
        for (int column = 0; column < png.width; ++column)
        {
            const int row = png.height - 1 - fileRow;
            const uint8_t* pixel = &png.pixels[(size_t(fileRow) * png.width + column) * 3];
            const int b = row % 2, d = column % 2;
            ASSERT_EQ(pixel[0], column / 2) << row << "," << column;
            ASSERT_EQ(pixel[1], row / 2) << row << "," << column;
            ASSERT_EQ(pixel[2], b * 2 + d) << row << "," << column;
        }
}

TEST_F(ScreenshotTest, AFailedPlainReadBackWritesNothingAndClearsTheSlot)
{
    m_Device.failCaptures = true;
    const std::string path = m_Folder / "failed.png";
    LogCapture capture;
    Request(path, 0);
    UpdateCaptureScreenshot();
    WaitForScreenshotSaveThread();
    EXPECT_EQ(capture.CountContaining("Failed to capture screen shot"), 1u);
    EXPECT_FALSE(IsCaptureScreenshotRequested());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ScreenshotTest, ASuperSizeTooLargeToHoldFailsTheCaptureAndClearsTheSlot)
{
    LogCapture capture;
    for (int superSize : {1 << 13, 1 << 30}) // 2.5 GB, and a side past 32 bits
    {
        Request(m_Folder / "huge.png", superSize);
        UpdateCaptureScreenshot();
        EXPECT_FALSE(IsCaptureScreenshotRequested()) << superSize;
    }
    EXPECT_EQ(capture.CountContaining("Failed to capture screen shot"), 2u);
    EXPECT_EQ(m_Device.captureCount, 0);
    EXPECT_TRUE(TileOffsets().empty());
}

TEST_F(ScreenshotTest, AnUnwritablePathReportsTheStoreFailure)
{
    LogCapture capture;
    Request(m_Folder / "no/such/folder/shot.png", 0);
    UpdateCaptureScreenshot();
    WaitForScreenshotSaveThread();
    EXPECT_EQ(capture.CountContaining("Failed to store screen shot"), 1u);
}

TEST_F(ScreenshotTest, ASecondCaptureWaitsForThePreviousSave)
{
    const std::string first = m_Folder / "first.png";
    const std::string second = m_Folder / "second.png";
    Request(first, 2);
    UpdateCaptureScreenshot();
    Request(second, 0);
    UpdateCaptureScreenshot();
    WaitForScreenshotSaveThread();
    DecodedPNG a, b;
    EXPECT_TRUE(DecodePNG(first, a));
    EXPECT_TRUE(DecodePNG(second, b));
    EXPECT_EQ(a.width, 2 * kShotWidth);
    EXPECT_EQ(b.width, kShotWidth);
}

TEST(ScreenshotImageTest, AllocationRefusesSizesWhoseBytesOverflow)
{
    ScreenshotImage image;
    EXPECT_FALSE(AllocateScreenshotImage(image, 0, 10));
    EXPECT_FALSE(AllocateScreenshotImage(image, -1, 10));
    EXPECT_FALSE(AllocateScreenshotImage(image, int64_t(1) << 31, 1));
    EXPECT_FALSE(AllocateScreenshotImage(image, int64_t(1) << 30, int64_t(1) << 30));
    EXPECT_FALSE(AllocateScreenshotImage(image, 1 << 15, 1 << 14)); // exactly 2 GiB
    EXPECT_EQ(image.pixels, nullptr);
    ASSERT_TRUE(AllocateScreenshotImage(image, 2, 1));
    std::memcpy(image.pixels, "\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    ReformatScreenshotToRGB24(image);
    EXPECT_EQ(image.bytesPerPixel, 3);
    EXPECT_EQ(std::memcmp(image.pixels, "\x01\x02\x03\x05\x06\x07", 6), 0);
    FreeScreenshotImage(image);
}

TEST(ScreenshotTileOffsetTest, TwoByTwoTilesShiftByHalfAPixelOrNothing)
{
    struct Case
    {
        bool orthographic;
        int b, d;
        int xIndex, yIndex;
        float x, y; // expected change of the two elements
    };
    // cw = 100, ch = 50: half a pixel is 0.5 / 50 horizontally and 0.5 / 25 vertically.
    const Case cases[] = {
        {false, 0, 0, 8, 9, -0.01f, -0.02f}, {false, 0, 1, 8, 9, 0.0f, -0.02f},
        {false, 1, 0, 8, 9, -0.01f, 0.0f},   {true, 0, 0, 12, 13, 0.01f, 0.02f},
        {true, 1, 1, 12, 13, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        float matrix[16] = {};
        OffsetProjectionForTile(matrix, c.orthographic, c.b, c.d, 2, 100.0f, 50.0f);
        EXPECT_FLOAT_EQ(matrix[c.xIndex], c.x) << c.orthographic << c.b << c.d;
        EXPECT_FLOAT_EQ(matrix[c.yIndex], c.y) << c.orthographic << c.b << c.d;
        for (int i : {8, 9, 12, 13})
            EXPECT_TRUE(i == c.xIndex || i == c.yIndex || matrix[i] == 0.0f) << i;
    }
    EXPECT_EQ(SuperSizeMipBiasOffset(2), -2.0f);
    EXPECT_EQ(SuperSizeMipBiasOffset(4), -3.0f);
}
