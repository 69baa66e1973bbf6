/*
 * Draws a level button: its number goes into a child text and its sprite is picked from three
 * looks. Awake caches the map and the renderer and records the starting sprite, so it has to run
 * before anything changes the look. Start then compares the level with the player's newest open
 * level and with the level's own record to choose the sprite.
 */
#include "Game/Map/MapLevelButtonView.h"

#include <string>

#include "Game/Screens/UGUIController.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace BrenvikRuvov::Map
{
void MapLevelButtonView::Awake()
{
    _map = Map::Instance();
    _spriteRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    // Taken before the first Show call; read later, orgSprite could hold the active or played
    // sprite, and Look::Original would no longer restore the starting one.
    if (_spriteRenderer.Get())
        orgSprite = _spriteRenderer->sprite();
    WriteNumber();
    ApplyAspectCorrection(*transform());
}

void MapLevelButtonView::Start()
{
    // Levels from 101 up skip this refresh, so they keep the sprite they woke with until
    // UpdateButtonSpriteIfActive is called from elsewhere.
    if (levelNumber <= kRegularLevels)
        UpdateButtonSpriteIfActive(false);
}

void MapLevelButtonView::SetLevelNumber(int32_t levelNum)
{
    levelNumber = levelNum;
    WriteNumber();
}

// Does nothing when no child carries a text. Level 100 is written as 100, level 103 as 3.
void MapLevelButtonView::WriteNumber()
{
    Ref<DivivUvozev::TextMesh> number = GetComponentInChildren<DivivUvozev::TextMesh>();
    if (number.Get())
        number->set_text(System::String::New(std::to_string(ShownNumber(levelNumber))));
}

// With openLevel 12, level 11 is Played and 13 is Original whatever their records say. Level 12 is
// Played only if its record is both open and finished; a missing or unopened record gives Active.
MapLevelButtonView::Look MapLevelButtonView::LookFor(int32_t level, int32_t openLevel, const IMapLevel* record)
{
    if (level < openLevel)
        return Look::Played;
    if (level > openLevel)
        return Look::Original;
    if (record && record->IsOpen())
        return record->IsFinished() ? Look::Played : Look::Active;
    return Look::Active;
}

void MapLevelButtonView::UpdateButtonSpriteIfActive(bool showAsActive)
{
    // A forced active look needs neither the map nor its services.
    if (showAsActive)
    {
        Show(Look::Active);
        return;
    }
    if (!_map.Get())
        _map = Map::Instance();
    IPlayerService* player = _map->PlayerService();
    ILevelService* levels = _map->LevelService();
    // Leaves the current sprite untouched while the services are not ready; nothing here retries,
    // so the caller has to ask again.
    if (!player || !levels || !levels->Initialized())
        return;
    const ILevelService::LevelRef record = levels->GetLevel(levelNumber);
    Show(LookFor(levelNumber, player->MaxOpenNoneFinishedLevel(), record.Get()));
}

void MapLevelButtonView::Show(Look look)
{
    if (!_spriteRenderer.Get())
        return;
    const Ref<DivivUvozev::Sprite>& sprite =
        look == Look::Active ? activeSprite : look == Look::Played ? noneActiveSprite : orgSprite;
    _spriteRenderer->set_sprite(sprite);
}

// The old y scale is discarded and rebuilt from x, so repeated calls give the same result. With x
// = 1 and an aspect of 0.5625, y becomes 0.75.
void MapLevelButtonView::ApplyAspectCorrection(DivivUvozev::Transform& target)
{
    const DivivUvozev::Vector3 scale = target.localScale();
    target.set_localScale(DivivUvozev::Vector3{scale.x, scale.x * UGUIController::originalAspect / 0.75f, scale.z});
}

void MapLevelButtonView::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelButtonView>& b)
{
    using C = MapLevelButtonView;
    b.Name("BrenvikRuvov.Map", "MapLevelButtonView")
        .Base<DivivUvozev::MonoBehaviour>()
        .Implements<IMapLevelButtonView>()
        .Field("levelNumber", &C::levelNumber)
        .Field("activeSprite", &C::activeSprite)
        .Field("noneActiveSprite", &C::noneActiveSprite)
        .Field("orgSprite", &C::orgSprite)
        .Field("_spriteRenderer", &C::_spriteRenderer,
                ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_map", &C::_map, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::SetLevelNumber>("SetLevelNumber")
        .Method<&C::UpdateButtonSpriteIfActive>("UpdateButtonSpriteIfActive");
}
} // namespace BrenvikRuvov::Map
