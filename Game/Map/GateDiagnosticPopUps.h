#pragma once
// Diagnostic gate popups: they log their Awake, Start and touches by the
// object's name; a touch removes a Gate1AcheivedPopUp, a Gate1PopUp stays.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class Gate1PopUp : public DivivUvozev::MonoBehaviour
{
public:
    void Awake() { LogStep(" Awake !!!"); }
    void Start() { LogStep(" Start !!!"); }
    void Update() {}
    virtual void OnMouseDown() { LogStep(" OnMouseDown !!!"); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Gate1PopUp>& b);

protected:
    void LogStep(const char* step);
};

class Gate1AcheivedPopUp : public Gate1PopUp
{
public:
    void OnMouseDown() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Gate1AcheivedPopUp>& b);
};
