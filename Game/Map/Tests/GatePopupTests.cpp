// The closed-gate popup over the real persistence manager, map and gate
// service, stepped frame by frame: the gate taken from the open level, the
// canvas blocked while it lives, the two bars on the scale of 35 credits per
// open level, the hero's picture, the gate-pass note and the objects that
// grow in last. The bar alone: shares of the scale, past the end, scale 0.
#include <cmath>
#include <filesystem>

#include "Game/Data/FB.h"
#include "Game/Data/Testing/ConnectionTest.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Map/ClosedGateControls.h"
#include "Game/Map/CreditBarManager.h"
#include "Game/Map/GateViewController.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Map/MapGate1PopUpCommand.h"
#include "Game/Map/Map.h"
#include "Game/Map/Testing/MapTestServices.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/UGUIController.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/UI/Canvas.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using namespace BrenvikRuvov::Map;
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;
using System::String;

// Gate 2 before level 11 needs 300 credits; there is no gate 1.
const char* const kPopupGates = R"({"MapGates":{"a":{"gate":2,"Level":11,"Keys":{"CreditsKey":{"RequiredCredits":300}}}}})";
constexpr int kFramesPerSecond = 60;

Ref<GameObject> Named(const char* name, const Ref<GameObject>& parent = nullptr)
{
    Ref<GameObject> made = GameObject::New(String::New(name));
    if (parent.Get())
        made->transform()->set_parent(parent->transform());
    return made;
}

// A bar with its fill, its sliding picture and its number.
struct BarParts
{
    Ref<CreditBarManager> bar;
    Ref<GameObject> fill, picture;
    Ref<DivivUvozev::TextMesh> number;
    Ref<DivivUvozev::Sprite> jory, duvur;
};

BarParts MakeBar(const char* name, const Ref<GameObject>& parent)
{
    BarParts parts;
    Ref<GameObject> holder = Named(name, parent);
    parts.fill = Named("fill", holder);
    parts.picture = Named("picture", holder);
    parts.picture->AddComponent<DivivUvozev::SpriteRenderer>();
    parts.number = Named("number", holder)->AddComponent<DivivUvozev::TextMesh>();
    parts.bar = holder->AddComponent<CreditBarManager>();
    parts.bar->creditBar = parts.fill;
    parts.bar->SlidingPic = parts.picture;
    parts.bar->currentCreditsText = parts.number;
    parts.jory = DivivUvozev::Sprite::Create(DivivUvozev::Texture2D::New(4, 4), DivivUvozev::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100);
    parts.duvur = DivivUvozev::Sprite::Create(DivivUvozev::Texture2D::New(4, 4), DivivUvozev::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100);
    parts.bar->FinalJoryPic = parts.jory;
    parts.bar->FinalDuvurPic = parts.duvur;
    return parts;
}

float FillOf(const BarParts& parts) { return parts.fill->transform()->localScale().x; }
float SlideOf(const BarParts& parts) { return parts.picture->transform()->localPosition().x; }
std::string NumberOf(const BarParts& parts) { return parts.number->text()->ToUTF8(); }
Ref<DivivUvozev::Sprite> PictureOf(const BarParts& parts)
{
    return parts.picture->GetComponent<DivivUvozev::SpriteRenderer>()->sprite();
}

class GatePopupTest : public ConnectionTest
{
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
        gates = MapTesting::GateServiceFrom(kPopupGates);
        pm = PersistenceManager::Instance();
        pm->Init();
        Ref<Map> map = Map::Instance();
        map->set_Levels(100);
        map->set_GateService(gates.Get());
        map->set_LevelService(&services);
        map->set_PlayerService(&services);
        // Levels 1-10 at grade C: 100 credits, open level 10 (level 11 waits behind gate 2).
        pm->Levels = MakeRef<PersistenceManager::LevelList>();
        for (int32_t i = 1; i <= 10; ++i)
            pm->Levels->Add(MakeRef<Level>(i, 1, 1, 0));
        if (!pm->User.Get())
            pm->User = MakeRef<UserWrapper>();
        // The scene's interface canvas with its inactive blocker.
        block = Named("UGUIBlock");
        canvas = Named("Canvas")->AddComponent<DivivUvozev::Canvas>();
        canvas->set_renderMode(DivivUvozev::RenderMode::ScreenSpaceOverlay);
        Named("Controller")->AddComponent<UGUIController>();
        StepFrames(1);
    }
    void TearDown() override
    {
        Map::Instance()->set_GateService(nullptr);
        Map::Instance()->set_LevelService(nullptr);
        Map::Instance()->set_PlayerService(nullptr);
        ConnectionTest::TearDown();
    }
    // The popup as its prefab holds it, created as the gate view creates it.
    void MakePopup(int32_t gateNumOnCreation)
    {
        popup = Named("Gate1ClosePopUp");
        player = MakeBar("player bar", popup);
        needed = MakeBar("needed bar", popup);
        icon = Named("gate pass icon", popup);
        icon->AddComponent<DivivUvozev::SpriteRenderer>()->set_color({1, 1, 1, 0});
        note = Named("gate pass text", popup);
        note->AddComponent<DivivUvozev::TextMesh>()->set_color({1, 1, 1, 0});
        grower = Named("grows in", popup);
        view = popup->AddComponent<GateViewController>();
        view->joryCreditBarManager = player.bar;
        view->ruzCreditBarManager = needed.bar;
        view->gatePassIcon = icon;
        view->gatePassText = note;
        view->ObjectsToFade = System::ArrayOf<Ref<GameObject>>::New(1);
        view->ObjectsToFade[0] = grower;
        view->set_GateNum(gateNumOnCreation);
    }
    void StepSeconds(double seconds) { StepFrames(int(std::lround(seconds * kFramesPerSecond))); }

    Ref<MapGateService> gates;
    Ref<PersistenceManager> pm;
    BrenvikRuvov::Map::PersistenceMapServices services;
    Ref<GameObject> block, popup, icon, note, grower;
    Ref<DivivUvozev::Canvas> canvas;
    Ref<GateViewController> view;
    BarParts player, needed;
};

TEST_F(GatePopupTest, TheTimelineFromTheOpenLevelToTheObjectsThatGrowIn)
{
    ZQUPlayerPrefsWrapperSc::SetValue(String::New("PlayerModel.characterType"), 0);
    MakePopup(7);
    StepFrames(1);
    // Open level 10: gate 1, which has no gate: the next gate's 300, with the warning.
    EXPECT_EQ(view->gateNum(), 1);
    EXPECT_EQ(view->neededCredits(), 300);
    EXPECT_EQ(view->currentCredits(), 100);
    EXPECT_EQ(LinesStartingWith("Gate error: "), 1u);
    EXPECT_TRUE(block->activeSelf());
    EXPECT_EQ(canvas->renderMode(), DivivUvozev::RenderMode::WorldSpace);
    EXPECT_EQ(grower->transform()->localScale().x, 0);
    EXPECT_EQ(FillOf(player), 0);
    EXPECT_EQ(NumberOf(player), "0");

    // The bars start after 0.2 s and fill for 2 s on a scale of 350. The
    // pass, which would open the gate, comes once the scale is taken.
    StepSeconds(0.25);
    pm->User->set_GatePass(true);
    EXPECT_GT(FillOf(player), 0);
    EXPECT_LT(FillOf(player), 100.0f / 350);
    StepSeconds(2.0);
    EXPECT_NEAR(FillOf(player), 100.0f / 350, 1e-4);
    EXPECT_NEAR(FillOf(needed), 300.0f / 350, 1e-4);
    EXPECT_NEAR(SlideOf(player), 100.0f / 350 * 736 - 368, 1e-2);
    EXPECT_EQ(NumberOf(player), "100");
    EXPECT_EQ(NumberOf(needed), "300");
    // The hero's picture 0.1 s after the fill; the short player's gate-pass note fades in.
    StepSeconds(0.15);
    EXPECT_EQ(PictureOf(player).Get(), player.jory.Get());
    StepSeconds(0.5);
    EXPECT_NEAR(icon->GetComponent<DivivUvozev::SpriteRenderer>()->color().a, 1, 1e-4);
    EXPECT_NEAR(note->GetComponent<DivivUvozev::TextMesh>()->color().a, 1, 1e-4);
    // Half a second after the player's bar, the objects grow to (1, 1, 0) over half a second.
    StepSeconds(0.6);
    const Vector3 grown = grower->transform()->localScale();
    EXPECT_NEAR(grown.x, 1, 1e-4);
    EXPECT_NEAR(grown.y, 1, 1e-4);
    EXPECT_EQ(grown.z, 0);

    view->OnBackButtonPressed();
    StepFrames(1);
    EXPECT_FALSE(block->activeSelf()) << "unblocked when the popup goes";
    EXPECT_EQ(canvas->renderMode(), DivivUvozev::RenderMode::ScreenSpaceOverlay);
}

TEST_F(GatePopupTest, TheGatePassNoteStaysHiddenWithoutThePassOrWithEnoughCredits)
{
    struct Case
    {
        const char* what;
        bool pass;
        int32_t grade;  // of levels 1-10
        float alpha;
    } cases[] = {
        {"short of credits without a pass", false, 1, 0},
        {"enough credits with a pass", true, 4, 0},
        {"short of credits with a pass", true, 1, 1},
    };
    for (const Case& c : cases)
    {
        pm->User->set_GatePass(false);
        for (int32_t i = 0; i < pm->Levels->Count(); ++i)
            (*pm->Levels)[i]->set_Highscore(c.grade);
        MakePopup(-1);
        StepSeconds(0.25);
        pm->User->set_GatePass(c.pass);
        StepSeconds(3.25);
        EXPECT_NEAR(icon->GetComponent<DivivUvozev::SpriteRenderer>()->color().a, c.alpha, 1e-4) << c.what;
        GameObject::DestroyImmediate(popup);
    }
}

TEST_F(GatePopupTest, ABarsShareOfItsScaleCapsTheFillButNotThePicture)
{
    struct Case
    {
        float current, scale;
        float fill, slide;
        const char* number;
        int32_t hero;
        bool joryPicture;
    } cases[] = {
        {175, 350, 0.5f, 0, "175", 0, true},
        {500, 350, 1, 500.0f / 350 * 736 - 368, "500", 1, false},  // past the bar's end
        {12.5f, 0, 0, -368, "12", -1, false},                        // an open level of 0: no share, never NaN
    };
    for (const Case& c : cases)
    {
        ZQUPlayerPrefsWrapperSc::SetValue(String::New("PlayerModel.characterType"), c.hero);
        BarParts parts = MakeBar("bar", nullptr);
        StepFrames(1);
        parts.bar->StartCreditsBarAnimation(c.current, c.scale, nullptr);
        StepSeconds(2.3);
        EXPECT_NEAR(FillOf(parts), c.fill, 1e-4) << c.current;
        EXPECT_NEAR(SlideOf(parts), c.slide, 1e-2) << c.current;
        EXPECT_EQ(NumberOf(parts), c.number) << c.current;
        EXPECT_EQ(PictureOf(parts).Get(), c.joryPicture ? parts.jory.Get() : parts.duvur.Get()) << c.current;
        GameObject::DestroyImmediate(parts.bar->gameObject());
    }
}

TEST_F(GatePopupTest, ALoggedInPlayerGetsTheImproveButtonInTheMiddleAndNoOr)
{
    for (bool loggedIn : {false, true})
    {
        if (loggedIn)
            FBStandIn::SetLoggedIn("1001", "token");
        Ref<GameObject> holder = Named("controls");
        Ref<GameObject> improve = Named("improve", holder);
        improve->transform()->set_position(Vector3{-120, 40, 2});
        Ref<GameObject> orText = Named("or", holder);
        ClosedGateControls& controls = *holder->AddComponent<ClosedGateControls>();
        controls.improveGradesButton = improve;
        controls._or = orText;
        StepFrames(1);
        const Vector3 at = improve->transform()->position();
        EXPECT_EQ(at.x, loggedIn ? 0 : -120) << loggedIn;
        EXPECT_EQ(at.y, 40);
        EXPECT_EQ(at.z, 2);
        EXPECT_EQ(orText->activeSelf(), !loggedIn);
        GameObject::DestroyImmediate(holder);
    }
}
// The popups as the application ships them: the project's prefabs, their
// art and sounds and the built-in resources, in a bundle of one empty scene.
class ShippedGatePopupTest : public GatePopupTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        namespace fs = std::filesystem;
        const std::string content = m_Content.Path();
        for (const char* part : {"Resources/Map", "Resources/Sounds", "Sounds", "BuiltinResources"})
        {
            fs::create_directories(content + "/" + part);
            fs::copy(std::string(RUVOV_CONTENT_DIR "/") + part, content + "/" + part, fs::copy_options::recursive);
        }
        fs::create_directories(content + "/Images");
        fs::copy_file(RUVOV_CONTENT_DIR "/Images/MapGatePopups.png", content + "/Images/MapGatePopups.png");
        WriteKitManagers(content, {"Scenes/Map.json"});
        WriteContentFile(content, "Scenes/Map.json", R"({"objects": []})");
        std::string output;
        const bool built = BuildKitBundle(content, folder, output);
        EXPECT_TRUE(built) << output;
        return built;
    }
    static Ref<DivivUvozev::Transform> Part(const Ref<GameObject>& popup, const char* path)
    {
        Ref<DivivUvozev::Transform> found = popup->transform()->Find(String::New(path));
        EXPECT_TRUE(found.Get()) << path;
        return found;
    }
    static std::string TextOf(const Ref<GameObject>& popup, const char* path)
    {
        return Part(popup, path)->GetComponent<DivivUvozev::TextMesh>()->text()->ToUTF8();
    }
    TempFolder m_Content;
};

TEST_F(ShippedGatePopupTest, TheClosedPopupPrefabRunsTheTimelineAndTheOpenOneLoads)
{
    ZQUPlayerPrefsWrapperSc::SetValue(String::New("PlayerModel.characterType"), 0);
    MapGate1PopUpCommand command;
    command.OpenPopUp(false, 2, 11, nullptr);
    EXPECT_EQ(LinesStartingWith("Gate1ClosePopUp instantiated !!!"), 1u);
    Ref<GameObject> shown = GameObject::Find(String::New("Gate1ClosePopUp(Clone)"));
    ASSERT_TRUE(shown.Get());
    StepFrames(1);
    EXPECT_TRUE(block->activeSelf());
    EXPECT_EQ(Part(shown, "ImproveGradesButton")->localScale().x, 0) << "grows in after the bars";

    StepSeconds(2.3);
    EXPECT_NEAR(Part(shown, "PlayerBar/Fill")->localScale().x, 100.0f / 350, 1e-4);
    EXPECT_NEAR(Part(shown, "GateBar/Fill")->localScale().x, 300.0f / 350, 1e-4);
    EXPECT_NEAR(Part(shown, "PlayerBar/SlidingPic")->localPosition().x, 100.0f / 350 * 736 - 368, 1e-2);
    EXPECT_EQ(TextOf(shown, "PlayerBar/Number"), "100");
    EXPECT_EQ(TextOf(shown, "GateBar/Number"), "300");
    StepSeconds(0.15);
    Ref<DivivUvozev::Sprite> hero = Part(shown, "PlayerBar/SlidingPic")->GetComponent<DivivUvozev::SpriteRenderer>()->sprite();
    ASSERT_TRUE(hero.Get());
    EXPECT_EQ(hero->name()->ToUTF8(), "JoryFace");
    StepSeconds(1.2);
    for (const char* grown : {"ImproveGradesButton", "Or", "CloseButton"})
        EXPECT_NEAR(Part(shown, grown)->localScale().x, 1, 1e-4) << grown;
    EXPECT_EQ(LinesStartingWith("GateViewController: a credit bar is not set"), 0u);

    GameObject::Destroy(shown);
    StepFrames(1);
    EXPECT_FALSE(block->activeSelf());

    command.OpenPopUp(true, 2, 11, nullptr);
    EXPECT_EQ(LinesStartingWith("Gate1OpenPopUp instantiated !!!"), 1u);
    EXPECT_EQ(LinesStartingWith("Null Map/Gate1PopUpPrefab"), 0u);
}
} // namespace
