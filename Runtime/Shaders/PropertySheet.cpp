/*
 * Stores shader properties by name in one map per type, and resolves names through built-in
 * tables, a global sheet and shared defaults. Setters mark a write, and also a layout move when an
 * entry is added or an array changes place or length, so a change of values can be told from a
 * change of structure. A texture entry owns its TexEnv and points to two derived vectors, which
 * live in m_Vectors or in the built-in tables. The global sheet exists only between StartUp and
 * ShutDown; the lookups also work without it.
 */
#include "Runtime/Shaders/PropertySheet.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Shaders/BuiltinShaderValueTables.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/TexEnvTexture.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <string>

namespace ZudadoDor
{
namespace
{
// The getters and lookups return the addresses of these defaults, so they must live as long as the
// program and not be locals.
const float kDefaultFloat = 0;
const Vector4f kDefaultVector = {0, 0, 0, 0};
const uint32_t kDefaultBuffer = 0;
const Matrix4x4f kIdentityMatrix;
constexpr int kMaxMatrixFloats = 16;

// Made by StartUp and released by ShutDown; whether the shaders are started.
PropertySheet* gGlobalSheet = nullptr;
int gGlobalMaximumShaderLOD = INT_MAX;

// Keeps only the bits of the name that form the table index; callers still have to check it
// against the size of their table.
int BuiltinIndex(FastPropertyName name) { return static_cast<int>(static_cast<uint32_t>(name.index) & FastPropertyName::kIndexMask); }

// Gives null both for a missing sheet and for a missing name. The casts on nullptr are needed
// because each return must deduce the same pointer type.
template <class Map> auto* FindValue(const PropertySheet* sheet, const Map& (PropertySheet::*map)() const, FastPropertyName name)
{
    using Value = typename Map::mapped_type;
    if (!sheet)
        return static_cast<const Value*>(nullptr);
    const Map& values = (sheet->*map)();
    auto found = values.find(name);
    return found == values.end() ? static_cast<const Value*>(nullptr) : &found->second;
}

bool Qualifies(const TexEnv* texEnv, int dimension) { return TexEnvQualifies(texEnv, dimension); }

// Layout versions of every sheet come from one counter: 0 and 1 are never
// handed out (readers use them for "nothing kept" and "no sheet").
std::atomic<uint64_t> gNextLayoutVersion{2};

// Null when the tables do not exist or the index lies past the texture entries.
TexEnv* BuiltinTexEnv(FastPropertyName name)
{
    const BuiltinShaderValueTables* builtins = GetBuiltinShaderValueTables();
    const int index = BuiltinIndex(name);
    return builtins && index < kShaderTexEnvBuiltinCount ? &builtins->texEnvs[index] : nullptr;
}

} // namespace

// Takes one number for the layout, then another for the write, so a layout move also counts as a
// write. From a counter at 2, the layout gets 2 and the write 3. Relaxed order is enough because
// the numbers only have to be distinct.
void PropertySheet::MoveLayout()
{
    m_LayoutVersion = gNextLayoutVersion.fetch_add(1, std::memory_order_relaxed);
    NoteWrite();
}

// Used alone when values change but no entry is added or moved; the layout version then stays as
// it was.
void PropertySheet::NoteWrite() { m_WriteVersion = gNextLayoutVersion.fetch_add(1, std::memory_order_relaxed); }

PropertySheet::PropertySheet() { MoveLayout(); }

// The plain maps are copied whole, but each TexEnv is cloned, because both sheets delete their
// own. The clone's owner is set to this sheet so that later writes are noted here and not on the
// source.
PropertySheet::PropertySheet(const PropertySheet& source)
    : ThreadSharedObject(), m_Floats(source.m_Floats), m_Vectors(source.m_Vectors), m_FloatArrays(source.m_FloatArrays),
      m_FloatBuffer(source.m_FloatBuffer), m_ColorNames(source.m_ColorNames), m_Buffers(source.m_Buffers)
{
    MoveLayout();
    for (const auto& [name, sourceEntry] : source.m_TexEnvs)
    {
        TexEnvProperty entry;
        entry.texEnv = new TexEnv(*sourceEntry.texEnv);
        entry.texEnv->SetOwnerSheet(this);
        // The entry starts with null vector pointers, so AddTexEnv attaches it to this sheet's
        // copies of the vectors instead of the source's.
        AddTexEnv(name, entry, &sourceEntry);
    }
}

// Only the TexEnvs are freed here; scaleOffset and texelSize point at storage the entries do not
// own.
PropertySheet::~PropertySheet()
{
    for (auto& [name, entry] : m_TexEnvs)
        delete entry.texEnv;
}

void PropertySheet::SetVectorComponent(FastPropertyName name, int index, float value)
{
    if (index < 0 || index > 3)
        return;
    NoteWrite();
    auto [found, added] = m_Vectors.try_emplace(name);
    (&found->second.x)[index] = value;
    // Overwriting a component of an existing vector leaves the layout alone.
    if (added)
        MoveLayout();
}

void PropertySheet::SetFloatArray(FastPropertyName name, int count, const float* values)
{
    if (count < 0)
        return;
    NoteWrite();
    auto found = m_FloatArrays.find(name);
    // An array that fits is overwritten in place; a longer one gets a new range at the end of the
    // buffer. Growing from 4 to 8 floats in a buffer of 4 gives offset 4 and a buffer of 12.
    if (found == m_FloatArrays.end() || found->second.count < count)
    {
        const int offset = static_cast<int>(m_FloatBuffer.size());
        m_FloatBuffer.resize(m_FloatBuffer.size() + count);
        found = m_FloatArrays.insert_or_assign(name, FloatArray{offset, count}).first;
        MoveLayout();
    }
    std::copy(values, values + count, m_FloatBuffer.begin() + found->second.offset);
    // Reached with different counts only when the array shrinks, since the branch above already
    // stored the new count. The test must come before the assignment below, or it would never see
    // a difference.
    if (found->second.count != count)
        MoveLayout();
    found->second.count = count;
}

// Finds or makes the vector called name plus suffix, such as "_MainTex" with "_ST" giving
// "_MainTex_ST". A built-in vector of that name is preferred and keeps its value; `initial` is
// used only when a new entry is added to m_Vectors. Texture entries keep the returned pointer, so
// elements of that map must not move or be erased while an entry uses them.
Vector4f* PropertySheet::AttachVector(FastPropertyName name, const char* suffix, const Vector4f& initial)
{
    const std::string text = std::string(name.GetName()) + suffix;
    int builtin;
    const BuiltinShaderValueTables* builtins = GetBuiltinShaderValueTables();
    if (builtins && FindBuiltinVectorParamIndex(text.c_str(), &builtin))
        return &builtins->vectors[builtin];
    auto [found, added] = m_Vectors.emplace(FastPropertyName(text.c_str()), initial);
    if (added)
        MoveLayout();
    return &found->second;
}

// Fills only the pointers that are still null, so it can be called again on a finished entry
// without resetting its vectors.
void PropertySheet::AttachTexEnvVectors(FastPropertyName name, TexEnvProperty& entry)
{
    if (!entry.scaleOffset)
        entry.scaleOffset = AttachVector(name, "_ST", {1, 1, 0, 0});
    if (!entry.texelSize)
        entry.texelSize = AttachVector(name, "_TexelSize", {1, 1, 1, 1});
}

// Takes over entry.texEnv, which this sheet deletes from then on. The vectors are attached before
// the entry is stored, so the stored copy has both pointers set. With a source, its vector values
// replace whatever the attached vectors held.
void PropertySheet::AddTexEnv(FastPropertyName name, TexEnvProperty& entry, const TexEnvProperty* source)
{
    NoteBuiltinShaderValueWrite(); // the attached vectors may be built-in ones
    NoteWrite();
    AttachTexEnvVectors(name, entry);
    if (source)
    {
        if (source->scaleOffset)
            *entry.scaleOffset = *source->scaleOffset;
        if (source->texelSize)
            *entry.texelSize = *source->texelSize;
    }
    TexEnvProperty& stored = m_TexEnvs[name];
    // The pointer comparison keeps a TexEnv from being deleted when the same one is stored again.
    if (stored.texEnv && stored.texEnv != entry.texEnv)
        delete stored.texEnv;
    stored = entry;
    MoveLayout();
}

PropertySheet::TexEnvProperty& PropertySheet::GetOrCreateTexEnv(FastPropertyName name)
{
    NoteWrite();
    auto found = m_TexEnvs.find(name);
    if (found != m_TexEnvs.end())
        return found->second;
    TexEnvProperty entry;
    entry.texEnv = new TexEnv;
    entry.texEnv->SetOwnerSheet(this);
    AddTexEnv(name, entry, nullptr);
    // AddTexEnv stored a copy, so the reference must come from the map and not from the local
    // entry.
    return m_TexEnvs[name];
}

// Recomputes the vector that shaders read from the placement kept in the TexEnv. A scale of 2 with
// a UV scale of 0.5 gives 1, while the offsets are copied unscaled. Call it after any change to
// the texture, UV scale or placement that does not update the vector itself.
void PropertySheet::RefreshScaleOffset(const TexEnvProperty& entry)
{
    NoteBuiltinShaderValueWrite(); // the attached vectors may be built-in ones
    const TexEnv& texEnv = *entry.texEnv;
    // The write is noted on the sheet that the TexEnv names as its owner.
    if (PropertySheet* owner = texEnv.GetOwnerSheet())
        owner->NoteWrite();
    const float* placement = texEnv.GetScaleOffset();
    *entry.scaleOffset = {texEnv.GetUVScaleX() * placement[0], texEnv.GetUVScaleY() * placement[1], placement[2],
                          placement[3]};
}

// Returns null only for an invalid name; a null texture still creates the entry and leaves it with
// ID 0, no dimension and a texel size of all ones.
TexEnv* PropertySheet::SetTexture(FastPropertyName name, TexEnvTexture* texture)
{
    NoteBuiltinShaderValueWrite(); // the attached vectors may be built-in ones
    NoteWrite();
    if (!name.IsValid())
        return nullptr;
    TexEnvProperty& entry = GetOrCreateTexEnv(name);
    AttachTexEnvVectors(name, entry);
    TexEnv& texEnv = *entry.texEnv;
    if (texture)
    {
        const int dimension = texture->GetDimension();
        texEnv.SetTexture(texture->GetTextureID(), dimension, texture, entry.scaleOffset);
        *entry.texelSize = {texture->GetTexelSizeX(), texture->GetTexelSizeY(), static_cast<float>(texture->GetGLWidth()),
                            static_cast<float>(texture->GetGLHeight())};
        const int declared = texEnv.GetDeclaredDimension();
        // A mismatch is only reported: the texture set above stays assigned.
        if (declared != kTexDimAny && declared != dimension)
            ErrorString(Format("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                               GetTextureDimensionName(dimension), GetTextureDimensionName(declared), name.GetName()));
    }
    else
    {
        texEnv.SetTexture(0, kTexDimNone, nullptr, entry.scaleOffset);
        *entry.texelSize = {1, 1, 1, 1};
    }
    // Comes last because it reads the UV scale from the TexEnv after the new texture has been set.
    RefreshScaleOffset(entry);
    return &texEnv;
}

// Binds a bare ID with no texture object behind it, so the caller supplies the sizes and the
// dimension is taken as 2D. For ID 0 the size and scale arguments are ignored.
void PropertySheet::SetTextureID(FastPropertyName name, TextureID id, int width, int height, float texelWidth,
                                 float texelHeight, float uvScaleX, float uvScaleY)
{
    NoteBuiltinShaderValueWrite(); // the attached vectors may be built-in ones
    NoteWrite();
    if (!name.IsValid())
        return;
    TexEnvProperty& entry = GetOrCreateTexEnv(name);
    TexEnv& texEnv = *entry.texEnv;
    if (id != 0)
    {
        texEnv.SetTexture(id, kTexDim2D, nullptr, entry.scaleOffset);
        // Must precede RefreshScaleOffset, which multiplies the scale by these factors.
        texEnv.SetUVScale(uvScaleX, uvScaleY);
        *entry.texelSize = {texelWidth, texelHeight, static_cast<float>(width), static_cast<float>(height)};
    }
    else
    {
        texEnv.SetTexture(0, kTexDimNone, nullptr, entry.scaleOffset);
        *entry.texelSize = {1, 1, 1, 1};
    }
    RefreshScaleOffset(entry);
}

void PropertySheet::SetTextureWithScaleOffset(FastPropertyName name, TexEnvTexture* texture, float scaleX,
                                              float scaleY, float offsetX, float offsetY)
{
    NoteBuiltinShaderValueWrite(); // the attached vectors may be built-in ones
    NoteWrite();
    TexEnv* texEnv = SetTexture(name, texture);
    if (!texEnv)
        return;
    texEnv->SetOffset(offsetX, offsetY);
    texEnv->SetScale(scaleX, scaleY);
    // SetTexture has already refreshed the vector, but with the old placement, so it is computed
    // again from the new scale and offset.
    RefreshScaleOffset(m_TexEnvs[name]);
}

void PropertySheet::SetTextureScale(FastPropertyName name, float x, float y)
{
    NoteBuiltinShaderValueWrite(); // the attached vectors may be built-in ones
    NoteWrite();
    if (!name.IsValid())
        return;
    TexEnvProperty& entry = GetOrCreateTexEnv(name);
    // The TexEnv keeps the scale as given and the vector gets the product: x = 4 with a UV scale
    // of 0.75 stores 4 and 3. The offset half is left untouched.
    entry.texEnv->SetScale(x, y);
    entry.scaleOffset->x = x * entry.texEnv->GetUVScaleX();
    entry.scaleOffset->y = y * entry.texEnv->GetUVScaleY();
}

void PropertySheet::SetTextureOffset(FastPropertyName name, float x, float y)
{
    NoteBuiltinShaderValueWrite(); // the attached vectors may be built-in ones
    NoteWrite();
    if (!name.IsValid())
        return;
    TexEnvProperty& entry = GetOrCreateTexEnv(name);
    entry.texEnv->SetOffset(x, y);
    // The offset takes no UV scale, so the TexEnv and the vector hold the same numbers.
    entry.scaleOffset->z = x;
    entry.scaleOffset->w = y;
}

void PropertySheet::SetTextureScaleOffsetComponent(FastPropertyName name, int index, float value)
{
    NoteBuiltinShaderValueWrite(); // the attached vectors may be built-in ones
    if (!name.IsValid() || index < 0 || index > 3)
        return;
    TexEnvProperty& entry = GetOrCreateTexEnv(name);
    entry.texEnv->SetScaleOffsetComponent(index, value);
    // Components 0 and 1 are the scale and 2 and 3 the offset. With a vertical UV scale of 0.5,
    // value 2 at index 1 writes 1 to the vector, and at index 3 it writes 2.
    const float uvScale = index == 0 ? entry.texEnv->GetUVScaleX() : index == 1 ? entry.texEnv->GetUVScaleY() : 1.0f;
    (&entry.scaleOffset->x)[index] = value * uvScale;
}

// Never null: an absent name gives the address of a shared zero, so the result alone does not tell
// a missing float from one set to 0. GetVector and GetBuffer work the same way.
const float* PropertySheet::GetFloat(FastPropertyName name) const
{
    auto found = m_Floats.find(name);
    return found == m_Floats.end() ? &kDefaultFloat : &found->second;
}

const Vector4f* PropertySheet::GetVector(FastPropertyName name) const
{
    auto found = m_Vectors.find(name);
    return found == m_Vectors.end() ? &kDefaultVector : &found->second;
}

const uint32_t* PropertySheet::GetBuffer(FastPropertyName name) const
{
    auto found = m_Buffers.find(name);
    return found == m_Buffers.end() ? &kDefaultBuffer : &found->second;
}

// Null for an absent name, unlike the value getters, as there is no default entry to point to.
const PropertySheet::TexEnvProperty* PropertySheet::GetTexEnvProperty(FastPropertyName name) const
{
    auto found = m_TexEnvs.find(name);
    return found == m_TexEnvs.end() ? nullptr : &found->second;
}

// Looks only in this sheet's own maps; a built-in or global value of the name does not count.
bool PropertySheet::HasProperty(FastPropertyName name) const
{
    return m_Floats.count(name) || m_Vectors.count(name) || m_FloatArrays.count(name) || m_TexEnvs.count(name) ||
           m_Buffers.count(name);
}

size_t PropertySheet::GetMemoryUsage() const
{
    return sizeof(*this) + 8 * m_Floats.size() + 20 * m_Vectors.size() + 12 * m_FloatArrays.size() +
           16 * m_TexEnvs.size() + 8 * m_ColorNames.size() + 8 * m_Buffers.size() + m_FloatBuffer.size();
}

// The sheet itself was searched inline.
const float* LookupFloatBeyondSheet(const PropertySheet*, FastPropertyName name, PropertySource& source)
{
    if (!IsOrdinaryPropertyName(name))
    {
        const Vector4f* vector = LookupVectorBeyondSheet(nullptr, name, source);
        // A float read of a built-in name gives the x component of the built-in vector. With any
        // other source the result is the default zero, and `source` keeps what the vector lookup
        // reported.
        return source == kSourceBuiltin ? &vector->x : &kDefaultFloat;
    }
    if (const float* global = FindValue(gGlobalSheet, &PropertySheet::GetFloats, name))
    {
        source = kSourceGlobal;
        return global;
    }
    source = kSourceDefault;
    return &kDefaultFloat;
}

const Vector4f* LookupVectorBeyondSheet(const PropertySheet*, FastPropertyName name, PropertySource& source)
{
    if (!name.IsValid())
    {
        source = kSourceNoName;
        return &kDefaultVector;
    }
    // Built-in names end here: they are never searched in the global sheet, even when the tables
    // are missing or the index is too high.
    if (name.IsBuiltin())
    {
        const BuiltinShaderValueTables* builtins = GetBuiltinShaderValueTables();
        const int index = BuiltinIndex(name);
        if (builtins && index < kShaderVecBuiltinCount)
        {
            source = kSourceBuiltin;
            return &builtins->vectors[index];
        }
        source = kSourceDefault;
        return &kDefaultVector;
    }
    if (const Vector4f* global = FindValue(gGlobalSheet, &PropertySheet::GetVectors, name))
    {
        source = kSourceGlobal;
        return global;
    }
    source = kSourceDefault;
    return &kDefaultVector;
}

const uint32_t* LookupBuffer(const PropertySheet* sheet, FastPropertyName name, PropertySource& source)
{
    if (!name.IsValid())
    {
        source = kSourceNoName;
        return &kDefaultBuffer;
    }
    for (const PropertySheet* candidate : {sheet, static_cast<const PropertySheet*>(gGlobalSheet)})
    {
        if (!candidate)
            continue;
        const uint32_t* handle = candidate->GetBuffer(name);
        // A stored handle of 0 counts as not set, so a sheet holding 0 lets the global sheet's
        // buffer through.
        if (*handle != 0)
        {
            source = candidate == sheet ? kSourceSheet : kSourceGlobal;
            return handle;
        }
    }
    source = kSourceDefault;
    return &kDefaultBuffer;
}

// Finds at least `wanted` floats and reports through `count` how many may be read. The matrix
// fallbacks hold 16 floats, so `count` is capped at 16 for them: a request for 32 that finds
// nothing reports 16.
const float* LookupFloatArrayBeyondSheet(const PropertySheet* sheet, FastPropertyName name, int wanted, int& count,
                                         PropertySource& source)
{
    const int limit = std::min(wanted, kMaxMatrixFloats);
    count = limit;
    if (!name.IsValid())
    {
        source = kSourceNoName;
        return kIdentityMatrix.GetPtr();
    }
    if (name.IsBuiltin())
    {
        const BuiltinShaderValueTables* builtins = GetBuiltinShaderValueTables();
        const int index = BuiltinIndex(name);
        if (builtins && index < kShaderMatBuiltinCount)
        {
            source = kSourceBuiltin;
            return builtins->matrices[index].GetPtr();
        }
        source = kSourceDefault;
        return kIdentityMatrix.GetPtr();
    }
    const PropertySheet* candidates[2] = {sheet, gGlobalSheet};
    for (int i = 0; i < 2; ++i)
    {
        if (!candidates[i])
            continue;
        int stored = 0;
        const float* values = candidates[i]->GetFloatArray(name, &stored);
        // Up to 16 floats an array must be long enough: with 12 wanted, a stored 8 is passed over.
        // Above 16 a shorter array is accepted, so 32 wanted and 20 stored gives a count of 20.
        if (values && (wanted > kMaxMatrixFloats || stored >= wanted))
        {
            count = std::min(stored, wanted);
            source = i == 0 ? kSourceSheet : kSourceGlobal;
            return values;
        }
    }
    source = kSourceDefault;
    return kIdentityMatrix.GetPtr();
}

// Tries the sheet's own entry, then the fallback texture which that entry names, then the global
// entry of the original name, and last the default for the dimension. Each candidate must qualify
// for the requested dimension. A built-in name goes from its table straight to the default.
TexEnv* LookupTexEnvBeyondSheet(const PropertySheet* sheet, FastPropertyName name, int dimension,
                                PropertySource& source)
{
    if (!name.IsValid())
    {
        source = kSourceNoName;
        return &GetDefaultTexEnv(dimension);
    }
    if (name.IsBuiltin())
    {
        TexEnv* builtin = BuiltinTexEnv(name);
        if (Qualifies(builtin, dimension))
        {
            source = kSourceBuiltin;
            return builtin;
        }
    }
    else if (TexEnv* own = sheet ? sheet->GetTexEnv(name) : nullptr)
    {
        if (Qualifies(own, dimension))
        {
            source = kSourceSheet;
            return own;
        }
        const FastPropertyName fallbackName = own->GetDefaultTextureName();
        if (fallbackName.IsValid())
        {
            const bool builtin = fallbackName.IsBuiltinTexEnv();
            // A fallback name is looked up in the built-in tables or the global sheet, not in the
            // sheet that named it.
            TexEnv* fallback = builtin ? BuiltinTexEnv(fallbackName) : gGlobalSheet ? gGlobalSheet->GetTexEnv(fallbackName) : nullptr;
            if (Qualifies(fallback, dimension))
            {
                source = builtin ? kSourceBuiltin : kSourceGlobal;
                return fallback;
            }
        }
    }
    if (!name.IsBuiltin() && gGlobalSheet)
    {
        TexEnv* global = gGlobalSheet->GetTexEnv(name);
        if (Qualifies(global, dimension))
        {
            source = kSourceGlobal;
            return global;
        }
    }
    source = kSourceDefault;
    return &GetDefaultTexEnv(dimension);
}

// Reports on the entry as found, without the dimension check, fallback names or defaults of
// LookupTexEnvBeyondSheet. Both results are -1 when there is no entry.
void GetTexEnvDimensionAndTexGen(const PropertySheet* sheet, FastPropertyName name, int& dimension, int& texGen)
{
    const TexEnv* texEnv = nullptr;
    if (name.IsBuiltin())
        texEnv = BuiltinTexEnv(name);
    else if (name.IsValid())
    {
        texEnv = sheet ? sheet->GetTexEnv(name) : nullptr;
        // The global sheet is asked only when the sheet has no entry at all.
        if (!texEnv && gGlobalSheet)
            texEnv = gGlobalSheet->GetTexEnv(name);
    }
    dimension = texEnv ? texEnv->GetActualDimension() : -1;
    texGen = texEnv ? texEnv->GetTexGenMode() : -1;
}

PropertySheet* GetGlobalPropertySheet() { return gGlobalSheet; }

int GetGlobalMaximumShaderLOD() { return gGlobalMaximumShaderLOD; }
void SetGlobalMaximumShaderLOD(int lod) { gGlobalMaximumShaderLOD = lod; }

void StartUp()
{
    // A second call changes nothing, so a LOD limit set since the first start is kept.
    if (gGlobalSheet)
        return;
    gGlobalMaximumShaderLOD = INT_MAX;
    gGlobalSheet = new PropertySheet;
    CreateDefaultTexEnvs();
}

void ShutDown()
{
    if (gGlobalSheet)
        gGlobalSheet->Release();
    // Cleared so that lookups skip the global sheet and a later StartUp makes a new one.
    gGlobalSheet = nullptr;
    DestroyDefaultTexEnvs();
    CleanupShaderNameRegistries();
    // A stopped engine's limit does not hold for the next start.
    gGlobalMaximumShaderLOD = INT_MAX;
}
} // namespace ZudadoDor
