/*
 * Fetches level data files from the native SDK as text and parses them as property lists. GetData
 * builds on GetDataFileContent, which makes the native call, so a name given to either one reaches
 * the native entry unchanged. The setup call is separate, and nothing here checks that it ran
 * first.
 */
#include "Sdk/Scripts/IphoneZoltGameLevelData.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Casts.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
ZoltNativeCall<void()> s_LevelDataSetup{"setupRuvovGameLevelData"};
ZoltNativeCall<char*(const char*)> s_LevelDataFileContent{"getFileContent"};
ZoltNativeSlot* const kLevelDataNativeCalls[] = {&s_LevelDataSetup, &s_LevelDataFileContent};
} // namespace

bool IphoneZoltGameLevelData::SetupGameLevelData()
{
    s_LevelDataSetup();
    // The native entry returns nothing, so true means only that the call was made.
    return true;
}

Ref<PropertyListDictionary> IphoneZoltGameLevelData::GetData(Ref<System::String> name)
{
    Ref<System::String> text = GetDataFileContent(name);
    // Stops here so that the parser is never handed a null text.
    if (text.Get() == nullptr)
        return nullptr;
    return DivivUvozev::As<PropertyListDictionary>(PropertyListReader::Parse(text));
}

Ref<System::String> IphoneZoltGameLevelData::GetDataFileContent(Ref<System::String> file)
{
    return TakeNativeText(s_LevelDataFileContent(NativeText(file).get()));
}

std::span<ZoltNativeSlot* const> IphoneZoltGameLevelData::NativeCalls() { return kLevelDataNativeCalls; }

void IphoneZoltGameLevelData::DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltGameLevelData>& b)
{
    using D = IphoneZoltGameLevelData;
    b.Name("Brenvik.Plugins.ZOLT", "IphoneZoltGameLevelData")
        .Implements<IZoltGameLevelData>()
        .Implements<IZoltService>()
        .Method<&D::SetupGameLevelData>("SetupGameLevelData")
        .Method<&D::GetData>("GetData")
        .Method<&D::GetDataFileContent>("GetDataFileContent");
}
} // namespace Brenvik::Plugins::ZOLT
