#pragma once
// GatePopUpBuy: a gate popup's button that leaves the popup for the store's
// excuse tab. When the store closes while the popup still exists, the map
// shows the gate popup again only once the gate is passed.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class GatePopUpBuy : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::GameObject> containingPopup;

    void OnMouseUpAsButton();
    void ContinueAfterStoreClose(bool purchased);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GatePopUpBuy>& b);
};
