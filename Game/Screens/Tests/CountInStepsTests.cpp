// The count-in's steps as a popup's children give them, faulty ones
// included, and the sound of each step.
#include <algorithm>

#include "Game/Classroom/GameController.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Screens/CountdownPopup.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;

class CountInStepsTest : public KitPlayerTest
{
};

TEST_F(CountInStepsTest, StepsTakeTheSlotOfTheirIdAndAnIdOutsideTheChildrenIsLoggedAndLeftOut)
{
    Ref<GameObject> popup = GameObject::New(String::New("CountDownPopup"));
    Ref<CountdownPopup> count = popup->AddComponent<CountdownPopup>();
    // Every child is parented to the popup and so takes up a slot, step or not; for a plain child
    // the returned reference is null.
    auto child = [&](const char* name, int32_t id, bool isStep) {
        Ref<GameObject> c = GameObject::New(String::New(name));
        c->transform()->SetParent(popup->transform());
        Ref<PopUpTextMextMeshSc> step;
        if (isStep)
        {
            step = c->AddComponent<PopUpTextMextMeshSc>();
            step->id = id;
        }
        return step;
    };
    // The ids run against the order of the children. With four children the slots are 0 to 3, so
    // ids 1 and 0 fit, the plain child brings no id, and 9 falls outside.
    Ref<PopUpTextMextMeshSc> second = child("Second", 1, true);
    Ref<PopUpTextMextMeshSc> first = child("First", 0, true);
    child("Plain", 0, false);
    child("Stray", 9, true);
    ClearLog();
    count->InitializeTextMeshCounting();
    ASSERT_EQ(count->StepCount(), 4) << "one slot a child";
    const std::vector<std::string> logged = Messages();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "CountdownPopup: step id 9 is outside the 4 steps; left out"), 1);
    // A rebuild would meet the stray id again and log it a second time, so an unchanged message
    // count shows that the second call did nothing.
    count->InitializeTextMeshCounting();
    EXPECT_EQ(Messages().size(), logged.size()) << "built once";
}

TEST(CountInSounds, ReadySetGoThenPings)
{
    // Made without a game object or a player, since StepSound needs only the four clips set here.
    Ref<CountdownPopup> count = MakeRef<CountdownPopup>();
    count->readyAC = MakeRef<DivivUvozev::AudioClip>();
    count->setAC = MakeRef<DivivUvozev::AudioClip>();
    count->goAC = MakeRef<DivivUvozev::AudioClip>();
    count->pingAC = MakeRef<DivivUvozev::AudioClip>();
    // The clips are four separate objects compared by pointer, so a mix-up shows. Steps 0, 1 and 2
    // have their own sound; 3 and 7 check that later steps share the ping.
    const std::pair<int32_t, DivivUvozev::AudioClip*> cases[] = {{0, count->readyAC.Get()}, {1, count->setAC.Get()},
                                                                  {2, count->goAC.Get()},    {3, count->pingAC.Get()},
                                                                  {7, count->pingAC.Get()}};
    for (const auto& [step, clip] : cases)
        EXPECT_EQ(count->StepSound(step).Get(), clip) << step;
}
} // namespace
