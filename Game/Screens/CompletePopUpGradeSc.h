#pragma once
// CompletePopUpGradeSc: a completed popup's grade label; it writes the
// level's grade symbol ("Failed", "C", "B", "A" or "A+") into its text.
// Without the progress bar's front it stays as authored.
#include "ScriptAPI/Core/MonoBehaviour.h"

class CompletePopUpGradeSc : public DivivUvozev::MonoBehaviour
{
public:
    DivivUvozev::Vector3 _initialScale;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CompletePopUpGradeSc>& b);
};
