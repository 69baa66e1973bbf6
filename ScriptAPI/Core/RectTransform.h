#pragma once
// DivivUvozev.RectTransform: a Transform with a rectangle placed by anchors in
// its parent's rectangle. The five layout values are internal calls; corners,
// insets, sizing with the current anchors and the 3D anchored position are
// composed here from them.
#include <cstdint>
#include <vector>
#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
enum class DrivenTransformProperties : int32_t
{
    None = 0,
    All = -1,
    AnchoredPositionX = 2,
    AnchoredPositionY = 4,
    AnchoredPositionZ = 8,
    Rotation = 16,
    ScaleX = 32,
    ScaleY = 64,
    ScaleZ = 128,
    AnchorMinX = 256,
    AnchorMinY = 512,
    AnchorMaxX = 1024,
    AnchorMaxY = 2048,
    SizeDeltaX = 4096,
    SizeDeltaY = 8192,
    PivotX = 16384,
    PivotY = 32768,
    AnchoredPosition = 6,
    AnchoredPosition3D = 14,
    Scale = 224,
    AnchorMin = 768,
    AnchorMax = 3072,
    Anchors = 3840,
    SizeDelta = 12288,
    Pivot = 49152,
};

class RectTransform;

// Kept for the layout code that marks what it drives; it records nothing.
struct DrivenRectTransformTracker
{
    void Add(Ref<Object>, Ref<RectTransform>, DrivenTransformProperties) {}
    void Clear() {}
};

class RectTransform : public Transform
{
public:
    enum class Edge : int32_t
    {
        Left = 0,
        Right = 1,
        Top = 2,
        Bottom = 3,
    };
    enum class Axis : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };

    // RectTransform.ReapplyDrivenProperties: (the driven rect transform), no result.
    class ReapplyDrivenProperties : public System::MulticastDelegate
    {
    public:
        // Raises ArgumentException unless the method takes one parameter
        // and matches the target's presence.
        static Ref<ReapplyDrivenProperties> New(Ref<System::Object> target, const ScriptRuntime::Method* method);
        template <auto F> static Ref<ReapplyDrivenProperties> New(Ref<System::Object> target = nullptr)
        {
            return New(target, Events::RuvovAction::FindRegistered(target.Get(), &ScriptRuntime::InvokeFunction<F>));
        }
        // Every handler in the order added; the first exception ends the call.
        void Invoke(Ref<RectTransform> driven);
        static Ref<ReapplyDrivenProperties> Combine(const Ref<ReapplyDrivenProperties>& a,
                                                    const Ref<ReapplyDrivenProperties>& b);
        static Ref<ReapplyDrivenProperties> Remove(const Ref<ReapplyDrivenProperties>& from,
                                                   const Ref<ReapplyDrivenProperties>& value);
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ReapplyDrivenProperties>& b);

    private:
        static Ref<ReapplyDrivenProperties> FromCalls(std::vector<Events::RuvovAction::Call> calls);
        std::vector<Events::RuvovAction::Call> m_Calls;
    };

    Rect rect();
    Vector2 anchorMin();
    void set_anchorMin(Vector2 value);
    Vector2 anchorMax();
    void set_anchorMax(Vector2 value);
    Vector2 anchoredPosition();
    void set_anchoredPosition(Vector2 value);
    Vector2 sizeDelta();
    void set_sizeDelta(Vector2 value);
    Vector2 pivot();
    void set_pivot(Vector2 value);
    // The anchored position with the local position's z.
    Vector3 anchoredPosition3D();
    void set_anchoredPosition3D(Vector3 value);

    // The rectangle's corners counter-clockwise from the bottom left. A null
    // or short array logs an error and is left alone.
    void GetLocalCorners(System::ArrayOf<Vector3> fourCornersArray);
    void GetWorldCorners(System::ArrayOf<Vector3> fourCornersArray);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    static inline ScriptEvent<ReapplyDrivenProperties> reapplyDrivenProperties;
    // Called by the engine when a rect transform's driven values must be applied again.
    static void SendReapplyDrivenProperties(Ref<RectTransform> driven);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RectTransform>& b);

    // Where the UI's layout cache last kept this rect's answers, so a query
    // reaches them without a search. Only that cache reads or writes it, and
    // it trusts the place only while the stamp is its current one (0: none).
    struct LayoutCacheSlot
    {
        uint64_t stamp = 0;
        uint32_t place = 0;
        void* alone = nullptr;  // the rect's kept layout element there, when it has just one
    };
    LayoutCacheSlot& layoutCacheSlot() const { return m_LayoutCacheSlot; }

private:
    // The parent's rectangle size; (0, 0) without a rect transform parent.
    Vector2 GetParentSize();

    mutable LayoutCacheSlot m_LayoutCacheSlot;
};
} // namespace DivivUvozev
