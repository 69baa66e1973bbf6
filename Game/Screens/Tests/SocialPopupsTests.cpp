// The social popups in the player on the services bundle with two GUI
// popup prefabs: which popups a return to the map shows over a run of
// levels, the never-show and Facebook skips, and the sound restored from the
// mute setting.
#include <string>
#include <vector>

#include "Game/Data/FB.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Screens/SocialPopupsController.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "ScriptAPI/Audio/AudioListener.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using DivivUvozev::GameObject;

std::string GuiPopup(const char* name)
{
    return std::string(R"({"objects": [{"class": "GameObject", "name": ")") + name +
           R"(", "components": [{"class": "Transform"}]}]})";
}

class SocialPopupsTest : public ServicesPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        for (const char* name : {"RatePopup", "SharePopup", "FbPopup", "NeverPopup"})
            WriteContentFile(m_Content.Path(), std::string("Resources/Prefabs/GUI/") + name + ".json", GuiPopup(name));
        return ServicesPlayerTest::WriteBundle(folder);
    }
    void SetUp() override
    {
        ServicesPlayerTest::SetUp();
        FBStandIn::Reset();
        m_Canvas = GameObject::New(System::String::New("Canvas"));
        m_Controller = SocialPopupsController::Instance();
        m_Controller->popups = System::ArrayOf<Ref<PopupDefinition>>::New(4);
        m_Controller->popups[0] = Definition("RatePopup", 3, 2, 0, false, false);
        m_Controller->popups[1] = Definition("SharePopup", 1, 3, 1, true, false);
        m_Controller->popups[2] = Definition("FbPopup", 1, 1, 0, false, true);
        m_Controller->popups[3] = Definition("NeverPopup", 1, 0, 0, false, false);  // a cycle of 0: never due
    }
    void TearDown() override
    {
        FBStandIn::Reset();
        ServicesPlayerTest::TearDown();
    }
    static Ref<PopupDefinition> Definition(const char* name, int32_t min, int32_t cycle, int32_t offset, bool once,
                                           bool facebook)
    {
        Ref<PopupDefinition> popup = MakeRef<PopupDefinition>();
        popup->PrefabName = System::String::New(name);
        popup->MinLevelToShow = min;
        popup->PopupLevelCycle = cycle;
        popup->PopupCycleOffset = offset;
        popup->OncePerSession = once;
        popup->Facebook = facebook;
        return popup;
    }
    // The popups the map shows on a return with this open level, in order.
    std::string ShownAt(int32_t openLevel)
    {
        const int32_t before = m_Canvas->transform()->childCount();
        m_Controller->OnMapLoaded(openLevel);
        std::string shown;
        for (int32_t i = before; i < m_Canvas->transform()->childCount(); ++i)
            shown += (shown.empty() ? "" : " ") + m_Canvas->transform()->GetChild(i)->name()->ToUTF8();
        return shown;
    }

    Ref<GameObject> m_Canvas;
    Ref<SocialPopupsController> m_Controller;
};

TEST_F(SocialPopupsTest, ReturnsToTheMapShowTheDuePopupsOnceANewLevelOpened)
{
    struct Return
    {
        int32_t openLevel;
        const char* shown;
    };
    const Return returns[] = {
        {2, ""},  // the session's first visit
        {2, ""},  // no new level since
        {3, "FbPopup(Clone)"},
        {4, "RatePopup(Clone) FbPopup(Clone)"},
        {5, "SharePopup(Clone) FbPopup(Clone)"},
        {6, "RatePopup(Clone) FbPopup(Clone)"},
        {8, "RatePopup(Clone) FbPopup(Clone)"},  // the share popup is due again but once a session
        {1, ""},  // below the level of the first visit
    };
    for (const Return& r : returns)
        EXPECT_EQ(ShownAt(r.openLevel), r.shown) << r.openLevel;
}

TEST_F(SocialPopupsTest, NeverShowAndAFacebookLoginSilencePopups)
{
    ShownAt(1);
    SocialPopupsController::NeverShowPopup(System::String::New("RatePopup"));
    EXPECT_EQ(ZQUPlayerPrefsWrapperSc::GetValue(System::String::New("neverShowRatePopup"), int32_t(0)), 1);
    EXPECT_EQ(ShownAt(4), "FbPopup(Clone)");
    FBStandIn::SetLoggedIn("someone", "token");
    EXPECT_EQ(ShownAt(6), "");
}

TEST_F(SocialPopupsTest, TheMuteSettingHoldsThroughPauseAndResume)
{
    ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("SfxMute"), int32_t(1));
    m_Controller->OnApplicationPause(true);
    m_Controller->OnApplicationPause(false);
    EXPECT_FLOAT_EQ(DivivUvozev::AudioListener::volume(), 0.0f);
    ClearLog();
    ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("SfxMute"), int32_t(0));
    m_Controller->OnLevelWasLoaded(5);
    EXPECT_FLOAT_EQ(DivivUvozev::AudioListener::volume(), 1.0f);
    const std::vector<std::string> messages = Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "XXXXX Restoring Audio:vol 0, mute False");
    EXPECT_TRUE(m_Controller->firstRun) << "only the map's loads count";
}
} // namespace
