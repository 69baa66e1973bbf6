/*
 * Handles a release on a button by two object names: the parent's decides whether the button
 * counts at all, and the button's own picks the action.
 */
#include "Game/Screens/QuitPopupButtonHandlers.h"

#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

void QuitPopupButtonHandlers::OnMouseUp()
{
    Ref<DivivUvozev::Transform> parent = transform()->parent();
    // The text may stand anywhere in the parent's name, so "OverLayMsg(Clone)", the kind of name
    // Instantiate gives a copy, passes too. A root object has no parent and stops here.
    if (!parent.Get() || KitText::Of(parent->gameObject()->name()).find("OverLayMsg") == std::string::npos)
        return;
    const std::string button = KitText::Of(gameObject()->name());
    if (button == "yesBtn")
        DivivUvozev::Application::Quit();
    else if (button == "noBtn")
        DivivUvozev::Application::LoadLevel(System::String::New("FirstLoadingScene"));
}

void QuitPopupButtonHandlers::DescribeScriptClass(ScriptRuntime::ClassBuilder<QuitPopupButtonHandlers>& b)
{
    b.Name("", "QuitPopupButtonHandlers")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&QuitPopupButtonHandlers::OnMouseUp>("OnMouseUp");
}
