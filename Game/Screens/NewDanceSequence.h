#pragma once
// NewDanceSequence: the overlay of a newly unlocked dance: a spotlight on
// the dancing hero, the dance's name growing in, and the share and continue
// buttons sliding up; put out when the class empties. Its buttons clear the
// level controller's wait for the new dance. It hides itself when it
// starts and whenever the removal action of the event hub is raised.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"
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

    void Start();
    void OnDestroy();
    // Hides the overlay; the sharing flag of the level stays as it is.
    void OnRemoveNewDanceSequence();
    void SetSpotlightPosition(DivivUvozev::Vector3 position);
    // Shows the name, grown from nothing over a second after a second.
    void SetStringToShow(Ref<System::String> text);
    // The buttons slide up (along their local y) four seconds later.
    void ShowShare();
    void KillSpotlight();
    // The dance name's alpha, stepped by the fade.
    void SetNameAlpha(float alpha);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NewDanceSequence>& b);

private:
    Ref<DivivUvozev::Events::RuvovAction> RemoveHandler();
};
