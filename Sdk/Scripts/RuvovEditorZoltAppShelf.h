#pragma once
// Brenvik.Plugins.ZOLT.RuvovEditorZoltAppShelf: the shelf in the editor,
// through the location debug panel; once the SDK has started it reports the
// shelf's location "MoreApps" as loaded.
#include "Sdk/Scripts/IZoltAppShelf.h"

namespace Brenvik::Plugins::ZOLT
{
class RuvovEditorZoltAppShelf : public System::Object, public IZoltAppShelf
{
public:
    bool Setup() override { return true; }
    bool Show(Ref<System::String> location) override;
    void Close() override;
    bool IsLocationReady(Ref<System::String> location) override;
    InterfaceRef<IZoltAppShelf> GetImplementation() override
    {
        return InterfaceRef<IZoltAppShelf>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltAppShelf>& b);
};
} // namespace Brenvik::Plugins::ZOLT
