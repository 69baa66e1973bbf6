/*
 * Describes the test classes to the script runtime and registers them in one image, next to the UI
 * core classes that they build on. Each description gives the script name, the base and
 * interfaces, and the methods that can be looked up by name; a C++ member left out of it is not
 * found that way. The rebuild of the queued element is here too, and its log is what the registry
 * tests compare.
 */
#include "ScriptAPI/UI/Core/Tests/CoreTestClasses.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"

namespace UITesting
{
// Logs first, then runs the callback, and raises last, so a stage that fails is still logged and
// its callback has run. Label "A" in stage 1 adds "A1 ".
void QueuedElement::Rebuild(DivivUvozev::UI::CanvasUpdate executing)
{
    log += label + std::to_string(static_cast<int>(executing)) + " ";
    if (onRebuild)
        onRebuild(*this, executing);
    // The default of -1 equals no stage, so an element raises only when a test sets a stage from 0
    // to 4.
    if (static_cast<int>(executing) == raiseAtStage)
        ScriptRuntime::Raise<System::InvalidOperationException>("rebuild failed");
}

void QueuedElement::DescribeScriptClass(ScriptRuntime::ClassBuilder<QueuedElement>& b)
{
    // The base and interface repeat the C++ base list and must change along with it.
    b.Name("UITests", "QueuedElement")
        .Base<DivivUvozev::EventSystems::UIBehaviour>()
        .Implements<DivivUvozev::UI::ICanvasElement>();
}

void PlainElement::DescribeScriptClass(ScriptRuntime::ClassBuilder<PlainElement>& b)
{
    b.Name("UITests", "PlainElement").Implements<DivivUvozev::UI::ICanvasElement>();
}

void ColorListener::DescribeScriptClass(ScriptRuntime::ClassBuilder<ColorListener>& b)
{
    // Tests search the class's methods for this exact string to bind a tween callback, so it must
    // match their lookup.
    b.Name("UITests", "ColorListener").Method<&ColorListener::OnColor>("OnColor");
}

void ColorTarget::DescribeScriptClass(ScriptRuntime::ClassBuilder<ColorTarget>& b)
{
    b.Name("UITests", "ColorTarget").Base<DivivUvozev::MonoBehaviour>().Method<&ColorTarget::OnColor>("OnColor");
}

void DirtyCounter::DescribeScriptClass(ScriptRuntime::ClassBuilder<DirtyCounter>& b)
{
    b.Name("UITests", "DirtyCounter").Method<&DirtyCounter::Count>("Count");
}

void TweenHost::DescribeScriptClass(ScriptRuntime::ClassBuilder<TweenHost>& b)
{
    b.Name("UITests", "TweenHost").Base<DivivUvozev::MonoBehaviour>();
}

void FixedElement::DescribeScriptClass(ScriptRuntime::ClassBuilder<FixedElement>& b)
{
    b.Name("UITests", "FixedElement")
        .Base<DivivUvozev::EventSystems::UIBehaviour>()
        .Implements<DivivUvozev::UI::ILayoutElement>();
}

void TestGroup::DescribeScriptClass(ScriptRuntime::ClassBuilder<TestGroup>& b)
{
    // The layout element interface is declared on the base, so only the group interface is added
    // here.
    b.Name("UITests", "TestGroup").Base<FixedElement>().Implements<DivivUvozev::UI::ILayoutGroup>();
}

void TestFitter::DescribeScriptClass(ScriptRuntime::ClassBuilder<TestFitter>& b)
{
    b.Name("UITests", "TestFitter")
        .Base<DivivUvozev::EventSystems::UIBehaviour>()
        .Implements<DivivUvozev::UI::ILayoutSelfController>();
}

void TestIgnorer::DescribeScriptClass(ScriptRuntime::ClassBuilder<TestIgnorer>& b)
{
    b.Name("UITests", "TestIgnorer")
        .Base<DivivUvozev::EventSystems::UIBehaviour>()
        .Implements<DivivUvozev::UI::ILayoutIgnorer>();
}

void TestGraphic::DescribeScriptClass(ScriptRuntime::ClassBuilder<TestGraphic>& b)
{
    b.Name("UITests", "TestGraphic").Base<DivivUvozev::UI::Graphic>();
}

void FillableImage::DescribeScriptClass(ScriptRuntime::ClassBuilder<FillableImage>& b)
{
    b.Name("UITests", "FillableImage").Base<DivivUvozev::UI::Image>();
}

void GraphicRecorder::DescribeScriptClass(ScriptRuntime::ClassBuilder<GraphicRecorder>& b)
{
    // Both modifier interfaces are declared on one component, so a single recorder can take a
    // graphic's vertices and its material.
    b.Name("UITests", "GraphicRecorder")
        .Base<DivivUvozev::EventSystems::UIBehaviour>()
        .Implements<DivivUvozev::UI::IVertexModifier>()
        .Implements<DivivUvozev::UI::IMaterialModifier>();
}

void DirtyLog::DescribeScriptClass(ScriptRuntime::ClassBuilder<DirtyLog>& b)
{
    // Two separate names let a test bind one log to both dirty callbacks and see their order.
    b.Name("UITests", "DirtyLog").Method<&DirtyLog::Vertices>("Vertices").Method<&DirtyLog::Layout>("Layout");
}

void RegisterCoreTestClasses()
{
    // The core classes go in first, since the classes below name several of them as bases or
    // interfaces.
    DivivUvozev::UI::RegisterUICoreClasses();
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("UITests.dll");
    ScriptRuntime::RegisterClass<QueuedElement>(image);
    ScriptRuntime::RegisterClass<PlainElement>(image);
    ScriptRuntime::RegisterClass<ColorListener>(image);
    ScriptRuntime::RegisterClass<TweenHost>(image);
    ScriptRuntime::RegisterClass<DirtyCounter>(image);
    ScriptRuntime::RegisterClass<DirtyLog>(image);
    ScriptRuntime::RegisterClass<ColorTarget>(image);
    ScriptRuntime::RegisterClass<FixedElement>(image);
    // Comes after the fixed element, which it names as its base.
    ScriptRuntime::RegisterClass<TestGroup>(image);
    ScriptRuntime::RegisterClass<TestFitter>(image);
    ScriptRuntime::RegisterClass<TestIgnorer>(image);
    ScriptRuntime::RegisterClass<TestGraphic>(image);
    ScriptRuntime::RegisterClass<GraphicRecorder>(image);
    ScriptRuntime::RegisterClass<FillableImage>(image);
}
} // namespace UITesting
