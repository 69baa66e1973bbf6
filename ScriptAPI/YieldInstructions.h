/*
 * Declares the class tree of yieldable script objects: the asset requests derive from
 * AsyncOperation and so count as YieldInstruction too, while WWW derives straight from
 * System::Object and does not convert to a YieldInstruction.
 */
#pragma once
// What coroutines yield to the engine (skeletons).
#include "Platform/ScriptRuntime/Registration.h"

namespace DivivUvozev
{
class YieldInstruction : public System::Object {};
class WaitForSeconds : public YieldInstruction
{
public:
    float m_Seconds = 0;
};
class WaitForFixedUpdate : public YieldInstruction {};
class WaitForEndOfFrame : public YieldInstruction {};
class Coroutine : public YieldInstruction {};
class AsyncOperation : public YieldInstruction {};
class AssetBundleCreateRequest : public AsyncOperation {};
class AssetBundleRequest : public AsyncOperation {};
class ResourceRequest : public AsyncOperation {};
class WWW : public System::Object {};
} // namespace DivivUvozev
