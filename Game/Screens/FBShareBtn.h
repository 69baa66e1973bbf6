#pragma once
// FBShareBtn: the level-end button that posts a brag with a link to the
// game's store page to the player's social-network feed. It stays only
// online with a reachable remote backend; a share needs the scene's
// "Zarezuruz" object. Whatever the post's outcome, a dance sequence waiting
// for the share goes on. The store link, the two handles of the caption
// and the share picture's address are local-configuration settings.
#include "Platform/ScriptRuntime/Task.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

namespace BrenvikSocialServices
{
class PostDescriptor;
}

class FBShareBtn : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* kLinkName = "Dusklark 2";
    static constexpr const char* kBragText = "I'm the best cheater!";
    static constexpr const char* kSharePicture = "sharepic.png";

    Ref<System::String> location;
    bool shouldReportOnLoginComplete = false;
    // A share started by the button is in progress.
    static inline bool IsSharing = false;

    void Start();
    void OnMouseUpAsButton();
    void Share();
    void ConnectAndShare();
    void OnFBLoginComplete();
    static bool IsFacebookConnected();
    void OnFBShareComplete(Ref<System::Threading::Tasks::Task<>> task);
    void ShareScreenShot(Ref<System::String>, Ref<System::String>, Ref<System::String>, Ref<System::String>,
                         Ref<System::String>) {}
    static Ref<System::String> GetGradeSymbol();
    // The post, its fields in order: link, name, caption, description, picture.
    static Ref<BrenvikSocialServices::PostDescriptor> MakePost();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FBShareBtn>& b);
};
