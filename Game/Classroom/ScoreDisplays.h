#pragma once
// The level scene's score and grade texts: the progress bar's grade letter
// (ShowGradeSc) and the running score line (CompleteScoreTextSc), plus two
// behaviours the scene carries without behaviour of their own.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class ProgressBarFront;
class ScoreSc;

class ShowGradeSc : public DivivUvozev::MonoBehaviour
{
public:
    DivivUvozev::Vector3 _initialScale{};  // (0, 0, 0) stands for the scale at start
    Ref<ProgressBarFront> _pgf;
    Ref<DivivUvozev::TextMesh> _tm;

    void Start();
    void Update();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ShowGradeSc>& b);
};

class CompleteScoreTextSc : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::TextMesh> _textMesh;
    Ref<ScoreSc> _scoreSc;

    void Start();
    void Update();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CompleteScoreTextSc>& b);
};

// A marker of the level text's object.
class LevelTxtSc : public DivivUvozev::MonoBehaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelTxtSc>& b);
};

class SettingsSc : public DivivUvozev::MonoBehaviour
{
public:
    void OnGUI() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SettingsSc>& b);
};
