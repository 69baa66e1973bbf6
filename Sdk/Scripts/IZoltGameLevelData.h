#pragma once
// Brenvik.Plugins.ZOLT.IZoltGameLevelData: named level-data dictionaries.
#include "Platform/ScriptRuntime/String.h"
#include "Sdk/Scripts/IZoltService.h"
#include "Sdk/Scripts/PropertyListReader.h"
#include "Sdk/Scripts/ZoltInterface.h"

namespace Brenvik::Plugins::ZOLT
{
class IZoltGameLevelData : public IZoltService
{
public:
    virtual bool SetupGameLevelData() = 0;
    // The parsed dictionary of that name, or null.
    virtual Ref<PropertyListDictionary> GetData(Ref<System::String> name) = 0;
    // The raw property-list text of that name, or null.
    virtual Ref<System::String> GetDataFileContent(Ref<System::String> filename) = 0;
    virtual InterfaceRef<IZoltGameLevelData> GetImplementation() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
