#pragma once
// MoreAppsClicked: opens the services' shelf of more apps when its "moreApps"
// location is ready, else says there is no connection. MovingCameraWithFingerSc
// is a camera behaviour that does nothing.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class MoreAppsClicked : public DivivUvozev::MonoBehaviour
{
public:
    void OnClick();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MoreAppsClicked>& b);
};

class MovingCameraWithFingerSc : public DivivUvozev::MonoBehaviour
{
public:
    void Start() {}
    void Update() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MovingCameraWithFingerSc>& b);
};
