#pragma once
// The layout interfaces. Layout elements report sizes (a negative size: no
// opinion), layout controllers set sizes and positions: groups drive their
// children, self controllers their own rect transform. Axis 0 is horizontal.
#include <cstdint>

namespace DivivUvozev::UI
{
class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;
    // Prepare the values of one axis; the vertical one runs only after all
    // horizontal placement of the rebuilt subtree is done.
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() = 0;
    virtual float preferredWidth() = 0;
    virtual float flexibleWidth() = 0;
    virtual float minHeight() = 0;
    virtual float preferredHeight() = 0;
    virtual float flexibleHeight() = 0;
    virtual int32_t layoutPriority() = 0;
};

class ILayoutController
{
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Marks a controller that drives its children.
class ILayoutGroup : public virtual ILayoutController
{
};

// Marks a controller that drives its own rect transform.
class ILayoutSelfController : public virtual ILayoutController
{
};

class ILayoutIgnorer
{
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() = 0;
};
} // namespace DivivUvozev::UI
