#pragma once
// DivivUvozev.PlayerPrefs: the player's key-value store, kept across
// launches. Each key holds one integer, float or string; a typed getter
// answers its default for a value of another kind. Every "@" in a key reads
// as "_". Null keys and values count as the empty string.
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev
{
// Raised when the store refuses a value.
class PlayerPrefsException : public System::Exception
{
public:
    static Ref<PlayerPrefsException> New(Ref<System::String> message);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerPrefsException>& b);
};

class PlayerPrefs : public System::Object
{
public:
    // Raise PlayerPrefsException "Could not store preference value" when the
    // store refuses.
    static void SetInt(Ref<System::String> key, int32_t value);
    static void SetFloat(Ref<System::String> key, float value);
    static void SetString(Ref<System::String> key, Ref<System::String> value);

    static int32_t GetInt(Ref<System::String> key, int32_t defaultValue);
    static float GetFloat(Ref<System::String> key, float defaultValue);
    static Ref<System::String> GetString(Ref<System::String> key, Ref<System::String> defaultValue);
    // The empty string for a key without a string.
    static Ref<System::String> GetString(Ref<System::String> key);

    static bool HasKey(Ref<System::String> key);
    static void DeleteKey(Ref<System::String> key);
    static void DeleteAll();
    // Writes the store now; a store that cannot be written is logged and
    // its values stay in memory.
    static void Save();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerPrefs>& b);
};
} // namespace DivivUvozev
