#pragma once
// Script classes of the core module's tests, in "UITests.dll".
#include <functional>
#include <string>
#include <vector>
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/UIBase/UIBehaviour.h"
#include "ScriptAPI/UI/Core/Graphic.h"
#include "ScriptAPI/UI/Core/GraphicInterfaces.h"
#include "ScriptAPI/UI/Core/ICanvasElement.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"

namespace UITesting
{
// A component queued in the canvas update registry: logs "<label><stage> "
// for every rebuild, may raise at one stage and may act at a stage.
class QueuedElement : public DivivUvozev::EventSystems::UIBehaviour, public DivivUvozev::UI::ICanvasElement
{
public:
    static inline std::string log;
    std::string label = "?";
    int raiseAtStage = -1;
    std::function<void(QueuedElement&, DivivUvozev::UI::CanvasUpdate)> onRebuild;

    void Rebuild(DivivUvozev::UI::CanvasUpdate executing) override;
    Ref<DivivUvozev::Transform> transform() override { return Component::transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<QueuedElement>& b);
};

// A plain script object in the queues: counts its rebuilds.
class PlainElement : public System::Object, public DivivUvozev::UI::ICanvasElement
{
public:
    int rebuilds = 0;
    void Rebuild(DivivUvozev::UI::CanvasUpdate) override { ++rebuilds; }
    Ref<DivivUvozev::Transform> transform() override { return nullptr; }
    bool IsDestroyed() override { return false; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlainElement>& b);
};

// Hears colours from a tween.
class ColorListener : public System::Object
{
public:
    std::vector<DivivUvozev::Color> heard;
    void OnColor(DivivUvozev::Color color) { heard.push_back(color); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ColorListener>& b);
};

// A component that hears colours from a tween.
class ColorTarget : public DivivUvozev::MonoBehaviour
{
public:
    static inline int heard = 0;
    void OnColor(DivivUvozev::Color) { ++heard; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ColorTarget>& b);
};

// Counts dirty callbacks.
class DirtyCounter : public System::Object
{
public:
    static inline int calls = 0;
    void Count() { ++calls; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DirtyCounter>& b);
};

// Logs "v" for each dirty-vertices and "l" for each dirty-layout callback.
class DirtyLog : public System::Object
{
public:
    std::string log;
    void Vertices() { log += "v"; }
    void Layout() { log += "l"; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DirtyLog>& b);
};

// A host for tween coroutines.
class TweenHost : public DivivUvozev::MonoBehaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TweenHost>& b);
};

// Layout participants: each logs "<pass>:<label> " to layoutLog.
struct LayoutLog
{
    static inline std::string text;
};

// A layout element with fixed answers.
class FixedElement : public DivivUvozev::EventSystems::UIBehaviour, public DivivUvozev::UI::ILayoutElement
{
public:
    std::string label = "?";
    float sizes[6] = {-1, -1, -1, -1, -1, -1};  // min, preferred, flexible width; then heights
    int32_t priority = 0;
    std::function<void()> onCalculateHorizontal;  // run after the log entry
    std::function<void()> onLayoutPriority;       // run before it answers
    bool* destroyed = nullptr;                    // set when the object is freed
    ~FixedElement() override
    {
        if (destroyed)
            *destroyed = true;
    }
    void CalculateLayoutInputHorizontal() override
    {
        LayoutLog::text += "calcH:" + label + " ";
        if (onCalculateHorizontal)
            onCalculateHorizontal();
    }
    void CalculateLayoutInputVertical() override { LayoutLog::text += "calcV:" + label + " "; }
    float minWidth() override
    {
        if (destroyed && *destroyed)
            LayoutLog::text += "asked when freed ";
        return sizes[0];
    }
    float preferredWidth() override { return sizes[1]; }
    float flexibleWidth() override { return sizes[2]; }
    float minHeight() override { return sizes[3]; }
    float preferredHeight() override { return sizes[4]; }
    float flexibleHeight() override { return sizes[5]; }
    int32_t layoutPriority() override
    {
        if (onLayoutPriority)
            onLayoutPriority();
        return priority;
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FixedElement>& b);
};

// A layout group: an element and a controller of its children.
class TestGroup : public FixedElement, public DivivUvozev::UI::ILayoutGroup
{
public:
    std::function<void()> onSetHorizontal;  // run after the log entry
    void SetLayoutHorizontal() override
    {
        LayoutLog::text += "setH:" + label + " ";
        if (onSetHorizontal)
            onSetHorizontal();
    }
    void SetLayoutVertical() override { LayoutLog::text += "setV:" + label + " "; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TestGroup>& b);
};

// A self controller (a fitter).
class TestFitter : public DivivUvozev::EventSystems::UIBehaviour, public DivivUvozev::UI::ILayoutSelfController
{
public:
    std::string label = "?";
    void SetLayoutHorizontal() override { LayoutLog::text += "fitH:" + label + " "; }
    void SetLayoutVertical() override { LayoutLog::text += "fitV:" + label + " "; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TestFitter>& b);
};

// A layout ignorer counting how often it is asked, running a callback
// before it answers.
class TestIgnorer : public DivivUvozev::EventSystems::UIBehaviour, public DivivUvozev::UI::ILayoutIgnorer
{
public:
    bool ignore = false;
    int asked = 0;
    std::function<void()> onAsked;
    bool ignoreLayout() override
    {
        ++asked;
        if (onAsked)
            onAsked();
        return ignore;
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TestIgnorer>& b);
};

// A graphic drawing the default quad.
class TestGraphic : public DivivUvozev::UI::Graphic
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TestGraphic>& b);
};

// An image whose geometry a test fills into a list of its own.
class FillableImage : public DivivUvozev::UI::Image
{
public:
    void Fill(VertexList& vbo) { OnFillVBO(vbo); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FillableImage>& b);
};

// Records the vertex lists and materials its graphic hands over.
class GraphicRecorder : public DivivUvozev::EventSystems::UIBehaviour,
                        public DivivUvozev::UI::IVertexModifier,
                        public DivivUvozev::UI::IMaterialModifier
{
public:
    std::vector<std::vector<DivivUvozev::UIVertex>> vertexLists;
    int materials = 0;
    void ModifyVertices(System::Collections::Generic::List<DivivUvozev::UIVertex>& verts) override
    {
        vertexLists.emplace_back(verts.begin(), verts.end());
    }
    Ref<DivivUvozev::Material> GetModifiedMaterial(Ref<DivivUvozev::Material> baseMaterial) override
    {
        ++materials;
        return baseMaterial;
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GraphicRecorder>& b);
};

void RegisterCoreTestClasses();
} // namespace UITesting
