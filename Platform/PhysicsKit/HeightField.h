#pragma once
// A height field: rows x columns 16-bit samples, row r and column c at
// samples[r * columns + c] of the description's words (height in bits
// 0-15, material bits above, read but not used). Shapes over it keep the
// samples they were made from, so reloading or releasing the field never
// pulls data from under a live shape.
#include <cstdint>
#include <memory>
#include <vector>

namespace PhysicsKit
{
struct HeightFieldDesc
{
    uint32_t rows = 0;
    uint32_t columns = 0;
    uint32_t sampleStride = 4;
    const uint32_t* samples = nullptr;

    // At least 2 x 2 samples, the samples given, a stride of at least one word.
    bool IsValid() const;
};

// The samples in the order Bullet reads them: rows fastest.
struct HeightFieldSamples
{
    uint32_t rows = 0;
    uint32_t columns = 0;
    std::vector<int16_t> heights; // element column * rows + row
    int16_t minHeight = 0;
    int16_t maxHeight = 0;
};

class HeightField
{
public:
    explicit HeightField(const HeightFieldDesc& desc);
    // Replaces the samples; false (nothing changed) for an invalid description.
    bool LoadFromDesc(const HeightFieldDesc& desc);
    const std::shared_ptr<const HeightFieldSamples>& GetSamples() const { return m_Samples; }
    uint32_t GetRows() const { return m_Samples->rows; }
    uint32_t GetColumns() const { return m_Samples->columns; }

private:
    std::shared_ptr<const HeightFieldSamples> m_Samples;
};

// Null for an invalid description.
HeightField* CreateHeightField(const HeightFieldDesc& desc);
void ReleaseHeightField(HeightField* field);
} // namespace PhysicsKit
