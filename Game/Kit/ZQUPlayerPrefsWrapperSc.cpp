#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"

#include "Game/Kit/PrefsErrorGuard.h"
#include "ScriptAPI/Core/PlayerPrefs.h"

namespace
{
using DivivUvozev::PlayerPrefs;
} // namespace

bool ZQUPlayerPrefsWrapperSc::HasKey(String key) { return PlayerPrefs::HasKey(key); }

int32_t ZQUPlayerPrefsWrapperSc::GetValue(String key, int32_t defaultv)
{
    return PrefsErrorGuard::Run([&] { return PlayerPrefs::GetInt(key, defaultv); }, defaultv);
}

void ZQUPlayerPrefsWrapperSc::SetValue(String key, int32_t value)
{
    PrefsErrorGuard::Run([&] { PlayerPrefs::SetInt(key, value); });
}

bool ZQUPlayerPrefsWrapperSc::GetValue(String key, bool defaultv) { return GetValue(key, defaultv ? 1 : 0) == 1; }
void ZQUPlayerPrefsWrapperSc::SetValue(String key, bool value) { SetValue(key, value ? 1 : 0); }

float ZQUPlayerPrefsWrapperSc::GetValue(String key, float defaultv)
{
    return PrefsErrorGuard::Run([&] { return PlayerPrefs::GetFloat(key, defaultv); }, defaultv);
}

void ZQUPlayerPrefsWrapperSc::SetValue(String key, float value)
{
    PrefsErrorGuard::Run([&] { PlayerPrefs::SetFloat(key, value); });
}

ZQUPlayerPrefsWrapperSc::String ZQUPlayerPrefsWrapperSc::GetValue(String key, String defaultv)
{
    return PrefsErrorGuard::Run([&] { return PlayerPrefs::GetString(key, defaultv); }, defaultv);
}

void ZQUPlayerPrefsWrapperSc::SetValue(String key, String value)
{
    PrefsErrorGuard::Run([&] { PlayerPrefs::SetString(key, value); });
}

void ZQUPlayerPrefsWrapperSc::DeleteKey(String key) { PlayerPrefs::DeleteKey(key); }
void ZQUPlayerPrefsWrapperSc::DeleteAll() { PlayerPrefs::DeleteAll(); }
void ZQUPlayerPrefsWrapperSc::Save() { PrefsErrorGuard::Run([] { PlayerPrefs::Save(); }); }

void ZQUPlayerPrefsWrapperSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUPlayerPrefsWrapperSc>& b)
{
    using W = ZQUPlayerPrefsWrapperSc;
    b.Name("", "ZQUPlayerPrefsWrapperSc")
        .Method<&W::HasKey>("HasKey")
        .Method<static_cast<int32_t (*)(String, int32_t)>(&W::GetValue)>("GetValue")
        .Method<static_cast<void (*)(String, int32_t)>(&W::SetValue)>("SetValue")
        .Method<static_cast<bool (*)(String, bool)>(&W::GetValue)>("GetValue")
        .Method<static_cast<void (*)(String, bool)>(&W::SetValue)>("SetValue")
        .Method<static_cast<float (*)(String, float)>(&W::GetValue)>("GetValue")
        .Method<static_cast<void (*)(String, float)>(&W::SetValue)>("SetValue")
        .Method<static_cast<String (*)(String, String)>(&W::GetValue)>("GetValue")
        .Method<static_cast<void (*)(String, String)>(&W::SetValue)>("SetValue")
        .Method<&W::DeleteKey>("DeleteKey")
        .Method<&W::DeleteAll>("DeleteAll")
        .Method<&W::Save>("Save");
}
