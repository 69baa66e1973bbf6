/*
 * Checks ShaderErrors as an ordered set: which entries count as equal, the order they come out in
 * and which survive ClearUnkept, with Messages flattening a collection to its texts so that one
 * comparison covers content and order.
 */
#include "Runtime/Shaders/ShaderErrors.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<std::string> Messages(const ShaderErrors& errors)
{
    std::vector<std::string> messages;
    for (const ShaderError& error : errors.GetErrors())
        messages.push_back(error.message);
    return messages;
}

TEST(ShaderErrorsTest, DuplicatesAreDropped)
{
    ShaderErrors errors;
    errors.AddShaderError("bad", 3, false);
    errors.AddShaderError("bad", 3, false);
    errors.AddShaderError("bad", 3, false, true); // the keep flag does not tell entries apart
    EXPECT_EQ(errors.size(), 1u);
    // A different line or warning flag makes a new entry, even with the same text.
    errors.AddShaderError("bad", 4, false);
    errors.AddShaderError("bad", 3, true);
    EXPECT_EQ(errors.size(), 3u);
}

TEST(ShaderErrorsTest, ErrorsFirstThenLineThenMessage)
{
    ShaderErrors errors;
    errors.AddShaderError("w1", 1, true);
    errors.AddShaderError("e9", 9, false);
    errors.AddShaderError("e2b", 2, false);
    errors.AddShaderError("e2a", 2, false);
    // Line numbers compare as signed values, so -1 comes ahead of 2.
    errors.AddShaderError("e-1", -1, false);
    errors.AddShaderError("e2", 2, false); // a prefix sorts before the longer text
    EXPECT_EQ(Messages(errors), (std::vector<std::string>{"e-1", "e2", "e2a", "e2b", "e9", "w1"}));
}

TEST(ShaderErrorsTest, HasErrorsAndClearUnkept)
{
    ShaderErrors errors;
    EXPECT_FALSE(errors.HasErrors());
    errors.AddShaderError("w", 1, true);
    EXPECT_FALSE(errors.HasErrors());
    errors.AddShaderError("e", 1, false, true);
    errors.AddShaderError("e2", 1, false);
    EXPECT_TRUE(errors.HasErrors());
    // Drops the warning w and the error e2; e stays because its fourth argument was true.
    errors.ClearUnkept();
    EXPECT_EQ(Messages(errors), (std::vector<std::string>{"e"}));
    const ShaderError& kept = *errors.GetErrors().begin();
    EXPECT_EQ(kept.extraNumber, -1);
    EXPECT_TRUE(kept.extraText1.empty());
}
} // namespace
