#pragma once
// Helpers of the layout module's tests: rect objects of a given size, child
// rects read back as (left, top, width, height) in their parent, and a screen
// whose density the tests set.
#include <ostream>
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Core/LayoutElement.h"

namespace UITesting
{
void RegisterLayoutTestClasses();

// The test screen reports this density; 0 as a device without one.
void SetTestScreen(int width, int height, float dpi);

// A rect's place in its parent, from the parent's left and top edges.
struct Placed
{
    float left = 0, top = 0, width = 0, height = 0;
};
Placed PlacedIn(const Ref<DivivUvozev::RectTransform>& rect);
bool Near(const Placed& a, const Placed& b);
std::ostream& operator<<(std::ostream& out, const Placed& p);

inline Ref<DivivUvozev::RectTransform> RectOf(const Ref<DivivUvozev::GameObject>& object)
{
    return As<DivivUvozev::RectTransform>(object->transform());
}

// A rect object sized width x height (centred anchors, so the size delta is the size).
Ref<DivivUvozev::GameObject> SizedRect(const char* name, float width, float height,
                                       const Ref<DivivUvozev::GameObject>& parent = nullptr);

// Min, preferred and flexible sizes on both axes; negative: no opinion.
struct ElementSizes
{
    float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
    float minHeight = -1, preferredHeight = -1, flexibleHeight = -1;
};
Ref<DivivUvozev::UI::LayoutElement> AddElement(const Ref<DivivUvozev::GameObject>& object, const ElementSizes& sizes);

// Runs the queued layout rebuilds.
void RunLayout();
} // namespace UITesting
