#pragma once
// ZQUPlayerPrefsWrapperSc: typed player preferences for the kit. The
// getters, setters and Save turn the store's PlayerPrefsException (and only
// that) into a log line; a getter then answers its default. Booleans are
// stored as 1 and 0, and only 1 reads as true.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

class ZQUPlayerPrefsWrapperSc : public System::Object
{
public:
    using String = Ref<System::String>;

    static bool HasKey(String key);
    static int32_t GetValue(String key, int32_t defaultv);
    static void SetValue(String key, int32_t value);
    static bool GetValue(String key, bool defaultv);
    static void SetValue(String key, bool value);
    static float GetValue(String key, float defaultv);
    static void SetValue(String key, float value);
    static String GetValue(String key, String defaultv);
    static void SetValue(String key, String value);
    static void DeleteKey(String key);
    static void DeleteAll();
    static void Save();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUPlayerPrefsWrapperSc>& b);
};
