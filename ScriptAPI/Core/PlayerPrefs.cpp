/*
 * Forwards each preference call to an engine function through a slot bound by its full script
 * signature. The three setters pass the slot's answer to CheckStored, which turns a refusal into a
 * PlayerPrefsException. The getters, HasKey, the deletes and Save hand the call on with no check
 * of their own. No value is cached here, so each read goes to the engine again.
 */
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
namespace
{
using System::String;

InternalCall<bool(String*, int32_t)> s_TrySetInt{"DivivUvozev.PlayerPrefs::TrySetInt(System.String,System.Int32)"};
InternalCall<bool(String*, float)> s_TrySetFloat{"DivivUvozev.PlayerPrefs::TrySetFloat(System.String,System.Single)"};
InternalCall<bool(String*, String*)> s_TrySetString{"DivivUvozev.PlayerPrefs::TrySetSetString(System.String,System.String)"};
InternalCall<int32_t(String*, int32_t)> s_GetInt{"DivivUvozev.PlayerPrefs::GetInt(System.String,System.Int32)"};
InternalCall<float(String*, float)> s_GetFloat{"DivivUvozev.PlayerPrefs::GetFloat(System.String,System.Single)"};
InternalCall<Ref<String>(String*, String*)> s_GetString{"DivivUvozev.PlayerPrefs::GetString(System.String,System.String)"};
InternalCall<bool(String*)> s_HasKey{"DivivUvozev.PlayerPrefs::HasKey(System.String)"};
InternalCall<void(String*)> s_DeleteKey{"DivivUvozev.PlayerPrefs::DeleteKey(System.String)"};
InternalCall<void()> s_DeleteAll{"DivivUvozev.PlayerPrefs::DeleteAll()"};
InternalCall<void()> s_Save{"DivivUvozev.PlayerPrefs::Save()"};

// Code that walks the list from PlayerPrefsInternalCalls sees just the slots named here, so a new
// slot must be added to this array as well as declared above.
InternalCallSlot* const kPlayerPrefsSlots[] = {&s_TrySetInt, &s_TrySetFloat, &s_TrySetString, &s_GetInt, &s_GetFloat,
                                               &s_GetString, &s_HasKey, &s_DeleteKey, &s_DeleteAll, &s_Save};

// Takes the slot's answer directly, so a refused value raises before the setter returns. A true
// answer passes without effect.
void CheckStored(bool stored)
{
    if (!stored)
        ScriptRuntime::Raise(PlayerPrefsException::New(String::New("Could not store preference value")));
}
} // namespace

// The array has static storage, so the slots and the list of them last as long as the program.
InternalCallList PlayerPrefsInternalCalls() { return kPlayerPrefsSlots; }

Ref<PlayerPrefsException> PlayerPrefsException::New(Ref<String> message)
{
    Ref<PlayerPrefsException> e = MakeRef<PlayerPrefsException>();
    e->SetMessage(std::move(message));
    return e;
}

void PlayerPrefsException::DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerPrefsException>& b)
{
    b.Name("DivivUvozev", "PlayerPrefsException").Base<System::Exception>();
}

// The key and value parameters are held by value for the whole call, so the raw pointers given to
// the slot stay valid until it returns.
void PlayerPrefs::SetInt(Ref<String> key, int32_t value) { CheckStored(s_TrySetInt(key.Get(), value)); }
void PlayerPrefs::SetFloat(Ref<String> key, float value) { CheckStored(s_TrySetFloat(key.Get(), value)); }
void PlayerPrefs::SetString(Ref<String> key, Ref<String> value) { CheckStored(s_TrySetString(key.Get(), value.Get())); }

int32_t PlayerPrefs::GetInt(Ref<String> key, int32_t defaultValue) { return s_GetInt(key.Get(), defaultValue); }
float PlayerPrefs::GetFloat(Ref<String> key, float defaultValue) { return s_GetFloat(key.Get(), defaultValue); }
Ref<String> PlayerPrefs::GetString(Ref<String> key, Ref<String> defaultValue) { return s_GetString(key.Get(), defaultValue.Get()); }
// Makes its own default string and goes through the two-argument form, so both forms share one
// slot.
Ref<String> PlayerPrefs::GetString(Ref<String> key) { return GetString(std::move(key), String::New("")); }

bool PlayerPrefs::HasKey(Ref<String> key) { return s_HasKey(key.Get()); }
void PlayerPrefs::DeleteKey(Ref<String> key) { s_DeleteKey(key.Get()); }
void PlayerPrefs::DeleteAll() { s_DeleteAll(); }
void PlayerPrefs::Save() { s_Save(); }

void PlayerPrefs::DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerPrefs>& b)
{
    b.Name("DivivUvozev", "PlayerPrefs")
        .Method<&PlayerPrefs::SetInt>("SetInt")
        .Method<&PlayerPrefs::SetFloat>("SetFloat")
        .Method<&PlayerPrefs::SetString>("SetString")
        .Method<&PlayerPrefs::HasKey>("HasKey")
        .Method<&PlayerPrefs::DeleteKey>("DeleteKey")
        .Method<&PlayerPrefs::DeleteAll>("DeleteAll")
        .Method<&PlayerPrefs::Save>("Save");
}
} // namespace DivivUvozev
