#include <metal_stdlib>
using namespace metal;
struct ffpMtlFShaderInput
{
	float4 v_color;
	float4 texcoord0;
	float3 texcoord1;
	float2 texcoord2;
	float2 texcoord3;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	texturecube<float> tex1 [[texture(1)]], sampler smp1 [[sampler(1)]],
	texture2d<float> tex2 [[texture(2)]], sampler smp2 [[sampler(2)]],
	texture2d<float> tex3 [[texture(3)]], sampler smp3 [[sampler(3)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
	float2 texCoord0 = mtl_i.texcoord0.xy / mtl_i.texcoord0.w;
		float4 texture = tex0.sample(smp0, texCoord0.xy);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color = (texture).rgba * (prev).rgba;
    }
    {
        /* Combiner 1 */
		float4 texture = tex1.sample(smp1, mtl_i.texcoord1.xyz);
		float4 prev = color;
		(void)prev;
        color = (texture).rgba * (prev).rgba;
    }
    {
        /* Combiner 2 */
		float4 texture = tex2.sample(smp2, mtl_i.texcoord2.xy);
		float4 prev = color;
		(void)prev;
        color = (texture).rgba * (prev).rgba;
    }
    {
        /* Combiner 3 */
		float4 texture = tex3.sample(smp3, mtl_i.texcoord3.xy);
		float4 prev = color;
		(void)prev;
        color = (texture).rgba * (prev).rgba;
    }
	mtl_o.fragData0 = color;
	return mtl_o;
};
