#include "Game/Classroom/Player.h"

#include "Game/Classroom/SceneBuilderSc.h"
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

void Player::MoveToPosition(DivivUvozev::Vector3 position, float stopXDistance, Ref<DivivUvozev::GameObject> mate)
{
    _returning = false;
    newPos = position;
    _stopXDistance = stopXDistance;
    _lastMateForScore = std::move(mate);
}

void Player::UpdateFromXml(Ref<SceneBuilderSc>, Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> playerParams)
{
    xPosDelta = SceneBuilderSc::GetPref(playerParams, System::String::New("xPosDelta"), xPosDelta);
    yPosDelta = SceneBuilderSc::GetPref(playerParams, System::String::New("yPosDelta"), yPosDelta);
}

void Player::DescribeScriptClass(ScriptRuntime::ClassBuilder<Player>& b)
{
    using P = Player;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("Brenvik", "Player")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_playerAnimState", &P::_playerAnimState, kept)
        .Field("_prevPlayerAnimState", &P::_prevPlayerAnimState, kept)
        .Field("_playerStopped", &P::_playerStopped, kept)
        .Field("_isMoving", &P::_isMoving, kept)
        .Field("_returning", &P::_returning, kept)
        .Field("xPosDelta", &P::xPosDelta)
        .Field("yPosDelta", &P::yPosDelta)
        .Field("newPos", &P::newPos, kept)
        .Field("_lastMateForScore", &P::_lastMateForScore, kept)
        .StaticField("_myTableLocation", &P::_myTableLocation, ScriptRuntime::kFieldPrivate)
        .Method<&P::MoveToPosition>("MoveToPosition")
        .Method<&P::SetPlayerTableInstance>("SetPlayerTableInstance")
        .Method<&P::UpdateFromXml>("UpdateFromXml")
        .Method<&P::GetInstance>("GetInstance")
        .Method<&P::ContinuePlay>("ContinuePlay")
        .Method<&P::JoryBustedAnim>("JoryBustedAnim")
        .Method<&P::JoryWin>("JoryWin")
        .Method<&P::ReturnToChair>("ReturnToChair");
}
} // namespace Brenvik
