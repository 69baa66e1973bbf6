#pragma once
// NewDanceSequence: the overlay of a newly unlocked dance: a spotlight on
// the dancing hero, the dance's name growing in, and the share and continue
// buttons sliding up; put out when the class empties. Its buttons clear the
// level controller's wait for the new dance.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class NewDanceSequence : public DivivUvozev::MonoBehaviour
{
public:
    using GameObject = DivivUvozev::GameObject;

    static constexpr float kNameGrowDelay = 1;
    static constexpr float kNameGrowTime = 1;
    static constexpr float kButtonsDelay = 4;
    static constexpr float kButtonSlideTime = 0.75f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kShareShownY = -600;
    static constexpr float kContinueShownY = -900;
    static constexpr float kShareGoneY = -1300;
    static constexpr float kContinueGoneY = -1600;

    Ref<GameObject> spotlightPosition;
    Ref<GameObject> backgroundToAlpha;
    Ref<GameObject> lightToAlpha;
    Ref<GameObject> lettersToScale;
    Ref<DivivUvozev::TextMesh> danceName;
    Ref<GameObject> ShareButton;
    Ref<GameObject> ContinueButton;

    void SetSpotlightPosition(DivivUvozev::Vector3 position);
    // Shows the name, grown from nothing over a second after a second.
    void SetStringToShow(Ref<System::String> text);
    // The buttons slide up four seconds later.
    void ShowShare();
    void KillSpotlight();
    // The dance name's alpha, stepped by the fade.
    void SetNameAlpha(float alpha);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NewDanceSequence>& b);
};
