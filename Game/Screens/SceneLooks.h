#pragma once
// Small looks and counters of scene objects: a breathing pulse, the
// platform's sprite, the coin count, the failure popup's level text,
// fireworks sounds every kFireworksSeconds, and an analytics key holder.
#include "Game/Data/PersistenceManager.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/UI/Core/Text.h"

// A pulse without end between the object's unscaled size and scale times it, time seconds each way.
class BreathingAnim : public DivivUvozev::MonoBehaviour
{
public:
    float scale = 0.9f;
    float time = 1.0f;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BreathingAnim>& b);
};

class ChangeSpriteByPlatform : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> iosSprtie;
    Ref<DivivUvozev::Sprite> AndroidSprite;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ChangeSpriteByPlatform>& b);
};

// The player's coins, following every change of the player record.
class CoinCounter : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::UI::Text> coinsText;

    void Start();
    void OnDestroy();
    void UpdateData(Ref<UserWrapper> user);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CoinCounter>& b);

private:
    Ref<PersistenceManager::UserHandler> _handler;
};

class FailurePopupLevelText : public DivivUvozev::MonoBehaviour
{
public:
    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FailurePopupLevelText>& b);
};

class FireworksSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kFireworksSeconds = 2.0f;

    void Start();
    void PlayFireworksSound();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FireworksSc>& b);
};

class FlurryAnalyticsAgentUpdateKey : public DivivUvozev::MonoBehaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FlurryAnalyticsAgentUpdateKey>& b);
};
