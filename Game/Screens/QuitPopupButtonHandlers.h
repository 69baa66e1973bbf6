#pragma once
// QuitPopupButtonHandlers: the yes and no buttons of the kit's quit message
// box. "yesBtn" quits the application, "noBtn" goes back to the first
// loading scene; buttons outside a message box do nothing.
#include "ScriptAPI/Core/MonoBehaviour.h"

class QuitPopupButtonHandlers : public DivivUvozev::MonoBehaviour
{
public:
    void OnMouseUp();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<QuitPopupButtonHandlers>& b);
};
