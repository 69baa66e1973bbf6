#include "Game/Classroom/SceneBuilderSc.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
using Dictionary = SceneBuilderSc::Dictionary;
using System::String;

std::string TrimmedText(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<int32_t> ParseWholeNumber(const std::string& text)
{
    const std::string number = TrimmedText(text);
    if (number.empty())
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(number.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<float> ParseRealNumber(const std::string& text)
{
    const std::string number = TrimmedText(text);
    if (number.empty() || number.find_first_of("xXpP") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(number.c_str(), &end);
    if (*end != '\0' || std::isnan(value))
        return std::nullopt;
    return value;
}

std::optional<bool> ParseTruth(const std::string& text)
{
    std::string word = TrimmedText(text);
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "true")
        return true;
    if (word == "false")
        return false;
    return std::nullopt;
}

// The key's value; null for a missing key or a key without a value.
Ref<System::Object> PrefValue(const Ref<Dictionary>& dictionary, const Ref<String>& key)
{
    if (dictionary.Get() == nullptr)
        ScriptRuntime::ThrowNullReference();
    Ref<System::Object> value;
    dictionary->TryGetValue(key, value);
    return value;
}

std::string TextForm(const Ref<System::Object>& value) { return KitText::Of(DivivUvozev::ScriptToString(value)); }

// The values whose text form parses to themselves, taken without the text:
// an integer or a whole real as an int, any number as a float, a boolean as
// a bool. Anything else goes through its text form.
std::optional<int32_t> DirectPref(const Ref<System::Object>& value, int32_t*)
{
    if (const int32_t* number = ScriptRuntime::Unbox<int32_t>(value.Get()))
        return *number;
    if (const double* real = ScriptRuntime::Unbox<double>(value.Get());
        real && *real == std::trunc(*real) && *real >= INT32_MIN && *real <= INT32_MAX)
        return static_cast<int32_t>(*real);
    return std::nullopt;
}
std::optional<float> DirectPref(const Ref<System::Object>& value, float*)
{
    if (const int32_t* number = ScriptRuntime::Unbox<int32_t>(value.Get()))
        return static_cast<float>(*number);
    if (const double* real = ScriptRuntime::Unbox<double>(value.Get()))
        return static_cast<float>(*real);
    return std::nullopt;
}
std::optional<bool> DirectPref(const Ref<System::Object>& value, bool*)
{
    if (const bool* truth = ScriptRuntime::Unbox<bool>(value.Get()))
        return *truth;
    return std::nullopt;
}

// Reads the key through parse; a text that does not parse is logged with
// its stack trace and answers the default.
template <class T, class Parse>
T ReadPref(const Ref<Dictionary>& dictionary, const Ref<String>& key, T defaultValue, Parse parse, const char* kind)
{
    const Ref<System::Object> found = PrefValue(dictionary, key);
    if (found.Get() == nullptr)
        return defaultValue;
    if (const std::optional<T> direct = DirectPref(found, static_cast<T*>(nullptr)))
        return *direct;
    const std::optional<std::string> text = TextForm(found);
    if (const std::optional<T> value = parse(*text))
        return *value;
    DivivUvozev::Debug::LogException(ScriptRuntime::NewException<System::FormatException>(
        "Level data key " + KitText::Of(key) + ": \"" + *text + "\" is not " + kind + "."));
    return defaultValue;
}
} // namespace

int32_t SceneBuilderSc::GetPref(const Ref<Dictionary>& dictionary, const String& key, int32_t defaultValue)
{
    return ReadPref(dictionary, key, defaultValue, ParseWholeNumber, "a whole number");
}

bool SceneBuilderSc::GetPref(const Ref<Dictionary>& dictionary, const String& key, bool defaultValue)
{
    return ReadPref(dictionary, key, defaultValue, ParseTruth, "True or False");
}

float SceneBuilderSc::GetPref(const Ref<Dictionary>& dictionary, const String& key, float defaultValue)
{
    return ReadPref(dictionary, key, defaultValue, ParseRealNumber, "a number");
}

SceneBuilderSc::String SceneBuilderSc::GetPref(const Ref<Dictionary>& dictionary, const String& key,
                                               const String& defaultValue)
{
    const Ref<System::Object> found = PrefValue(dictionary, key);
    return found.Get() ? DivivUvozev::ScriptToString(found) : defaultValue;
}

Ref<Dictionary> SceneBuilderSc::PlistTraverse(Ref<Dictionary> root, const System::ArrayOf<String>& path)
{
    Ref<Dictionary> current = std::move(root);
    for (const String& key : path)
    {
        if (current.Get() == nullptr)
            ScriptRuntime::ThrowNullReference();
        current = DivivUvozev::As<Dictionary>((*current)[key]);
    }
    return current;
}

Ref<SceneBuilderSc> SceneBuilderSc::GetInstance()
{
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::FindWithTag(System::String::New("SceneBuilder"));
    return holder == nullptr ? nullptr : holder->GetComponent<SceneBuilderSc>();
}

void SceneBuilderSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<SceneBuilderSc>& b)
{
    using S = SceneBuilderSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "SceneBuilderSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("levelName", &S::levelName)
        .Field("xmlFilePrefix", &S::xmlFilePrefix)
        .Field("teacherPosition", &S::teacherPosition)
        .Field("principalDoorKeeper", &S::principalDoorKeeper)
        .Field("MateTablePrefab1", &S::MateTablePrefab1)
        .Field("MateTablePrefab2", &S::MateTablePrefab2)
        .Field("MateTablePrefab3", &S::MateTablePrefab3)
        .Field("MateTablePrefab4", &S::MateTablePrefab4)
        .Field("PlayerTableMarkPrefab", &S::PlayerTableMarkPrefab)
        .Field("ProgressBarShadowPrefab", &S::ProgressBarShadowPrefab)
        .Field("frontFacingClass", &S::frontFacingClass)
        .Field("_tables", &S::_tables, kept)
        .Field("_player", &S::_player, kept)
        .Field("_playerTableMark", &S::_playerTableMark, kept)
        .Field("_mates", &S::_mates, kept)
        .Field("_gameController", &S::_gameController, kept)
        .Field("_levelClassType", &S::_levelClassType, kept)
        .Field("_plist", &S::_plist, kept)
        .Field("xmlscnfilename", &S::xmlscnfilename)
        .Field("_playerTableInstance", &S::_playerTableInstance, kept)
        .Field("_levelParamsHirarchy", &S::_levelParamsHirarchy, kept)
        .Method<&S::PlistTraverse>("PlistTraverse")
        .Method<&S::GetInstance>("GetInstance")
        .Method<&S::Awake>("Awake")
        .Method<&S::Start>("Start")
        .Method<&S::Update>("Update")
        .Method<&S::SceneBuildAwake>("SceneBuildAwake")
        .Method<&S::BuildLevelFromPlist>("BuildLevelFromPlist")
        .Method<&S::RebuildLevel>("RebuildLevel")
        .Method<&S::GetLevelClassType>("GetLevelClassType")
        .Method<&S::OnMouseDown>("OnMouseDown")
        .Method<&S::GetTableGameObject>("GetTableGameObject")
        .Method<&S::GetFirstMate>("GetFirstMate")
        .Method<&S::ReadDelegatedGameObjectsFromXml>("ReadDelegatedGameObjectsFromXml")
        .Method<&S::ReadTeacherToScene>("ReadTeacherToScene")
        .Method<&S::ReadPListTeacherToScene>("ReadPListTeacherToScene")
        .Method<&S::ReadPListTeacherViewToScene>("ReadPListTeacherViewToScene")
        .Method<&S::ReadPrincipalToScene>("ReadPrincipalToScene")
        .Method<&S::ReadPListPrincipalToScene>("ReadPListPrincipalToScene")
        .Method<&S::ReadGameModeToScene>("ReadGameModeToScene")
        .Method<&S::ReadPListPlayerToScene>("ReadPListPlayerToScene")
        .Method<&S::ReadPListProgressBarToScene>("ReadPListProgressBarToScene")
        .Method<&S::ReadPListTablesToScene>("ReadPListTablesToScene")
        .Method<&S::InstantiateMateFromPlistToScene>("InstantiateMateFromPlistToScene")
        .Method<&S::SetPlayerTableInstance>("SetPlayerTableInstance")
        .Method<&S::GetTablePrefabByTypeId>("GetTablePrefabByTypeId");
}
