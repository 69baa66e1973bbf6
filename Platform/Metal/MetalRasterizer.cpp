/*
 * Replays one framework draw call as OpenGL ES 3.0 on the given framebuffer. RasterizeMetalDraw
 * checks that the draw can be expressed, enters a GL scope, uploads vertex data, sets uniforms,
 * textures and fixed state from the encoder's bindings, and draws. Buffers, samplers and the
 * vertex array are made for that one draw and deleted after it. RestorePassState then leaves masks
 * and tests open for the pass's own loads and stores. A draw that can't be made returns false with
 * the reason in unsupported.
 */
#include "Platform/Metal/MetalRasterizer.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalGLContext.h"
#include "Platform/Metal/MetalStates.h"
#include "Platform/Metal/MetalTexture.h"

#include <cstring>
#include <vector>

namespace
{
// This table and those below are indexed by the framework's enum value, so the order of entries is
// the mapping: compare function 4 is GL_GREATER. Sorting or inserting entries would silently
// change the state of draws.
constexpr GLenum kGLCompare[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum kGLStencilOps[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
constexpr GLenum kGLBlendFactors[] = {GL_ZERO,
                                      GL_ONE,
                                      GL_SRC_COLOR,
                                      GL_ONE_MINUS_SRC_COLOR,
                                      GL_SRC_ALPHA,
                                      GL_ONE_MINUS_SRC_ALPHA,
                                      GL_DST_COLOR,
                                      GL_ONE_MINUS_DST_COLOR,
                                      GL_DST_ALPHA,
                                      GL_ONE_MINUS_DST_ALPHA,
                                      GL_SRC_ALPHA_SATURATE};
constexpr GLenum kGLBlendOps[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
constexpr GLenum kGLPrimitives[] = {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP};

// A value past the table's end takes entry 0, which keeps the read in bounds: compare function 8
// gives GL_NEVER.
template <size_t N>
GLenum FromTable(const GLenum (&table)[N], NSUInteger value)
{
    return value < N ? table[value] : table[0];
}

// Widens a 16-bit float to 32 bits by moving its fields. The exponent bias grows from 15 to 127,
// hence the 112, and the mantissa from 10 to 23 bits, hence the shift by 13. For 0x3C00 the
// exponent 15 becomes 127 and the result is 1.0.
float HalfBitsToFloat(uint16_t half)
{
    const uint32_t sign = uint32_t(half & 0x8000u) << 16;
    const uint32_t exponent = (half >> 10) & 0x1Fu;
    uint32_t mantissa = half & 0x3FFu;
    uint32_t bits;
    // All exponent bits set means infinity or NaN; the mantissa is carried over so that a NaN
    // stays a NaN.
    if (exponent == 0x1F)
        bits = sign | 0x7F800000u | (mantissa << 13);
    else if (exponent != 0)
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    else if (mantissa == 0)
        bits = sign;
    else
    {
        // A subnormal half is a normal float, so the mantissa is shifted until its leading one
        // reaches bit 10, and the exponent drops by the same count. For 0x0001 that takes 10
        // shifts and gives exponent 103, which is 2^-24.
        int shift = 0;
        while (!(mantissa & 0x400u))
        {
            mantissa <<= 1;
            ++shift;
        }
        bits = sign | (uint32_t(113 - shift) << 23) | ((mantissa & 0x3FFu) << 13);
    }
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

struct VertexFormatGL
{
    GLint size;
    GLenum type;
    GLboolean normalized;
    GLsizei bytes;
};

// On false, out is left untouched, and SetUpAttributes refuses the draw.
bool FindVertexFormatGL(NSUInteger format, VertexFormatGL& out)
{
    switch (format)
    {
    case MTLVertexFormatFloat: out = {1, GL_FLOAT, GL_FALSE, 4}; return true;
    case MTLVertexFormatFloat2: out = {2, GL_FLOAT, GL_FALSE, 8}; return true;
    case MTLVertexFormatFloat3: out = {3, GL_FLOAT, GL_FALSE, 12}; return true;
    case MTLVertexFormatFloat4: out = {4, GL_FLOAT, GL_FALSE, 16}; return true;
    case MTLVertexFormatHalf2: out = {2, GL_HALF_FLOAT, GL_FALSE, 4}; return true;
    case MTLVertexFormatHalf3: out = {3, GL_HALF_FLOAT, GL_FALSE, 6}; return true;
    case MTLVertexFormatHalf4: out = {4, GL_HALF_FLOAT, GL_FALSE, 8}; return true;
    case MTLVertexFormatUChar4Normalized: out = {4, GL_UNSIGNED_BYTE, GL_TRUE, 4}; return true;
    case MTLVertexFormatUChar2: out = {2, GL_UNSIGNED_BYTE, GL_FALSE, 2}; return true;
    case MTLVertexFormatUChar3: out = {3, GL_UNSIGNED_BYTE, GL_FALSE, 3}; return true;
    case MTLVertexFormatUChar4: out = {4, GL_UNSIGNED_BYTE, GL_FALSE, 4}; return true;
    default: return false;
    }
}

// A constant attribute (step function constant) read from the buffer.
void SetConstantAttribute(const GLESDispatch& gl, GLuint location, const uint8_t* data, NSUInteger format)
{
    // Components the format lacks keep these defaults, as GL does for arrays: a Half2 fills x and
    // y and leaves z at 0 and w at 1.
    float value[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    VertexFormatGL gl_format{};
    FindVertexFormatGL(format, gl_format);
    for (GLint i = 0; i < gl_format.size; ++i)
    {
        // Component i starts 4, 2 or 1 times i bytes in, by type. Bytes are scaled only when
        // normalized: 255 becomes 1.0 for UChar4Normalized and 255.0 for UChar4.
        if (gl_format.type == GL_FLOAT)
            std::memcpy(&value[i], data + 4 * i, 4);
        else if (gl_format.type == GL_HALF_FLOAT)
        {
            uint16_t half;
            std::memcpy(&half, data + 2 * i, 2);
            value[i] = HalfBitsToFloat(half);
        }
        else
            value[i] = gl_format.normalized ? data[i] / 255.0f : float(data[i]);
    }
    gl.VertexAttrib4fv(location, value);
}

// Null when no buffer is bound or the offset reaches its end. A non-null answer therefore means
// that length minus offset is above zero, which callers rely on for that unsigned subtraction.
const uint8_t* BoundBytes(const MetalBufferBinding& binding)
{
    if (!binding.buffer || binding.offset >= binding.buffer->length())
        return nullptr;
    return static_cast<const uint8_t*>(binding.buffer->contents()) + binding.offset;
}

// Copies the constants a translated function reads from its bound buffers into uniforms. The
// program must already be in use, because the Uniform calls act on the current one. A skipped
// constant keeps the value the program last had, since uniforms belong to the program.
void SetFunctionConstants(const GLESDispatch& gl, GLuint program, const MetalTranslatedFunction& function,
                          const MetalBufferBinding* buffers)
{
    for (const MetalShaderBuffer& buffer : function.buffers)
    {
        const MetalBufferBinding& binding = buffers[buffer.index];
        const uint8_t* bytes = BoundBytes(binding);
        if (!bytes)
            continue;
        const NSUInteger available = binding.buffer->length() - binding.offset;
        for (const MetalShaderConstant& constant : buffer.constants)
        {
            const GLint location = gl.GetUniformLocation(program, constant.uniform.c_str());
            // A location of -1 means the linked program has no such active uniform, for instance
            // because the shader never uses it.
            if (location < 0 || constant.offset >= available)
                continue;
            const uint8_t* at = bytes + constant.offset;
            float values[16];
            switch (constant.type)
            {
            case MetalShaderValueType::kFloat4x4:
                // All 64 bytes must lie in the buffer: with 80 available, a matrix at offset 32
                // would end at 96 and is left out.
                if (constant.offset + 64 <= available)
                    gl.UniformMatrix4fv(location, 1, GL_FALSE, reinterpret_cast<const GLfloat*>(at));
                break;
            case MetalShaderValueType::kHalf:
            case MetalShaderValueType::kHalf2:
            case MetalShaderValueType::kHalf4: {
                const int count = constant.type == MetalShaderValueType::kHalf    ? 1
                                  : constant.type == MetalShaderValueType::kHalf2 ? 2
                                                                                   : 4;
                for (int i = 0; i < count; ++i)
                {
                    // The float Uniform calls take 32-bit values, so each 2-byte half is widened
                    // first.
                    uint16_t half;
                    std::memcpy(&half, at + 2 * i, 2);
                    values[i] = HalfBitsToFloat(half);
                }
                (count == 1 ? gl.Uniform1fv : count == 2 ? gl.Uniform2fv : gl.Uniform4fv)(location, 1, values);
                break;
            }
            default: {
                // Any type not named here or above is read as four floats.
                const int count = constant.type == MetalShaderValueType::kFloat    ? 1
                                  : constant.type == MetalShaderValueType::kFloat2 ? 2
                                  : constant.type == MetalShaderValueType::kFloat3 ? 3
                                                                                    : 4;
                std::memcpy(values, at, sizeof(float) * count);
                (count == 1   ? gl.Uniform1fv
                 : count == 2 ? gl.Uniform2fv
                 : count == 3 ? gl.Uniform3fv
                              : gl.Uniform4fv)(location, 1, values);
                break;
            }
            }
        }
    }
}

// Joins the framework's separate filter and mip settings into GL's single enum. For filters 1 is
// linear; for mips 0 is none and 2 is linear, so linear minification with mip filter 2 gives
// GL_LINEAR_MIPMAP_LINEAR.
GLint SamplerFilter(const MTLSamplerDescriptor* sampler, bool minification, bool mipmapped)
{
    const bool linear = sampler && (minification ? sampler->minFilter() : sampler->magFilter()) == 1;
    // GL accepts no mipmap enum for magnification, so that case ends here, as do single-level
    // textures and an absent sampler, which gives GL_NEAREST.
    if (!minification || !mipmapped || !sampler || sampler->mipFilter() == 0)
        return linear ? GL_LINEAR : GL_NEAREST;
    if (sampler->mipFilter() == 2)
        return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
}

// Every mode other than repeat becomes clamp to edge.
GLint SamplerWrap(NSUInteger mode) { return mode == MTLSamplerAddressModeRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

void BindFunctionTextures(const GLESDispatch& gl, GLuint program, const MetalTranslatedFunction& function,
                          const MetalEncoderBindings& bindings, std::vector<GLuint>& samplers)
{
    // Records (unit, sampler object) pairs for the clean-up after the draw.
    for (const MetalShaderTexture& texture : function.textures)
    {
        // The index serves as binding slot, texture unit and sampler unit at once, so one outside
        // the slots is dropped before any use.
        if (texture.index < 0 || size_t(texture.index) >= MetalEncoderBindings::kTextureSlots)
            continue;
        const MTLTexture* bound = bindings.textures[texture.index];
        gl.ActiveTexture(GLenum(GL_TEXTURE0 + texture.index));
        // The target comes from the shader's declaration, not from the bound texture. A
        // renderbuffer can't be sampled, so it is treated like an empty slot and binds 0.
        gl.BindTexture(texture.cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D,
                       bound && !bound->IsRenderbuffer() ? bound->GLName() : 0);
        gl.Uniform1i(gl.GetUniformLocation(program, texture.uniform.c_str()), texture.index);
        const MTLSamplerState* state = bindings.samplers[texture.index];
        const MTLSamplerDescriptor* sampler = state ? &state->Description() : nullptr;
        const bool mipmapped = bound && bound->mipmapLevelCount() > 1;
        GLuint name = 0;
        // A sampler object overrides the parameters stored in the texture, so draws can read one
        // texture with different filters without altering it.
        gl.GenSamplers(1, &name);
        gl.SamplerParameteri(name, GL_TEXTURE_MIN_FILTER, SamplerFilter(sampler, true, mipmapped));
        gl.SamplerParameteri(name, GL_TEXTURE_MAG_FILTER, SamplerFilter(sampler, false, mipmapped));
        gl.SamplerParameteri(name, GL_TEXTURE_WRAP_S, SamplerWrap(sampler ? sampler->sAddressMode() : 0));
        gl.SamplerParameteri(name, GL_TEXTURE_WRAP_T, SamplerWrap(sampler ? sampler->tAddressMode() : 0));
        // A shadow sampler in the shader needs compare mode on; without it GL leaves the result
        // undefined. With no sampler state the function is entry 0, GL_NEVER.
        if (texture.shadow)
        {
            gl.SamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            gl.SamplerParameteri(name, GL_TEXTURE_COMPARE_FUNC,
                                 GLint(FromTable(kGLCompare, sampler ? sampler->compareFunction() : 0)));
        }
        gl.BindSampler(GLuint(texture.index), name);
        // RasterizeMetalDraw walks this list two at a time, so unit and name must be pushed
        // together and in this order.
        samplers.push_back(GLuint(texture.index));
        samplers.push_back(name);
    }
}

// GL has one stencil switch for both faces, so a face without a description gets a test that
// passes and writes nothing while the other face still works.
void ApplyStencilFace(const GLESDispatch& gl, GLenum face, const MTLStencilDescriptor* stencil, uint32_t reference)
{
    if (!stencil)
    {
        gl.StencilFuncSeparate(face, GL_ALWAYS, 0, 0xFF);
        gl.StencilOpSeparate(face, GL_KEEP, GL_KEEP, GL_KEEP);
        gl.StencilMaskSeparate(face, 0);
        return;
    }
    gl.StencilFuncSeparate(face, FromTable(kGLCompare, stencil->stencilCompareFunction()), GLint(reference),
                           stencil->readMask());
    gl.StencilOpSeparate(face, FromTable(kGLStencilOps, stencil->stencilFailureOperation()),
                         FromTable(kGLStencilOps, stencil->depthFailureOperation()),
                         FromTable(kGLStencilOps, stencil->depthStencilPassOperation()));
    gl.StencilMaskSeparate(face, stencil->writeMask());
}

// Turns each switch on or off explicitly, so a setting from an earlier draw doesn't carry over. It
// needs a pipeline, which RasterizeMetalDraw has checked by then.
void ApplyFixedState(const GLESDispatch& gl, const MTLRenderPassDescriptor& pass, const MetalEncoderBindings& bindings)
{
    const MTLRenderPipelineDescriptor& pipeline = bindings.pipeline->Description();
    gl.Viewport(GLint(bindings.viewport.originX), GLint(bindings.viewport.originY), GLsizei(bindings.viewport.width),
                GLsizei(bindings.viewport.height));
    gl.DepthRangef(GLfloat(bindings.viewport.znear), GLfloat(bindings.viewport.zfar));
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(GLint(bindings.scissor.x), GLint(bindings.scissor.y), GLsizei(bindings.scissor.width),
               GLsizei(bindings.scissor.height));
    const MTLRenderPipelineColorAttachmentDescriptor* color = pipeline.ColorAttachment(0);
    if (color && color->isBlendingEnabled())
    {
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(FromTable(kGLBlendFactors, color->sourceRGBBlendFactor()),
                             FromTable(kGLBlendFactors, color->destinationRGBBlendFactor()),
                             FromTable(kGLBlendFactors, color->sourceAlphaBlendFactor()),
                             FromTable(kGLBlendFactors, color->destinationAlphaBlendFactor()));
        gl.BlendEquationSeparate(FromTable(kGLBlendOps, color->rgbBlendOperation()),
                                 FromTable(kGLBlendOps, color->alphaBlendOperation()));
    }
    else
        gl.Disable(GL_BLEND);
    // The mask holds red at 8, green at 4, blue at 2 and alpha at 1: a mask of 9 writes red and
    // alpha only.
    const NSUInteger mask = color ? color->writeMask() : MTLColorWriteMaskAll;
    gl.ColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);

    const MTLDepthStencilDescriptor* depthStencil =
        bindings.depthStencil ? &bindings.depthStencil->Description() : nullptr;
    // With the test disabled GL neither compares nor writes depth, so a draw lacking a depth
    // attachment or depth state leaves depth as it was.
    if (pass.DepthAttachment()->texture() && depthStencil)
    {
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(FromTable(kGLCompare, depthStencil->depthCompareFunction()));
        gl.DepthMask(depthStencil->depthWriteEnabled() ? GL_TRUE : GL_FALSE);
    }
    else
        gl.Disable(GL_DEPTH_TEST);
    // Stencil can come from its own attachment or from a combined depth format. The flag follows
    // the framework's view: Depth32Float is stored with stencil bits but reports none, so alone it
    // doesn't turn the test on.
    const bool hasStencil = pass.StencilAttachment()->texture() != nullptr ||
                            (pass.DepthAttachment()->texture() && pass.DepthAttachment()->texture()->GLFormat().hasStencil);
    if (hasStencil && depthStencil && (depthStencil->frontFaceStencil() || depthStencil->backFaceStencil()))
    {
        gl.Enable(GL_STENCIL_TEST);
        ApplyStencilFace(gl, GL_FRONT, depthStencil->frontFaceStencil(), bindings.stencilReference);
        ApplyStencilFace(gl, GL_BACK, depthStencil->backFaceStencil(), bindings.stencilReference);
    }
    else
        gl.Disable(GL_STENCIL_TEST);

    // The framework's window rows run from the top; after the y flip of the
    // translated vertex functions its clockwise is GL's counter-clockwise.
    if (bindings.cullMode == MTLCullModeNone)
        gl.Disable(GL_CULL_FACE);
    else
    {
        gl.Enable(GL_CULL_FACE);
        gl.CullFace(bindings.cullMode == MTLCullModeFront ? GL_FRONT : GL_BACK);
    }
    gl.FrontFace(bindings.winding == MTLWindingClockwise ? GL_CCW : GL_CW);
    if (bindings.depthBias != 0.0f || bindings.slopeScale != 0.0f)
    {
        gl.Enable(GL_POLYGON_OFFSET_FILL);
        // GL takes the slope factor first and the constant units second.
        gl.PolygonOffset(bindings.slopeScale, bindings.depthBias);
    }
    else
        gl.Disable(GL_POLYGON_OFFSET_FILL);
}

// Loads and stores of the pass run with everything writable and unclipped.
void RestorePassState(const GLESDispatch& gl)
{
    // Clears obey the scissor and the write masks, so values left from a draw would limit a later
    // clear. Viewport, depth range and winding may stay, since ApplyFixedState sets them for each
    // draw.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_STENCIL_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    gl.StencilMask(0xFF);
    gl.UseProgram(0);
    // The element buffer binding belongs to the vertex array, so the array is unbound first; the
    // other order would change the draw's own array.
    gl.BindVertexArray(0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

// Attributes the vertex function reads, each from its descriptor entry and
// bound buffer (uploaded whole for the draw).
bool SetUpAttributes(const GLESDispatch& gl, const MetalTranslatedFunction& vertex,
                     const MTLVertexDescriptor* descriptor, const MetalEncoderBindings& bindings,
                     std::vector<GLuint>& glBuffers, std::string& unsupported)
{
    // A false return may leave buffers already made in glBuffers; the caller deletes them on that
    // path too.
    for (int index : vertex.attributes)
    {
        const MTLVertexAttributeDescriptor* attribute = descriptor ? descriptor->Attribute(NSUInteger(index)) : nullptr;
        VertexFormatGL format{};
        if (!attribute || !FindVertexFormatGL(attribute->format(), format))
        {
            unsupported = "a vertex attribute the vertex descriptor does not describe";
            return false;
        }
        const NSUInteger bufferIndex = attribute->bufferIndex();
        const MetalBufferBinding& binding = bindings.vertexBuffers[bufferIndex < 31 ? bufferIndex : 0];
        const MTLVertexBufferLayoutDescriptor* layout = descriptor->Layout(bufferIndex);
        const uint8_t* bytes = BoundBytes(binding);
        if (!bytes)
        {
            unsupported = "a vertex buffer that is not bound";
            return false;
        }
        const GLuint location = GLuint(index);
        if (layout && layout->stepFunction() == MTLVertexStepFunctionConstant)
        {
            // With the array off, GL feeds each vertex the one current value set here instead of
            // reading a buffer.
            gl.DisableVertexAttribArray(location);
            SetConstantAttribute(gl, location, bytes + attribute->offset(), attribute->format());
            continue;
        }
        // Each array attribute gets its own buffer, even when several share one binding.
        GLuint name = 0;
        gl.GenBuffers(1, &name);
        glBuffers.push_back(name);
        gl.BindBuffer(GL_ARRAY_BUFFER, name);
        // The copy starts at the binding's offset, so attribute offsets count from there: for a
        // buffer of 1024 bytes bound at 256, 768 go up, and an attribute at offset 12 starts at
        // byte 268 of the original.
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(binding.buffer->length() - binding.offset), bytes, GL_STREAM_DRAW);
        gl.EnableVertexAttribArray(location);
        // GL records the buffer bound to GL_ARRAY_BUFFER at this call, so the bind above must come
        // first. Without a layout the stride is 0, which GL reads as tightly packed.
        gl.VertexAttribPointer(location, format.size, format.type, format.normalized,
                               GLsizei(layout ? layout->stride() : 0),
                               reinterpret_cast<const void*>(uintptr_t(attribute->offset())));
    }
    return true;
}
} // namespace

// Writes unsupported only when it returns false. Once the vertex array exists there is no early
// return: a failure clears drawn and falls through to the clean-up, and a new failure path must do
// the same or leak GL objects.
bool RasterizeMetalDraw(GLuint framebuffer, const MTLRenderPassDescriptor& pass, MetalEncoderBindings& bindings,
                        const MetalDrawCall& call, std::string& unsupported)
{
    if (!bindings.pipeline)
    {
        unsupported = "a draw without a pipeline state";
        return false;
    }
    if (bindings.fillMode != 0)
    {
        unsupported = "wireframe fill";
        return false;
    }
    const GLuint program = bindings.pipeline->GLProgram();
    // A pipeline without a program supplies the reason itself.
    if (!program)
    {
        unsupported = bindings.pipeline->Unsupported();
        return false;
    }
    // Stays open until the function returns, so the clean-up below still runs in this context.
    MetalGLScope scope;
    if (!scope || !framebuffer)
    {
        unsupported = "an OpenGL ES 3.0 framebuffer";
        return false;
    }
    const GLESDispatch& gl = scope.gl();
    const MTLRenderPipelineDescriptor& pipeline = bindings.pipeline->Description();
    const MetalTranslatedFunction& vertex = pipeline.vertexFunction()->Translation();
    const MetalTranslatedFunction& fragment = pipeline.fragmentFunction()->Translation();

    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    GLuint vertexArray = 0;
    gl.GenVertexArrays(1, &vertexArray);
    // A fresh vertex array starts with its attributes disabled and also records the index buffer,
    // so it is bound before either is set up.
    gl.BindVertexArray(vertexArray);
    std::vector<GLuint> glBuffers, samplers;
    bool drawn = SetUpAttributes(gl, vertex, pipeline.vertexDescriptor(), bindings, glBuffers, unsupported);
    if (drawn)
    {
        // Must come before the uniform and texture steps, which write to the program in use.
        gl.UseProgram(program);
        SetFunctionConstants(gl, program, vertex, bindings.vertexBuffers);
        SetFunctionConstants(gl, program, fragment, bindings.fragmentBuffers);
        BindFunctionTextures(gl, program, fragment, bindings, samplers);
        ApplyFixedState(gl, pass, bindings);
        const GLenum mode = FromTable(kGLPrimitives, call.primitiveType);
        if (call.indexBuffer)
        {
            GLuint indices = 0;
            gl.GenBuffers(1, &indices);
            glBuffers.push_back(indices);
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
            // Indices are 16-bit: 6 of them take 12 bytes, so offset 100 fits a buffer of 112
            // bytes and is refused at 111.
            const NSUInteger bytes = call.count * 2;
            if (call.indexOffset + bytes <= call.indexBuffer->length())
            {
                gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(bytes),
                              static_cast<const uint8_t*>(call.indexBuffer->contents()) + call.indexOffset,
                              GL_STREAM_DRAW);
                // Only the slice this draw uses was uploaded, so reading starts at offset 0,
                // passed as a null pointer.
                gl.DrawElements(mode, GLsizei(call.count), GL_UNSIGNED_SHORT, nullptr);
            }
            else
            {
                unsupported = "indices past the end of their buffer";
                drawn = false;
            }
        }
        else
            gl.DrawArrays(mode, GLint(call.vertexStart), GLsizei(call.count));
    }
    // Pairs of (unit, sampler object).
    for (size_t i = 0; i + 1 < samplers.size(); i += 2)
    {
        // A sampler left on a unit would override the parameters of whatever texture is sampled
        // there next.
        gl.BindSampler(samplers[i], 0);
        gl.DeleteSamplers(1, &samplers[i + 1]);
    }
    gl.DeleteBuffers(GLsizei(glBuffers.size()), glBuffers.data());
    RestorePassState(gl);
    gl.DeleteVertexArrays(1, &vertexArray);
    return drawn;
}
