#pragma once
// ChunkScoreSc: the score of a finished chunk, floating up from a
// classmate's anger meter and fading out.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class ScoreSc;

class ChunkScoreSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr int32_t kRiseSteps = 20;
    static constexpr float kRisePerStep = 5;
    static constexpr float kStepSeconds = 0.03f;

    Ref<DivivUvozev::TextMesh> _textMesh;
    Ref<ScoreSc> _scoreSc;
    DivivUvozev::Vector3 _initialDeltaPos{};

    void Start();
    void ShowChunkScore();
    Ref<System::Collections::IEnumerator> ShowChunkScoreCoro();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ChunkScoreSc>& b);
};
