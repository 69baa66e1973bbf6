#pragma once
// UGUIController: ties world-space popups to the interface canvas. Start
// takes the scene's active blocker "UGUIBlock" and hides it; BlockUGUI shows
// it under "Canvas" and turns the canvas into a world-space object at the
// origin, scaled to the screen aspect the interface is laid out for, so the
// canvas takes no taps meanwhile; UnBlockUGUI hides the blocker and returns
// the canvas to the screen overlay. Without either object they do nothing
// past the steps already done.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class UGUIController : public DivivUvozev::MonoBehaviour
{
public:
    static inline float originalAspect = 0;  // 0 until a camera records it
    static inline Ref<DivivUvozev::GameObject> guiBlock;  // the scene's blocker, or none

    void Start();
    static void BlockUGUI();
    static void UnBlockUGUI();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UGUIController>& b);
};
