#pragma once
// Per-renderer property overrides: a flat list of records over one float
// buffer, handed to the device before a draw. Appending never searches;
// replacing and reading search the records in order and take the first of
// the name. A replacement keeps the shape an entry was made with.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/MaterialPropertyRecord.h"
#include "Runtime/Shaders/TextureID.h"

class MaterialPropertyBlock
{
public:
    using Property = MaterialPropertyRecord;

    MaterialPropertyBlock() = default;
    // A view for the render thread: the records are used in place (not
    // owned), the values are copied.
    MaterialPropertyBlock(Property* records, size_t recordCount, const float* values, size_t valueCount);

    void AddProperty(FastPropertyName name, const float* values, int rows, int columns, int arraySize);
    void AddPropertyFloat(FastPropertyName name, float value);
    void AddPropertyVector(FastPropertyName name, const Vector4f& value);
    // Converted to linear in linear colour space.
    void AddPropertyColor(FastPropertyName name, const ColorRGBAf& value);
    void AddPropertyMatrix(FastPropertyName name, const Matrix4x4f& value);
    // One value holding the ID's bits.
    void AddPropertyTexture(FastPropertyName name, int dimension, TextureID texture);

    void ReplacePropertyTexture(FastPropertyName name, int dimension, TextureID texture);
    void ReplacePropertyVector(FastPropertyName name, const Vector4f& value);
    void ReplacePropertyFloat(FastPropertyName name, float value);
    // Component `index` of a one-row entry of `columns` columns.
    void ReplacePartialFloat(FastPropertyName name, float value, int columns, int index);
    void ReplacePartialColor(FastPropertyName name, float value, int columns, int index);

    // The first entry of that name and shape; array size and texture
    // dimension are not compared.
    const float* Find(FastPropertyName name, int rows, int columns) const;
    const float* GetFloat(FastPropertyName name) const { return Find(name, 1, 1); }
    const Vector4f* GetVector(FastPropertyName name) const;
    // Converted back to gamma in linear colour space.
    bool GetColor(FastPropertyName name, ColorRGBAf& out) const;

    void Clear();
    // Whether the block holds just what Clear then AddPropertyTexture(name,
    // dimension, texture) leave, so that refilling it so changes nothing.
    bool HoldsOnlyTexture(FastPropertyName name, int dimension, TextureID texture) const;
    bool IsEmpty() const { return m_Properties.empty(); }
    const DynamicArray<Property>& GetProperties() const { return m_Properties; }
    const DynamicArray<float>& GetValues() const { return m_Values; }

private:
    // The first record of the name, or null.
    Property* FindRecord(FastPropertyName name);
    // False (and the error) when the record is not one row of `columns`.
    static bool HasShape(const Property& record, int columns);

    DynamicArray<Property> m_Properties{kMemDynamicArray};
    DynamicArray<float> m_Values; // label 57 (braces would pick the element list)
};
