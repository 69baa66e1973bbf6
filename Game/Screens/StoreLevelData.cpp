/*
 * Reads typed values out of the level data's nested dictionaries and stops with a script error
 * that names the offending entry, so that a bad price or amount does not reach the store screens.
 */
#include "Game/Screens/StoreLevelData.h"

#include <limits>
#include "Game/Classroom/SceneBuilderSc.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace StoreLevelData
{
Ref<Dictionary> PowerUpNode(const Ref<Dictionary>& levelData, const char* nodeName)
{
    // The length 5 is repeated in the loop and must match the number of keys; a deeper path needs
    // all three changed together.
    System::ArrayOf<Ref<System::String>> path = System::ArrayOf<Ref<System::String>>::New(5);
    const char* const keys[] = {"Defaults", "Global", "PowerUpManagement", "powerUpStore", nodeName};
    for (int32_t i = 0; i < 5; ++i)
        path[i] = System::String::New(keys[i]);
    Ref<Dictionary> node = SceneBuilderSc::PlistTraverse(levelData, path);
    if (node.Get() == nullptr)
        ScriptRuntime::Raise<System::InvalidCastException>(std::string("The level data's \"") + nodeName +
                                                           "\" price node is not a dictionary.");
    return node;
}

int32_t Amount(const Ref<Dictionary>& node, const std::string& key)
{
    const Ref<System::Object>& value = (*node)[System::String::New(key)];
    // Unbox gives null when the entry is not a boxed 32-bit integer, so a number stored as text is
    // refused and not converted.
    const int32_t* number = ScriptRuntime::Unbox<int32_t>(value.Get());
    if (!number)
        ScriptRuntime::Raise<System::InvalidCastException>("The level data's \"" + key + "\" is not a whole number.");
    if (*number < 0)
        ScriptRuntime::Raise<System::FormatException>("The level data's \"" + key + "\" is negative: " +
                                                      std::to_string(*number));
    return *number;
}

Ref<System::String> Text(const Ref<Dictionary>& node, const std::string& key)
{
    const Ref<System::Object>& value = (*node)[System::String::New(key)];
    // An empty entry fails the cast too and raises the same error as one of another type.
    auto* text = dynamic_cast<System::String*>(value.Get());
    if (!text)
        ScriptRuntime::Raise<System::InvalidCastException>("The level data's \"" + key + "\" is not a text.");
    return Ref<System::String>(text);
}

int32_t AddCoins(int32_t a, int32_t b)
{
    // The sum is formed in 64 bits, where two 32-bit values cannot overflow. For example
    // 2147483600 + 150 = 2147483750 is above the limit and returns 2147483647.
    const int64_t sum = int64_t{a} + int64_t{b};
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}
} // namespace StoreLevelData
