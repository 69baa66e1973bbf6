#pragma once
// DivivUvozev.UI.GridLayoutGroup: every child gets exactly the cell size, in
// a grid filled from a start corner along a start axis. The column and row
// counts follow from the room available or from a fixed count; the grid is
// aligned as one block and never scaled, so a grid larger than the group
// overflows.
#include "ScriptAPI/UI/Layout/LayoutGroup.h"

namespace DivivUvozev::UI
{
class GridLayoutGroup : public LayoutGroup
{
public:
    enum class Corner : int32_t
    {
        UpperLeft = 0,
        UpperRight = 1,
        LowerLeft = 2,
        LowerRight = 3,
    };
    enum class Axis : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };
    enum class Constraint : int32_t
    {
        Flexible = 0,
        FixedColumnCount = 1,
        FixedRowCount = 2,
    };

    Corner startCorner() { return m_StartCorner; }
    void set_startCorner(Corner value) { SetProperty(m_StartCorner, value); }
    Axis startAxis() { return m_StartAxis; }
    void set_startAxis(Axis value) { SetProperty(m_StartAxis, value); }
    Vector2 cellSize() { return m_CellSize; }
    void set_cellSize(Vector2 value) { SetProperty(m_CellSize, value); }
    Vector2 spacing() { return m_Spacing; }
    void set_spacing(Vector2 value) { SetProperty(m_Spacing, value); }
    Constraint constraint() { return m_Constraint; }
    void set_constraint(Constraint value) { SetProperty(m_Constraint, value); }
    int32_t constraintCount() { return m_ConstraintCount; }
    // At least 1.
    void set_constraintCount(int32_t value);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // The horizontal pass only sizes the cells; the vertical one places them.
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GridLayoutGroup>& b);

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Vector2 m_CellSize{100, 100};
    Vector2 m_Spacing;
    Constraint m_Constraint = Constraint::Flexible;
    int32_t m_ConstraintCount = 2;

private:
    void SetCellsAlongAxis(int axis);
    // The cells that fit in length on one axis; unbounded when a cell and its
    // spacing take no room.
    static int32_t CellsThatFit(float length, float padding, float cell, float spacing);
    // The count's effective value: a serialized count below 1 reads as 1.
    int32_t Count() const { return m_ConstraintCount < 1 ? 1 : m_ConstraintCount; }
};
} // namespace DivivUvozev::UI
