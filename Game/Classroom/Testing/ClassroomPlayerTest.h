#pragma once
// Test support: the services bundle with the classroom's tags and seat
// content, so a test makes classroom objects by hand and steps frames.
#include "Game/Services/Testing/ServicesPlayerTest.h"

class ClassroomPlayerTest : public ServicesPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override;
};
