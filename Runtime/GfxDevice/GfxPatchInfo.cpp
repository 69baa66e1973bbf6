/*
 * Writes property values into recorded bytes and notes which of them have to be fetched again at
 * replay. The record functions store the current value first, so the bytes are filled either way,
 * and then pass the source reported by the lookup to the patch lists. An entry is kept just for
 * values from the global sheet, the built-ins or the default. Targets are stored as offsets from
 * the buffer start, so output must point into that buffer.
 */
#include "Runtime/GfxDevice/GfxPatchInfo.h"

#include "Runtime/Shaders/PropertySheet.h"

using namespace ZudadoDor;

namespace
{
bool NeedsPatch(int source) { return source == kSourceGlobal || source == kSourceBuiltin || source == kSourceDefault; }

int OffsetOf(const void* output, const uint8_t* bufferStart)
{
    return static_cast<int>(static_cast<const uint8_t*>(output) - bufferStart);
}
} // namespace

void GfxPatchInfo::Reset()
{
    for (auto& list : values)
        list.clear();
    texEnvs.clear();
}

void GfxPatchInfo::AddValuePatchIfNeeded(ValueKind kind, FastPropertyName name, const void* value, int source,
                                         int offset)
{
    // A default value is stored with a null source, so replay has the name to look up and no
    // pointer to the fallback.
    if (NeedsPatch(source))
        values[kind].push_back({name, source == kSourceDefault ? nullptr : value, offset});
}

void RecordFloatValue(GfxPatchInfo& patches, const ParserValue& value, float* output, const uint8_t* bufferStart,
                      const PropertySheet* sheet)
{
    if (!value.name.IsValid())
    {
        *output = value.value;
        return;
    }
    PropertySource source;
    const float* current = LookupFloat(sheet, value.name, source);
    *output = *current;
    patches.AddValuePatchIfNeeded(GfxPatchInfo::kFloat, value.name, current, source, OffsetOf(output, bufferStart));
}

void RecordVectorValue(GfxPatchInfo& patches, const ParserVector& value, float* output, const uint8_t* bufferStart,
                       const PropertySheet* sheet)
{
    if (!value.name.IsValid())
    {
        // Literal and named components can mix: in a vector at offset 32 with only z named, z
        // alone can get a patch, a kFloat one at offset 40.
        const ParserValue* components[4] = {&value.x, &value.y, &value.z, &value.w};
        for (int i = 0; i < 4; ++i)
            RecordFloatValue(patches, *components[i], output + i, bufferStart, sheet);
        return;
    }
    PropertySource source;
    const Vector4f* current = LookupVector(sheet, value.name, source);
    output[0] = current->x;
    output[1] = current->y;
    output[2] = current->z;
    output[3] = current->w;
    patches.AddValuePatchIfNeeded(GfxPatchInfo::kVector, value.name, current, source, OffsetOf(output, bufferStart));
}

bool PrepareTexturePatch(GfxPatchInfo& patches, FastPropertyName name, FastPropertyName matrixName, int dimension,
                         PreparedTexture& output, const uint8_t* bufferStart, const PropertySheet* sheet)
{
    PropertySource source;
    TexEnv* texEnv = LookupTexEnv(sheet, name, dimension, source);
    texEnv->PrepareData(name.index, matrixName, sheet, output);

    uint32_t flags = 0;
    if (source == kSourceGlobal || source == kSourceBuiltin)
        flags |= GfxTexEnvPatch::kPatchBinding;
    const FastPropertyName matrixProperty = matrixName.IsValid() ? matrixName : texEnv->GetMatrixName();
    if (matrixProperty.IsValid())
    {
        PropertySource matrixSource;
        int count;
        // Only the source of the matrix matters here; the pointer and the count are dropped.
        LookupFloatArray(sheet, matrixProperty, 16, count, matrixSource);
        if (NeedsPatch(matrixSource))
            flags |= GfxTexEnvPatch::kPatchMatrix;
    }
    // A texture from the own sheet still gets an entry, with kPatchMatrix alone, when its matrix
    // came from elsewhere.
    if (flags)
        patches.texEnvs.push_back({name.index, matrixName, texEnv, dimension, OffsetOf(&output, bufferStart), flags});
    return source != kSourceDefault;
}
