/*
 * Routes the three typed getters through one template, which is handed the store call as a lambda
 * and compares results through the SameValue overloads. The setters and Save go straight to the
 * store, each inside its own PrefsErrorGuard run. No state is held here, so a result depends on
 * the store and on the scene loaded at the moment of the call.
 */
#include "Game/Classroom/PlayerPrefsWrapper.h"

#include "Game/Kit/KitText.h"
#include "Game/Kit/PrefsErrorGuard.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/PlayerPrefs.h"

namespace
{
using DivivUvozev::PlayerPrefs;
using System::String;

bool SameValue(int32_t a, int32_t b) { return a == b; }
bool SameValue(float a, float b) { return a == b; }
// Compares the texts, so two separate string objects with the same characters count as equal.
bool SameValue(const Ref<String>& a, const Ref<String>& b) { return KitText::Of(a) == KitText::Of(b); }

// The level key's value, else the plain key's when the first equals the default.
template <class T, class Read>
T ReadLevelThenPlain(const Ref<String>& key, T defaultValue, Read read)
{
    // One guard spans both reads, so a refusal in either ends the whole lookup with the default.
    return PrefsErrorGuard::Run(
        [&] {
            T value = read(PlayerPrefsWrapper::GetLevelKey(key), defaultValue);
            // A level value equal to the default cannot be told from an absent one: with default
            // 0, a stored level value of 0 still leads to the plain key, and a 5 there is
            // returned.
            if (SameValue(value, defaultValue))
                value = read(key, defaultValue);
            return value;
        },
        defaultValue);
}
} // namespace

Ref<String> PlayerPrefsWrapper::GetLevelKey(Ref<String> key)
{
    // Scene "Yard" and key "best" give "_lvl_Yard_best"; the same key gives another name once
    // another scene is loaded.
    return KitText::Join("_lvl_", DivivUvozev::Application::loadedLevelName(), "_", key);
}

int32_t PlayerPrefsWrapper::GetInt(Ref<String> key, int32_t defaultValue)
{
    return ReadLevelThenPlain(key, defaultValue, [](const Ref<String>& k, int32_t d) { return PlayerPrefs::GetInt(k, d); });
}

float PlayerPrefsWrapper::GetFloat(Ref<String> key, float defaultValue)
{
    return ReadLevelThenPlain(key, defaultValue, [](const Ref<String>& k, float d) { return PlayerPrefs::GetFloat(k, d); });
}

Ref<String> PlayerPrefsWrapper::GetString(Ref<String> key, Ref<String> defaultValue)
{
    return ReadLevelThenPlain(key, defaultValue,
                              [](const Ref<String>& k, const Ref<String>& d) { return PlayerPrefs::GetString(k, d); });
}

void PlayerPrefsWrapper::SetInt(Ref<String> key, int32_t value)
{
    PrefsErrorGuard::Run([&] { PlayerPrefs::SetInt(key, value); });
}

void PlayerPrefsWrapper::SetFloat(Ref<String> key, float value)
{
    PrefsErrorGuard::Run([&] { PlayerPrefs::SetFloat(key, value); });
}

void PlayerPrefsWrapper::SetString(Ref<String> key, Ref<String> value)
{
    PrefsErrorGuard::Run([&] { PlayerPrefs::SetString(key, value); });
}

void PlayerPrefsWrapper::Save()
{
    PrefsErrorGuard::Run([] { PlayerPrefs::Save(); });
}

void PlayerPrefsWrapper::DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerPrefsWrapper>& b)
{
    using W = PlayerPrefsWrapper;
    b.Name("", "PlayerPrefsWrapper")
        .Method<&W::GetLevelKey>("GetLevelKey")
        .Method<&W::GetInt>("GetInt")
        .Method<&W::GetFloat>("GetFloat")
        .Method<&W::GetString>("GetString")
        .Method<&W::SetInt>("SetInt")
        .Method<&W::SetFloat>("SetFloat")
        .Method<&W::SetString>("SetString")
        .Method<&W::Save>("Save");
}
