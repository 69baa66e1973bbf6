// Natives of DivivUvozev.PlayerPrefs over the user defaults; keys and
// values cross as UTF-8, null as the empty string.
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/UserDefaults.h"
#include "Runtime/Base/Log.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"

namespace
{
bool TrySetInt(System::String* key, int32_t value) { return PlayerPrefs::SetInt(ScriptingStringToUTF8(key), value); }
bool TrySetFloat(System::String* key, float value) { return PlayerPrefs::SetFloat(ScriptingStringToUTF8(key), value); }
bool TrySetString(System::String* key, System::String* value) { return PlayerPrefs::SetString(ScriptingStringToUTF8(key), ScriptingStringToUTF8(value)); }
int32_t GetInt(System::String* key, int32_t defaultValue) { return PlayerPrefs::GetInt(ScriptingStringToUTF8(key), defaultValue); }
float GetFloat(System::String* key, float defaultValue) { return PlayerPrefs::GetFloat(ScriptingStringToUTF8(key), defaultValue); }

// The caller's default itself for a key without a string.
Ref<System::String> GetString(System::String* key, System::String* defaultValue)
{
    std::optional<std::string> stored = UserDefaults::Standard().GetString(PlayerPrefs::MakeKey(ScriptingStringToUTF8(key)));
    if (!stored)
        return Ref<System::String>(defaultValue);
    return ScriptingStringNewLength(stored->data(), stored->size());
}

bool HasKey(System::String* key) { return PlayerPrefs::HasKey(ScriptingStringToUTF8(key)); }
void DeleteKey(System::String* key) { PlayerPrefs::DeleteKey(ScriptingStringToUTF8(key)); }
void DeleteAll() { PlayerPrefs::DeleteAll(); }

// A store that cannot be written keeps its values and tries again at the
// next save; the failure is not silent.
void Save()
{
    if (!PlayerPrefs::Sync())
        ErrorString("Could not save the preferences to \"" + UserDefaults::Standard().GetPath() +
                    "\"; the values are kept until the next save.");
}
} // namespace

void RegisterPlayerPrefsBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.PlayerPrefs::TrySetInt", &TrySetInt},
        {"DivivUvozev.PlayerPrefs::TrySetFloat", &TrySetFloat},
        {"DivivUvozev.PlayerPrefs::TrySetSetString", &TrySetString},
        {"DivivUvozev.PlayerPrefs::GetInt", &GetInt},
        {"DivivUvozev.PlayerPrefs::GetFloat", &GetFloat},
        {"DivivUvozev.PlayerPrefs::GetString", &GetString},
        {"DivivUvozev.PlayerPrefs::HasKey", &HasKey},
        {"DivivUvozev.PlayerPrefs::DeleteKey", &DeleteKey},
        {"DivivUvozev.PlayerPrefs::DeleteAll", &DeleteAll},
        {"DivivUvozev.PlayerPrefs::Save", &Save},
    };
    RegisterInternalCalls(calls);
}
