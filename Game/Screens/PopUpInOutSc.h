#pragma once
// PopUpInOutSc: a popup that grows in and shrinks out. It is placed at the
// screen's centre at scale 0 when it wakes, grows once the intro no longer
// holds the start, and is destroyed when it has shrunk. With the time scale
// at 0 the animations end at once.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class PopUpInOutSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kAnimationSeconds = 0.4f;
    static constexpr float kCentreX = 768;
    static constexpr float kCentreY = 1024;

    Ref<DivivUvozev::AudioSource> _audioSource;
    Ref<DivivUvozev::AudioClip> _popUpShrinkAC;

    virtual void Awake();
    virtual void OnShowComplete() {}
    virtual void OnHideComplete();
    virtual Ref<System::Collections::IEnumerator> Start();
    virtual void PlayShrinkSound();
    virtual void Collapse();
    virtual void Expand();

    // The tweens' completion calls. A popup collapsed while it was still
    // growing never completes its show (a pause popup would pause the game
    // after its resume).
    void ShowTweenDone(Ref<System::Object>)
    {
        if (!_collapsing)
            OnShowComplete();
    }
    void HideTweenDone(Ref<System::Object>) { OnHideComplete(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpInOutSc>& b);

protected:
    Ref<System::Collections::IEnumerator> WaitThenExpand();

private:
    bool _collapsing = false;
};

// The plain popup that is destroyed once it has shrunk.
class PopUpInOutAndDestroy : public PopUpInOutSc
{
public:
    void OnHideComplete() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpInOutAndDestroy>& b);
};
