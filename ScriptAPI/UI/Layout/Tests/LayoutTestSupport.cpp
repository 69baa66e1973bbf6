/*
 * Builds the scene pieces the layout tests need and reads the results back in a form that is easy
 * to compare. A test sets the screen, makes rects with SizedRect, gives them size hints through
 * AddElement, calls RunLayout and then compares PlacedIn against an expected Placed with Near. The
 * screen is process-wide state: SetTestScreen installs its own manager once and later calls only
 * change that manager's size and density.
 */
#include "ScriptAPI/UI/Layout/Tests/LayoutTestSupport.h"
#include <cmath>
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Layout/UILayoutClasses.h"

namespace UITesting
{
namespace
{
class DensityScreen : public ScreenManager
{
public:
    float GetDPI() const override { return dpi; }
    float dpi = 0;
};

ScreenManager* MakeDensityScreen() { return new DensityScreen(); }
} // namespace

void RegisterLayoutTestClasses()
{
    DivivUvozev::UI::RegisterUILayoutClasses();
    // The fixture's script manager names the tests' image; these tests need no classes of their own.
    ScriptRuntime::CreateImage("UITests.dll");
}

void SetTestScreen(int width, int height, float dpi)
{
    // The cast gives null both for a missing manager and for one of another type, so either case
    // installs the test screen; the static_cast below relies on this.
    if (!dynamic_cast<DensityScreen*>(GetScreenManagerPtr()))
    {
        // A manager of another type is released before the new one is installed.
        if (GetScreenManagerPtr())
            ReleaseScreenManager();
        InitScreenManager(&MakeDensityScreen);
    }
    auto& screen = static_cast<DensityScreen&>(GetScreenManager());
    screen.SetScreenSize(static_cast<float>(width), static_cast<float>(height));
    screen.dpi = dpi;
}

Placed PlacedIn(const Ref<DivivUvozev::RectTransform>& rect)
{
    Ref<DivivUvozev::RectTransform> parent = As<DivivUvozev::RectTransform>(rect->parent());
    DivivUvozev::Rect own = rect->rect();
    DivivUvozev::Rect outer = parent->rect();
    // Own rect corners in the parent's space: the local position is the pivot.
    DivivUvozev::Vector3 local = rect->localPosition();
    float left = local.x + own.x() - outer.x();
    // Rect y grows upwards while top is measured downwards, so the child's upper edge is
    // subtracted from the parent's. With centred pivots, a 40 x 20 child at local (0, 0) in a 200
    // x 100 parent gives left = 0 - 20 + 100 = 80 and top = 50 - 10 = 40. The child's scale and
    // rotation do not enter the sum.
    float top = (outer.y() + outer.height()) - (local.y + own.y() + own.height());
    return {left, top, own.width(), own.height()};
}

bool Near(const Placed& a, const Placed& b)
{
    // An absolute tolerance absorbs float rounding in layout sums; a NaN on either side compares
    // as not close.
    auto close = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
    return close(a.left, b.left) && close(a.top, b.top) && close(a.width, b.width) && close(a.height, b.height);
}

std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << "(" << p.left << ", " << p.top << ", " << p.width << " x " << p.height << ")";
}

Ref<DivivUvozev::GameObject> SizedRect(const char* name, float width, float height, const Ref<DivivUvozev::GameObject>& parent)
{
    Ref<DivivUvozev::GameObject> object = MakeRectGameObject(name, parent);
    RectOf(object)->set_sizeDelta(DivivUvozev::Vector2(width, height));
    return object;
}

Ref<DivivUvozev::UI::LayoutElement> AddElement(const Ref<DivivUvozev::GameObject>& object, const ElementSizes& sizes)
{
    Ref<DivivUvozev::UI::LayoutElement> element = object->AddComponent<DivivUvozev::UI::LayoutElement>();
    element->set_minWidth(sizes.minWidth);
    element->set_preferredWidth(sizes.preferredWidth);
    element->set_flexibleWidth(sizes.flexibleWidth);
    element->set_minHeight(sizes.minHeight);
    element->set_preferredHeight(sizes.preferredHeight);
    element->set_flexibleHeight(sizes.flexibleHeight);
    return element;
}

void RunLayout() { DivivUvozev::Canvas::ForceUpdateCanvases(); }
} // namespace UITesting
