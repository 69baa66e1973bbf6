#pragma once
// DivivUvozev.Animator: plays an animator controller. Parameters and states
// are named by strings the engine hashes; a misspelt or mistyped parameter
// changes nothing and reads as false or 0.
#include "ScriptAPI/Core/Behaviour.h"
#include "ScriptAPI/Animation/Motion.h"
#include "ScriptAPI/Animation/RuntimeAnimatorController.h"
#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Core/ValueTypes.h"

#include <limits>

namespace DivivUvozev
{
class Animator : public Behaviour
{
public:
    static int32_t StringToHash(Ref<System::String> name);

    void SetBool(Ref<System::String> name, bool value);
    bool GetBool(Ref<System::String> name);
    void SetInteger(Ref<System::String> name, int32_t value);
    int32_t GetInteger(Ref<System::String> name);
    void SetTrigger(Ref<System::String> name);
    void ResetTrigger(Ref<System::String> name);

    // Layer -1 is the layer that holds the state; negative infinity keeps a
    // state already playing and starts any other at 0.
    void Play(Ref<System::String> stateName, int32_t layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int32_t stateNameHash, int32_t layer, float normalizedTime);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex);
    // The clips of the layer's current state with their weights.
    System::ArrayOf<AnimationInfo> GetCurrentAnimationClipState(int32_t layerIndex);
    Ref<RuntimeAnimatorController> runtimeAnimatorController();
};
} // namespace DivivUvozev
