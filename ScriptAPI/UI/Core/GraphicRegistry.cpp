/*
 * Keeps, in a single instance made on first use, one set of graphics per canvas and a version
 * number. Registering and unregistering move the version even if the set ends up unchanged;
 * GraphicScreenRects compares it to decide whether its cached rectangles still hold.
 */
#include "ScriptAPI/UI/Core/GraphicRegistry.h"
#include "ScriptAPI/UI/Core/Graphic.h"
#include <utility>

namespace DivivUvozev::UI
{
GraphicRegistry* GraphicRegistry::s_Instance = nullptr;

GraphicRegistry::GraphicRegistry() = default;

GraphicRegistry& GraphicRegistry::instance()
{
    if (!s_Instance) [[unlikely]]
        s_Instance = new GraphicRegistry();
    return *s_Instance;
}

void GraphicRegistry::ResetStatics()
{
    if (!s_Instance)
        return;
    // Moved out first: releasing a graphic may unregister it.
    std::unordered_map<const void*, Entry> stale = std::exchange(s_Instance->m_Graphics, {});
    // The old entries are destroyed on return, after this step; an unregistration they trigger
    // finds the new, empty map and changes no set.
    ++s_Instance->m_Version;
}

GraphicRegistry::GraphicSet* GraphicRegistry::Find(const Ref<Canvas>& canvas)
{
    // Keying by address works because each entry's reference keeps its canvas alive, so no other
    // canvas can take over the address.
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
    // An unknown canvas gets no entry here.
    if (GraphicSet* graphics = registry.Find(c))
        graphics->Remove(graphic);
}

GraphicRegistry::GraphicSet& GraphicRegistry::GetGraphicsForCanvas(Ref<Canvas> canvas)
{
    GraphicRegistry& registry = instance();
    GraphicSet* graphics = registry.Find(canvas);
    return graphics ? *graphics : registry.m_Empty;
}
} // namespace DivivUvozev::UI
