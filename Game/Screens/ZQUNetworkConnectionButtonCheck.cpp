/*
 * Polls the connection and applies the result to the button's own object. Start, the pause message
 * and the frame counter in Update all lead to CheckAndUpdateState, which asks anew each time and
 * remembers no earlier result.
 */
#include "Game/Screens/ZQUNetworkConnectionButtonCheck.h"

#include "Game/Kit/ZQUNetworkCheck.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "ScriptAPI/Core/Components.h"

void ZQUNetworkConnectionButtonCheck::Update()
{
    // Calls 1 to 2999 return here; the 3000th resets the counter and checks, about 50 seconds
    // apart at 60 frames a second.
    if (++_counter < kCheckFrames)
        return;
    _counter = 0;
    CheckAndUpdateState();
}

void ZQUNetworkConnectionButtonCheck::CheckAndUpdateState()
{
    const bool online = ZQUNetworkCheck::HasInternetConnection(false);
    // In this mode the renderer and colliders are left alone, and the message is requested again
    // at each check made offline.
    if (btnConMeth == eBtnMethodOnNoConnection::Msg)
    {
        if (!online)
            ZQUOverLayMsg::Instance()->Show(System::String::New("No Internet Connection!"), true, false);
        return;
    }
    // Each component is optional. Only these are switched, not the script or its object, so Update
    // keeps running and can bring the button back.
    if (Ref<DivivUvozev::Renderer> renderer = GetComponent<DivivUvozev::Renderer>())
        renderer->set_enabled(online);
    if (Ref<DivivUvozev::Collider2D> collider = GetComponent<DivivUvozev::Collider2D>())
        collider->set_enabled(online);
    if (Ref<DivivUvozev::Collider> collider = GetComponent<DivivUvozev::Collider>())
        collider->set_enabled(online);
}

void ZQUNetworkConnectionButtonCheck::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUNetworkConnectionButtonCheck>& b)
{
    using Z = ZQUNetworkConnectionButtonCheck;
    b.Name("", "ZQUNetworkConnectionButtonCheck")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("btnConMeth", &Z::btnConMeth, ScriptRuntime::kFieldPublic)
        .Field("_counter", &Z::_counter, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&Z::Start>("Start")
        .Method<&Z::OnApplicationPause>("OnApplicationPause")
        .Method<&Z::Update>("Update")
        .Method<&Z::CheckAndUpdateState>("CheckAndUpdateState");
}
