#pragma once
// Attribute classes the engine tests fields, methods and classes for.
#include "Platform/ScriptRuntime/Attribute.h"

namespace DivivUvozev
{
class SerializeField : public System::Attribute {};
class HideInInspector : public System::Attribute {};
class SerializePrivateVariables : public System::Attribute {};
class FormerlySerializedAsAttribute : public System::Attribute {};
class RPC : public System::Attribute {};
class ImageEffectOpaque : public System::Attribute {};
class ImageEffectTransformsToLDR : public System::Attribute {};
} // namespace DivivUvozev
