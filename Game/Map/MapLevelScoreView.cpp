/*
 * Draws one badge sprite chosen by a level's score. Start takes the level number from the parent
 * button view, Update waits for the level's record, and Draw turns the score into a sprite index.
 * After the draw the component disables itself, so a score that changes later is not shown.
 */
#include "Game/Map/MapLevelScoreView.h"

#include "Game/Map/MapLevelButtonView.h"
#include "ScriptAPI/Core/Transform.h"

namespace BrenvikRuvov::Map
{
void MapLevelScoreView::Start()
{
    _spriteRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    Ref<DivivUvozev::Transform> parent = transform()->parent();
    Ref<MapLevelButtonView> button = parent.Get() ? parent->GetComponent<MapLevelButtonView>() : nullptr;
    if (button.Get())
        LevelNumber = button->levelNumber;
}

void MapLevelScoreView::Update()
{
    if (_finishedDrawScore)
        return;
    // Hides whatever sprite the renderer started with while the record is awaited; Draw turns it
    // back on if there is a badge.
    if (_spriteRenderer.Get())
        _spriteRenderer->set_enabled(false);
    ILevelService* levels = Map::Instance()->LevelService();
    if (!levels)
        return;
    const ILevelService::LevelRef level = levels->GetLevel(LevelNumber);
    if (!level)
        return;
    Score = level->Score();
    Draw();
    // Reached even when the score has no badge, so the polling ends in that case too.
    _finishedDrawScore = true;
    set_enabled(false);  // drawn: no more polling
}

// With 5 badges, score 1 gives index 0 and score 5 gives index 4, while 0, 6 and negative scores
// give -1.
int32_t MapLevelScoreView::BadgeIndex(int32_t score, int32_t badgeCount)
{
    return score > 0 && score <= badgeCount ? score - 1 : -1;
}

void MapLevelScoreView::Draw()
{
    if (!_spriteRenderer.Get())
        return;
    // A null sprite array counts as empty; BadgeIndex then returns -1 for any score and the array
    // is never indexed.
    const int32_t count = scoreSprite.IsNull() ? 0 : static_cast<int32_t>(scoreSprite.Length());
    const int32_t index = BadgeIndex(Score, count);
    if (index < 0)
    {
        _spriteRenderer->set_enabled(false);
        return;
    }
    _spriteRenderer->set_sprite(scoreSprite[index]);
    _spriteRenderer->set_enabled(true);
}

void MapLevelScoreView::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelScoreView>& b)
{
    using C = MapLevelScoreView;
    b.Name("BrenvikRuvov.Map", "MapLevelScoreView")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("Score", &C::Score)
        .Field("LevelNumber", &C::LevelNumber)
        .Field("scoreSprite", &C::scoreSprite)
        .Field("_spriteRenderer", &C::_spriteRenderer,
                ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update");
}
} // namespace BrenvikRuvov::Map
