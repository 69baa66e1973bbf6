/*
 * Builds one map from key code to name and one from name to code, out of a table of fixed names
 * and runs of codes whose names follow a pattern. BuildKeyNameMaps fills the first map range by
 * range and then inverts it into the second, so the two agree. Before it has run, and again after
 * CleanupKeyNameMaps, lookups find nothing and give 0 or an empty string.
 */
#include "Runtime/Input/KeyNames.h"

#include "Runtime/Base/StringFormat.h"

#include <map>

namespace
{
struct NamedKey
{
    int code;
    const char* name;
};

// The named codes outside the generated ranges, in table order.
constexpr NamedKey kFixedKeys[] = {
    {8, "backspace"}, {9, "tab"}, {12, "clear"}, {13, "return"}, {19, "pause"}, {27, "escape"}, {32, "space"},
    {127, "delete"},
    {266, "[.]"}, {267, "[/]"}, {268, "[*]"}, {269, "[-]"}, {270, "[+]"},
    {271, "enter"}, {272, "equals"}, {273, "up"}, {274, "down"}, {275, "right"}, {276, "left"}, {277, "insert"},
    {278, "home"}, {279, "end"}, {280, "page up"}, {281, "page down"},
    {300, "numlock"}, {301, "caps lock"}, {302, "scroll lock"}, {303, "right shift"}, {304, "left shift"},
    {305, "right ctrl"}, {306, "left ctrl"}, {307, "right alt"}, {308, "left alt"}, {309, "right cmd"},
    {310, "left cmd"}, {311, "left super"}, {312, "right super"}, {313, "alt gr"}, {314, "compose"}, {315, "help"},
    {316, "print screen"}, {317, "sys req"}, {318, "break"}, {319, "menu"}, {320, "power"}, {321, "euro"},
    {322, "undo"},
};

struct KeyNameMaps
{
    bool built = false;
    std::map<int, std::string> codeToName;
    // The transparent std::less<> lets find take a string_view without building a std::string for
    // each lookup.
    std::map<std::string, int, std::less<>> nameToCode; // byte order
};

KeyNameMaps& Maps()
{
    static KeyNameMaps maps;
    return maps;
}

void AddFixedKeys(std::map<int, std::string>& names, int first, int last)
{
    for (const NamedKey& key : kFixedKeys)
        if (key.code >= first && key.code <= last)
            names[key.code] = key.name;
}

// Names each code by its own character. The code in skip stays without a name; the default -1 lies
// below the ranges passed here and so skips nothing.
void AddCharacterKeys(std::map<int, std::string>& names, int first, int last, int skip = -1)
{
    for (int code = first; code <= last; ++code)
        if (code != skip)
            names[code] = std::string(1, char(code));
}
} // namespace

void BuildKeyNameMaps()
{
    KeyNameMaps& maps = Maps();
    if (maps.built)
        return;
    maps.built = true;
    std::map<int, std::string>& names = maps.codeToName;
    AddFixedKeys(names, 0, 32);
    AddCharacterKeys(names, 33, 64, 37);
    AddCharacterKeys(names, 91, 96);
    AddCharacterKeys(names, 97, 122);
    AddFixedKeys(names, 127, 127);
    for (int code = 160; code <= 255; ++code)
        names[code] = Format("world %d", code - 160);
    for (int code = 256; code <= 265; ++code)
        names[code] = Format("[%d]", code - 256);
    AddFixedKeys(names, 266, 281);
    // Code 282 becomes "f1" and 296 "f15", the last function key with a name.
    for (int code = 282; code <= 296; ++code)
        names[code] = Format("f%d", code - 281);
    AddFixedKeys(names, 300, 322);
    for (int button = 0; button < 7; ++button)
        names[kFirstMouseButtonKeyCode + button] = Format("mouse %d", button);
    for (int joystick = 0; joystick < 12; ++joystick)
        for (int button = 0; button < kJoystickButtonsPerJoystick; ++button)
        {
            // Twelve blocks of 20 codes: joystick 3 button 7 is 330 + 60 + 7 = 397, and joystick
            // 11 button 19 is 569, the highest code below kKeyCodeCount.
            int code = kFirstJoystickButtonKeyCode + kJoystickButtonsPerJoystick * joystick + button;
            names[code] = joystick == 0 ? Format("joystick button %d", button)
                                        : Format("joystick %d button %d", joystick, button);
        }

    maps.nameToCode.clear();
    for (const auto& [code, name] : names)
        maps.nameToCode[name] = code;
}

void CleanupKeyNameMaps()
{
    KeyNameMaps& maps = Maps();
    maps.codeToName.clear();
    maps.nameToCode.clear();
    // Without this the next BuildKeyNameMaps would return early and leave both maps empty.
    maps.built = false;
}

int KeyNameToKeyCode(std::string_view name)
{
    const auto& map = Maps().nameToCode;
    auto it = map.find(name);
    return it == map.end() ? 0 : it->second;
}

std::string KeyCodeToKeyName(int code)
{
    const auto& map = Maps().codeToName;
    auto it = map.find(code);
    return it == map.end() ? std::string() : it->second;
}
