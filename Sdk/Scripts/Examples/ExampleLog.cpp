/*
 * Gives the example behaviours their shared log helpers and button feedback. Text is converted
 * between UTF-8 and script strings here, and the press and release helpers undo each other through
 * one common factor.
 */
#include "Sdk/Scripts/Examples/ExampleLog.h"

#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Input.h"

namespace Brenvik::Plugins::ZOLT::Examples
{
namespace
{
constexpr float kPressScale = 0.9f;
} // namespace

std::string ExampleText(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }

void ExampleLog(const std::string& line) { DivivUvozev::Debug::Log(System::String::New(line)); }

void ExampleLogError(const std::string& line) { DivivUvozev::Debug::LogError(System::String::New(line)); }

void LogGldContents(const Ref<PropertyListDictionary>& contents)
{
    ExampleLog("GLD File Contents:");
    // The dictionary must not be null, since it is dereferenced at once; a null value prints as
    // empty text.
    for (const auto& [key, value] : *contents)
        ExampleLog("GLD Key: " + ExampleText(key) +
                   ", GLD Value: " + (value.Get() ? ExampleText(DivivUvozev::ScriptToString(value)) : std::string()));
}

void ShrinkOnPress(DivivUvozev::Component& button)
{
    Ref<DivivUvozev::Transform> transform = button.transform();
    transform->set_localScale(transform->localScale() * kPressScale);
}

void GrowOnRelease(DivivUvozev::Component& button)
{
    // The finger being lifted still counts as one touch, so a lone release passes and divides 0.9
    // by 0.9 back to 1.
    if (DivivUvozev::Input::touchCount() > 1)
        return;
    Ref<DivivUvozev::Transform> transform = button.transform();
    transform->set_localScale(transform->localScale() / kPressScale);
}
} // namespace Brenvik::Plugins::ZOLT::Examples
