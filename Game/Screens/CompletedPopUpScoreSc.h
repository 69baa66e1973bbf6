#pragma once
// CompletedPopUpScoreSc: a completed popup's score label; it writes the
// level's score, to the nearest whole point, into its text. Without the
// score keeper it stays as authored.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class CompletedPopUpScoreSc : public DivivUvozev::MonoBehaviour
{
public:
    DivivUvozev::Vector3 _initialScale;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CompletedPopUpScoreSc>& b);

private:
    Ref<DivivUvozev::TextMesh> _tm;
};
