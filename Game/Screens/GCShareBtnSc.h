#pragma once
// GCShareBtnSc: the level-end button that posts the player's total credits
// to the game service's default leaderboard and opens the leaderboard,
// signing the player in first when needed. The leaderboard opens whatever
// the post's outcome.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"

class GCShareBtnSc : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> googlePlaySprite;
    Ref<DivivUvozev::Sprite> iOsSprite;

    void Awake();
    void OnApplicationPause(bool pause);
    void OnMouseUpAsButton();
    static void SendGameScore();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GCShareBtnSc>& b);

private:
    static void OnLoginResult(bool success);
    static void OnScoreResult(bool success);
};
