#pragma once
// Whether a trigger's other collider is the hero or a classmate: the
// special classmates count either as a copy session on them.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"

inline bool IsCopyPartner(const Ref<DivivUvozev::Collider2D>& other)
{
    if (other == nullptr)
        return false;
    const std::string tag = other->gameObject()->tag()->ToUTF8();
    return tag == "Player" || tag == "Mate";
}
