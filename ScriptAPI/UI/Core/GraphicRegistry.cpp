#include "ScriptAPI/UI/Core/GraphicRegistry.h"
#include "ScriptAPI/UI/Core/Graphic.h"

namespace DivivUvozev::UI
{
GraphicRegistry& GraphicRegistry::instance()
{
    static auto* const registry = new GraphicRegistry();  // lives as long as the process
    return *registry;
}

GraphicRegistry::GraphicSet* GraphicRegistry::Find(const Ref<Canvas>& canvas)
{
    auto found = m_Graphics.find(canvas.Get());
    return found == m_Graphics.end() ? nullptr : &found->second.graphics;
}

void GraphicRegistry::RegisterGraphicForCanvas(Ref<Canvas> c, Ref<Graphic> graphic)
{
    if (c == nullptr)
        return;
    GraphicRegistry& registry = instance();
    ++registry.m_Version;
    if (GraphicSet* graphics = registry.Find(c))
    {
        graphics->Add(std::move(graphic));
        return;
    }
    Entry& entry = registry.m_Graphics[c.Get()];
    entry.canvas = c;
    entry.graphics.Add(std::move(graphic));
}

void GraphicRegistry::UnregisterGraphicForCanvas(Ref<Canvas> c, Ref<Graphic> graphic)
{
    if (c == nullptr)
        return;
    GraphicRegistry& registry = instance();
    ++registry.m_Version;
    if (GraphicSet* graphics = registry.Find(c))
        graphics->Remove(graphic);
}

GraphicRegistry::GraphicSet& GraphicRegistry::GetGraphicsForCanvas(Ref<Canvas> canvas)
{
    static auto* const s_EmptyList = new GraphicSet();
    GraphicSet* graphics = instance().Find(canvas);
    return graphics ? *graphics : *s_EmptyList;
}
} // namespace DivivUvozev::UI
