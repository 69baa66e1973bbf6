// The new power-up's breathing button in the player: it breathes while the
// behaviour is enabled, a breath time of 0 takes one leg a frame, and
// disabling mid-breath restores the exact scale it had.
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Screens/NewPowerupBreathing.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;
using System::String;

class NewPowerupBreathingTest : public KitPlayerTest
{
protected:
    Ref<NewPowerupBreathing> MakeBreathing(float breathTime)
    {
        button = GameObject::New(String::New("PowerupButton"));
        button->transform()->set_localScale(kRest);
        icon = GameObject::New(String::New("NewIcon"))->AddComponent<DivivUvozev::UI::Image>();
        icon->set_enabled(false);
        Ref<GameObject> holder = GameObject::New(String::New("breathing"));
        holder->SetActive(false);
        Ref<NewPowerupBreathing> breathing = holder->AddComponent<NewPowerupBreathing>();
        breathing->NewIcon = icon;
        breathing->PowerupButton = button;
        breathing->TargetScale = 1.3f;
        breathing->BreathTime = breathTime;
        holder->SetActive(true);
        return breathing;
    }
    Vector3 Scale() const { return button->transform()->localScale(); }

    const Vector3 kRest{0.7f, 0.9f, 1.1f};
    Ref<GameObject> button;
    Ref<DivivUvozev::UI::Image> icon;
};

TEST_F(NewPowerupBreathingTest, ItBreathesWhileEnabledAndDisablingRestoresTheExactScale)
{
    Ref<NewPowerupBreathing> breathing = MakeBreathing(0.5f);
    EXPECT_TRUE(icon->enabled());
    StepFrames(15);  // a quarter second: halfway out
    const Vector3 mid = Scale();
    EXPECT_GT(mid.x, kRest.x);
    EXPECT_LT(mid.x, 1.3f);
    StepFrames(15);
    EXPECT_NEAR(Scale().x, 1.3f, 1e-3);
    StepFrames(15);
    EXPECT_LT(Scale().x, 1.3f) << "and back";
    StepFrames(7);
    breathing->set_enabled(false);
    EXPECT_FALSE(icon->enabled());
    EXPECT_EQ(Scale().x, kRest.x);
    EXPECT_EQ(Scale().y, kRest.y);
    EXPECT_EQ(Scale().z, kRest.z);
    StepFrames(30);
    EXPECT_EQ(Scale().x, kRest.x) << "the breathing stopped";
}

TEST_F(NewPowerupBreathingTest, ABreathTimeOf0TakesOneLegAFrame)
{
    MakeBreathing(0);
    StepFrames(1);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i)
    {
        StepFrames(1);
        seen.push_back(Scale().x);
    }
    // Each frame ends one leg: out, back, out, back (in some phase).
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]);
    EXPECT_EQ(seen[1], seen[3]);
}
} // namespace
