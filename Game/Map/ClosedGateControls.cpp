/*
 * Rearranges the popup once, at Start, when FB reports a login, and otherwise leaves the layout
 * alone. IsFacebookConnected asks for more than Start does: a current user as well as the login.
 */
#include "Game/Map/ClosedGateControls.h"

#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/FB.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

void ClosedGateControls::Start()
{
    if (!FB::IsLoggedIn())
        return;
    if (improveGradesButton.Get())
    {
        const Ref<DivivUvozev::Transform> button = improveGradesButton->transform();
        DivivUvozev::Vector3 position = button->position();
        // Only the world x changes, so the button keeps its height and depth.
        position.x = 0;
        button->set_position(position);
    }
    if (_or.Get())
        _or->SetActive(false);
}

bool ClosedGateControls::IsFacebookConnected()
{
    return BrenvikSocialServices::BrenvikSocial::CurrentUser().Get() != nullptr && FB::IsLoggedIn();
}

// C++ reserves the word or as an operator, so the member behind that registered name is _or.
void ClosedGateControls::DescribeScriptClass(ScriptRuntime::ClassBuilder<ClosedGateControls>& b)
{
    using C = ClosedGateControls;
    b.Name("", "ClosedGateControls")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("improveGradesButton", &C::improveGradesButton, ScriptRuntime::kFieldPublic)
        .Field("or", &C::_or, ScriptRuntime::kFieldPublic)
        .Method<&C::Start>("Start")
        .Method<&C::IsFacebookConnected>("IsFacebookConnected");
}
