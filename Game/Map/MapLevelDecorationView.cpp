/*
 * Shows or hides a level's picture together with the renderers found among its children. Start
 * finds the renderers and takes the level number from the parent spot; Update then asks the
 * decoration service until it gets one answer, which _finishedUpdate locks in. OnNewFBContent
 * clears that flag, and the next Update asks again.
 */
#include "Game/Map/MapLevelDecorationView.h"

#include "Game/Map/MapLevelItemView.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace BrenvikRuvov::Map
{
void MapLevelDecorationView::Start()
{
    _spriteRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    _frameSpriteRenderer = GetComponentsInChildren<DivivUvozev::SpriteRenderer>();
    // The number is copied once, so a later change on the parent spot does not reach this view.
    // Without a parent spot LevelNumber keeps the value it had.
    Ref<DivivUvozev::Transform> parent = transform()->parent();
    Ref<MapLevelItemView> item = parent.Get() ? parent->GetComponent<MapLevelItemView>() : nullptr;
    if (item.Get())
        LevelNumber = item->levelNumber;
}

void MapLevelDecorationView::Update()
{
    if (_finishedUpdate)
        return;
    IDecorationService* service = Map::Instance()->DecorationService();
    // No service yet is not an answer: the picture is hidden and the flag stays clear, so the next
    // frame tries again.
    if (!service)
    {
        ShowPicture(false);
        return;
    }
    Ref<DivivUvozev::Sprite> picture = service->GetTexturePerLevel(LevelNumber);
    // Set before the result is looked at, so a null picture also ends the asking.
    _finishedUpdate = true;
    if (picture.Get() && _spriteRenderer.Get())
    {
        _spriteRenderer->set_sprite(picture);
        ShowPicture(true);
        // An absolute scale, not a factor on the current one, so a second picture after
        // OnNewFBContent does not double the size again.
        transform()->set_localScale(DivivUvozev::Vector3{2, 2, 1});
        return;
    }
    ShowPicture(false);
}

void MapLevelDecorationView::OnNewFBContent() { _finishedUpdate = false; }

void MapLevelDecorationView::ShowPicture(bool on)
{
    if (_spriteRenderer.Get())
        _spriteRenderer->set_enabled(on);
    if (_frameSpriteRenderer.IsNull())
        return;
    for (const Ref<DivivUvozev::SpriteRenderer>& renderer : _frameSpriteRenderer)
        if (renderer.Get())
            renderer->set_enabled(on);
}

void MapLevelDecorationView::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelDecorationView>& b)
{
    using C = MapLevelDecorationView;
    b.Name("BrenvikRuvov.Map", "MapLevelDecorationView")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("LevelNumber", &C::LevelNumber)
        .Field("_spriteRenderer", &C::_spriteRenderer,
                ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_frameSpriteRenderer", &C::_frameSpriteRenderer,
                ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::OnNewFBContent>("OnNewFBContent");
}
} // namespace BrenvikRuvov::Map
