#pragma once
// Log lines of the SDK's examples: plain and error lines from UTF-8 text,
// null texts joined as empty, and the level-data dump both level-data
// examples write.
#include <string>

#include "ScriptAPI/Core/Component.h"
#include "Sdk/Scripts/PropertyListReader.h"

namespace Brenvik::Plugins::ZOLT::Examples
{
std::string ExampleText(const Ref<System::String>& text);
void ExampleLog(const std::string& line);
void ExampleLogError(const std::string& line);
// "GLD File Contents:", then "GLD Key: <key>, GLD Value: <value>" per entry.
void LogGldContents(const Ref<PropertyListDictionary>& contents);
// The press feedback of the example buttons: the local scale shrinks by 0.9
// on a press and grows back on the release, unless more than one touch is
// still down.
void ShrinkOnPress(DivivUvozev::Component& button);
void GrowOnRelease(DivivUvozev::Component& button);
} // namespace Brenvik::Plugins::ZOLT::Examples
