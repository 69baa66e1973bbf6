#include <gtest/gtest.h>

#include <filesystem>

#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"

// The comparison against a reviewed frame: within tolerance it passes; a
// frame that differs fails and leaves the actual and difference images.
TEST(ReferenceImageTest, TheCheckedInSceneFailsWhenItsPixelsChange)
{
    const std::string output = std::string(SPRITE_OUTPUT_DIR) + "/ReferenceImageTest";
    std::filesystem::remove_all(output);
    // The reference scene: row 4 from the bottom is background (51, 102, 128).
    std::vector<uint8_t> frame(64 * 64 * 4, 0);
    ASSERT_FALSE(MatchesReferenceImage(SPRITE_REFERENCE_DIR, output, "SpriteScene_GLES2", frame, 64, 64));
    EXPECT_TRUE(std::filesystem::exists(output + "/SpriteScene_GLES2.actual.png"));
    EXPECT_TRUE(std::filesystem::exists(output + "/SpriteScene_GLES2.difference.png"));
    EXPECT_FALSE(MatchesReferenceImage(SPRITE_REFERENCE_DIR, output, "NoSuchReference", frame, 64, 64));
    EXPECT_FALSE(MatchesReferenceImage(SPRITE_REFERENCE_DIR, output, "SpriteScene_GLES2", frame, 32, 128))
        << "another size never matches";
}
