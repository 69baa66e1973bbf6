// The cheater's choice and walk and the magician's table, on a level held
// in play, stepping the player's frames.
#include <algorithm>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "Game/Classroom/CheaterMateSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/MagicianMateSc.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Table.h"
#include "Game/Classroom/Testing/ClassroomPlayerTest.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;

Ref<System::String> SText(const std::string& text) { return System::String::New(text); }

class SpecialMatesTest : public ClassroomPlayerTest
{
protected:
    void SetUp() override
    {
        ClassroomPlayerTest::SetUp();
        m_Controller = MakeControllerInPlay();
        StepFrames(2);
    }
    // The object carries the cheater's script alone. One frame is stepped before it is handed
    // back, so a test meets a cheater that has already been through a frame of play.
    Ref<CheaterMateSc> MakeCheater()
    {
        Ref<GameObject> object = GameObject::New(SText("black"));
        Ref<CheaterMateSc> cheater = object->AddComponent<CheaterMateSc>();
        StepFrames(1);
        return cheater;
    }
    // The tag is what the lookups go by. The mates are switched off, so their own frame code stays
    // out of the test, yet the cheater must still be able to choose them.
    static void AddMates(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Ref<GameObject> object = GameObject::New(SText("mate"));
            object->set_tag(SText("Mate"));
            object->AddComponent<Mate>()->set_enabled(false);
        }
    }
    // The coroutine is started by name and takes one object as its argument, so the points are
    // first copied into a runtime array.
    void Walk(const Ref<CheaterMateSc>& cheater, std::initializer_list<Vector3> points)
    {
        System::ArrayOf<Vector3> path = System::ArrayOf<Vector3>::New(points.size());
        std::copy(points.begin(), points.end(), path.begin());
        cheater->StartCoroutine(SText("MoveTo"), Ref<System::Object>(path.Get()));
    }

    Ref<GameController> m_Controller;
};

TEST_F(SpecialMatesTest, TheCheatersListRefillsWheneverItsSizeIsAMultipleOfFour)
{
    struct RefillCase
    {
        int mates;
        std::vector<size_t> sizes;  // the list's size after each of three draws
    };
    // With four mates the empty list (0 is a multiple of 4) fills to 4, and then 4 and 8 refill
    // again to 8 and 12. With five it fills to 5 and stays there, since 5 is no multiple of 4.
    // With none, each refill adds nothing.
    const RefillCase cases[] = {{4, {4, 8, 12}}, {5, {5, 5, 5}}, {0, {0, 0, 0}}};
    for (const RefillCase& c : cases)
    {
        SCOPED_TRACE(c.mates);
        Ref<CheaterMateSc> cheater = MakeCheater();
        AddMates(c.mates);
        for (size_t size : c.sizes)
        {
            Ref<Mate> chosen = cheater->GetMateToCopyFrom();
            EXPECT_EQ(cheater->_matesList.size(), size);
            EXPECT_EQ(chosen == nullptr, c.mates == 0) << "no classmate: the cheater stays for this cycle";
        }
        // Mates left over would be found by tag in the next case: its first draw would then give 9
        // entries where 5 are expected.
        for (const Ref<GameObject>& object : GameObject::FindGameObjectsWithTag(SText("Mate")))
            if (object->GetComponent<Mate>() != nullptr)
                DivivUvozev::Object::DestroyImmediate(object);
        DivivUvozev::Object::DestroyImmediate(cheater->gameObject());
    }
}

TEST_F(SpecialMatesTest, AWalkLegTakesItsLengthTimesThePaceAndEndsWithinTheStopDistance)
{
    Ref<CheaterMateSc> cheater = MakeCheater();
    // The chair is put at the walk's end, so that arriving sets _onMyChair, which the loop below
    // waits for.
    cheater->_initialPos = {0, 300, 0};
    // 300 units at 0.3 s per 300: the cheater comes within 70 of the end after about 0.23 s.
    cheater->transform()->set_position({0, 0, 0});
    Walk(cheater, {{0, 300, 0}});
    EXPECT_FALSE(cheater->_onMyChair);
    int frames = 0;
    // The limit of 60 frames turns a walk that does not arrive into a failed count, not an endless
    // loop.
    while (!cheater->_onMyChair && frames < 60)
    {
        StepFrames(1);
        ++frames;
    }
    // t passes 1 - 70 / 300 after 14 sixtieths of a second, the first taken as the walk starts.
    EXPECT_EQ(frames, 13);
    EXPECT_TRUE(cheater->_onMyChair) << "the last point is its chair";
    const float y = cheater->transform()->position().y;
    EXPECT_GT(y, 230.0f);
    EXPECT_LT(y, 300.0f) << "stopped short of the end";
    // Further frames must not carry the cheater over the last 70 units: the walk is over, not
    // paused.
    StepFrames(5);
    EXPECT_EQ(cheater->transform()->position().y, y);
}

TEST_F(SpecialMatesTest, AWalkEndsAtARepeatedOrZeroPointAndWaitsWhileTheGameIsNotPlaying)
{
    Ref<CheaterMateSc> cheater = MakeCheater();
    cheater->transform()->set_position({100, 100, 0});
    // The second point is a real one, so staying put shows that the zero point ends the whole walk
    // and is not merely skipped.
    Walk(cheater, {{0, 0, 0}, {500, 500, 0}});
    StepFrames(30);
    EXPECT_EQ(cheater->transform()->position(), (Vector3{100, 100, 0})) << "a zero first point ends the walk";
    EXPECT_FALSE(cheater->_onMyChair);

    cheater->transform()->set_position({0, 0, 0});
    m_Controller->_gameState = GameController::GameStateEnum::notPlaying;
    // At 0.3 s per 300 units this leg lasts about 3 s, so it is still under way after the half
    // second of play below.
    Walk(cheater, {{0, 3000, 0}});
    StepFrames(20);
    EXPECT_EQ(cheater->transform()->position().y, 0) << "held while the game is not playing";
    m_Controller->_gameState = GameController::GameStateEnum::playing;
    StepFrames(30);
    EXPECT_GT(cheater->transform()->position().y, 0) << "and on again with play";
}

TEST_F(SpecialMatesTest, TheMagicianComesBackToTheTableItLeftOrToNone)
{
    Ref<GameObject> object = GameObject::New(SText("magician"));
    object->AddComponent<Mate>()->set_enabled(false);
    Ref<MagicianMateSc> magician = object->AddComponent<MagicianMateSc>();
    magician->set_enabled(false);
    EXPECT_EQ(magician->GetTableWithNoMate(), nullptr) << "it never sat";
    Ref<Table> left = GameObject::New(SText("Table3"))->AddComponent<Table>();
    magician->_tmptable = left;
    // Asking repeatedly shows that the answer is neither drawn at random nor used up by the first
    // call.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(magician->GetTableWithNoMate(), left);
}
} // namespace
