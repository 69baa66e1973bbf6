/*
 * Checks the free functions the engine calls, along with the frame writer, through their return
 * values and the state they leave behind. The settings queries run with nothing set up, while the
 * extension query needs a live GL context. The external surface test follows one record through
 * creation, framebuffer registration, update and destruction. The frame test writes a PNG and
 * reads it back with libpng to check the row order.
 */
#include "Classes/EngineEntryPoints.h"
#include "Classes/FrameWriter.h"
#include "Platform/GLES/HeadlessContextGLES.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
TEST(EngineEntryPoints, SettingsQueriesAnswerTheirDefaultsWithoutSettings)
{
    EXPECT_EQ(RuvovGetDesiredMSAASampleCount(8), 4) << "at most 4 samples";
    EXPECT_EQ(RuvovGetDesiredMSAASampleCount(-2), 0);
    EXPECT_EQ(RuvovGetDesiredMSAASampleCount(2), 2);
    EXPECT_EQ(RuvovGetTargetIOSGraphics(), -1);
    EXPECT_TRUE(RuvovIsGLESVersionAllowed(3));
    EXPECT_TRUE(RuvovGetUse32bitDisplayBuffer());
    EXPECT_TRUE(RuvovGetUse24bitDepthBuffer());
}

TEST(EngineEntryPoints, AnExtensionIsFoundByItsWholeName)
{
    std::string error;
    // Held in a local so that the context outlives the queries below.
    auto context = HeadlessContextGLES::Create(2, error);
    ASSERT_TRUE(context) << error;
    EXPECT_TRUE(RuvovQueryGLExtension("GL_OES_packed_depth_stencil"));
    // A prefix of the name found above: a plain substring search would wrongly accept it.
    EXPECT_FALSE(RuvovQueryGLExtension("GL_OES_packed_depth"));
    EXPECT_FALSE(RuvovQueryGLExtension(""));
    EXPECT_FALSE(RuvovQueryGLExtension(nullptr));
}

TEST(EngineEntryPoints, ExternalRecordsAreUpdatedInPlaceAndKeepTheirFramebuffer)
{
    void* color = RuvovCreateExternalColorSurfaceGLES(2, nullptr, 7, 0, 320, 480, true, 0, 1);
    // Framebuffer 5 is set between the two create calls, so finding it afterwards shows that the
    // update changed texture and size without resetting the record.
    RuvovRegisterFBO(2, color, nullptr, 5);
    void* again = RuvovCreateExternalColorSurfaceGLES(2, color, 8, 0, 640, 960, true, 0, 1);
    EXPECT_EQ(again, color) << "passing a record updates it";
    const auto& record = *static_cast<ExternalSurfaceGLES*>(color);
    EXPECT_EQ(record.texture, 8u);
    EXPECT_EQ(record.width, 640);
    EXPECT_EQ(record.framebuffer, 5u);
    EXPECT_TRUE(record.color);
    RuvovDestroyExternalColorSurfaceGLES(2, color);
}

TEST(EngineEntryPoints, AFrameIsWrittenTopRowFirst)
{
    const std::string folder = (std::filesystem::temp_directory_path() / "ruvov-frame-test").string();
    std::string error;
    ASSERT_TRUE(PrepareFrameWriteFolder(folder, error)) << error;
    // Two rows as GL reads them: bottom red, top blue.
    const std::vector<uint8_t> rows = {255, 0, 0, 255, 0, 0, 255, 255};
    const std::string path = folder + "/frame.png";
    ASSERT_TRUE(WriteFramePNG(path, rows.data(), 1, 2));
    png_image png;
    // libpng's simplified API requires a zeroed struct with its version set before reading begins.
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str()));
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> read(8);
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, read.data(), 4, nullptr));
    EXPECT_EQ(read, (std::vector<uint8_t>{0, 0, 255, 255, 255, 0, 0, 255})) << "the top row (blue) comes first";
    std::string notFolder;
    // The path names the PNG just written, and no folder can be made beneath a regular file. This
    // must run before the cleanup removes it.
    EXPECT_FALSE(PrepareFrameWriteFolder(path + "/inside", notFolder));
    EXPECT_NE(notFolder.find("cannot"), std::string::npos);
    std::filesystem::remove_all(folder);
}
} // namespace
