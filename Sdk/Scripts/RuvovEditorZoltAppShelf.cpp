/*
 * Stands in for the shelf by passing its calls to the shared location debug panel, and keeps no
 * state of its own. The start event takes another path: it messages the location listener's game
 * object.
 */
#include "Sdk/Scripts/RuvovEditorZoltAppShelf.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "Sdk/Scripts/ZoltLocationDebugButtons.h"
#include "Sdk/Scripts/ZoltLocationListnerService.h"

namespace Brenvik::Plugins::ZOLT
{
void RuvovEditorZoltAppShelf::zoltStartedEvent()
{
    // The receiving method is named by text, so renaming OnLocationLoaded in the listener needs
    // the same change here.
    ZoltLocationListnerService::InstanceOrRaise()->gameObject()->SendMessage(System::String::New("OnLocationLoaded"),
                                                                             System::String::New("MoreApps"));
}

bool RuvovEditorZoltAppShelf::Show(Ref<System::String> location)
{
    ZoltLocationDebugButtons::InstanceOrRaise()->Show(location);
    // The answer does not depend on the panel: true comes back whether or not the location is
    // ready. Callers who need to know ask IsLocationReady.
    return true;
}

void RuvovEditorZoltAppShelf::Close() { ZoltLocationDebugButtons::InstanceOrRaise()->Close(); }

bool RuvovEditorZoltAppShelf::IsLocationReady(Ref<System::String> location)
{
    return ZoltLocationDebugButtons::InstanceOrRaise()->IsLocationReady(location);
}

void RuvovEditorZoltAppShelf::DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltAppShelf>& b)
{
    using F = RuvovEditorZoltAppShelf;
    b.Name("Brenvik.Plugins.ZOLT", "RuvovEditorZoltAppShelf")
        .Implements<IZoltAppShelf>()
        .Implements<IZoltService>()
        .Method<&F::Setup>("Setup")
        .Method<&F::Show>("Show")
        .Method<&F::Close>("Close")
        .Method<&F::IsLocationReady>("IsLocationReady")
        .Method<&F::zoltStartedEvent>("zoltStartedEvent");
}
} // namespace Brenvik::Plugins::ZOLT
