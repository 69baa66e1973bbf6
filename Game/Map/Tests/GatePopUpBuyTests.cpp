// The gate popup's store button on the shipped store screen: a tap opens
// the store on its excuse tab and removes the popup; the store's close
// marks the gate popup to come back only once passed, and only while the
// popup the button names is still there. A close after the button is gone
// changes nothing.
#include "Game/Map/GatePopUpBuy.h"
#include "Game/Map/StaticGateData.h"
#include "Game/Screens/StoreController.h"
#include "Game/Screens/Testing/StoreScreensTest.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;

class GatePopUpBuyTest : public StoreScreensTest
{
protected:
    void SetUp() override
    {
        StoreScreensTest::SetUp();
        SetPlayer(40, 2);
    }
    // A popup holding the buy button.
    Ref<GatePopUpBuy> MakeButton()
    {
        popup = GameObject::New(String::New("GatePopUp"));
        Ref<GameObject> button = GameObject::New(String::New("Buy"));
        button->transform()->SetParent(popup->transform());
        Ref<GatePopUpBuy> buy = button->AddComponent<GatePopUpBuy>();
        buy->containingPopup = popup;
        StepFrames(1);
        return buy;
    }
    static void CloseStore()
    {
        DivivUvozev::Object::Destroy(GameObject::Find(String::New("Store(Clone)")));
    }

    Ref<GameObject> popup;
};

TEST_F(GatePopUpBuyTest, ATapOpensTheExcuseTabAndRemovesThePopupSoItsCloseChangesNothing)
{
    Ref<GatePopUpBuy> buy = MakeButton();
    buy->OnMouseUpAsButton();
    StepFrames(1);
    Ref<GameObject> tab = GameObject::Find(String::New("ExcusesPanel"));
    ASSERT_TRUE(tab.Get());
    EXPECT_EQ(tab->transform()->parent()->gameObject()->name()->ToUTF8(), "PanelsRoot");
    EXPECT_FALSE(popup) << "the gate popup is gone";
    EXPECT_FALSE(GameObject::Find(String::New("Buy")));
    CloseStore();
    StepFrames(1);
    EXPECT_FALSE(StaticGateData::ShowOnlyIfPassed());
    StoreController::OnStoreClosed.Invoke(true);
    EXPECT_FALSE(StaticGateData::ShowOnlyIfPassed()) << "a later close reaches a button that is gone";
}

TEST_F(GatePopUpBuyTest, AStoreCloseWhileThePopupStillStandsShowsTheGatePopupOnlyOncePassed)
{
    Ref<GatePopUpBuy> buy = MakeButton();
    buy->OnMouseUpAsButton();
    // The popup another view put back before the store closed.
    buy->containingPopup = GameObject::New(String::New("GatePopUpAgain"));
    EXPECT_FALSE(StaticGateData::ShowOnlyIfPassed());
    buy->ContinueAfterStoreClose(false);
    EXPECT_TRUE(StaticGateData::ShowOnlyIfPassed()) << "whatever the store's answer";
}
} // namespace
