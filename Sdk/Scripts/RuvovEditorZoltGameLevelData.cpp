/*
 * Fills the store name and level data domain from the service manager's JSON configuration.
 * SetupGameLevelData first applies a platform default, then lets configured values replace it, and
 * last completes the domain with a scheme. The lookup helper writes its output only on success, so
 * a field whose key is absent keeps the value it had.
 */
#include "Sdk/Scripts/RuvovEditorZoltGameLevelData.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/IZoltServiceManager.h"
#include "Sdk/Scripts/Json.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
// The section's value under the key as text, or nothing when the key is
// absent; a section that is not a dictionary, or a value that is not text,
// raises the null-reference error.
bool EditorLevelDataText(const Ref<JsonObject>& config, const char* section, const char* key, Ref<System::String>& out)
{
    Ref<System::Object> value;
    if (!config->TryGetValue(System::String::New(section), value))
        return false;
    // A cast that fails leaves a null reference here, and the lookup below then raises, unlike an
    // absent section, which just answers false.
    Ref<JsonObject> sectionObject = DivivUvozev::As<JsonObject>(value);
    Ref<System::Object> entry;
    if (!sectionObject->TryGetValue(System::String::New(key), entry))
        return false;
    Ref<System::String> text = DivivUvozev::As<System::String>(entry);
    if (text.Get() == nullptr)
        ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
    // Assigned only after the checks, so an early return or a raise leaves the caller's field
    // unchanged.
    out = text;
    return true;
}
} // namespace

bool RuvovEditorZoltGameLevelData::SetupGameLevelData()
{
    Ref<System::String> configJson = InterfaceRef<IZoltServiceManager>(_zoltServiceManager)->ConfigJson();
    Ref<JsonObject> config = DivivUvozev::As<JsonObject>(Json::Deserialize(configJson));
    // Leaves before a field is touched when the configuration is not a JSON object.
    if (config.Get() == nullptr)
        return false;
    // Has to come before the lookups: a "store" in the "global" section then overrides "apple",
    // which remains only when that key is absent.
    if (DivivUvozev::Application::platform() == DivivUvozev::RuntimePlatform::IPhonePlayer)
        _store = System::String::New("apple");
    // The results of both lookups are ignored on purpose of the defaults: a missing key is no
    // error, and setup still returns true.
    EditorLevelDataText(config, "global", "store", _store);
    EditorLevelDataText(config, "gameLevelData", "domain", _domain);
    const std::string domain = _domain->ToUTF8();
    if (_domain->Length() > 4 && domain.rfind("http", 0) != 0)
        _domain = System::String::New("http://" + domain);
    DivivUvozev::Debug::Log(System::String::New("RuvovEditorGameLevelData::Initialize done " +
                                                ScriptRuntime::ToUTF8(DivivUvozev::Application::persistentDataPath().Get())));
    return true;
}

void RuvovEditorZoltGameLevelData::DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltGameLevelData>& b)
{
    using D = RuvovEditorZoltGameLevelData;
    // Marks the fields registered below as private and not serialized.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("Brenvik.Plugins.ZOLT", "RuvovEditorZoltGameLevelData")
        .Implements<IZoltGameLevelData>()
        .Implements<IZoltService>()
        .Field("_zoltServiceManager", &D::_zoltServiceManager, kept)
        .Field("_domain", &D::_domain, kept)
        .Field("_store", &D::_store, kept)
        .Method<&D::SetupGameLevelData>("SetupGameLevelData");
}
} // namespace Brenvik::Plugins::ZOLT
