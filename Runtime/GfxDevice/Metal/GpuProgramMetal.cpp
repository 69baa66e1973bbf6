/*
 * Turns shader text into Metal functions, one plain and up to three fogged, and supplies their
 * constants and textures at draw time. CompileFromSource reads the stage from the text's header
 * and compiles the rest into function 0; GetFunctionForFog later has CreateFogVariant patch the
 * kept source, and falls back to function 0 if that fails. For a draw, ApplyGpuProgram lets
 * ApplyValues write into the constant ring's current block and then reads texture records from the
 * point in the stream where the values ended. The stream carries no names, so its order must match
 * that of the parameters.
 */
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFogPatch.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalShaderConstants.h"
#include "Runtime/Shaders/PreparedTexture.h"

#include <cstring>

namespace
{
// Inclusive: textures at index 0 to 7 get a transform in ApplyGpuProgram, those above it only the
// texture binding.
constexpr int kMaxTransformUnit = 7;

// The built-in a parameter without a stream reads: the one its name tags.
const float* BuiltinVectorFor(const GpuProgramParameters::ValueParameter& param,
                              const BuiltinShaderParamValues& builtins)
{
    // Static, because the pointer is handed out and read after the return.
    static const float zero[4] = {};
    const uint32_t name = static_cast<uint32_t>(param.name.index);
    if ((name & FastPropertyName::kTagMask) != FastPropertyName::kBuiltinVectorTag)
        return zero;
    return &builtins.GetVectorParam(int(name & FastPropertyName::kIndexMask)).x;
}

const float* BuiltinMatrixFor(const GpuProgramParameters::ValueParameter& param,
                              const BuiltinShaderParamValues& builtins)
{
    // Sixteen floats, to match the count ApplyValues passes on for a matrix.
    static const float zero[16] = {};
    const uint32_t name = static_cast<uint32_t>(param.name.index);
    if ((name & FastPropertyName::kTagMask) != FastPropertyName::kBuiltinMatrixTag)
        return zero;
    return builtins.GetMatrixParam(int(name & FastPropertyName::kIndexMask)).GetPtr();
}
} // namespace

GpuProgramMetal::GpuProgramMetal(int stage) : m_Stage(stage) { m_ProgramKind = kMetalProgramKind; }

GpuProgramMetal::~GpuProgramMetal()
{
    for (MTLFunction*& function : m_Functions)
    {
        MetalRelease(function);
        function = nullptr;
    }
}

void GpuProgramMetal::CompileFromSource(const std::string& source)
{
    m_Source = source;
    // The header overrides the stage given to the constructor. Any text that does not start with
    // "metal_vs", an empty one included, counts as a fragment program.
    m_Stage = source.compare(0, 8, "metal_vs") == 0 ? kMetalVertexStage : kMetalFragmentStage;
    // The length check keeps substr from throwing on a text shorter than the header; such a text
    // compiles as an empty body.
    const std::string text = source.size() > kMetalSourceHeaderLength ? source.substr(kMetalSourceHeaderLength) : "";
    if (!CompileAndLoad(text, kMetalTranslatedEntry, 0))
        m_NotSupported = true;
}

bool GpuProgramMetal::LoadFunction(MTLLibrary* library, const char* entry, int index)
{
    MTLFunction* function = library->newFunctionWithName(entry);
    // The slot's old function goes even when the new one is nil, so a failed load leaves the slot
    // empty. The slot takes over the reference that newFunctionWithName returns, and the
    // destructor releases it.
    MetalRelease(m_Functions[index]);
    m_Functions[index] = function;
    if (function)
        return true;
    LogPrintf("Metal: Failed to get shader entry point '%s'\n", entry);
    return false;
}

bool GpuProgramMetal::CompileAndLoad(const std::string& text, const char* entry, int index)
{
    MTLLibrary* library = CompileMetalLibrary(text);
    if (!library)
        return false;
    const bool loaded = LoadFunction(library, entry, index);
    // Gives back the reference from CompileMetalLibrary whether or not the entry was found; a
    // loaded function does not need the caller to hold the library.
    library->release();
    return loaded;
}

MTLFunction* GpuProgramMetal::GetFunctionForFog(int fogMode)
{
    if (fogMode < 1 || fogMode >= kFunctionCount)
        return m_Functions[0];
    if (m_Functions[fogMode])
        return m_Functions[fogMode];
    // One bit per failed mode: mode 2 sets bit value 4. Without this check each request for that
    // mode would patch and compile the same text again.
    if (m_FailedFogVariants & (1u << fogMode))
        return m_Functions[0];
    return CreateFogVariant(fogMode);
}

MTLFunction* GpuProgramMetal::CreateFogVariant(int fogMode)
{
    // Patches a copy with the header still on and strips it afterwards, so m_Source stays unfogged
    // and each mode starts from the same text. Only CompileFromSource fills m_Source, so programs
    // from the other two factories arrive here with an empty text.
    std::string text = m_Source;
    const bool patched =
        m_Stage == kMetalVertexStage ? PatchMetalVertexProgramFog(text, fogMode) : PatchMetalFragmentShaderFog(text);
    const std::string body = text.size() > kMetalSourceHeaderLength ? text.substr(kMetalSourceHeaderLength) : "";
    // The mode doubles as the slot index, which is how GetFunctionForFog finds the variant next
    // time. The fragment patch is not given the mode; only the vertex patch is.
    if (patched && CompileAndLoad(body, kMetalTranslatedEntry, fogMode))
        return m_Functions[fogMode];
    m_FailedFogVariants |= 1u << fogMode;
    return m_Functions[0];
}

// Walks the parameters of buffer 0 in order and picks a source for each: the next piece of the
// stream, or the built-in the name tags. With a stream, the result tells ApplyGpuProgram where the
// texture records begin; without one it stays null.
const uint8_t* GpuProgramMetal::ApplyValues(const GpuProgramParameters& params,
                                            const BuiltinShaderParamValues& builtins, const uint8_t* stream,
                                            uint8_t* block) const
{
    const auto& buffers = params.GetConstantBuffers();
    if (buffers.empty() || buffers[0].valueParams.empty() || !block)
        return stream;
    for (const GpuProgramParameters::ValueParameter& param : buffers[0].valueParams)
    {
        const float* source;
        int count;
        if (param.rowCount == 1)
        {
            count = param.colCount;
            if (stream)
            {
                source = reinterpret_cast<const float*>(stream);
                // The step is the same for each vector, however few columns the parameter uses:
                // with a colCount of 2, two floats are stored and the rest of the entry is
                // skipped.
                stream += kPreparedVectorSize;
            }
            else
                source = BuiltinVectorFor(param, builtins);
        }
        else
        {
            // Whatever has more than one row is stored as a full 4x4 matrix; the parameter's own
            // row and column counts are not used for the size.
            count = 16;
            if (stream)
            {
                // A matrix in the stream is preceded by its float count, and the step follows that
                // count: 16 floats take 4 + 64 = 68 bytes. The count is copied out because the
                // byte stream promises no alignment.
                int32_t announced;
                std::memcpy(&announced, stream, 4);
                source = reinterpret_cast<const float*>(stream + 4);
                stream += 4 + sizeof(float) * announced;
            }
            else
                source = BuiltinMatrixFor(param, builtins);
        }
        // The parameter's index is a byte offset into the block, not a slot number.
        StoreShaderConstant(block + param.index, param.type, source, count);
    }
    return stream;
}

void GpuProgramMetal::ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* preparedValues)
{
    GfxDevice* device = GetRealGfxDevice();
    RUVOV_ASSERT(device && device->GetRenderer() == kGfxRendererMetal);
    auto& metal = static_cast<GfxDeviceMetal&>(*device);
    // Read before the values are applied, so the count noted below cannot include a built-in write
    // that comes after them.
    const std::uint64_t valueWrites = GetBuiltinShaderValueWriteCount();
    // Fetch the block pointer anew for each write: making the block writable may move it to a
    // copy, which leaves an earlier pointer aimed at constants that a draw still reads.
    const uint8_t* stream = ApplyValues(params, metal.GetBuiltinParamValues(), preparedValues,
                                        metal.GetConstantRing().GetWritableSlotContents(m_Stage));
    // The last argument is true when the values came from the built-ins rather than from a stream.
    metal.NoteStageValuesWritten(m_Stage, *this, params, valueWrites, preparedValues == nullptr);
    if (!stream)
        return;
    for (const GpuProgramParameters::TextureParameter& texture : params.GetTextureParams())
    {
        PreparedTexture record;
        std::memcpy(&record, stream, sizeof(record));
        stream += sizeof(record);
        // Mip bias and texture transforms are applied for the fragment stage only; a vertex
        // texture gets a bias of 0.
        const bool fragment = m_Stage != kMetalVertexStage;
        device->SetTexture(m_Stage, texture.index, texture.samplerIndex, record.textureID, record.GetDimension(),
                           fragment ? record.mipBias : 0.0f);
        if (fragment && texture.index <= kMaxTransformUnit)
            device->SetTextureTransform(texture.index, record.GetDimension(), record.GetTexGenMode(),
                                        record.IsIdentityMatrix(), record.matrix.GetPtr());
    }
}

MTLLibrary* CompileMetalLibrary(const std::string& text)
{
    MTLDevice* device = GetMetalFrameState().device;
    if (!device)
        return nullptr;
    NSError* error = nullptr;
    // The library arrives with a reference that the caller must release. Since an error may be a
    // mere warning, callers have to test the returned library to learn whether the compile worked.
    MTLLibrary* library = device->newLibraryWithSource(text, nullptr, &error);
    if (error)
    {
        const std::string& description = error->localizedDescription();
        LogPrintf("%s\n%s\n\n", description.empty() ? "<unknown>" : description.c_str(),
                  error->localizedFailureReason().c_str());
        PrintLongMessage(text.c_str());
    }
    return library;
}

GpuProgram* CreateGpuProgramMetal(const std::string& source, CreateGpuProgramOutput&)
{
    // Returns a program even when its text does not compile; the caller has to look at the
    // not-supported mark, unlike with the two factories below, which return null.
    auto* program = new GpuProgramMetal();
    program->CompileFromSource(source);
    return program;
}

GpuProgramMetal* CreateGpuProgramMetalFromText(int stage, const std::string& text, const char* entry)
{
    // Any stage number other than the vertex one becomes the fragment stage.
    auto* program = new GpuProgramMetal(stage == kMetalVertexStage ? kMetalVertexStage : kMetalFragmentStage);
    if (program->CompileAndLoad(text, entry, 0))
        return program;
    delete program;
    return nullptr;
}

GpuProgramMetal* CreateGpuProgramMetalFromLibrary(int stage, MTLLibrary* library, const char* entry)
{
    auto* program = new GpuProgramMetal(stage == kMetalVertexStage ? kMetalVertexStage : kMetalFragmentStage);
    // The library stays the caller's: it is not released here on either path.
    if (library && program->LoadFunction(library, entry, 0))
        return program;
    delete program;
    return nullptr;
}
