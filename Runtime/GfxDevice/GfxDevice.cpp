/*
 * Implements the part of the device that needs no graphics API: shared start-up state, the list of
 * live vertex buffers, ID counters, timing and plain defaults that back ends may override. Vertex
 * buffers are linked into a circular list whose head is a member of the device, and the unload and
 * recreate walks around a context loss run over it. The reload steps for other resources are
 * file-level pointers, shared by all devices, and must be installed before a reload can run them.
 */
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Platform/Application/TimeSinceStartup.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsServices.h"
#include "Runtime/GfxDevice/RenderPluginEvents.h"
#include "Runtime/GfxDevice/VBO.h"


namespace
{
DeviceResourceReloadStep gReloadTextures = nullptr;
DeviceResourceReloadStep gReloadShaders = nullptr;
DeviceResourceReloadStep gReloadRenderTextures = nullptr;

void LogRecordingUnsupported() { ErrorString("GfxDevice does not support recording"); }

// Valid only for linked elements other than the head, which is a bare ListElement and no VBO; the
// walks below stop before they would cast it.
VBO& VBOFromLink(ListElement* link) { return *static_cast<VBO*>(link); }
} // namespace

GfxDevice::GfxDevice()
{
    // The list must be a valid empty ring before the first buffer registers, since insertion works
    // relative to the head.
    m_VBOList.MakeEmptyHead();
    ResetFrameState();
}

GfxDevice::~GfxDevice()
{
    // The installed tables may belong to another device by now; they are cleared only if they
    // point into this one, which would leave them dangling.
    if (GetBuiltinShaderValueTables() == &m_BuiltinParamValues.GetTables())
        SetBuiltinShaderValueTables(nullptr);
    // Each removal moves the head's next on until the head points at itself. The buffers are
    // unlinked here, not deleted.
    while (m_VBOList.next != &m_VBOList)
        m_VBOList.next->RemoveFromList();
    m_VBOList.prev = m_VBOList.next = nullptr;
    DestroyBatches();
    DestroySkinningJobs();
}

void GfxDevice::ResetFrameState()
{
    m_Stats.ResetCounters();
    m_SavedStats.ResetCounters();
    m_InsideFrame = false;
    m_IsRecording = false;
    m_IsThreadable = false;
    m_ActiveRenderTexture = nullptr;
    m_InvertProjectionMatrix = 0;
    m_BackBufferDepthFormat = 0;
    // Pointing at the empty default rather than null lets GetBuiltinParamIndices dereference the
    // entry without a test.
    for (const BuiltinShaderParamIndices*& indices : m_BuiltinParamIndices)
        indices = &m_NullParamIndices;
    TextureIDMap::Initialize();
}

void GfxDevice::SetBuiltinParamIndices(int shaderType, const BuiltinShaderParamIndices* indices)
{
    m_BuiltinParamIndices[shaderType] = indices ? indices : &m_NullParamIndices;
}

void GfxDevice::SetInvertProjectionMatrix(bool invert)
{
    const int value = invert ? 1 : 0;
    // Negation undoes itself, so repeating the flip for an unchanged value would turn the
    // projection back while the flag still said inverted.
    if (value == m_InvertProjectionMatrix)
        return;
    m_InvertProjectionMatrix = value;
    m_BuiltinParamValues.GetWritableVectorParam(kShaderVecProjectionParams).x = invert ? -1.0f : 1.0f;
    Matrix4x4f& projection = m_BuiltinParamValues.GetWritableMatrixParam(kShaderMatProjection);
    projection[5] = -projection[5];
    projection[13] = -projection[13];
}

void GfxDevice::RecordSetBlendState(const DeviceBlendState*, const ZudadoDor::ParserValue&, const ZudadoDor::PropertySheet*)
{
    LogRecordingUnsupported();
}

void GfxDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType)
{
    SetWorldMatrix(matrix);
    // The low two bits carry the normalization mode and bit 2 the backface flag: type 5 gives mode
    // 1 with backface true, type 2 gives mode 2 with backface false.
    SetNormalizationBackface(transformType & 3, (transformType & 4) != 0);
}

void GfxDevice::SetRuvovScale(float scale) { m_BuiltinParamValues.SetScaleParam({0, 0, 0, scale}); }

void GfxDevice::RecordSetMaterial(const ZudadoDor::ParserVector&, const ZudadoDor::ParserVector&,
                                  const ZudadoDor::ParserVector&, const ZudadoDor::ParserVector&,
                                  const ZudadoDor::ParserValue&, const ZudadoDor::PropertySheet*)
{
    LogRecordingUnsupported();
}

void GfxDevice::RecordSetColor(const ZudadoDor::ParserVector&, const ZudadoDor::PropertySheet*) { LogRecordingUnsupported(); }

void GfxDevice::SetMaterialProperties(const MaterialPropertyRecord* records, size_t recordCount, const float* values,
                                      size_t valueCount)
{
    // Each call replaces the former block entirely, so properties do not add up over several
    // calls.
    m_MaterialProperties.assign(records, records + recordCount);
    m_MaterialPropertyValues.assign(values, values + valueCount);
}

GpuProgram* GfxDevice::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    return CreateGpuProgramFromSource(source, output, GetRenderer(), nullptr);
}

void GfxDevice::DeleteGpuProgram(GpuProgram* program) { delete program; }

void GfxDevice::RecordEnableFog(int, const ZudadoDor::ParserValue&, const ZudadoDor::ParserValue&,
                                const ZudadoDor::ParserValue&, const ZudadoDor::ParserVector&,
                                const ZudadoDor::PropertySheet*)
{
    LogRecordingUnsupported();
}

void GfxDevice::AddBatchingStats(int triangles, int vertices, int drawCalls) { m_Stats.AddBatch(triangles, vertices, drawCalls); }

void GfxDevice::SetRenderTargetsWithFlags(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int mipLevel,
                                          int face, uint32_t)
{
    SetRenderTargets(count, colors, depth, mipLevel, face);
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height, int)
{
    const GfxDevicePlatformHooks& hooks = GetGfxDevicePlatformHooks();
    // Without the platform hook the maximum is 0, and every positive size is refused.
    const int maximum = hooks.getMaxRenderTextureSize ? hooks.getMaxRenderTextureSize() : 0;
    return width <= maximum && height <= maximum;
}

TextureID GfxDevice::CreateTextureID()
{
    // fetch_add returns the value before the addition, so adding 1 again yields the number just
    // reserved. Being one atomic step, it cannot give two threads the same ID.
    return GetGraphicsServices().resourceIDs.lastTextureID.fetch_add(1, std::memory_order_seq_cst) + 1;
}

void GfxDevice::RegisterNativeTexture(TextureID texture, TextureHandle nativeTexture) { TextureIDMap::Set(texture, nativeTexture); }

TextureHandle GfxDevice::GetRegisteredNativeTexture(TextureID texture) { return TextureIDMap::Query(texture); }

void GfxDevice::StartFrameTimer()
{
    m_Stats.timing = true;
    m_Stats.frameTimerStart = GetTimeSinceStartup();
}

void GfxDevice::StopFrameTimer()
{
    m_Stats.timing = false;
    // Adds to the total, so several start and stop pairs within a frame sum up: 2 ms and 3 ms give
    // 5 ms.
    m_Stats.frameTime += static_cast<float>(GetTimeSinceStartup() - m_Stats.frameTimerStart);
}

void GfxDevice::SendPluginEvent(int eventID) { DispatchRenderPluginEvent(eventID); }

int GfxDevice::CreateResourceID()
{
    return GetGraphicsServices().resourceIDs.lastResourceID.fetch_add(1, std::memory_order_seq_cst) + 1;
}

void GfxDevice::RegisterVBO(VBO& vbo)
{
    ListElement& link = vbo;
    // The head must not be linked into its own ring.
    if (&link == &m_VBOList)
        return;
    // Unlinking first makes a second registration harmless: the buffer moves to the end instead of
    // being linked twice. Inserting before the head of a ring appends, which keeps the list in
    // registration order.
    link.RemoveFromList();
    link.InsertBefore(m_VBOList);
}

void GfxDevice::UnregisterVBO(VBO& vbo) { vbo.RemoveFromList(); }

void GfxDevice::UnloadAllVBOs()
{
    // The next link is read after the call, so MarkDeviceBuffersLost must not take the buffer off
    // the list.
    for (ListElement* link = m_VBOList.next; link != &m_VBOList; link = link->next)
        VBOFromLink(link).MarkDeviceBuffersLost();
}

void GfxDevice::RecreateAllVBOs()
{
    for (ListElement* link = m_VBOList.next; link != &m_VBOList; link = link->next)
        VBOFromLink(link).RebuildDeviceBuffers();
    GetDynamicVBO().ResetDeviceBuffers();
}

void SetDeviceResourceReloadStep(DeviceResourceReloadFlags step, DeviceResourceReloadStep function)
{
    // Takes one flag at a time; a combination such as kReloadShaders | kReloadTextures matches no
    // case and installs nothing.
    switch (step)
    {
    case kReloadTextures:
        gReloadTextures = function;
        break;
    case kReloadShaders:
        gReloadShaders = function;
        break;
    case kReloadRenderTextures:
        gReloadRenderTextures = function;
        break;
    }
}

bool ReloadDeviceResources(unsigned flags)
{
    bool result = true;
    if ((flags & kReloadTextures) && gReloadTextures)
        result = gReloadTextures();
    // A step needs both its bit and an installed function. Flags 5 run textures and then render
    // textures, passing over shaders.
    if ((flags & kReloadShaders) && gReloadShaders)
        result = gReloadShaders();
    if ((flags & kReloadRenderTextures) && gReloadRenderTextures)
        result = gReloadRenderTextures();
    return result;
}

void CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool usesOpenGLTextureCoords, bool invert)
{
    if (usesOpenGLTextureCoords)
        return;
    // Matrices are stored by column, so element = column * 4 + row, and 1, 5, 9 and 13 form the
    // second row, the one that yields clip y.
    if (invert)
        for (int element : {1, 5, 9, 13})
            matrix[element] = -matrix[element];
    for (int column = 0; column < 4; ++column)
    {
        float& depth = matrix[column * 4 + 2];
        // The new third row is half the old one plus half the fourth, so clip z becomes (z + w) /
        // 2: z = -w gives 0 and z = w gives w. The fourth row is only read, which lets the columns
        // be handled in place.
        depth = depth * 0.5f + matrix[column * 4 + 3] * 0.5f;
    }
}
