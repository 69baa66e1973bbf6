/*
 * Writes small movie folders into temporary directories and checks how they open and read back. A
 * whole folder must open through MovieAsset::Open and come out of MovieAssetReader frame by frame;
 * a broken one must give null and a one-line reason. Damage done after opening has to surface in
 * the reader's status instead. The remaining tests cover MediaTime comparison and rounding, and
 * run stored inputs through the fuzz body.
 */
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Media/MovieAssetReader.h"
#include "Platform/Media/Testing/MovieFolderFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
TEST(MovieAsset, AWholeFolderOpensAndReadsItsFramesInOrder)
{
    TempFolder temp;
    const std::string folder = temp.Path() + "/clip";
    // Ten frames a second for 0.3 seconds gives the three frames expected below, each 4 by 3
    // pixels.
    WriteMovieFolder(folder, 4, 3, 10, 0.3);
    std::string error;
    std::shared_ptr<const MovieAsset> asset = MovieAsset::Open(folder, error);
    // ASSERT rather than EXPECT, since the lines below dereference the asset.
    ASSERT_TRUE(asset) << error;
    EXPECT_EQ(asset->FrameCount(), 3);
    EXPECT_DOUBLE_EQ(asset->Duration().Seconds(), 0.3);
    MovieAssetReader reader(asset, MediaTime::Zero(), asset->Duration());
    EXPECT_EQ(reader.CopyNextSampleBuffer(), nullptr) << "nothing before reading starts";
    ASSERT_TRUE(reader.StartReading());
    for (int i = 0; i < 3; ++i)
    {
        SampleBufferRef sample = reader.CopyNextSampleBuffer();
        ASSERT_TRUE(sample) << i;
        EXPECT_DOUBLE_EQ(sample->presentationTime.Seconds(), i * 0.1);
        // Row 2, column 3 is the last pixel of a 4 by 3 image, so a wrong row stride or a swapped
        // width and height would show here.
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(sample->image->Row(2));
        EXPECT_EQ(pixels[3], MovieFixturePixel(i, 3, 2));
    }
    // The read past the last frame returns null; the status then tells a normal end from a
    // failure.
    EXPECT_EQ(reader.CopyNextSampleBuffer(), nullptr);
    EXPECT_EQ(reader.GetStatus(), MovieAssetReader::kCompleted);
}

struct BadMovie
{
    const char* what;
    std::string json;
    // Sizes of the frame images to write, in frame order; they may disagree with the JSON on
    // purpose.
    std::vector<std::pair<int, int>> frames;
    const char* reason; // a part of the error
};

TEST(MovieAsset, FoldersThatAreNotWholeMoviesDoNotOpen)
{
    // Each case breaks one thing. For the missing frame, 2 frames a second for 1.5 seconds needs
    // three images but two are written, and numbering from 0 makes the absent one frame-00002.png.
    const BadMovie cases[] = {
        {"no frame rate", "{\"width\": 2, \"height\": 2, \"duration\": 1}", {{2, 2}}, "\"frameRate\""},
        {"zero frame rate", MovieFixtureJSON(2, 2, 0, 1), {{2, 2}}, "above 0"},
        {"negative frame rate", MovieFixtureJSON(2, 2, -30, 1), {{2, 2}}, "above 0"},
        {"zero duration", MovieFixtureJSON(2, 2, 30, 0), {{2, 2}}, "above 0"},
        {"huge size", MovieFixtureJSON(100000, 2, 1, 1), {{2, 2}}, "frame size"},
        {"fractional size", "{\"width\": 2.5, \"height\": 2, \"frameRate\": 1, \"duration\": 1}", {{2, 2}}, "frame size"},
        {"too many frames", MovieFixtureJSON(2, 2, 1e9, 1e9), {{2, 2}}, "at most"},
        {"not an object", "[1, 2]", {{2, 2}}, "not a JSON object"},
        {"not JSON", "{\"width\":", {{2, 2}}, "not a JSON object"},
        {"a frame missing", MovieFixtureJSON(2, 2, 2, 1.5), {{2, 2}, {2, 2}}, "frame-00002.png"},
        {"mixed sizes", MovieFixtureJSON(2, 2, 2, 1), {{2, 2}, {2, 3}}, "another size"},
    };
    for (const BadMovie& c : cases)
    {
        TempFolder temp;
        WriteMovieFolder(temp.Path(), c.json, c.frames);
        std::string error;
        EXPECT_EQ(MovieAsset::Open(temp.Path(), error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
    // Kept out of the table because the cases there write a movie.json, and this one needs a
    // folder without it.
    TempFolder empty;
    std::string error;
    EXPECT_EQ(MovieAsset::Open(empty.Path(), error), nullptr);
    EXPECT_NE(error.find("no movie.json"), std::string::npos) << error;
}

TEST(MovieAsset, AFrameBrokenAfterOpeningFailsTheReader)
{
    TempFolder temp;
    WriteMovieFolder(temp.Path(), 2, 2, 2, 1);
    std::string error;
    std::shared_ptr<const MovieAsset> asset = MovieAsset::Open(temp.Path(), error);
    ASSERT_TRUE(asset) << error;
    // Done after Open, so the folder was whole when it was checked. Forty bytes keep the PNG
    // signature and header chunk but cut off the image data. Index 1 is the second frame, so the
    // first still reads.
    std::filesystem::resize_file(temp.Path() + "/" + MovieFrameFileName(1), 40);
    MovieAssetReader reader(asset, MediaTime::Zero(), asset->Duration());
    reader.StartReading();
    EXPECT_TRUE(reader.CopyNextSampleBuffer());
    EXPECT_EQ(reader.CopyNextSampleBuffer(), nullptr);
    EXPECT_EQ(reader.GetStatus(), MovieAssetReader::kFailed);
    EXPECT_FALSE(reader.Error().empty());
}

TEST(MediaTime, ComparesAcrossTimescalesAndRoundsSeconds)
{
    // 2.6 seconds at one unit a second rounds to 3; truncation would give 2.
    EXPECT_EQ(MediaTime::FromSeconds(2.6, 1).value, 3);
    // 1/30 and 20/600 are the same moment, so equality has to compare the times and not the
    // fields.
    EXPECT_EQ((MediaTime{1, 30}), (MediaTime{20, 600}));
    EXPECT_LT((MediaTime{1, 31}), (MediaTime{1, 30}));
    EXPECT_LT(MediaTime::Invalid(), MediaTime::Zero());
    EXPECT_EQ(MediaTime::Indefinite().Seconds(), 0.0);
}
} // namespace

#include "Platform/Media/Fuzz/MovieFolderFuzzBody.h"

namespace
{
// Has no expectations of its own: it passes when the fuzz body returns for every input without
// crashing.
TEST(MovieFolderFuzzReplay, SavedAndHandMadeInputsRunCleanly)
{
    std::vector<std::string> inputs = {"", "{}", "\x89PNG\r\n\x1a\n", MovieFixtureJSON(1, 1, 1, 1)};
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_CRASHES_DIR))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        // Binary mode and the iterator pair keep the bytes as they are, zeros and line ends
        // included.
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const std::string& input : inputs)
        FuzzMovieFolder(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}
} // namespace
