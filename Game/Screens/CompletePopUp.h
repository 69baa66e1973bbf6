#pragma once
// CompletePopUp: the older completed popup. It shows the level, the grade
// credits out of 35 with a mark for an improved grade, the credits left
// to the next gate, posts the credit total to its own leaderboard and
// reports the level's success.
#include <cstdint>
#include <string>

#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class GameController;

class CompletePopUp : public DivivUvozev::MonoBehaviour
{
public:
    // Its own leaderboard for the credit total; a setting.
    static constexpr const char* kDefaultLeaderboardId = "classroom_total_credits_classic";
    static inline std::string LEADERBOARD_ID = kDefaultLeaderboardId;

    Ref<DivivUvozev::TextMesh> creditsTxt;
    Ref<DivivUvozev::TextMesh> creditsToNextYearTxt;
    Ref<DivivUvozev::TextMesh> levelTxt;
    Ref<DivivUvozev::GameObject> improved;
    Ref<DivivUvozev::GameObject> notImproved;
    Ref<DivivUvozev::GameObject> powerUpUnlocked;

    void Awake();
    void Start();
    void OnDestroy() { CancelInvoke(); }
    static void SendGameCenterScore(int32_t score);

    // The line under the credits: what is left to the next gate.
    static std::string CreditsLeftText(int32_t creditsLeft);

    static void ResetStatics() { LEADERBOARD_ID = kDefaultLeaderboardId; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CompletePopUp>& b);

private:
    void ShowImprovement(int32_t previousCredits, int32_t credits);

    Ref<GameController> _gameController;
};
