#pragma once
// PlayerPrefsWrapper: the player preferences as the level scenes use them.
// Getters first look for the value kept under the loaded scene's level key
// ("_lvl_" + scene + "_" + key) and fall back to the plain key; setters
// write the plain key. A refusal of the store is logged and answered with
// the default.
#include <cstdint>

#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

class PlayerPrefsWrapper : public System::Object
{
public:
    static Ref<System::String> GetLevelKey(Ref<System::String> key);
    static int32_t GetInt(Ref<System::String> key, int32_t defaultValue);
    static float GetFloat(Ref<System::String> key, float defaultValue);
    static Ref<System::String> GetString(Ref<System::String> key, Ref<System::String> defaultValue);
    static void SetInt(Ref<System::String> key, int32_t value);
    static void SetFloat(Ref<System::String> key, float value);
    static void SetString(Ref<System::String> key, Ref<System::String> value);
    static void Save();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerPrefsWrapper>& b);
};
