#pragma once
// ObjectivePopup: the level's goals before the count-in. The grade goal (C
// or B) and the game mode's goal, with the single grade goal centred in the
// normal mode, the blinking classmate of the first-to-finish mode, and the
// badge of the levels that introduce a mode. Each goal's caption is a plate
// sprite with the goal written on it. A release off the canvas presses go
// 0.1 s later and shrinks the popup.
#include <cstddef>
#include <cstdint>

#include "Game/Screens/PopUpInOutSc.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class GameController;

class ObjectivePopup : public DivivUvozev::MonoBehaviour
{
public:
    using Sprite = Ref<DivivUvozev::Sprite>;
    using Renderer = Ref<DivivUvozev::SpriteRenderer>;

    // Level indices, counted from 0, that introduce a mode.
    static constexpr int32_t ANGER_MARKER_LEVEL = 4;
    static constexpr int32_t FIRST_MARKER_LEVEL = 13;
    static constexpr int32_t CHAIR_MARKER_LEVEL = 24;
    static constexpr int32_t ANGEL_MARKER_LEVEL = 33;
    static constexpr float kNormalCentring = -85;
    static constexpr float kFirstModeShift = -19;
    static constexpr float kBlinkSeconds = 0.25f;
    static constexpr float kGoDelaySeconds = 0.1f;

    // The chair goal's text; the other goals are written as the failed popup names them.
    static constexpr const char* kChairGoal = "Keep your chair";
    // Captions longer than this are written on two lines.
    static constexpr size_t kCaptionLineLength = 18;

    Ref<DivivUvozev::GameObject> firstObjective;
    Ref<DivivUvozev::GameObject> secondObjective;
    Renderer firstObjectiveRenderer;
    Renderer firstTextRenderer;
    Sprite bSprite, cSprite, bTextSprite, cTextSprite;
    Renderer secondObjectiveRenderer;
    Renderer secondTextRenderer;
    Ref<DivivUvozev::GameObject> marker;
    Sprite angerSprite, firstSprite, angelSprite, chairSprite;
    Sprite angerTextSprite, firstTextSprite, angelTextSprite, chairTextSprite;
    Sprite angerMarkerSprite, firstMarkerSprite, angelMarkerSprite, chairMarkerSprite;
    Ref<PopUpInOutSc> popUpInOut;
    Ref<DivivUvozev::GameObject> xGo;
    Ref<DivivUvozev::GameObject> circleGo;
    // The goals' written captions; a prefab without them shows the plates alone.
    Ref<DivivUvozev::TextMesh> firstCaption;
    Ref<DivivUvozev::TextMesh> secondCaption;

    void Start();
    void OnMouseUp();
    Ref<System::Collections::IEnumerator> FlickerStudentSprite();
    Ref<System::Collections::IEnumerator> RemovePopUp();

    // The field holding the badge of a level index; null for levels without one.
    static Sprite ObjectivePopup::*MarkerOf(int32_t levelIndex);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ObjectivePopup>& b);

private:
    void ShowGradeGoal();
    void ShowModeGoal();
    void ShowMarker();
    void ShowModePicture(const Sprite& picture, const Sprite& caption, const char* goal);

    Ref<GameController> _gameController;
};
