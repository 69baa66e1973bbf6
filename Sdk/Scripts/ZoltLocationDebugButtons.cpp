#include "Sdk/Scripts/ZoltLocationDebugButtons.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Transform.h"
#include "Sdk/Scripts/ZoltEventSystem.h"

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
        .Method<&P::UpdatePosition>("UpdatePosition");
}
} // namespace Brenvik::Plugins::ZOLT
