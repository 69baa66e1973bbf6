/*
 * Replaces the asset's text, routes the four kinds of transfer through TransferObject and
 * registers the class.
 */
#include "Runtime/Assets/TextAsset.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

bool TextAsset::SetScriptText(const EngineString& text, bool)
{
    m_Script = text;
    return true;
}

const EngineString& TextAsset::GetScriptClassName() const
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid even after the asset is destroyed.
    static const EngineString empty;
    return empty;
}

void TextAsset::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void TextAsset::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void TextAsset::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void TextAsset::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void TextAsset::RegisterClass() { RegisterObjectClass<TextAsset>("TextAsset", false); }
