#include "Game/Classroom/Player.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"

namespace Brenvik
{
Ref<Player> Player::GetInstance()
{
    Ref<DivivUvozev::GameObject> hero = DivivUvozev::GameObject::FindWithTag(System::String::New("Player"));
    return hero.Get() ? hero->GetComponent<Player>() : Ref<Player>();
}

void Player::ContinuePlay() { _playerStopped = false; }

void Player::DescribeScriptClass(ScriptRuntime::ClassBuilder<Player>& b)
{
    using P = Player;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("Brenvik", "Player")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_playerAnimState", &P::_playerAnimState, kept)
        .Field("_prevPlayerAnimState", &P::_prevPlayerAnimState, kept)
        .Field("_playerStopped", &P::_playerStopped, kept)
        .Method<&P::GetInstance>("GetInstance")
        .Method<&P::ContinuePlay>("ContinuePlay")
        .Method<&P::JoryBustedAnim>("JoryBustedAnim")
        .Method<&P::JoryWin>("JoryWin")
        .Method<&P::ReturnToChair>("ReturnToChair");
}
} // namespace Brenvik
