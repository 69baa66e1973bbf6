/*
 * Computes a grid's size totals and places its cells. The calculate methods turn the child count
 * and the constraint into column and row counts, and those into totals stored through
 * SetLayoutInputForAxis. SetCellsAlongAxis then works the counts out again from the current rect
 * and positions the children. The horizontal calculation has to come first, since it refills the
 * child list that the other passes read. A flexible grid also reads the group's width for its row
 * count, so that width must be settled before the vertical calculation.
 */
#include "ScriptAPI/UI/Layout/GridLayoutGroup.h"
#include <cmath>
#include <limits>
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Math/Mathf.h"

namespace DivivUvozev::UI
{
namespace
{
// Rounds n / per up after taking off the correction, which keeps float noise just above a whole
// number from adding a line. With 0.001, 7 over 3 gives 3 and 6 over 3 gives 2. Callers whose per
// may be the unbounded count pass 0, because 5 over that count minus 0.001 would round up to 0
// instead of 1.
int32_t CeilOfShare(int32_t n, int32_t per, float correction)
{
    return Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(per) - correction);
}
} // namespace

// The value is raised to 1 before the comparison, so storing 0 over a 1 changes nothing and marks
// no rebuild.
void GridLayoutGroup::set_constraintCount(int32_t value) { SetProperty(m_ConstraintCount, Mathf::Max(1, value)); }

int32_t GridLayoutGroup::CellsThatFit(float length, float padding, float cell, float spacing)
{
    // Written as a negated test so that a NaN sum also takes this exit, as does a zero or negative
    // step.
    if (!(cell + spacing > 0))
        return std::numeric_limits<int32_t>::max();
    // One spacing is added to the length because n cells have only n - 1 gaps. With cells of 100,
    // spacing 10 and no padding, a length of 320 gives 330.001 / 110, hence 3; the 0.001 keeps
    // such an exact fit from rounding down to 2.
    float fit = (length - padding + spacing + 0.001f) / (cell + spacing);
    // Out-of-range quotients are kept out of the integer conversion.
    if (!(fit < static_cast<float>(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    // At least one cell is counted even when none fits, so callers can divide by the result.
    if (fit < 1)
        return 1;
    return Mathf::FloorToInt(fit);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    // Must run before the count is read: it refills the child list and clears the tracker.
    LayoutGroup::CalculateLayoutInputHorizontal();
    int32_t n = static_cast<int32_t>(rectChildren().size());
    int32_t minColumns = 1;
    int32_t preferredColumns = 1;
    switch (m_Constraint)
    {
    case Constraint::FixedColumnCount:
        minColumns = preferredColumns = Count();
        break;
    case Constraint::FixedRowCount:
        minColumns = preferredColumns = CeilOfShare(n, Count(), 0.001f);
        break;
    default:
        minColumns = 1;
        // The preferred shape is close to a square: 10 children give a square root of 3.16, hence
        // 4 columns.
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(n)));
        break;
    }
    float padH = PaddingTotal(0);
    float step = m_CellSize.x + m_Spacing.x;
    // A step holds a cell and its spacing, so one spacing comes off at the end. Three columns of
    // 100 with spacing 10 and padding 20 need 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(padH + step * static_cast<float>(minColumns) - m_Spacing.x,
                          padH + step * static_cast<float>(preferredColumns) - m_Spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    int32_t n = static_cast<int32_t>(rectChildren().size());
    int32_t minRows = 1;
    switch (m_Constraint)
    {
    case Constraint::FixedColumnCount:
        minRows = CeilOfShare(n, Count(), 0.001f);
        break;
    case Constraint::FixedRowCount:
        minRows = Count();
        break;
    default:
    {
        // Guarded as the placement is: no room per cell puts every cell in one row.
        float width = rectTransform()->rect().width();
        // A width of 350 with cells of 100 and spacing 10 holds 3 columns, so 10 children need 4
        // rows.
        int32_t columns = CellsThatFit(width, PaddingTotal(0), m_CellSize.x, m_Spacing.x);
        minRows = CeilOfShare(n, columns, 0);
        break;
    }
    }
    float space = PaddingTotal(1) + (m_CellSize.y + m_Spacing.y) * static_cast<float>(minRows) - m_Spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const std::vector<Ref<RectTransform>>& children = rectChildren();
    if (axis == 0)
    {
        // Anchors go to the parent's top left corner; positions wait for the other pass because
        // they can depend on the height as well.
        for (const Ref<RectTransform>& child : children)
        {
            m_Tracker.Add(this, child,
                          static_cast<DrivenTransformProperties>(static_cast<int32_t>(DrivenTransformProperties::Anchors) |
                                                                 static_cast<int32_t>(DrivenTransformProperties::AnchoredPosition) |
                                                                 static_cast<int32_t>(DrivenTransformProperties::SizeDelta)));
            child->set_anchorMin(Vector2(0, 1));
            child->set_anchorMax(Vector2(0, 1));
            child->set_sizeDelta(m_CellSize);
        }
        return;
    }
    int32_t n = static_cast<int32_t>(children.size());
    if (n == 0)
        return;
    Rect rect = rectTransform()->rect();
    int32_t columns = 1;
    int32_t rows = 1;
    switch (m_Constraint)
    {
    case Constraint::FixedColumnCount:
        columns = Count();
        rows = CeilOfShare(n, columns, 0.001f);
        break;
    case Constraint::FixedRowCount:
        rows = Count();
        columns = CeilOfShare(n, rows, 0.001f);
        break;
    default:
        columns = CellsThatFit(rect.width(), PaddingTotal(0), m_CellSize.x, m_Spacing.x);
        rows = CellsThatFit(rect.height(), PaddingTotal(1), m_CellSize.y, m_Spacing.y);
        break;
    }
    // The corner's value splits into two flags: the remainder by 2 means right, the quotient means
    // lower. LowerRight, 3, sets both.
    int32_t corner = static_cast<int32_t>(m_StartCorner);
    int32_t cornerX = corner % 2;
    int32_t cornerY = corner / 2;

    int32_t cellsPerMainAxis = 1;
    int32_t actualColumns = 1;
    int32_t actualRows = 1;
    // The block is cut down to the lines the children use, so that alignment ignores empty ones.
    // Five children in 3 columns filled by rows count as 3 columns and at most 2 rows.
    if (m_StartAxis == Axis::Horizontal)
    {
        cellsPerMainAxis = columns;
        actualColumns = Mathf::Clamp(columns, 1, n);
        actualRows = Mathf::Clamp(rows, 1, CeilOfShare(n, cellsPerMainAxis, 0));
    }
    else
    {
        cellsPerMainAxis = rows;
        actualRows = Mathf::Clamp(rows, 1, n);
        actualColumns = Mathf::Clamp(columns, 1, CeilOfShare(n, cellsPerMainAxis, 0));
    }

    // Padding is left out here because GetStartOffset adds it.
    Vector2 required(static_cast<float>(actualColumns) * m_CellSize.x + static_cast<float>(actualColumns - 1) * m_Spacing.x,
                     static_cast<float>(actualRows) * m_CellSize.y + static_cast<float>(actualRows - 1) * m_Spacing.y);
    float startX = GetStartOffset(0, required.x);
    float startY = GetStartOffset(1, required.y);
    for (int32_t i = 0; i < n; ++i)
    {
        // Filling rows of 3, child 4 lands in column 1, row 1. An unbounded count gives a
        // remainder of i and a quotient of 0, which is a single line.
        int32_t column = m_StartAxis == Axis::Horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int32_t row = m_StartAxis == Axis::Horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        if (cornerX == 1)
            column = actualColumns - 1 - column;
        if (cornerY == 1)
            row = actualRows - 1 - row;
        SetChildAlongAxis(children[i], 0, startX + (m_CellSize.x + m_Spacing.x) * static_cast<float>(column), m_CellSize.x);
        SetChildAlongAxis(children[i], 1, startY + (m_CellSize.y + m_Spacing.y) * static_cast<float>(row), m_CellSize.y);
    }
}

void GridLayoutGroup::DescribeScriptClass(ScriptRuntime::ClassBuilder<GridLayoutGroup>& b)
{
    // The members are public in C++ but are described to scripts as private fields marked for
    // serialization.
    constexpr uint32_t kSerialized = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "GridLayoutGroup")
        .Base<LayoutGroup>()
        .Attribute(AddComponentMenu::New(System::String::New("Layout/Grid Layout Group"), 152))
        .Field("m_StartCorner", &GridLayoutGroup::m_StartCorner, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_StartAxis", &GridLayoutGroup::m_StartAxis, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_CellSize", &GridLayoutGroup::m_CellSize, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_Spacing", &GridLayoutGroup::m_Spacing, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_Constraint", &GridLayoutGroup::m_Constraint, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_ConstraintCount", &GridLayoutGroup::m_ConstraintCount, kSerialized)
        .Attribute<SerializeField>();
}
} // namespace DivivUvozev::UI
