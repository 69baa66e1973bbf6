/*
 * Checks the key code and key name lookups in both directions against a table built here from the
 * numbering alone. One test walks the codes and looks each found name up again, one tries single
 * names at the edges of the ranges and near misses, and one rebuilds the maps and asks again. Code
 * 0 is the answer for an unknown name, and a code without a key answers with an empty name.
 */
#include "Runtime/Input/KeyNames.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// The name table written out row by row, independently of the engine's.
std::map<int, std::string> ExpectedNames()
{
    std::map<int, std::string> names = {{8, "backspace"}, {9, "tab"}, {12, "clear"}, {13, "return"},
                                        {19, "pause"}, {27, "escape"}, {32, "space"}, {127, "delete"}};
    // Code 37, the percent sign, has no name, so this range adds 31 rows and not 32.
    for (int code = 33; code <= 64; ++code)
        if (code != 37)
            names[code] = std::string(1, char(code));
    // Runs from '[' to 'z'; the capitals, 65 to 90, stay out, which is why "A" finds nothing
    // below.
    for (int code = 91; code <= 122; ++code)
        names[code] = std::string(1, char(code));
    for (int code = 160; code <= 255; ++code)
        names[code] = "world " + std::to_string(code - 160);
    for (int code = 256; code <= 265; ++code)
        names[code] = "[" + std::to_string(code - 256) + "]";
    const char* keypad[] = {"[.]", "[/]", "[*]", "[-]", "[+]", "enter", "equals", "up", "down", "right", "left",
                            "insert", "home", "end", "page up", "page down"};
    for (int i = 0; i < 16; ++i)
        names[266 + i] = keypad[i];
    for (int code = 282; code <= 296; ++code)
        names[code] = "f" + std::to_string(code - 281);
    const char* modifiers[] = {"numlock", "caps lock", "scroll lock", "right shift", "left shift", "right ctrl",
                               "left ctrl", "right alt", "left alt", "right cmd", "left cmd", "left super",
                               "right super", "alt gr", "compose", "help", "print screen", "sys req", "break",
                               "menu", "power", "euro", "undo"};
    for (int i = 0; i < 23; ++i)
        names[300 + i] = modifiers[i];
    for (int button = 0; button < 7; ++button)
        names[323 + button] = "mouse " + std::to_string(button);
    for (int button = 0; button < 20; ++button)
        names[330 + button] = "joystick button " + std::to_string(button);
    // Each numbered joystick has its own block of 20 codes: joystick 11 button 19 is 330 + 220 +
    // 19 = 569.
    for (int joystick = 1; joystick < 12; ++joystick)
        for (int button = 0; button < 20; ++button)
            names[330 + 20 * joystick + button] =
                "joystick " + std::to_string(joystick) + " button " + std::to_string(button);
    return names;
}
} // namespace

TEST(KeyNames, EveryCodeAndNameBothWays)
{
    const std::map<int, std::string> expected = ExpectedNames();
    // 8 + 31 + 32 + 96 + 10 + 16 + 15 + 23 + 7 + 20 + 220 rows; overlapping ranges would overwrite
    // entries and lower the total.
    ASSERT_EQ(expected.size(), 478u);
    // Starts below zero and runs past the count, so out-of-range codes are asked as well as gaps
    // such as 297 to 299.
    for (int code = -2; code < kKeyCodeCount + 3; ++code)
    {
        auto it = expected.find(code);
        if (it == expected.end())
        {
            EXPECT_EQ(KeyCodeToKeyName(code), "") << code;
            continue;
        }
        EXPECT_EQ(KeyCodeToKeyName(code), it->second) << code;
        EXPECT_EQ(KeyNameToKeyCode(it->second), code) << it->second;
    }
}

TEST(KeyNames, LookupsAreExact)
{
    struct Case
    {
        const char* name;
        int code;
    };
    // The misses differ by case, by a trailing space or by one step past a range, such as "f16"
    // after f15.
    for (Case c : {Case{"joystick 11 button 19", 569}, {"joystick button 0", 330}, {"mouse 0", 323}, {"[+]", 270},
                   {"equals", 272}, {"\\", 92}, {"\"", 34}, {"'", 39}, {"@", 64}, {"`", 96}, {"A", 0},
                   {"Space", 0}, {"space ", 0}, {"joystick 12 button 0", 0}, {"joystick 0 button 0", 0},
                   {"f16", 0}, {"f0", 0}, {"", 0}, {"world 96", 0}, {"mouse 7", 0}, {"%", 0}})
        EXPECT_EQ(KeyNameToKeyCode(c.name), c.code) << c.name;
    // The length 6 takes in the NUL, so a lookup that stopped at it would find "space" by mistake.
    EXPECT_EQ(KeyNameToKeyCode(std::string_view("space\0", 6)), 0);
    EXPECT_EQ(KeyCodeToKeyName(92), "\\");
}

TEST(KeyNames, BuildingAgainChangesNothing)
{
    BuildKeyNameMaps();
    BuildKeyNameMaps();
    EXPECT_EQ(KeyNameToKeyCode("left ctrl"), 306);
    EXPECT_EQ(KeyCodeToKeyName(306), "left ctrl");
}
