#pragma once
// ZQUButtonPressedAnimSc: press feedback of a sprite button: a click sound
// and a shrink to kPressedScale while pressed. Presses over the interface
// canvas or with more than one finger down are ignored.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"

class ZQUButtonPressedAnimSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kPressedScale = 0.9f;
    static constexpr const char* kDefaultSound = "Sounds/click_button";

    Ref<DivivUvozev::AudioSource> _as;
    Ref<DivivUvozev::AudioClip> ac;
    static inline Ref<DivivUvozev::AudioClip> _defaultSound;
    DivivUvozev::Vector3 _initialScale;

    static void SetDefaultSound(Ref<DivivUvozev::AudioClip> clip) { _defaultSound = std::move(clip); }
    static void ResetStatics() { _defaultSound = nullptr; }

    void Start();
    void OnMouseDown();
    void OnMouseUp();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUButtonPressedAnimSc>& b);

private:
    static bool IgnoresTouch();
};
