#pragma once
// BustedPopUp: the failed level's popup. Online it first shows the revive
// panel with the continue buttons and their five-second timers; when they
// run out (or at once on the second level, or offline) it switches once to
// the lose panel with retry and back to the map. It also shows the
// level's two goals with their marks and the server-chosen lose layout.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class ContinueButtonTimer;
class VideoExcusesButton;

class BustedPopUp : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* C_GRADE = "Get at least a C";
    static constexpr const char* B_GRADE = "Get at least a B";
    static constexpr const char* OBJ_FIRST = "Finish before any student leaves";
    static constexpr const char* OBJ_ANGER = "Make all students angry";
    static constexpr const char* OBJ_ANGEL = "Don't anger anyone";
    static constexpr const char* PLAYER_PREFS_TYPE_KEY = "LosePopupType";
    static constexpr int32_t kDefaultLoseType = 1;
    static constexpr int32_t kNoRetryLoseType = 2;
    static constexpr int32_t kNoContinueLevelIndex = 1;
    static constexpr float kSingleObjectiveShift = -85;
    static constexpr float kMapButtonAloneY = -655;
    static constexpr float kStoreCheckSeconds = 0.1f;
    static constexpr float kLosePanelWait = 0.4f;

    Ref<DivivUvozev::GameObject> reviveOptions;
    Ref<DivivUvozev::GameObject> loseScreen;
    Ref<ContinueButtonTimer> continueButtonTimer;
    Ref<VideoExcusesButton> continueButton;
    Ref<DivivUvozev::TextMesh> titleText;
    Ref<DivivUvozev::Transform> firstObjective;
    Ref<DivivUvozev::Sprite> xSprite;
    Ref<DivivUvozev::Sprite> vSprite;
    Ref<DivivUvozev::SpriteRenderer> firstXVRenderer;
    Ref<DivivUvozev::TextMesh> firstText;
    Ref<DivivUvozev::SpriteRenderer> secondXVRenderer;
    Ref<DivivUvozev::SpriteRenderer> secondSquareRenderer;
    Ref<DivivUvozev::TextMesh> secondText;
    Ref<DivivUvozev::Transform> goBtn;
    Ref<DivivUvozev::Transform> toMapBtn;
    // The player left the game from a continue button (video or store).
    bool clckedOnReviveContinue = false;
    bool rvVideoCompletelyWatched = false;

    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnApplicationFocus(bool focusStatus);
    void ChangeAccordingToType();
    void OnTimerEnd();
    // Waits while a continue button has the store open, then collapses the
    // revive panel and grows the lose panel 0.4 s later.
    Ref<System::Collections::IEnumerator> WaitForStoreClose();
    void OnVideoComplete(bool shouldReward);

    // Whether the lose layout shows the retry button.
    static bool ShowsRetry(int32_t loseType) { return loseType != kNoRetryLoseType; }
    // The goal text of a game mode; empty for the modes without a second goal.
    static const char* ModeObjectiveText(int32_t gameMode);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BustedPopUp>& b);

private:
    void ShowObjectives();
    void SwitchToLosePanel();

    float startingLoseScreenZposition = 0;
    bool _switchedToLose = false;
};
