#pragma once
// CompletedPopUp: the won level's popup. It shows the level number, the
// grade credits earned and what is left to the next gate, posts the credit
// total to the leaderboard, pays the coins of the answers copied and of
// each grade reached for the first time (saved at once), counts them up
// over half a second, and shows the next game's banner from the second
// completed level of a run on.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class GameController;

class CompletedPopUp : public DivivUvozev::MonoBehaviour
{
public:
    // The leaderboard that receives the credit total; a setting.
    static constexpr const char* kDefaultLeaderboardId = "classroom_total_credits";
    static inline std::string LEADERBOARD_ID = kDefaultLeaderboardId;
    static constexpr float kCountStartWait = 0.3f;
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kPromotionLift = 65.5f;
    static constexpr float kCameraBackOff = 500;
    static constexpr float kMinFarClip = 500;
    static constexpr float kFarClip = 1000;
    static constexpr int32_t kAPlusGradeIndex = 4;

    Ref<DivivUvozev::TextMesh> levelTxt;
    Ref<DivivUvozev::TextMesh> creditsTxt;
    Ref<DivivUvozev::TextMesh> creditsToNextYearTxt;
    Ref<DivivUvozev::TextMesh> totalCoinsText;
    Ref<DivivUvozev::GameObject> facebook;
    Ref<DivivUvozev::SpriteRenderer> dl3PromotionImage;
    System::ArrayOf<Ref<DivivUvozev::GameObject>> bottomPartWithoutPromotion;
    System::ArrayOf<Ref<DivivUvozev::GameObject>> bottomPartWithPromotion;
    bool countCoins = false;
    float _totalCps = 0;
    float _totalCoinCounter = 0;

    void Awake();
    Ref<System::Collections::IEnumerator> Start();
    void Update();
    void OnDestroy() { CancelInvoke(); }
    Ref<System::Collections::IEnumerator> StartAnimations();
    void Callback(Ref<System::String> action);
    // Posts the credit total when online and signed in to the game service.
    static void SendGameCenterScore(int32_t score);
    // Posts `score` to that leaderboard, under the same conditions.
    static void PostScore(const std::string& leaderboard, int32_t score);

    // The number after "LEVEL ": extra levels count again from 1.
    static int32_t ShownLevelNumber(int32_t levelNumber) { return levelNumber > 100 ? levelNumber - 100 : levelNumber; }
    // Grade credits as a grade index: C 1, B 2, A 3, A+ 4, anything else 0.
    static int32_t GradeIndexOf(int32_t credits);
    // The coins of the grades above `previousCredits` up to `credits`.
    static int32_t GradeCoins(const std::vector<int32_t>& coinsPerGrade, int32_t previousCredits, int32_t credits);
    // The line under the credits: what is left to the next gate.
    static std::string CreditsLeftText(int32_t creditsLeft, bool gatePass);
    // a + b, held at the largest count instead of wrapping.
    static int32_t AddCoins(int64_t a, int64_t b);

    static void ResetStatics() { LEADERBOARD_ID = kDefaultLeaderboardId; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CompletedPopUp>& b);

private:
    static void ScorePosted(bool result);
    void HideSocialSection();
    void ShowBottomParts(bool withPromotion);
    Ref<System::Collections::IEnumerator> ShowPromotion();
    int32_t Bonus() const { return AddCoins(_cheatingCoinBonus, _gradeCoinBonus); }

    Ref<GameController> _gameController;
    int32_t _cheatingCoinBonus = 0;
    int32_t _gradeCoinBonus = 0;
    DivivUvozev::Vector3 tmpPos;
};
