// The social-network connect button in the player over the stand-in SDK:
// hidden until the map initializer finishes, then removed with its
// "Connect(Clone)" parent when the player is already logged in, or shown;
// an offline tap tells the player, an online one logs in and reports.
#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/FB.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapInitializer.h"
#include "Game/Screens/FBConnectBtn.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/Testing/MapBootedSocialTest.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;

// Each test builds its button by hand with MakeButton, lets a few frames pass while the map is
// still unfinished, then calls FinishMap and checks what the button did with itself and its
// parent. The parent stays in a field so that a test can still ask about it once the button may
// have destroyed it.
class ConnectButtonTest : public MapBootedSocialTest
{
protected:
    Ref<FBConnectBtn> MakeButton(const char* parentName)
    {
        parent = GameObject::New(String::New(parentName));
        Ref<GameObject> holder = GameObject::New(String::New("FBButton"));
        holder->transform()->SetParent(parent->transform());
        // The renderer and the collider go on before the button, so they are already there when
        // its script wakes; Visible reads this same renderer.
        holder->AddComponent<DivivUvozev::SpriteRenderer>();
        holder->AddComponent<DivivUvozev::BoxCollider2D>();
        return holder->AddComponent<FBConnectBtn>();
    }
    // Reads the renderer's switch, which is separate from the object's active state: a waiting
    // button is active but not visible.
    static bool Visible(const Ref<FBConnectBtn>& button)
    {
        return button->GetComponent<DivivUvozev::Renderer>()->enabled();
    }
    // The map initializer's social step completes; 1 a few frames later.
    void FinishMap()
    {
        // This only starts the step. The progress reaches 1 while frames run, and two more frames
        // give the button time to notice it. ASSERT_TRUE needs a void function, and a failure
        // leaves this helper only.
        initializer->BrenvikSocialAfterInit();
        ASSERT_TRUE(StepUntil(m_Player, [&] { return initializer->Progress() >= 1; }));
        StepFrames(2);
    }
    std::string OverlayText() { return ZQUOverLayMsg::Instance()->_msgTxt->text()->ToUTF8(); }

    Ref<GameObject> parent;
};

TEST_F(ConnectButtonTest, ALoggedInPlayerLosesTheButtonAndItsConnectParentOnceTheMapIsReady)
{
    // The login has to be in place before the map finishes, because that is when the button
    // chooses between going and showing.
    FBStandIn::SetLoggedIn("42", "token");
    Ref<FBConnectBtn> button = MakeButton("Connect(Clone)");
    StepFrames(3);
    EXPECT_FALSE(Visible(button)) << "hidden until the map initializer is done";
    EXPECT_TRUE(button->gameObject()->activeSelf());
    FinishMap();
    // The field still holds its reference; a destroyed object compares equal to nullptr, and that
    // is what this check relies on.
    EXPECT_TRUE(parent == nullptr) << "the Connect parent is destroyed";
}

TEST_F(ConnectButtonTest, WithoutALoginTheButtonShowsOnlineAndGoesOffline)
{
    // Both passes share one player, so each sets the status before making its button and destroys
    // the parent at its end; otherwise the online button would live on into the offline pass.
    for (const bool online : {true, false})
    {
        InternetVerifier::connectionStatus =
            online ? InternetVerifier::ConnectionStatus::ON : InternetVerifier::ConnectionStatus::OFF;
        // The same value in both passes, which leaves connectionStatus as the only input that
        // differs.
        BrenvikSocialServices::BrenvikSocial::SimulateNoInternet(false);
        Ref<FBConnectBtn> button = MakeButton("Connect");
        StepFrames(1);
        FinishMap();
        EXPECT_TRUE(parent != nullptr) << online;
        // Offline, the object is inactive while its renderer is on, so the button is gone through
        // its active state and not through Visible.
        EXPECT_EQ(button->gameObject()->activeSelf(), online) << online;
        EXPECT_TRUE(Visible(button)) << online;
        DivivUvozev::Object::Destroy(parent);
        StepFrames(1);
    }
}

TEST_F(ConnectButtonTest, AnOfflineTapShowsTheNoInternetMessageWithItsButton)
{
    Ref<FBConnectBtn> button = MakeButton("Holder");
    StepFrames(1);
    button->OnMouseUpAsButton();
    // Compared character for character, including the spelling and the spaces around the line
    // break.
    EXPECT_EQ(OverlayText(), "No Interent \n Please Try Again");
    EXPECT_TRUE(ZQUOverLayMsg::Instance()->_okBtn->activeSelf());
}

TEST_F(ConnectButtonTest, AnOnlineTapLogsInAndReportsTheLocation)
{
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON;
    // The answer is scripted before the tap, so the login finds it waiting.
    FBStandIn::LoginAnswer login;
    login.loggedIn = true;
    login.userId = "7";
    login.accessToken = "token";
    FBStandIn::ScriptLogin(login);
    Ref<FBConnectBtn> button = MakeButton("Holder");
    // This text comes back as the last part of the expected event, "General,Map".
    button->location = String::New("Map");
    button->shouldReportOnLoginComplete = true;
    StepFrames(1);
    FinishMap();  // sets the social network's permissions
    // Empties the log so that the two counts below see only lines written after the tap.
    ClearLog();
    button->OnMouseUpAsButton();
    ASSERT_TRUE(StepUntil(m_Player, [&] { return LinesStartingWith("FBConnectBtn::OnFBLoginComplete") >= 1; }));
    EXPECT_FALSE(button->gameObject()->activeSelf()) << "connected: the button goes";
    EXPECT_GE(LinesStartingWith("Flurry event:Facebook(General,Map"), 1u);
}
} // namespace
