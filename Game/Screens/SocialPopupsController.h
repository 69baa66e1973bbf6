#pragma once
// SocialPopupsController: the social popups shown on the map. For now only
// its never-show switch: a popup marked so keeps the value 1 under
// "neverShow" + its prefab name and is never shown again.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class SocialPopupsController : public DivivUvozev::MonoBehaviour
{
public:
    static Ref<System::String> NeverShowKey(const Ref<System::String>& popupName);
    static void NeverShowPopup(Ref<System::String> popupName);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SocialPopupsController>& b);
};

// NeverShowSocialPopupOnClick: the button of a social popup that marks it
// never to be shown again.
class NeverShowSocialPopupOnClick : public DivivUvozev::MonoBehaviour
{
public:
    void NeverShow(Ref<System::String> popupName) { SocialPopupsController::NeverShowPopup(std::move(popupName)); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NeverShowSocialPopupOnClick>& b);
};
