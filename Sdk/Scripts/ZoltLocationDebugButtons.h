#pragma once
// Brenvik.Plugins.ZOLT.ZoltLocationDebugButtons: stands in for the native
// location screen where there is none. Showing it tells the event system
// the location was shown (blocking touches at once); closing it tells it
// the location closed. Its OnGUI draws the panel while it is visible: a
// title, the ready toggle, "X" (hide and close) and "Close" (stay shown).
#include "Sdk/Scripts/ZoltSingleton.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltLocationDebugButtons : public ZoltSingleton<ZoltLocationDebugButtons>
{
public:
    bool _visible = false;
    bool _adIsReady = true;
    Ref<System::String> _location;

    void Show(Ref<System::String> location);
    void Hide() { _visible = false; }
    // Shows the panel and answers its ready toggle; the location is not read.
    bool IsLocationReady(Ref<System::String> location);
    void Close();
    // Moves the panel to the main camera, if there is one.
    void UpdatePosition();
    void OnGUI();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltLocationDebugButtons>& b);
};
} // namespace Brenvik::Plugins::ZOLT
