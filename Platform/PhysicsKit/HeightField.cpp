/*
 * Copies height field samples into an immutable block that the field and its readers share through
 * a shared_ptr. A reload swaps in a new block instead of editing the old one, so whoever still
 * holds the old block keeps valid data.
 */
#include "Platform/PhysicsKit/HeightField.h"

#include <algorithm>

namespace PhysicsKit
{
bool HeightFieldDesc::IsValid() const { return rows >= 2 && columns >= 2 && samples != nullptr && sampleStride >= 4; }

namespace
{
std::shared_ptr<const HeightFieldSamples> CopySamples(const HeightFieldDesc& desc)
{
    auto copy = std::make_shared<HeightFieldSamples>();
    copy->rows = desc.rows;
    copy->columns = desc.columns;
    copy->heights.resize(size_t(desc.rows) * desc.columns);
    // The stride is in bytes and the samples are 32-bit words, so a stride of 8 takes every second
    // word.
    const size_t wordsPerSample = desc.sampleStride / 4;
    for (uint32_t row = 0; row < desc.rows; ++row)
        for (uint32_t column = 0; column < desc.columns; ++column)
        {
            const uint32_t word = desc.samples[(size_t(row) * desc.columns + column) * wordsPerSample];
            // Transposes the grid: with 2 rows and 3 columns, row 1 column 0 moves from element 3
            // to element 1. The low 16 bits are read as signed, so 0xFFFF is height -1.
            copy->heights[size_t(column) * desc.rows + row] = int16_t(uint16_t(word & 0xFFFFu));
        }
    const auto [low, high] = std::minmax_element(copy->heights.begin(), copy->heights.end());
    copy->minHeight = *low;
    copy->maxHeight = *high;
    return copy;
}
} // namespace

HeightField::HeightField(const HeightFieldDesc& desc) : m_Samples(CopySamples(desc)) {}

bool HeightField::LoadFromDesc(const HeightFieldDesc& desc)
{
    if (!desc.IsValid())
        return false;
    m_Samples = CopySamples(desc);
    return true;
}

HeightField* CreateHeightField(const HeightFieldDesc& desc) { return desc.IsValid() ? new HeightField(desc) : nullptr; }

void ReleaseHeightField(HeightField* field) { delete field; }
} // namespace PhysicsKit
