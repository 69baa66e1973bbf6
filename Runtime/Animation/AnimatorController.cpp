/*
 * Loads, checks, owns and frees one controller's constant and the clip binding set built from it.
 * Transfer reads the fields in stream order and ends with a check that may drop the constant, so
 * AwakeFromLoad finds either a constant that passed or null, and builds the set from it.
 * SetController is the other way in and runs the same check. The constant and the set both take
 * their memory from m_Allocator, so the set has to be destroyed before the allocator is reset.
 */
#include "Runtime/Animation/AnimatorController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ClipTransferContext.h"
#include "Runtime/Animation/MuscleClipTransfer.h"
#include "Runtime/Animation/dozivar/animation/ControllerValidation.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"

#include <cstring>
#include <new>
#include <string>

AnimatorController::~AnimatorController()
{
    // GetAsset and GetAnimationSetBindings hand out raw pointers into memory that ReleaseConstant
    // frees, so the users are told while those pointers still hold.
    NotifyObjectUsers(kOnDidModifyAnimatorController);
    m_TOS.Clear();
    ReleaseConstant();
    m_AnimationClips.clear();
}

void AnimatorController::ReleaseConstant()
{
    // Destroying the set needs the allocator's blocks, hence before Reset. The constant gets no
    // destructor call: its pointer is cleared and its memory goes with the blocks.
    DestroyControllerBindingSet(m_BindingSet, m_Allocator);
    m_BindingSet = nullptr;
    m_Controller = nullptr;
    m_Allocator.Reset();
}

void AnimatorController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // An existing set is kept when the object wakes again. Without a constant there is nothing to
    // bind and the set stays null.
    if (m_BindingSet != nullptr || m_Controller == nullptr)
        return;
    RegisterAnimationClips();
    const std::vector<PPtr<AnimationClip>> clips = GetAnimationClips();
    m_BindingSet = CreateControllerBindingSet(m_Controller, clips, m_Allocator);
}

void AnimatorController::SetController(dozivar::ControllerConstant* constant, std::uint32_t size,
                                       const dozivar::NameTable& names, std::vector<PPtr<AnimationClip>> clips)
{
    // The old set describes the old constant. The allocator is not reset here, because the new
    // constant already lies in it; the next AwakeFromLoad builds the new set.
    DestroyControllerBindingSet(m_BindingSet, m_Allocator);
    m_BindingSet = nullptr;
    m_Controller = constant;
    m_ControllerSize = size;
    m_TOS = names;
    m_AnimationClips = std::move(clips);
    CheckLoadedConstant(false);
}

void AnimatorController::CheckLoadedConstant(bool refused)
{
    // This text is reported when the read itself was refused, since the validator is then not run
    // on a partly filled constant. Otherwise the validator receives the string to state its own
    // reason.
    std::string fault = "its data is damaged or does not fit in memory";
    if (!refused && (m_Controller == nullptr || dozivar::ValidateControllerConstant(*m_Controller, fault)))
        return;
    ErrorString(Format("AnimatorController '%s' cannot be played (%s); its controller is dropped", GetName(),
                       fault.c_str()),
                GetInstanceID());
    ReleaseConstant();
}

template<class TransferFunction> void AnimatorController::TransferConstant(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        // A type tree pass describes the layout and needs no data, so it walks a temporary
        // constant and leaves m_Controller, which may be null, alone.
        dozivar::ControllerConstant shape;
        transfer.BeginTransfer("m_Controller", "ControllerConstant", &shape, 0);
        shape.Transfer(transfer);
        transfer.EndTransfer();
    }
    else
    {
        // A read arrives here with null, cleared in Transfer, and so gets a fresh block. A write
        // uses the existing constant, or creates an empty one if there is none.
        if (m_Controller == nullptr)
        {
            m_Allocator.Reset();
            if (m_ControllerSize != 0)
                m_Allocator.AddBlock(m_ControllerSize);
            void* block = m_Allocator.Allocate(sizeof(dozivar::ControllerConstant),
                                               dozivar::kBlobAlignment<dozivar::ControllerConstant>);
            if (block == nullptr)
                return RefuseClipRead(transfer);
            std::memset(block, 0, sizeof(dozivar::ControllerConstant));
            m_Controller = new (block) dozivar::ControllerConstant();
        }
        m_Controller->Transfer(transfer);
    }
}

template<class TransferFunction> void AnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        // The clip list is the one member this class offers to reference remapping; the constant
        // stays untouched.
        transfer.Transfer(m_AnimationClips, "m_AnimationClips");
        return;
    }
    else
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
            transfer.SetVersion(2);
        if constexpr (TransferFunction::IsReading())
        {
            DestroyControllerBindingSet(m_BindingSet, m_Allocator);
            m_BindingSet = nullptr;
            m_Controller = nullptr;
        }
        // Must come before the constant: TransferConstant reserves a block of this many bytes, or
        // none up front when it is 0.
        transfer.Transfer(m_ControllerSize, "m_ControllerSize");
        ClipTransferContext context;
        context.allocator = &m_Allocator;
        // Nested transfers reach the allocator through the user data. The context lives on this
        // stack frame, so the outer pointer is put back before the function ends.
        void* const outerUserData = transfer.GetUserData();
        transfer.SetUserData(&context);
        TransferConstant(transfer);
        transfer.SetUserData(outerUserData);
        m_TOS.Transfer(transfer);
        transfer.Transfer(m_AnimationClips, "m_AnimationClips");
        transfer.Align();
        // Runs after the last field, so dropping the constant does not change how much of the
        // stream is read.
        if constexpr (TransferFunction::IsReading())
            CheckLoadedConstant(context.refused);
    }
}

void AnimatorController::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void AnimatorController::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void AnimatorController::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void AnimatorController::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void AnimatorController::RegisterClass() { RegisterObjectClass<AnimatorController>("AnimatorController", false); }

void AnimatorController::InitializeClass()
{
    // A changed clip reaches the controller's users as a changed controller.
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnDidModifyMotion,
        [](Object* receiver, int, MessageData&) {
            static_cast<AnimatorController*>(receiver)->NotifyObjectUsers(kOnDidModifyAnimatorController);
        },
        kNoParameter);
}
