#pragma once
// Engine render-state codes to Metal values. Codes outside a table's range
// answer the table's first Metal value.
#include <cstdint>

uint32_t GetMetalBlendFactor(int engineFactor);
// Blend operations, stencil operations and cull modes keep their numbers.
uint32_t GetMetalBlendOperation(int engineOperation);
uint32_t GetMetalStencilOperation(int engineOperation);
uint32_t GetMetalCullMode(int engineCull);
// Code 0 (no test) and 8 are both "always".
uint32_t GetMetalCompareFunction(int engineFunction);
