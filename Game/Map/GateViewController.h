#pragma once
// GateViewController: the closed-gate popup. It takes its gate from the
// player's open level, blocks the interface canvas while it lives, and
// plays its timeline: after 0.2 s the player's credits and the gate's
// requirement fill two bars on a scale of 35 credits per open level; when
// the player's bar is done the final sound plays, the gate-pass note fades
// in when the pass would let a short player through, and half a second
// later the popup's other objects grow in.
#include <cstdint>

#include "Game/Map/CreditBarManager.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Color.h"

enum class GateType : int32_t
{
    CLOSED = 0,
    OPEN = 1,
};

class GateViewController : public DivivUvozev::MonoBehaviour
{
public:
    using GameObject = DivivUvozev::GameObject;
    static constexpr float kBarsDelay = 0.2f;
    static constexpr float kFadeDelay = 0.5f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int32_t kCreditsPerLevel = 35;

    Ref<CreditBarManager> joryCreditBarManager;
    Ref<CreditBarManager> ruzCreditBarManager;
    Ref<GameObject> mainText;
    GateType gateType = GateType::CLOSED;
    System::ArrayOf<Ref<GameObject>> ObjectsToFade;
    Ref<DivivUvozev::AudioClip> ScalingAudio;
    Ref<DivivUvozev::AudioClip> FinalAudio;
    Ref<GameObject> gatePassIcon;
    Ref<GameObject> gatePassText;

    // Has no effect on the popup: Start takes the gate from the open level.
    void set_GateNum(int32_t value) { _gateNum = value; }

    void Start();
    void OnDestroy();
    void OnBackButtonPressed();
    void UpdateCreditAmounts();
    void StartAnimationSequence();
    void OnFailedSignAnimComplete();
    void AnimateFailSign() {}
    void AnimateCreditBar();
    void OnCreditBarAnimationComplete();
    void ShowGatePassMessage();
    void FadeObjectsAfterAnim();
    static void AnimateGameObject(Ref<GameObject> target);
    void PlayClip(Ref<DivivUvozev::AudioClip> clip);
    // The alpha of the object's sprite, else of its text mesh.
    static void SetGameObjectAlpha(Ref<GameObject> target, float alpha);
    static DivivUvozev::Color SetAlpha(DivivUvozev::Color color, float alpha);
    void SetGatePassIconAlpha(float alpha) { SetGameObjectAlpha(gatePassIcon, alpha); }
    void SetGatePassTextAlpha(float alpha);
    void SetTextUpdateAlpha(float alpha) { SetGameObjectAlpha(mainText, alpha); }

    int32_t gateNum() const { return _gateNum; }
    float neededCredits() const { return _neededCredits; }
    float currentCredits() const { return _currentCredits; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GateViewController>& b);

private:
    // The player's open level, the scale of the bars.
    static int32_t OpenLevel();

    float _neededCredits = 0;
    float _currentCredits = 0;
    DivivUvozev::Vector3 failedSignOriginalScale;
    int32_t _gateNum = -1;
    Ref<DivivUvozev::AudioSource> audioSource;
};
