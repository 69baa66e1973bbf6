// The hero's copying state as the teacher's catch needs it; the level-end
// work completes it with the chair mode's rule.
#include "Game/Classroom/Player.h"

#include "ScriptAPI/Core/Transform.h"

namespace Brenvik
{
bool Player::IsCheating()
{
    if (DivivUvozev::Vector3::Distance(transform()->position(), initialPos) > consideredNotCheating)
        return true;
    return _cheating;
}
} // namespace Brenvik
