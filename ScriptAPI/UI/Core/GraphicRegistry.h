#pragma once
// DivivUvozev.UI.GraphicRegistry: the process-wide table from each canvas to
// the graphics enabled under it, read by the graphic raycaster. A canvas keeps
// its set once made, even when it empties.
#include <unordered_map>
#include "ScriptAPI/UIBase/IndexedSet.h"
#include "ScriptAPI/UI/Canvas.h"

namespace DivivUvozev::UI
{
class Graphic;

class GraphicRegistry
{
public:
    using GraphicSet = Collections::IndexedSet<Ref<Graphic>>;

    static GraphicRegistry& instance();
    // Drops every set; the version moves on, so no stamp taken before matches.
    static void ResetStatics();
    // Nothing for canvas none.
    static void RegisterGraphicForCanvas(Ref<Canvas> c, Ref<Graphic> graphic);
    static void UnregisterGraphicForCanvas(Ref<Canvas> c, Ref<Graphic> graphic);
    // The canvas's own set, or an empty one that is never filled.
    static GraphicSet& GetGraphicsForCanvas(Ref<Canvas> canvas);
    // Moves with every registration and unregistration, on any canvas.
    static uint32_t version() { return instance().m_Version; }

private:
    GraphicRegistry();
    // Keyed by the canvas's identity; the entry holds the canvas alive.
    struct Entry
    {
        Ref<Canvas> canvas;
        GraphicSet graphics;
    };
    GraphicSet* Find(const Ref<Canvas>& canvas);

    static GraphicRegistry* s_Instance;
    std::unordered_map<const void*, Entry> m_Graphics;
    GraphicSet m_Empty;  // what canvases without graphics answer
    uint32_t m_Version = 0;
};
} // namespace DivivUvozev::UI
