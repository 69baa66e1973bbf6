#pragma once
// The values shaders read by property name: floats, vectors (colours too),
// float arrays (matrices), texture environments and buffer handles. Every
// lookup answers a pointer into a store and where it came from:
// built-in names from the device's store (the sheets are not searched), then
// the given sheet, the global sheet, else a default. A texture named N keeps
// the vectors N_ST and N_TexelSize current.
#include "Runtime/Base/ThreadSharedObject.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/TexEnv.h"

#include <map>
#include <set>

namespace ZudadoDor
{
// Where a looked-up value came from. Recorded drawing fetches kGlobal,
// kBuiltin and kDefault again at replay.
enum PropertySource : uint8_t
{
    kSourceSheet = 0,
    kSourceGlobal = 1,
    kSourceBuiltin = 2,
    kSourceNoName = 3,
    kSourceDefault = 4,
};

// The material that owns a sheet: told when a texture's mip bias or UV scale
// changed, so that it drops its cached state.
class PropertySheetOwner
{
public:
    virtual void SetCachedStateDirty() = 0;

protected:
    ~PropertySheetOwner() = default;
};

class PropertySheet : public ThreadSharedObject
{
public:
    struct FloatArray
    {
        int offset; // in floats, into the float buffer
        int count;
    };
    // The vectors point into this sheet's vectors or the device's built-ins.
    struct TexEnvProperty
    {
        TexEnv* texEnv = nullptr; // owned
        Vector4f* scaleOffset = nullptr;
        Vector4f* texelSize = nullptr;
    };
    using Floats = std::map<FastPropertyName, float>;
    using Vectors = std::map<FastPropertyName, Vector4f>;
    using FloatArrays = std::map<FastPropertyName, FloatArray>;
    using TexEnvs = std::map<FastPropertyName, TexEnvProperty>;
    using Buffers = std::map<FastPropertyName, uint32_t>;

    PropertySheet();
    // Texture environments are copied (joining the same textures) and owned
    // by the copy; no owner material.
    PropertySheet(const PropertySheet& source);
    PropertySheet& operator=(const PropertySheet&) = delete;
    ~PropertySheet() override;

    void SetFloat(FastPropertyName name, float value)
    {
        NoteWrite();
        if (m_Floats.insert_or_assign(name, value).second)
            MoveLayout();
    }
    void SetVector(FastPropertyName name, const Vector4f& value)
    {
        NoteWrite();
        if (m_Vectors.insert_or_assign(name, value).second)
            MoveLayout();
    }
    void SetVectorComponents(FastPropertyName name, float x, float y, float z, float w) { SetVector(name, {x, y, z, w}); }
    // A missing vector starts as zero.
    void SetVectorComponent(FastPropertyName name, int index, float value);
    // The buffer only grows: a longer array moves to a new region at its end.
    void SetFloatArray(FastPropertyName name, int count, const float* values);
    void MarkColorProperty(FastPropertyName name)
    {
        NoteWrite();
        m_ColorNames.insert(name);
    }
    // Takes ownership of the entry's environment; source values are copied.
    void AddTexEnv(FastPropertyName name, TexEnvProperty& entry, const TexEnvProperty* source);

    TexEnv* SetTexture(FastPropertyName name, TexEnvTexture* texture);
    // A raw device texture (a render target on the global sheet); ID 0 unbinds.
    void SetTextureID(FastPropertyName name, TextureID id, int width, int height, float texelWidth, float texelHeight,
                      float uvScaleX, float uvScaleY);
    void SetTextureWithScaleOffset(FastPropertyName name, TexEnvTexture* texture, float scaleX, float scaleY,
                                   float offsetX, float offsetY);
    void SetTextureScale(FastPropertyName name, float x, float y);
    void SetTextureOffset(FastPropertyName name, float x, float y);
    void SetTextureScaleOffsetComponent(FastPropertyName name, int index, float value);

    // The sheet's own values, no fallback: shared defaults when absent.
    const float* GetFloat(FastPropertyName name) const;
    const Vector4f* GetVector(FastPropertyName name) const;
    // Null when absent.
    const float* GetFloatArray(FastPropertyName name, int* count) const
    {
        auto found = m_FloatArrays.find(name);
        if (found == m_FloatArrays.end())
            return nullptr;
        if (count)
            *count = found->second.count;
        return m_FloatBuffer.data() + found->second.offset;
    }
    const uint32_t* GetBuffer(FastPropertyName name) const;
    TexEnv* GetTexEnv(FastPropertyName name) const
    {
        auto found = m_TexEnvs.find(name);
        return found == m_TexEnvs.end() ? nullptr : found->second.texEnv;
    }
    const TexEnvProperty* GetTexEnvProperty(FastPropertyName name) const;
    // Counts as a write: the entry's vectors can be written through it.
    TexEnvProperty& GetOrCreateTexEnv(FastPropertyName name);
    bool IsColorProperty(FastPropertyName name) const { return m_ColorNames.count(name) != 0; }
    // Floats, vectors, float arrays, textures and buffers; not colour names.
    bool HasProperty(FastPropertyName name) const;
    size_t GetMemoryUsage() const;

    const Floats& GetFloats() const { return m_Floats; }
    const Vectors& GetVectors() const { return m_Vectors; }
    const FloatArrays& GetFloatArrays() const { return m_FloatArrays; }
    const TexEnvs& GetTexEnvs() const { return m_TexEnvs; }
    const std::set<FastPropertyName>& GetColorNames() const { return m_ColorNames; }
    PropertySheetOwner* GetOwner() const { return m_Owner; }
    void SetOwner(PropertySheetOwner* owner) { m_Owner = owner; }

    // Moves when a value or texture environment is added or a stored value
    // moves or changes size, never when one is overwritten in place. Unique
    // among all sheets, never 0 or 1: pointers into the sheet that a reader
    // kept stay good, and find what a fresh lookup would, while it stays.
    uint64_t GetLayoutVersion() const { return m_LayoutVersion; }
    // Moves on every write into the sheet (each setter, every writable
    // hand-out, a write into one of its texture environments) and with the
    // layout. Unique among all sheets like the layout version: equal
    // readings of one sheet pointer mean the same values.
    uint64_t GetWriteVersion() const { return m_WriteVersion; }
    // For writers holding a pointer into the sheet (its texture environments).
    void NoteWrite();

private:
    void MoveLayout();
    void AttachTexEnvVectors(FastPropertyName name, TexEnvProperty& entry);
    Vector4f* AttachVector(FastPropertyName name, const char* suffix, const Vector4f& initial);
    static void RefreshScaleOffset(const TexEnvProperty& entry);

    Floats m_Floats;
    Vectors m_Vectors;
    FloatArrays m_FloatArrays;
    DynamicArray<float> m_FloatBuffer; // label 57 (braces would pick the element list)
    TexEnvs m_TexEnvs;
    std::set<FastPropertyName> m_ColorNames;
    Buffers m_Buffers;
    PropertySheetOwner* m_Owner = nullptr;
    uint64_t m_LayoutVersion = 0;
    uint64_t m_WriteVersion = 0;
};

// Lookups with fallback; `source` receives the PropertySource. The sheet may
// be null (only the global sheet and the built-ins are searched). The sheet
// is tried inline, the common answer; the rest is the "BeyondSheet" half.
inline const float* LookupFloat(const PropertySheet* sheet, FastPropertyName name, PropertySource& source);
inline const Vector4f* LookupVector(const PropertySheet* sheet, FastPropertyName name, PropertySource& source);
const uint32_t* LookupBuffer(const PropertySheet* sheet, FastPropertyName name, PropertySource& source);
// At most min(wanted, 16) floats for the identity default and built-ins; an
// entry holding fewer than `wanted` floats is passed over unless wanted > 16.
inline const float* LookupFloatArray(const PropertySheet* sheet, FastPropertyName name, int wanted, int& count,
                                     PropertySource& source);
// dimension kTexDimAny matches every bound dimension.
inline TexEnv* LookupTexEnv(const PropertySheet* sheet, FastPropertyName name, int dimension, PropertySource& source);
// (-1, -1) when no environment of the name exists.
void GetTexEnvDimensionAndTexGen(const PropertySheet* sheet, FastPropertyName name, int& dimension, int& texGen);

// The sheet of global shader properties of the running engine; null before
// start-up and after shutdown.
PropertySheet* GetGlobalPropertySheet();

// Once per run (the shaders' row, or the first shader of a process that does
// not start the engine): the level-of-detail limit, the global sheet, the
// default environments.
void StartUp();
// Releases the global sheet and the default environments, then empties the
// shader name registries. Safe to run twice.
void ShutDown();
// Subshaders above this level are skipped.
int GetGlobalMaximumShaderLOD();
void SetGlobalMaximumShaderLOD(int lod);

// Inline halves of the lookups: a hit in the sheet itself. The BeyondSheet
// halves answer everything else (built-ins, default names, global, default).
const float* LookupFloatBeyondSheet(const PropertySheet* sheet, FastPropertyName name, PropertySource& source);
const Vector4f* LookupVectorBeyondSheet(const PropertySheet* sheet, FastPropertyName name, PropertySource& source);

// An ordinary name: neither -1 nor tagged built-in.
inline bool IsOrdinaryPropertyName(FastPropertyName name)
{
    return static_cast<uint32_t>(name.index) < FastPropertyName::kBuiltinVectorTag;
}

inline const float* LookupFloat(const PropertySheet* sheet, FastPropertyName name, PropertySource& source)
{
    if (sheet && IsOrdinaryPropertyName(name))
    {
        auto found = sheet->GetFloats().find(name);
        if (found != sheet->GetFloats().end())
        {
            source = kSourceSheet;
            return &found->second;
        }
    }
    return LookupFloatBeyondSheet(sheet, name, source);
}

inline const Vector4f* LookupVector(const PropertySheet* sheet, FastPropertyName name, PropertySource& source)
{
    if (sheet && IsOrdinaryPropertyName(name))
    {
        auto found = sheet->GetVectors().find(name);
        if (found != sheet->GetVectors().end())
        {
            source = kSourceSheet;
            return &found->second;
        }
    }
    return LookupVectorBeyondSheet(sheet, name, source);
}

const float* LookupFloatArrayBeyondSheet(const PropertySheet* sheet, FastPropertyName name, int wanted, int& count,
                                         PropertySource& source);

inline const float* LookupFloatArray(const PropertySheet* sheet, FastPropertyName name, int wanted, int& count,
                                     PropertySource& source)
{
    if (sheet && IsOrdinaryPropertyName(name))
    {
        int stored = 0;
        const float* values = sheet->GetFloatArray(name, &stored);
        if (values && (wanted > 16 || stored >= wanted))
        {
            count = stored < wanted ? stored : wanted;
            source = kSourceSheet;
            return values;
        }
    }
    return LookupFloatArrayBeyondSheet(sheet, name, wanted, count, source);
}

TexEnv* LookupTexEnvBeyondSheet(const PropertySheet* sheet, FastPropertyName name, int dimension,
                                PropertySource& source);

// An environment a lookup of this dimension may answer: it has a texture of that dimension.
inline bool TexEnvQualifies(const TexEnv* texEnv, int dimension)
{
    return texEnv && texEnv->GetAssignedTextureID() != 0 &&
           (dimension == kTexDimAny || dimension == texEnv->GetActualDimension());
}

inline TexEnv* LookupTexEnv(const PropertySheet* sheet, FastPropertyName name, int dimension, PropertySource& source)
{
    if (sheet && IsOrdinaryPropertyName(name))
    {
        const TexEnv* own = sheet->GetTexEnv(name);
        if (TexEnvQualifies(own, dimension))
        {
            source = kSourceSheet;
            return const_cast<TexEnv*>(own);
        }
    }
    return LookupTexEnvBeyondSheet(sheet, name, dimension, source);
}
} // namespace ZudadoDor
