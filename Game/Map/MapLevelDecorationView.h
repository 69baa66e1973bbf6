#pragma once
// BrenvikRuvov.Map.MapLevelDecorationView: a picture on a level spot (a
// friend's face). Hidden until the map's decoration service decides;
// then shown at double size, or hidden for good. New content from the
// service re-arms the view so it asks again.
#include <cstdint>
#include "Game/Map/Map.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace BrenvikRuvov::Map
{
class MapLevelDecorationView : public DivivUvozev::MonoBehaviour
{
public:
    int32_t LevelNumber = 0;

    void Start();
    void Update();
    // The decoration service's new-content handler.
    void OnNewFBContent();
    bool finishedUpdate() const { return _finishedUpdate; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelDecorationView>& b);

private:
    void ShowPicture(bool on);

    Ref<DivivUvozev::SpriteRenderer> _spriteRenderer;
    System::ArrayOf<Ref<DivivUvozev::SpriteRenderer>> _frameSpriteRenderer;
    bool _finishedUpdate = false;
};
} // namespace BrenvikRuvov::Map
