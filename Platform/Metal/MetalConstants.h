/*
 * Names the numbers that pass between the back end and the Metal classes. The enumerations are
 * unscoped and based on NSUInteger, so their values convert to the NSUInteger parameters without a
 * cast. The numbers are part of the interface and several lists have gaps, so they should not be
 * renumbered or used as indices into packed tables.
 */
#pragma once
// The framework's enumeration values, as the back end passes them. Only the
// values this system uses are named; any other number passes through as is.
#include <cstdint>

using NSUInteger = uint64_t;
using NSInteger = int64_t;

// Where a format has an sRGB twin, the twin is one higher: 70 and 71, 80 and 81, and the even and
// odd PVRTC values from 160 to 167.
enum MTLPixelFormat : NSUInteger
{
    MTLPixelFormatInvalid = 0,
    MTLPixelFormatA8Unorm = 1,
    MTLPixelFormatR8Unorm = 10,
    MTLPixelFormatR16Float = 25,
    MTLPixelFormatRG8Unorm = 30,
    MTLPixelFormatB5G6R5Unorm = 40,
    MTLPixelFormatA1BGR5Unorm = 41,
    MTLPixelFormatABGR4Unorm = 42,
    MTLPixelFormatBGR5A1Unorm = 43,
    MTLPixelFormatR32Float = 55,
    MTLPixelFormatRG16Float = 65,
    MTLPixelFormatRGBA8Unorm = 70,
    MTLPixelFormatRGBA8Unorm_sRGB = 71,
    MTLPixelFormatBGRA8Unorm = 80,
    MTLPixelFormatBGRA8Unorm_sRGB = 81,
    MTLPixelFormatRGBA16Float = 115,
    MTLPixelFormatRGBA32Float = 125,
    MTLPixelFormatPVRTC_RGB_2BPP = 160,
    MTLPixelFormatPVRTC_RGB_2BPP_sRGB = 161,
    MTLPixelFormatPVRTC_RGB_4BPP = 162,
    MTLPixelFormatPVRTC_RGB_4BPP_sRGB = 163,
    MTLPixelFormatPVRTC_RGBA_2BPP = 164,
    MTLPixelFormatPVRTC_RGBA_2BPP_sRGB = 165,
    MTLPixelFormatPVRTC_RGBA_4BPP = 166,
    MTLPixelFormatPVRTC_RGBA_4BPP_sRGB = 167,
    MTLPixelFormatDepth32Float = 252,
    MTLPixelFormatStencil8 = 253,
    MTLPixelFormatDepth24Unorm_Stencil8 = 255,
    MTLPixelFormatDepth32Float_Stencil8 = 260,
};

// There is no 6 in this list.
enum MTLTextureType : NSUInteger
{
    MTLTextureType1D = 0,
    MTLTextureType1DArray = 1,
    MTLTextureType2D = 2,
    MTLTextureType2DArray = 3,
    MTLTextureType2DMultisample = 4,
    MTLTextureTypeCube = 5,
    MTLTextureType3D = 7,
};

// What a pass finds in an attachment at its start: undefined contents, the earlier contents, or
// the clear value.
enum MTLLoadAction : NSUInteger
{
    MTLLoadActionDontCare = 0,
    MTLLoadActionLoad = 1,
    MTLLoadActionClear = 2,
};

// MultisampleResolve writes the resolved samples to the attachment's resolve texture.
enum MTLStoreAction : NSUInteger
{
    MTLStoreActionDontCare = 0,
    MTLStoreActionStore = 1,
    MTLStoreActionMultisampleResolve = 2,
};

// Six vertices make two separate triangles as a list but four as a strip.
enum MTLPrimitiveType : NSUInteger
{
    MTLPrimitiveTypePoint = 0,
    MTLPrimitiveTypeLine = 1,
    MTLPrimitiveTypeLineStrip = 2,
    MTLPrimitiveTypeTriangle = 3,
    MTLPrimitiveTypeTriangleStrip = 4,
};

// The size of an index in bytes is 2 shifted left by the value: 2 for UInt16, 4 for UInt32.
enum MTLIndexType : NSUInteger
{
    MTLIndexTypeUInt16 = 0,
    MTLIndexTypeUInt32 = 1,
};

// The normalized form maps bytes 0 to 255 onto 0.0 to 1.0; plain UChar formats keep the integer
// value.
enum MTLVertexFormat : NSUInteger
{
    MTLVertexFormatInvalid = 0,
    MTLVertexFormatUChar2 = 1,
    MTLVertexFormatUChar3 = 2,
    MTLVertexFormatUChar4 = 3,
    MTLVertexFormatUChar4Normalized = 9,
    MTLVertexFormatHalf2 = 25,
    MTLVertexFormatHalf3 = 26,
    MTLVertexFormatHalf4 = 27,
    MTLVertexFormatFloat = 28,
    MTLVertexFormatFloat2 = 29,
    MTLVertexFormatFloat3 = 30,
    MTLVertexFormatFloat4 = 31,
};

enum MTLVertexStepFunction : NSUInteger
{
    MTLVertexStepFunctionConstant = 0,
    MTLVertexStepFunctionPerVertex = 1,
    MTLVertexStepFunctionPerInstance = 2,
};

// Which side counts as the front depends on the winding set beside it.
enum MTLCullMode : NSUInteger
{
    MTLCullModeNone = 0,
    MTLCullModeFront = 1,
    MTLCullModeBack = 2,
};

enum MTLWinding : NSUInteger
{
    MTLWindingClockwise = 0,
    MTLWindingCounterClockwise = 1,
};

enum MTLTriangleFillMode : NSUInteger
{
    MTLTriangleFillModeFill = 0,
    MTLTriangleFillModeLines = 1,
};

// The values combine as bits: Less is 1, Equal 2 and Greater 4. LessEqual is therefore 3, NotEqual
// 5, GreaterEqual 6 and Always 7.
enum MTLCompareFunction : NSUInteger
{
    MTLCompareFunctionNever = 0,
    MTLCompareFunctionLess = 1,
    MTLCompareFunctionEqual = 2,
    MTLCompareFunctionLessEqual = 3,
    MTLCompareFunctionGreater = 4,
    MTLCompareFunctionNotEqual = 5,
    MTLCompareFunctionGreaterEqual = 6,
    MTLCompareFunctionAlways = 7,
};

// Clamp and wrap differ at the ends: an 8-bit 255 incremented stays 255 with clamp and becomes 0
// with wrap.
enum MTLStencilOperation : NSUInteger
{
    MTLStencilOperationKeep = 0,
    MTLStencilOperationZero = 1,
    MTLStencilOperationReplace = 2,
    MTLStencilOperationIncrementClamp = 3,
    MTLStencilOperationDecrementClamp = 4,
    MTLStencilOperationInvert = 5,
    MTLStencilOperationIncrementWrap = 6,
    MTLStencilOperationDecrementWrap = 7,
};

// From SourceColor to the destination alpha pair, the OneMinus form is one above its plain factor.
enum MTLBlendFactor : NSUInteger
{
    MTLBlendFactorZero = 0,
    MTLBlendFactorOne = 1,
    MTLBlendFactorSourceColor = 2,
    MTLBlendFactorOneMinusSourceColor = 3,
    MTLBlendFactorSourceAlpha = 4,
    MTLBlendFactorOneMinusSourceAlpha = 5,
    MTLBlendFactorDestinationColor = 6,
    MTLBlendFactorOneMinusDestinationColor = 7,
    MTLBlendFactorDestinationAlpha = 8,
    MTLBlendFactorOneMinusDestinationAlpha = 9,
    MTLBlendFactorSourceAlphaSaturated = 10,
};

// Subtract is source minus destination, ReverseSubtract the other way round. Min and Max ignore
// the blend factors.
enum MTLBlendOperation : NSUInteger
{
    MTLBlendOperationAdd = 0,
    MTLBlendOperationSubtract = 1,
    MTLBlendOperationReverseSubtract = 2,
    MTLBlendOperationMin = 3,
    MTLBlendOperationMax = 4,
};

// Bit flags with red highest and alpha lowest, the reverse of the usual RGBA bit order, so a mask
// must be translated bit by bit. Red with alpha is 9.
enum MTLColorWriteMask : NSUInteger
{
    MTLColorWriteMaskNone = 0,
    MTLColorWriteMaskAlpha = 1,
    MTLColorWriteMaskBlue = 2,
    MTLColorWriteMaskGreen = 4,
    MTLColorWriteMaskRed = 8,
    MTLColorWriteMaskAll = 15,
};

enum MTLSamplerMinMagFilter : NSUInteger
{
    MTLSamplerMinMagFilterNearest = 0,
    MTLSamplerMinMagFilterLinear = 1,
};

enum MTLSamplerMipFilter : NSUInteger
{
    MTLSamplerMipFilterNotMipmapped = 0,
    MTLSamplerMipFilterNearest = 1,
    MTLSamplerMipFilterLinear = 2,
};

// Repeat is 2, not 1.
enum MTLSamplerAddressMode : NSUInteger
{
    MTLSamplerAddressModeClampToEdge = 0,
    MTLSamplerAddressModeRepeat = 2,
};

// MTLCommandBuffer moves through NotEnqueued, Committed and Completed, that is 0, 2 and 4.
enum MTLCommandBufferStatus : NSUInteger
{
    MTLCommandBufferStatusNotEnqueued = 0,
    MTLCommandBufferStatusEnqueued = 1,
    MTLCommandBufferStatusCommitted = 2,
    MTLCommandBufferStatusScheduled = 3,
    MTLCommandBufferStatusCompleted = 4,
    MTLCommandBufferStatusError = 5,
};

// Resource options: 0 is shared storage with the default CPU cache mode.
enum MTLResourceOptions : NSUInteger
{
    MTLResourceOptionCPUCacheModeDefault = 0,
};

// Flags to be combined: a texture both sampled and rendered to has 1 + 4 = 5.
enum MTLTextureUsage : NSUInteger
{
    MTLTextureUsageUnknown = 0,
    MTLTextureUsageShaderRead = 1,
    MTLTextureUsageShaderWrite = 2,
    MTLTextureUsageRenderTarget = 4,
};
