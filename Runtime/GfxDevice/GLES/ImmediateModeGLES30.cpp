/*
 * Flushes a batch by choosing where its vertices come from, describing each attribute in a setup
 * record and drawing through the shared draw helper. A vertex buffer is taken from the pool and
 * given back within one End, while the quad index buffer stays in m_QuadIndices across batches
 * until ReleaseBuffers or ForgetBuffers. Texture coordinates fill the slots from 3 up to the
 * attribute limit.
 */
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES30.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES/DynamicGLES3VBO.h"
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES20.h"
#include "Runtime/GfxDevice/GLES/VertexAttributeSetupGLES30.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>

namespace
{
constexpr int kVertexStrideGLES30 = sizeof(ImmediateVertexGLES30);

void Describe(VertexAttributeSetupGLES30& setup, int attribute, uintptr_t offset, uint8_t format, uint8_t components,
              uint32_t buffer)
{
    setup.attributes[attribute] = {offset, format, components, static_cast<uint16_t>(kVertexStrideGLES30)};
    setup.buffers[attribute] = buffer;
    setup.enabledMask |= 1u << attribute;
}
} // namespace

ImmediateModeGLES30::~ImmediateModeGLES30()
{
    ReleaseBuffers();
}

void ImmediateModeGLES30::ReleaseBuffers()
{
    if (m_QuadIndices)
        m_QuadIndices->Release();
    // Cleared so that a second call, such as the destructor's, does not release the buffer twice.
    // The next quad batch acquires a new one in End.
    m_QuadIndices = nullptr;
}

void ImmediateModeGLES30::TexCoordAll(float x, float y, float z)
{
    TexCoordUnitsUpTo(GetGraphicsCaps().maxTexCoords, x, y, z);
}

void ImmediateModeGLES30::Reset()
{
    // The mode, the quad index buffer and the last-batch flag stay as they were.
    m_Vertices.clear();
    m_Current = {};
}

void ImmediateModeGLES30::ForgetBuffers()
{
    DropDataBufferWithoutGL(m_QuadIndices);
}

void ImmediateModeGLES30::End(GfxDevice& device)
{
    const int n = static_cast<int>(m_Vertices.size());
    if (n == 0)
        return;
    DataBufferPoolGLES30& pool = m_Pool;
    const size_t bytes = m_Vertices.size() * kVertexStrideGLES30;
    DataBufferGLES30* vertices = nullptr;
    // At 412 bytes a vertex, 4 vertices make 1648 bytes and stay in client memory; 5 make 2060 and
    // go to a buffer.
    if (bytes >= kBufferThreshold)
    {
        vertices = pool.Acquire(static_cast<int>(bytes), kDataBufferDynamicVertices);
        vertices->EnsureStorage(static_cast<int>(bytes));
        vertices->UploadRange(0, static_cast<int>(bytes), m_Vertices.data());
    }
    m_LastUsedBuffer = vertices != nullptr;
    if (m_Mode == kImmediateQuads && !m_QuadIndices)
    {
        std::vector<uint16_t> list(kQuadBufferQuads * 6);
        FillQuadIndicesGLES(list.data(), kQuadBufferQuads);
        m_QuadIndices = pool.Acquire(static_cast<int>(list.size() * 2), kDataBufferStaticIndices);
        m_QuadIndices->Upload(static_cast<int>(list.size() * 2), list.data());
    }

    // Buffer attributes are offsets from 0 and client ones are full addresses, so the same
    // offsetof sums serve both.
    const uintptr_t base = vertices ? 0 : reinterpret_cast<uintptr_t>(m_Vertices.data());
    const uint32_t name = vertices ? vertices->GetName() : 0;
    VertexAttributeSetupGLES30 setup;
    Describe(setup, 0, base + offsetof(ImmediateVertexGLES30, position), 0, 3, name);
    Describe(setup, 1, base + offsetof(ImmediateVertexGLES30, color), 2, 4, name);
    Describe(setup, 2, base + offsetof(ImmediateVertexGLES30, normal), 0, 3, name);
    const int maxAttributes = std::min(GetGraphicsCaps().gles.maxVertexAttributes, kVertexAttributeCountGLES30);
    // Slot 15, if the limit reaches it, reads texture coordinate 12 at byte 28 + 144 = 172 of the
    // vertex.
    for (int attribute = 3; attribute < maxAttributes; ++attribute)
        Describe(setup, attribute, base + offsetof(ImmediateVertexGLES30, texCoords) + 12 * (attribute - 3), 0, 3,
                 name);

    device.BeforeDrawCall(true);
    SetupVertexAttributesGLES30(m_EnabledAttributes, setup);
    const bool quads = m_Mode == kImmediateQuads;
    // Bound last, after the set-up calls, because the draw takes its indices from whichever
    // element buffer is bound at that moment.
    if (quads)
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndices->GetName());
    DrawImmediateVerticesGLES(device, m_Mode, n);
    if (quads)
    {
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_QuadIndices->MarkUsed();
    }
    if (vertices)
    {
        vertices->MarkUsed();
        vertices->Release();
    }
    m_Vertices.clear();
}
