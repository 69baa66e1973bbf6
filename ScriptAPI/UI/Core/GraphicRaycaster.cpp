/*
 * Turns a pointer position into raycast results for one canvas. The public Raycast picks the event
 * camera, rejects points outside the viewport, works out how far along the ray a collider blocks,
 * then has the private overload gather the hit graphics from GraphicRegistry in depth order. It
 * filters those by facing and distance and appends the survivors to the caller's list. The private
 * overload sorts in a scratch list shared by the raycasters, while m_RaycastResults belongs to the
 * instance; both are cleared after use so that they hold no graphic between raycasts.
 */
#include "ScriptAPI/UI/Core/GraphicRaycaster.h"
#include <algorithm>
#include <cfloat>
#include "Platform/ScriptRuntime/RunStatics.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Screen.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/UIBase/UIImage.h"
#include "ScriptAPI/UI/Core/Graphic.h"
#include "ScriptAPI/UI/Core/GraphicRegistry.h"
#include "ScriptAPI/UI/RectTransformUtility.h"

namespace DivivUvozev::UI
{
using ScriptRuntime::RunStatics;

namespace
{
constexpr Vector3 kForward{0, 0, 1};
} // namespace

GraphicRaycaster::GraphicRaycaster() : m_RaycastResults(MakeRef<GraphicList>()) {}

Ref<Canvas> GraphicRaycaster::canvas()
{
    // A lookup that finds no canvas leaves the field null, so the next call looks again.
    if (m_Canvas != nullptr)
        return m_Canvas;
    m_Canvas = GetComponent<Canvas>();
    return m_Canvas;
}

Ref<Camera> GraphicRaycaster::eventCamera()
{
    Ref<Canvas> owner = canvas();
    if (owner == nullptr || owner->renderMode() == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    Ref<Camera> camera = owner->worldCamera();
    if (owner->renderMode() == RenderMode::ScreenSpaceCamera && camera == nullptr)
        return nullptr;
    // A world-space canvas without a camera of its own falls back to the main camera here; the
    // camera-space case without one has already returned null.
    return camera != nullptr ? camera : Camera::main();
}

int32_t GraphicRaycaster::sortOrderPriority()
{
    Ref<Canvas> owner = canvas();
    if (owner != nullptr && owner->renderMode() == RenderMode::ScreenSpaceOverlay)
        return owner->sortingOrder();
    return BaseRaycaster::sortOrderPriority();
}

int32_t GraphicRaycaster::renderOrderPriority()
{
    Ref<Canvas> owner = canvas();
    if (owner != nullptr && owner->renderMode() == RenderMode::ScreenSpaceOverlay)
        return owner->renderOrder();
    return BaseRaycaster::renderOrderPriority();
}

namespace
{
// The raycasters' shared scratch list, made at a run's first raycast.
struct SortedGraphicsStatics
{
    Ref<GraphicRaycaster::GraphicList> list = MakeRef<GraphicRaycaster::GraphicList>();
};

RunStatics<SortedGraphicsStatics>& SortedStatics()
{
    // Allocated and never deleted, so the holder is not torn down by static destructors at process
    // exit; ResetStatics is what renews its content.
    static RunStatics<SortedGraphicsStatics>& statics = *new RunStatics<SortedGraphicsStatics>;
    return statics;
}
} // namespace

GraphicRaycaster::GraphicList& GraphicRaycaster::SortedGraphics() { return *SortedStatics().Get().list; }

void GraphicRaycaster::ResetStatics() { SortedStatics().Reset(); }

void GraphicRaycaster::Raycast(const Ref<Canvas>& canvas, const Ref<Camera>& eventCamera, Vector2 pointerPosition, GraphicList& results)
{
    GraphicRegistry::GraphicSet& graphics = GraphicRegistry::GetGraphicsForCanvas(canvas);
    // Shared with the other raycasters, so nothing that runs between this Clear and the last one
    // may start another raycast.
    GraphicList& sorted = SortedGraphics();
    sorted.Clear();
    auto test = [&](int i) {
        const Ref<Graphic>& graphic = graphics[i];
        // The rectangle first: most graphics are missed by a pointer, and
        // the depth is a further engine call that only hits need.
        if (!RectTransformUtility::RectangleContainsScreenPoint(graphic->rectTransform(), pointerPosition, eventCamera))
            return;
        if (graphic->depth() == -1)
            return;
        if (!graphic->Raycast(pointerPosition, eventCamera))
            return;
        sorted.Add(graphic);
    };
    // Both branches run the same test in set order. Without a camera the cached rectangles first
    // skip graphics that the point surely misses; with one, screen and world space differ, so the
    // whole set is walked. Count is read again at each step because a test may change the set.
    if (eventCamera == nullptr)
        m_ScreenRects.ForEachCandidate(graphics, pointerPosition, test);
    else
        for (int i = 0; i < graphics.Count(); ++i)
            test(i);
    // Depths 2, 7 and 5 come out as 7, 5, 2. The sort is not stable: graphics of equal depth end
    // up in no promised order.
    std::sort(sorted.begin(), sorted.end(), [](const Ref<Graphic>& a, const Ref<Graphic>& b) { return a->depth() > b->depth(); });
    for (Ref<Graphic>& graphic : sorted)
        results.Add(graphic);
    sorted.Clear();
}

float GraphicRaycaster::BlockingDistance(const Ref<Camera>& camera, const Ray& ray) const
{
    float distance = FLT_MAX;
    // The cast covers only the span between the clip planes: near 1 and far 101 give a length of
    // 100.
    const float length = camera->farClipPlane() - camera->nearClipPlane();
    if (m_BlockingObjects == BlockingObjects::ThreeD || m_BlockingObjects == BlockingObjects::All)
    {
        RaycastHit hit;
        if (Physics::Raycast(ray, hit, length, m_BlockingMask))
            distance = hit.m_Distance;
    }
    if (m_BlockingObjects == BlockingObjects::TwoD || m_BlockingObjects == BlockingObjects::All)
    {
        // A 2D hit replaces the 3D one, whichever is nearer.
        const RaycastHit2D hit = Physics2D::Raycast(Vector2(ray.m_Origin.x, ray.m_Origin.y),
                                                    Vector2(ray.m_Direction.x, ray.m_Direction.y), length, m_BlockingMask);
        // The fraction is relative to the cast length, so 0.25 of a length of 100 becomes 25, a
        // distance that can be compared with those of the graphics.
        if (hit.m_Collider != nullptr)
            distance = hit.m_Fraction * length;
    }
    return distance;
}

void GraphicRaycaster::Raycast(Ref<EventSystems::PointerEventData> eventData, Ref<EventSystems::RaycastResultList> resultAppendList)
{
    Ref<Canvas> owner = canvas();
    if (owner == nullptr)
        return;
    // The camera is asked once per call, not per graphic.
    const Ref<Camera> camera = eventCamera();
    const Vector2 position = eventData->position;
    Vector2 viewport;
    if (camera == nullptr)
        viewport = Vector2(position.x / float(Screen::width()), position.y / float(Screen::height()));
    else
    {
        const Vector3 v = camera->ScreenToViewportPoint(Vector3(position.x, position.y, 0));
        viewport = Vector2(v.x, v.y);
    }
    // Both edges count as inside: on a screen 1920 wide, x = 960 gives 0.5 and x = 1920 gives 1,
    // which still passes, while 1921 is rejected.
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1)
        return;

    const bool overlay = owner->renderMode() == RenderMode::ScreenSpaceOverlay;
    Ray ray;
    // Without a camera the ray keeps its default value; the later uses of it are guarded by the
    // same camera check.
    if (camera != nullptr)
        ray = camera->ScreenPointToRay(Vector3(position.x, position.y, 0));
    // Without an event camera there is no ray to block along: nothing blocks.
    float hitDistance = FLT_MAX;
    // m_BlockingObjects starts as None, so by default no physics query is made.
    if (!overlay && m_BlockingObjects != BlockingObjects::None && camera != nullptr)
        hitDistance = BlockingDistance(camera, ray);

    m_RaycastResults->Clear();
    Raycast(owner, camera, position, *m_RaycastResults);
    // The direction the viewer looks along: world +z without a camera, otherwise +z turned by the
    // camera's rotation.
    const Vector3 reference = camera == nullptr ? kForward : camera->transform()->rotation() * kForward;
    for (Ref<Graphic>& graphic : *m_RaycastResults)
    {
        Ref<GameObject> go = graphic->gameObject();
        Ref<Transform> t = go->transform();
        // The dot product is the cosine of the angle between the two directions. A graphic turned
        // by 60 degrees gives 0.5 and stays; one seen edge-on (0) or from behind (-1) is dropped.
        if (m_IgnoreReversedGraphics && Vector3::Dot(reference, t->rotation() * kForward) <= 0)
            continue;
        float distance = 0;
        if (camera != nullptr && !overlay)
        {
            const Vector3 forward = t->forward();
            // Where the ray meets the graphic's plane: for a plane at z = 10 facing +z and a ray
            // from the origin along +z this is 10 / 1 = 10. A negative value puts the plane behind
            // the ray's origin.
            distance = Vector3::Dot(forward, t->position() - ray.origin()) / Vector3::Dot(forward, ray.direction());
            if (distance < 0)
                continue;
        }
        // A graphic exactly as far as the blocker is hidden too. Without a camera the distance
        // stays 0 and hitDistance stays FLT_MAX, so nothing is dropped here.
        if (distance >= hitDistance)
            continue;
        EventSystems::RaycastResult result;
        result.set_gameObject(go);
        result.module = Ref<BaseRaycaster>(this);
        result.distance = distance;
        // Taken before the Add, so numbering continues from what the list already holds: after
        // three earlier results the next one gets 3.
        result.index = float(resultAppendList->Count());
        result.depth = graphic->depth();
        result.sortingLayer = owner->cachedSortingLayerValue();
        result.sortingOrder = owner->sortingOrder();
        resultAppendList->Add(result);
    }
    m_RaycastResults->Clear();
}

void GraphicRaycaster::DescribeScriptClass(ScriptRuntime::ClassBuilder<GraphicRaycaster>& b)
{
    b.Name("DivivUvozev.UI", "GraphicRaycaster")
        .Base<EventSystems::BaseRaycaster>()
        .Attribute(RequireComponent::New(TypeOf<Canvas>()))
        .Attribute(AddComponentMenu::New(System::String::New("Event/Graphic Raycaster")))
        .Field("m_IgnoreReversedGraphics", &GraphicRaycaster::m_IgnoreReversedGraphics, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_BlockingObjects", &GraphicRaycaster::m_BlockingObjects, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_BlockingMask", &GraphicRaycaster::m_BlockingMask, ScriptRuntime::kFieldFamily)
        .Attribute<SerializeField>();
}

void RegisterGraphicRaycasterClass()
{
    ScriptRuntime::Image& image = UIImage();
    ScriptRuntime::ClassBuilder<GraphicRaycaster::BlockingObjects>(image).Name("DivivUvozev.UI", "GraphicRaycaster/BlockingObjects");
    ScriptRuntime::RegisterClass<GraphicRaycaster>(image);
}
} // namespace DivivUvozev::UI
