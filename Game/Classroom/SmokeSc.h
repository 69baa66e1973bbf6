#pragma once
// SmokeSc: a puff of smoke with its sound, made from "Prefabs/fx/SmokePrefab"
// one unit behind the given point; it outlives a level change and removes
// itself when its clip ends.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"

class SmokeSc : public DivivUvozev::MonoBehaviour
{
public:
    enum class SmokeAudioNames : int32_t
    {
        poof = 0,
        alienIn = 1,
        alienOut = 2,
    };

    // The alien's pause between its smoke-out and its smoke-in, in seconds; a
    // script field, so every run starts from the default.
    static constexpr float kDefaultSmokeTime = 0.5f;
    static inline float s_smokeTime = kDefaultSmokeTime;

    Ref<DivivUvozev::Animator> _anim;
    Ref<SmokeSc> _smokeSc;
    Ref<DivivUvozev::GameObject> _tmpgo;

    static void Smoke(DivivUvozev::Vector3 pos);
    static void AlienSmoke(DivivUvozev::Vector3 pos, bool poofOut);
    void Awake();
    void ActivateSmoke(DivivUvozev::Vector3 pos, SmokeAudioNames clip);
    Ref<System::Collections::IEnumerator> OnSmokeAnimComplete();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SmokeSc>& b);

private:
    static void Puff(DivivUvozev::Vector3 pos, SmokeAudioNames clip);
};
