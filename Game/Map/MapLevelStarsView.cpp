/*
 * Lights up to three child objects according to a level's star count. Start reads the level number
 * from the parent button view, collects the children and switches them off; Update waits for the
 * level's record, applies the LitStars pattern once and disables the component. Child order
 * matters, since the pattern is applied by child index.
 */
#include "Game/Map/MapLevelStarsView.h"

#include "Game/Map/MapLevelButtonView.h"
#include "ScriptAPI/Core/GameObject.h"

namespace BrenvikRuvov::Map
{
void MapLevelStarsView::Start()
{
    Ref<DivivUvozev::Transform> parent = transform()->parent();
    Ref<MapLevelButtonView> button = parent.Get() ? parent->GetComponent<MapLevelButtonView>() : nullptr;
    if (button.Get())
        LevelNumber = button->levelNumber;
    const int32_t children = transform()->childCount();
    // With fewer than three children the remaining entries stay null, and SetStar skips them.
    for (int32_t i = 0; i < kStars && i < children; ++i)
    {
        _stars[i] = transform()->GetChild(i);
        SetStar(i, false);
    }
}

void MapLevelStarsView::Update()
{
    if (_finishedUpdate)
        return;
    ILevelService* levels = Map::Instance()->LevelService();
    if (!levels)
        return;
    const ILevelService::LevelRef level = levels->GetLevel(LevelNumber);
    if (!level)
        return;
    Stars = level->Stars();
    const std::array<bool, kStars> lit = LitStars(Stars);
    for (int32_t i = 0; i < kStars; ++i)
        SetStar(i, lit[i]);
    _finishedUpdate = true;
    set_enabled(false);  // drawn: no more polling
}

// Indexes follow child order: 1 lights child 1, 2 lights children 0 and 1, and 3 lights all three.
// A count of 0 or 4 lights none.
std::array<bool, MapLevelStarsView::kStars> MapLevelStarsView::LitStars(int32_t stars)
{
    switch (stars)
    {
    case 1: return {false, true, false};
    case 2: return {true, true, false};
    case 3: return {true, true, true};
    default: return {false, false, false};
    }
}

// The index is not range checked, so callers must pass 0 to 2. A child without a renderer is
// skipped.
void MapLevelStarsView::SetStar(int32_t index, bool on)
{
    if (!_stars[index].Get())
        return;
    Ref<DivivUvozev::Renderer> renderer = _stars[index]->GetComponent<DivivUvozev::Renderer>();
    if (renderer.Get())
        renderer->set_enabled(on);
}

void MapLevelStarsView::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelStarsView>& b)
{
    using C = MapLevelStarsView;
    b.Name("BrenvikRuvov.Map", "MapLevelStarsView")
        .Base<DivivUvozev::MonoBehaviour>()
        .NativeMembers<&C::_stars>()
        .Field("Stars", &C::Stars)
        .Field("LevelNumber", &C::LevelNumber)
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update");
}
} // namespace BrenvikRuvov::Map
