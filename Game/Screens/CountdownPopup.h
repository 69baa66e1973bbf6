#pragma once
// CountdownPopup: the count-in before play. StartCounting pops its steps
// up one a second (ready, set, go, then pings) and then presses the level
// controller's go; a tap or AbortCounting ends the count at once with the
// same go. Each count presses go once, however it ends.
#include <cstdint>

#include "Game/Screens/PopUpTextMextMeshSc.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class GameController;

class CountdownPopup : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kStepSeconds = 1.0f;
    static constexpr float kEdgeSeconds = 0.1f;

    Ref<DivivUvozev::AudioClip> pingAC;
    Ref<DivivUvozev::AudioClip> readyAC;
    Ref<DivivUvozev::AudioClip> setAC;
    Ref<DivivUvozev::AudioClip> goAC;

    void Start();
    void OnMouseDown() { AbortCounting(); }
    void StartCounting();
    void AbortCounting();
    void InitializeTextMeshCounting();
    void ResetAnimation();
    Ref<System::Collections::IEnumerator> CountDownCoro();

    // The sound of a step: ready, set, go, then pings.
    Ref<DivivUvozev::AudioClip> StepSound(int32_t step) const;
    int32_t StepCount() const { return _countingTextMeshSc.IsNull() ? 0 : int32_t(_countingTextMeshSc.Length()); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CountdownPopup>& b);

private:
    void PressGo();
    void PlayStepSound(int32_t step);

    Ref<GameController> _gameController;
    System::ArrayOf<Ref<PopUpTextMextMeshSc>> _countingTextMeshSc;
    bool _goPressed = false;
};
