/*
 * Packs shader property values into one float buffer and describes them with records whose offsets
 * index that buffer. The typed Add methods end in AddProperty, which appends a record and its
 * floats; the Replace methods overwrite the floats of the first record of the name, or add an
 * entry when there is none. Colours are converted by the colour space active at the time of each
 * call, on the way in and again in GetColor.
 */
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"

#include <bit>
#include <cstring>

namespace
{
// Copies the bits and does not convert the number: ID 1 becomes a tiny denormal float, not 1.0f,
// so large IDs lose no digits.
float TextureIDBits(TextureID texture) { return std::bit_cast<float>(texture); }

ColorRGBAf ToActiveColorSpace(const ColorRGBAf& color)
{
    return IsActiveColorSpaceLinear() ? GammaToLinearSpace(color) : color;
}
} // namespace

// The offsets in the records must count from the start of `values`, and the records must outlive
// this block.
MaterialPropertyBlock::MaterialPropertyBlock(Property* records, size_t recordCount, const float* values,
                                             size_t valueCount)
{
    m_Properties.assign_external(records, records + recordCount);
    m_Values.assign(values, values + valueCount);
}

void MaterialPropertyBlock::AddProperty(FastPropertyName name, const float* values, int rows, int columns,
                                        int arraySize)
{
    const size_t offset = m_Values.size();
    // The cast comes first so that the whole product is computed in size_t; three 4 x 4 matrices
    // give 3 * 4 * 4 = 48 floats.
    const size_t count = static_cast<size_t>(arraySize) * rows * columns;
    Property record;
    record.name = name.index;
    record.rows = static_cast<uint8_t>(rows);
    record.columns = static_cast<uint8_t>(columns);
    record.arraySize = arraySize;
    record.offset = static_cast<int32_t>(offset);
    if (!m_Values.resize(offset + count))
        return;
    // The floats are reserved before the record is added, and given back if that fails, so a
    // stored record never refers to floats that are not there.
    if (!m_Properties.push_back(record))
    {
        m_Values.resize(offset);
        return;
    }
    std::memcpy(m_Values.data() + offset, values, count * sizeof(float));
}

void MaterialPropertyBlock::AddPropertyFloat(FastPropertyName name, float value) { AddProperty(name, &value, 1, 1, 1); }

void MaterialPropertyBlock::AddPropertyVector(FastPropertyName name, const Vector4f& value)
{
    AddProperty(name, &value.x, 1, 4, 1);
}

void MaterialPropertyBlock::AddPropertyColor(FastPropertyName name, const ColorRGBAf& value)
{
    const ColorRGBAf color = ToActiveColorSpace(value);
    AddProperty(name, &color.r, 1, 4, 1);
}

void MaterialPropertyBlock::AddPropertyMatrix(FastPropertyName name, const Matrix4x4f& value)
{
    AddProperty(name, value.GetPtr(), 4, 4, 1);
}

void MaterialPropertyBlock::AddPropertyTexture(FastPropertyName name, int dimension, TextureID texture)
{
    AddPropertyFloat(name, TextureIDBits(texture));
    m_Properties.back().textureDimension = static_cast<uint8_t>(dimension);
}

MaterialPropertyBlock::Property* MaterialPropertyBlock::FindRecord(FastPropertyName name)
{
    for (Property& record : m_Properties)
        if (record.name == name.index)
            return &record;
    return nullptr;
}

bool MaterialPropertyBlock::HasShape(const Property& record, int columns)
{
    // An array never passes, even with matching rows and columns, so the Replace methods cannot
    // alter one.
    if (record.rows == 1 && record.columns == columns && record.arraySize == 1)
        return true;
    ErrorString("The material property is different from already stored property.");
    return false;
}

void MaterialPropertyBlock::ReplacePropertyTexture(FastPropertyName name, int dimension, TextureID texture)
{
    Property* record = FindRecord(name);
    if (!record)
        return AddPropertyTexture(name, dimension, texture);
    // A texture is stored as a single float, so a plain float entry of this name passes too and
    // becomes a texture entry below.
    if (!HasShape(*record, 1))
        return;
    m_Values[record->offset] = TextureIDBits(texture);
    record->textureDimension = static_cast<uint8_t>(dimension);
}

void MaterialPropertyBlock::ReplacePropertyVector(FastPropertyName name, const Vector4f& value)
{
    Property* record = FindRecord(name);
    if (!record)
        return AddPropertyVector(name, value);
    if (!HasShape(*record, 4))
        return;
    std::memcpy(m_Values.data() + record->offset, &value.x, 4 * sizeof(float));
}

void MaterialPropertyBlock::ReplacePropertyFloat(FastPropertyName name, float value)
{
    ReplacePartialFloat(name, value, 1, 0);
}

// With columns 4, index 2 and value 0.5, a missing name is added as {0, 0, 0.5, 0}, while an
// existing entry changes only at offset + 2. An index outside the columns is ignored without an
// error.
void MaterialPropertyBlock::ReplacePartialFloat(FastPropertyName name, float value, int columns, int index)
{
    if (columns < 1 || columns > 4 || index < 0 || index >= columns)
        return;
    Property* record = FindRecord(name);
    if (!record)
    {
        float values[4] = {0, 0, 0, 0};
        values[index] = value;
        return AddProperty(name, values, 1, columns, 1);
    }
    if (!HasShape(*record, columns))
        return;
    m_Values[record->offset + index] = value;
}

void MaterialPropertyBlock::ReplacePartialColor(FastPropertyName name, float value, int columns, int index)
{
    ReplacePartialFloat(name, IsActiveColorSpaceLinear() ? GammaToLinearSpace(value) : value, columns, index);
}

const float* MaterialPropertyBlock::Find(FastPropertyName name, int rows, int columns) const
{
    // Unlike FindRecord, the search goes on past a record of the same name with another shape.
    for (const Property& record : m_Properties)
        if (record.name == name.index && record.rows == rows && record.columns == columns)
            return m_Values.data() + record.offset;
    return nullptr;
}

const Vector4f* MaterialPropertyBlock::GetVector(FastPropertyName name) const
{
    // The result points into m_Values, so it must not be kept across an Add or Clear.
    return reinterpret_cast<const Vector4f*>(Find(name, 1, 4));
}

bool MaterialPropertyBlock::GetColor(FastPropertyName name, ColorRGBAf& out) const
{
    const float* values = Find(name, 1, 4);
    if (!values)
        return false;
    out = {values[0], values[1], values[2], values[3]};
    if (IsActiveColorSpaceLinear())
        out = LinearToGammaSpace(out);
    return true;
}

void MaterialPropertyBlock::Clear()
{
    m_Properties.clear();
    m_Values.clear();
}

bool MaterialPropertyBlock::HoldsOnlyTexture(FastPropertyName name, int dimension, TextureID texture) const
{
    // Compared as IDs because some ID bit patterns are NaN when read as floats, and NaN never
    // equals itself.
    if (m_Properties.size() != 1 || m_Values.size() != 1 || std::bit_cast<TextureID>(m_Values[0]) != texture)
        return false;
    Property expected;
    expected.name = name.index;
    expected.textureDimension = static_cast<uint8_t>(dimension);
    // Comparing all 16 bytes also checks that the array size is 1 and that offset and padding are
    // 0, as they are in a first texture entry.
    return std::memcmp(&m_Properties[0], &expected, sizeof expected) == 0;
}
