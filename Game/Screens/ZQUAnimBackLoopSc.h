/*
 * Start fetches the animator first and then asks it for its clip states, so the states are read
 * once, at that moment, and are not refreshed afterwards.
 */
#pragma once
// ZQUAnimBackLoopSc: holds its object's animator and that animator's clip
// states of layer 0, taken at start; it does nothing per frame.
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Animation/Motion.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ZQUAnimBackLoopSc : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::AnimationClip> animClip;

    void Start()
    {
        _animator = GetComponent<DivivUvozev::Animator>();
        // An object without an animator is accepted: no states are requested and both private
        // fields stay empty.
        if (_animator)
            _animInfo = _animator->GetCurrentAnimationClipState(0);
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUAnimBackLoopSc>& b)
    {
        using Z = ZQUAnimBackLoopSc;
        b.Name("", "ZQUAnimBackLoopSc")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("animClip", &Z::animClip, ScriptRuntime::kFieldPublic)
            .Field("_animator", &Z::_animator, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
            .template Method<&Z::Start>("Start");
    }

private:
    Ref<DivivUvozev::Animator> _animator;
    System::ArrayOf<DivivUvozev::AnimationInfo> _animInfo;
};
