#pragma once
// ClosedGateControls: the closed-gate popup's buttons. A player logged in to
// the social network has no connect choice, so the improve-grades button
// moves to the middle and the "or" between the two goes.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ClosedGateControls : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::GameObject> improveGradesButton;
    Ref<DivivUvozev::GameObject> _or;

    void Start();
    // The social services have a user and the social network reports a login.
    static bool IsFacebookConnected();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ClosedGateControls>& b);
};
