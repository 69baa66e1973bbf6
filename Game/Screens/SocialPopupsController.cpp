#include "Game/Screens/SocialPopupsController.h"

#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"

Ref<System::String> SocialPopupsController::NeverShowKey(const Ref<System::String>& popupName)
{
    return System::String::New("neverShow" + (popupName.Get() ? popupName->ToUTF8() : std::string()));
}

void SocialPopupsController::NeverShowPopup(Ref<System::String> popupName)
{
    ZQUPlayerPrefsWrapperSc::SetValue(NeverShowKey(popupName), int32_t(1));
}

void SocialPopupsController::DescribeScriptClass(ScriptRuntime::ClassBuilder<SocialPopupsController>& b)
{
    b.Name("", "SocialPopupsController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&SocialPopupsController::NeverShowPopup>("NeverShowPopup");
}

void NeverShowSocialPopupOnClick::DescribeScriptClass(ScriptRuntime::ClassBuilder<NeverShowSocialPopupOnClick>& b)
{
    b.Name("", "NeverShowSocialPopupOnClick")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&NeverShowSocialPopupOnClick::NeverShow>("NeverShow");
}
