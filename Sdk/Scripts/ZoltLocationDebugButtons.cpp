#include "Sdk/Scripts/ZoltLocationDebugButtons.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "Sdk/Scripts/ZoltEventSystem.h"
#include "Sdk/Scripts/ZoltPanelScale.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltLocationDebugButtons::Show(Ref<System::String> location)
{
    UpdatePosition();
    _location = location;
    _visible = true;
    ZoltEventSystem::InstanceOrRaise()->gameObject()->SendMessage(System::String::New("OnShown"), location);
}

bool ZoltLocationDebugButtons::IsLocationReady(Ref<System::String>)
{
    _visible = true;
    return _adIsReady;
}

void ZoltLocationDebugButtons::Close()
{
    ZoltEventSystem::InstanceOrRaise()->gameObject()->SendMessage(System::String::New("OnClosed"), _location);
}

void ZoltLocationDebugButtons::UpdatePosition()
{
    if (Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main(); camera != nullptr)
        transform()->set_position(camera->transform()->position());
}

void ZoltLocationDebugButtons::OnGUI()
{
    using DivivUvozev::GUI;
    using DivivUvozev::Rect;
    ScaleScreenForOnGUI();
    if (!_visible)
        return;
    const std::string location = _location.Get() ? _location->ToUTF8() : std::string();
    GUI::Label(Rect{25, 10, 340, 40}, System::String::New(location + " location is opened !"));
    _adIsReady = GUI::Toggle(Rect{150, 10, 80, 20}, _adIsReady, System::String::New("Is Location Ready"));
    if (GUI::Button(Rect{300, 10, 20, 20}, System::String::New("X")))
    {
        _visible = false;
        Close();
    }
    if (GUI::Button(Rect{400, 60, 70, 40}, System::String::New("Close")))
        Close();
}

void ZoltLocationDebugButtons::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltLocationDebugButtons>& b)
{
    using P = ZoltLocationDebugButtons;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltLocationDebugButtons")
        .Base<ZoltSingleton<ZoltLocationDebugButtons>>()
        .Field("_visible", &P::_visible, kept)
        .Field("_adIsReady", &P::_adIsReady, kept)
        .Field("_location", &P::_location, kept)
        .Method<&P::Show>("Show")
        .Method<&P::Hide>("Hide")
        .Method<&P::IsLocationReady>("IsLocationReady")
        .Method<&P::Close>("Close")
        .Method<&P::UpdatePosition>("UpdatePosition")
        .Method<&P::OnGUI>("OnGUI");
}
} // namespace Brenvik::Plugins::ZOLT
