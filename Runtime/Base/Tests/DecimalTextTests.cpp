/*
 * Compares the project's integer-to-text writer with std::to_chars on values where the digit count
 * or the sign changes. The length is computed first and passed to the writer, so both steps are
 * checked against the same expected text.
 */
#include "Runtime/Base/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <string>
#include <vector>

namespace
{
std::string StandardDecimalText(int value)
{
    // The longest int, INT_MIN, takes 11 characters.
    char buffer[16];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Every length boundary on both sides of zero, and the ends of the range.
std::vector<int> DecimalBoundaryValues()
{
    std::vector<int> values = {0, 1, -1, 7, -7, 42, -42, 12345, -98765, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    for (long long power = 10; power <= INT_MAX; power *= 10)
        for (long long near : {power - 1, power, power + 1})
        {
            // The largest power is 1000000000, whose neighbours still fit an int; the loop counts
            // in long long because the next step, ten times that, does not.
            values.push_back(static_cast<int>(near));
            values.push_back(static_cast<int>(-near));
        }
    return values;
}
} // namespace

TEST(DecimalText, WritesTheDigitsTheStandardConversionGivesAndNothingPastThem)
{
    for (int value : DecimalBoundaryValues())
    {
        const std::string expected = StandardDecimalText(value);
        ASSERT_EQ(DecimalText::Length(value), expected.size()) << value;
        char out[16];
        // Filler that shows a write past the end: for 42 the character at index 2 must still be #.
        std::fill(std::begin(out), std::end(out), '#');
        char* end = DecimalText::Write(out, value, DecimalText::Length(value));
        EXPECT_EQ(std::string(out, end), expected) << value;
        EXPECT_EQ(end - out, static_cast<std::ptrdiff_t>(expected.size())) << value;
        EXPECT_EQ(*end, '#') << value;
    }
}
