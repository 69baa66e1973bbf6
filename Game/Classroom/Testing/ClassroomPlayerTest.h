#pragma once
// Test support: the services bundle with the classroom's tags and seat
// content, so a test makes classroom objects by hand and steps frames.
#include "Game/Services/Testing/ServicesPlayerTest.h"

class GameController;

class ClassroomPlayerTest : public ServicesPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override;
    // A level controller held in play with no level running (its Start never
    // runs), beside one object tagged "Mate" so that the room counts as not
    // empty and the hero does not end the level for lack of classmates.
    Ref<GameController> MakeControllerInPlay();
};
