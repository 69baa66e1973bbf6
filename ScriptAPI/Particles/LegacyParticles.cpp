// Script side of the legacy particle components: every member is one
// internal call.
#include "ScriptAPI/Core/LegacyParticleComponents.h"
#include "ScriptAPI/Particles/LegacyParticleInternalCalls.h"

namespace DivivUvozev
{
namespace
{
using System::Array;

InternalCall<bool(ParticleEmitter*)> s_EmitterGetEnabled{"DivivUvozev.ParticleEmitter::get_enabled()"};
InternalCall<void(ParticleEmitter*, bool)> s_EmitterSetEnabled{
    "DivivUvozev.ParticleEmitter::set_enabled(System.Boolean)"};
InternalCall<bool(ParticleEmitter*)> s_EmitterGetEmit{"DivivUvozev.ParticleEmitter::get_emit()"};
InternalCall<void(ParticleEmitter*, bool)> s_EmitterSetEmit{"DivivUvozev.ParticleEmitter::set_emit(System.Boolean)"};
InternalCall<float(ParticleEmitter*)> s_EmitterGetMinSize{"DivivUvozev.ParticleEmitter::get_minSize()"};
InternalCall<void(ParticleEmitter*, float)> s_EmitterSetMinSize{
    "DivivUvozev.ParticleEmitter::set_minSize(System.Single)"};
InternalCall<float(ParticleEmitter*)> s_EmitterGetMaxSize{"DivivUvozev.ParticleEmitter::get_maxSize()"};
InternalCall<void(ParticleEmitter*, float)> s_EmitterSetMaxSize{
    "DivivUvozev.ParticleEmitter::set_maxSize(System.Single)"};
InternalCall<float(ParticleEmitter*)> s_EmitterGetMinEnergy{"DivivUvozev.ParticleEmitter::get_minEnergy()"};
InternalCall<void(ParticleEmitter*, float)> s_EmitterSetMinEnergy{
    "DivivUvozev.ParticleEmitter::set_minEnergy(System.Single)"};
InternalCall<float(ParticleEmitter*)> s_EmitterGetMaxEnergy{"DivivUvozev.ParticleEmitter::get_maxEnergy()"};
InternalCall<void(ParticleEmitter*, float)> s_EmitterSetMaxEnergy{
    "DivivUvozev.ParticleEmitter::set_maxEnergy(System.Single)"};
InternalCall<float(ParticleEmitter*)> s_EmitterGetMinEmission{"DivivUvozev.ParticleEmitter::get_minEmission()"};
InternalCall<void(ParticleEmitter*, float)> s_EmitterSetMinEmission{
    "DivivUvozev.ParticleEmitter::set_minEmission(System.Single)"};
InternalCall<float(ParticleEmitter*)> s_EmitterGetMaxEmission{"DivivUvozev.ParticleEmitter::get_maxEmission()"};
InternalCall<void(ParticleEmitter*, float)> s_EmitterSetMaxEmission{
    "DivivUvozev.ParticleEmitter::set_maxEmission(System.Single)"};
InternalCall<float(ParticleEmitter*)> s_EmitterGetEmitterVelocityScale{
    "DivivUvozev.ParticleEmitter::get_emitterVelocityScale()"};
InternalCall<void(ParticleEmitter*, float)> s_EmitterSetEmitterVelocityScale{
    "DivivUvozev.ParticleEmitter::set_emitterVelocityScale(System.Single)"};
InternalCall<void(ParticleEmitter*, Vector3*)> s_EmitterGetWorldVelocity{
    "DivivUvozev.ParticleEmitter::INTERNAL_get_worldVelocity(DivivUvozev."
    "Vector3&)"};
InternalCall<void(ParticleEmitter*, Vector3*)> s_EmitterSetWorldVelocity{
    "DivivUvozev.ParticleEmitter::INTERNAL_set_worldVelocity(DivivUvozev."
    "Vector3&)"};
InternalCall<void(ParticleEmitter*, Vector3*)> s_EmitterGetLocalVelocity{
    "DivivUvozev.ParticleEmitter::INTERNAL_get_localVelocity(DivivUvozev."
    "Vector3&)"};
InternalCall<void(ParticleEmitter*, Vector3*)> s_EmitterSetLocalVelocity{
    "DivivUvozev.ParticleEmitter::INTERNAL_set_localVelocity(DivivUvozev."
    "Vector3&)"};
InternalCall<void(ParticleEmitter*, Vector3*)> s_EmitterGetRndVelocity{
    "DivivUvozev.ParticleEmitter::INTERNAL_get_rndVelocity(DivivUvozev.Vector3&"
    ")"};
InternalCall<void(ParticleEmitter*, Vector3*)> s_EmitterSetRndVelocity{
    "DivivUvozev.ParticleEmitter::INTERNAL_set_rndVelocity(DivivUvozev.Vector3&"
    ")"};
InternalCall<bool(ParticleEmitter*)> s_EmitterGetUseWorldSpace{"DivivUvozev.ParticleEmitter::get_useWorldSpace()"};
InternalCall<void(ParticleEmitter*, bool)> s_EmitterSetUseWorldSpace{
    "DivivUvozev.ParticleEmitter::set_useWorldSpace(System.Boolean)"};
InternalCall<bool(ParticleEmitter*)> s_EmitterGetRndRotation{"DivivUvozev.ParticleEmitter::get_rndRotation()"};
InternalCall<void(ParticleEmitter*, bool)> s_EmitterSetRndRotation{
    "DivivUvozev.ParticleEmitter::set_rndRotation(System.Boolean)"};
InternalCall<float(ParticleEmitter*)> s_EmitterGetAngularVelocity{"DivivUvozev.ParticleEmitter::get_angularVelocity()"};
InternalCall<void(ParticleEmitter*, float)> s_EmitterSetAngularVelocity{
    "DivivUvozev.ParticleEmitter::set_angularVelocity(System.Single)"};
InternalCall<float(ParticleEmitter*)> s_EmitterGetRndAngularVelocity{
    "DivivUvozev.ParticleEmitter::get_rndAngularVelocity()"};
InternalCall<void(ParticleEmitter*, float)> s_EmitterSetRndAngularVelocity{
    "DivivUvozev.ParticleEmitter::set_rndAngularVelocity(System.Single)"};
InternalCall<bool(ParticleAnimator*)> s_AnimatorGetDoesAnimateColor{
    "DivivUvozev.ParticleAnimator::get_doesAnimateColor()"};
InternalCall<void(ParticleAnimator*, bool)> s_AnimatorSetDoesAnimateColor{
    "DivivUvozev.ParticleAnimator::set_doesAnimateColor(System.Boolean)"};
InternalCall<void(ParticleAnimator*, Vector3*)> s_AnimatorGetWorldRotationAxis{
    "DivivUvozev.ParticleAnimator::INTERNAL_get_"
    "worldRotationAxis(DivivUvozev.Vector3&)"};
InternalCall<void(ParticleAnimator*, Vector3*)> s_AnimatorSetWorldRotationAxis{
    "DivivUvozev.ParticleAnimator::INTERNAL_set_"
    "worldRotationAxis(DivivUvozev.Vector3&)"};
InternalCall<void(ParticleAnimator*, Vector3*)> s_AnimatorGetLocalRotationAxis{
    "DivivUvozev.ParticleAnimator::INTERNAL_get_"
    "localRotationAxis(DivivUvozev.Vector3&)"};
InternalCall<void(ParticleAnimator*, Vector3*)> s_AnimatorSetLocalRotationAxis{
    "DivivUvozev.ParticleAnimator::INTERNAL_set_"
    "localRotationAxis(DivivUvozev.Vector3&)"};
InternalCall<float(ParticleAnimator*)> s_AnimatorGetSizeGrow{"DivivUvozev.ParticleAnimator::get_sizeGrow()"};
InternalCall<void(ParticleAnimator*, float)> s_AnimatorSetSizeGrow{
    "DivivUvozev.ParticleAnimator::set_sizeGrow(System.Single)"};
InternalCall<void(ParticleAnimator*, Vector3*)> s_AnimatorGetRndForce{
    "DivivUvozev.ParticleAnimator::INTERNAL_get_rndForce(DivivUvozev.Vector3&"
    ")"};
InternalCall<void(ParticleAnimator*, Vector3*)> s_AnimatorSetRndForce{
    "DivivUvozev.ParticleAnimator::INTERNAL_set_rndForce(DivivUvozev.Vector3&"
    ")"};
InternalCall<void(ParticleAnimator*, Vector3*)> s_AnimatorGetForce{
    "DivivUvozev.ParticleAnimator::INTERNAL_get_force(DivivUvozev.Vector3&)"};
InternalCall<void(ParticleAnimator*, Vector3*)> s_AnimatorSetForce{
    "DivivUvozev.ParticleAnimator::INTERNAL_set_force(DivivUvozev.Vector3&)"};
InternalCall<float(ParticleAnimator*)> s_AnimatorGetDamping{"DivivUvozev.ParticleAnimator::get_damping()"};
InternalCall<void(ParticleAnimator*, float)> s_AnimatorSetDamping{
    "DivivUvozev.ParticleAnimator::set_damping(System.Single)"};
InternalCall<bool(ParticleAnimator*)> s_AnimatorGetAutodestruct{"DivivUvozev.ParticleAnimator::get_autodestruct()"};
InternalCall<void(ParticleAnimator*, bool)> s_AnimatorSetAutodestruct{
    "DivivUvozev.ParticleAnimator::set_autodestruct(System.Boolean)"};
InternalCall<float(WorldParticleCollider*)> s_ColliderGetBounceFactor{
    "DivivUvozev.WorldParticleCollider::get_bounceFactor()"};
InternalCall<void(WorldParticleCollider*, float)> s_ColliderSetBounceFactor{
    "DivivUvozev.WorldParticleCollider::set_bounceFactor(System.Single)"};
InternalCall<float(WorldParticleCollider*)> s_ColliderGetCollisionEnergyLoss{
    "DivivUvozev.WorldParticleCollider::get_collisionEnergyLoss()"};
InternalCall<void(WorldParticleCollider*, float)> s_ColliderSetCollisionEnergyLoss{
    "DivivUvozev.WorldParticleCollider::set_"
    "collisionEnergyLoss(System.Single)"};
InternalCall<int32_t(WorldParticleCollider*)> s_ColliderGetCollidesWith{
    "DivivUvozev.WorldParticleCollider::get_collidesWith()"};
InternalCall<void(WorldParticleCollider*, int32_t)> s_ColliderSetCollidesWith{
    "DivivUvozev.WorldParticleCollider::set_collidesWith(DivivUvozev."
    "LayerMask)"};
InternalCall<bool(WorldParticleCollider*)> s_ColliderGetSendCollisionMessage{
    "DivivUvozev.WorldParticleCollider::get_sendCollisionMessage()"};
InternalCall<void(WorldParticleCollider*, bool)> s_ColliderSetSendCollisionMessage{
    "DivivUvozev.WorldParticleCollider::set_"
    "sendCollisionMessage(System.Boolean)"};
InternalCall<float(WorldParticleCollider*)> s_ColliderGetMinKillVelocity{
    "DivivUvozev.WorldParticleCollider::get_minKillVelocity()"};
InternalCall<void(WorldParticleCollider*, float)> s_ColliderSetMinKillVelocity{
    "DivivUvozev.WorldParticleCollider::set_minKillVelocity(System.Single)"};
InternalCall<int32_t(ParticleRenderer*)> s_RendererGetParticleRenderMode{
    "DivivUvozev.ParticleRenderer::get_particleRenderMode()"};
InternalCall<void(ParticleRenderer*, int32_t)> s_RendererSetParticleRenderMode{
    "DivivUvozev.ParticleRenderer::set_particleRenderMode(DivivUvozev."
    "ParticleRenderMode)"};
InternalCall<float(ParticleRenderer*)> s_RendererGetLengthScale{"DivivUvozev.ParticleRenderer::get_lengthScale()"};
InternalCall<void(ParticleRenderer*, float)> s_RendererSetLengthScale{
    "DivivUvozev.ParticleRenderer::set_lengthScale(System.Single)"};
InternalCall<float(ParticleRenderer*)> s_RendererGetVelocityScale{"DivivUvozev.ParticleRenderer::get_velocityScale()"};
InternalCall<void(ParticleRenderer*, float)> s_RendererSetVelocityScale{
    "DivivUvozev.ParticleRenderer::set_velocityScale(System.Single)"};
InternalCall<float(ParticleRenderer*)> s_RendererGetCameraVelocityScale{
    "DivivUvozev.ParticleRenderer::get_cameraVelocityScale()"};
InternalCall<void(ParticleRenderer*, float)> s_RendererSetCameraVelocityScale{
    "DivivUvozev.ParticleRenderer::set_cameraVelocityScale(System.Single)"};
InternalCall<float(ParticleRenderer*)> s_RendererGetMaxParticleSize{
    "DivivUvozev.ParticleRenderer::get_maxParticleSize()"};
InternalCall<void(ParticleRenderer*, float)> s_RendererSetMaxParticleSize{
    "DivivUvozev.ParticleRenderer::set_maxParticleSize(System.Single)"};
InternalCall<int32_t(ParticleRenderer*)> s_RendererGetUvAnimationXTile{
    "DivivUvozev.ParticleRenderer::get_uvAnimationXTile()"};
InternalCall<void(ParticleRenderer*, int32_t)> s_RendererSetUvAnimationXTile{
    "DivivUvozev.ParticleRenderer::set_uvAnimationXTile(System.Int32)"};
InternalCall<int32_t(ParticleRenderer*)> s_RendererGetUvAnimationYTile{
    "DivivUvozev.ParticleRenderer::get_uvAnimationYTile()"};
InternalCall<void(ParticleRenderer*, int32_t)> s_RendererSetUvAnimationYTile{
    "DivivUvozev.ParticleRenderer::set_uvAnimationYTile(System.Int32)"};
InternalCall<float(ParticleRenderer*)> s_RendererGetUvAnimationCycles{
    "DivivUvozev.ParticleRenderer::get_uvAnimationCycles()"};
InternalCall<void(ParticleRenderer*, float)> s_RendererSetUvAnimationCycles{
    "DivivUvozev.ParticleRenderer::set_uvAnimationCycles(System.Single)"};
InternalCall<int32_t(ParticleEmitter*)> s_EmitterGetParticleCount{"DivivUvozev.ParticleEmitter::get_particleCount()"};
InternalCall<Ref<Array>(ParticleEmitter*)> s_EmitterGetParticles{"DivivUvozev.ParticleEmitter::get_particles()"};
InternalCall<void(ParticleEmitter*, Array*)> s_EmitterSetParticles{
    "DivivUvozev.ParticleEmitter::set_particles(DivivUvozev.Particle[])"};
InternalCall<void(ParticleEmitter*)> s_EmitterClearParticles{"DivivUvozev.ParticleEmitter::ClearParticles()"};
InternalCall<void(ParticleEmitter*, int32_t)> s_EmitterEmit{"DivivUvozev.ParticleEmitter::Emit(System.Int32)"};
InternalCall<Ref<Array>(ParticleAnimator*)> s_AnimatorGetColorAnimation{
    "DivivUvozev.ParticleAnimator::get_colorAnimation()"};
InternalCall<void(ParticleAnimator*, Array*)> s_AnimatorSetColorAnimation{
    "DivivUvozev.ParticleAnimator::set_colorAnimation(DivivUvozev.Color[])"};

InternalCallSlot* const kLegacyParticleSlots[] = {
    &s_EmitterGetEnabled, &s_EmitterSetEnabled, &s_EmitterGetEmit, &s_EmitterSetEmit, &s_EmitterGetMinSize,
    &s_EmitterSetMinSize, &s_EmitterGetMaxSize, &s_EmitterSetMaxSize, &s_EmitterGetMinEnergy, &s_EmitterSetMinEnergy,
    &s_EmitterGetMaxEnergy, &s_EmitterSetMaxEnergy, &s_EmitterGetMinEmission, &s_EmitterSetMinEmission,
    &s_EmitterGetMaxEmission, &s_EmitterSetMaxEmission, &s_EmitterGetEmitterVelocityScale,
    &s_EmitterSetEmitterVelocityScale, &s_EmitterGetWorldVelocity, &s_EmitterSetWorldVelocity,
    &s_EmitterGetLocalVelocity, &s_EmitterSetLocalVelocity, &s_EmitterGetRndVelocity, &s_EmitterSetRndVelocity,
    &s_EmitterGetUseWorldSpace, &s_EmitterSetUseWorldSpace, &s_EmitterGetRndRotation, &s_EmitterSetRndRotation,
    &s_EmitterGetAngularVelocity, &s_EmitterSetAngularVelocity, &s_EmitterGetRndAngularVelocity,
    &s_EmitterSetRndAngularVelocity, &s_AnimatorGetDoesAnimateColor, &s_AnimatorSetDoesAnimateColor,
    &s_AnimatorGetWorldRotationAxis, &s_AnimatorSetWorldRotationAxis, &s_AnimatorGetLocalRotationAxis,
    &s_AnimatorSetLocalRotationAxis, &s_AnimatorGetSizeGrow, &s_AnimatorSetSizeGrow, &s_AnimatorGetRndForce,
    &s_AnimatorSetRndForce, &s_AnimatorGetForce, &s_AnimatorSetForce, &s_AnimatorGetDamping, &s_AnimatorSetDamping,
    &s_AnimatorGetAutodestruct, &s_AnimatorSetAutodestruct, &s_ColliderGetBounceFactor, &s_ColliderSetBounceFactor,
    &s_ColliderGetCollisionEnergyLoss, &s_ColliderSetCollisionEnergyLoss, &s_ColliderGetCollidesWith,
    &s_ColliderSetCollidesWith, &s_ColliderGetSendCollisionMessage, &s_ColliderSetSendCollisionMessage,
    &s_ColliderGetMinKillVelocity, &s_ColliderSetMinKillVelocity, &s_RendererGetParticleRenderMode,
    &s_RendererSetParticleRenderMode, &s_RendererGetLengthScale, &s_RendererSetLengthScale, &s_RendererGetVelocityScale,
    &s_RendererSetVelocityScale, &s_RendererGetCameraVelocityScale, &s_RendererSetCameraVelocityScale,
    &s_RendererGetMaxParticleSize, &s_RendererSetMaxParticleSize, &s_RendererGetUvAnimationXTile,
    &s_RendererSetUvAnimationXTile, &s_RendererGetUvAnimationYTile, &s_RendererSetUvAnimationYTile,
    &s_RendererGetUvAnimationCycles, &s_RendererSetUvAnimationCycles, &s_EmitterGetParticleCount,
    &s_EmitterGetParticles, &s_EmitterSetParticles, &s_EmitterClearParticles, &s_EmitterEmit,
    &s_AnimatorGetColorAnimation, &s_AnimatorSetColorAnimation};
} // namespace

InternalCallList LegacyParticleInternalCalls() { return kLegacyParticleSlots; }
std::vector<std::string> CheckLegacyParticleInternalCalls()
{
    return CheckInternalCallLists({LegacyParticleInternalCalls()});
}

bool ParticleEmitter::enabled() { return s_EmitterGetEnabled(this); }
void ParticleEmitter::set_enabled(bool value) { s_EmitterSetEnabled(this, value); }
bool ParticleEmitter::emit() { return s_EmitterGetEmit(this); }
void ParticleEmitter::set_emit(bool value) { s_EmitterSetEmit(this, value); }
float ParticleEmitter::minSize() { return s_EmitterGetMinSize(this); }
void ParticleEmitter::set_minSize(float value) { s_EmitterSetMinSize(this, value); }
float ParticleEmitter::maxSize() { return s_EmitterGetMaxSize(this); }
void ParticleEmitter::set_maxSize(float value) { s_EmitterSetMaxSize(this, value); }
float ParticleEmitter::minEnergy() { return s_EmitterGetMinEnergy(this); }
void ParticleEmitter::set_minEnergy(float value) { s_EmitterSetMinEnergy(this, value); }
float ParticleEmitter::maxEnergy() { return s_EmitterGetMaxEnergy(this); }
void ParticleEmitter::set_maxEnergy(float value) { s_EmitterSetMaxEnergy(this, value); }
float ParticleEmitter::minEmission() { return s_EmitterGetMinEmission(this); }
void ParticleEmitter::set_minEmission(float value) { s_EmitterSetMinEmission(this, value); }
float ParticleEmitter::maxEmission() { return s_EmitterGetMaxEmission(this); }
void ParticleEmitter::set_maxEmission(float value) { s_EmitterSetMaxEmission(this, value); }
float ParticleEmitter::emitterVelocityScale() { return s_EmitterGetEmitterVelocityScale(this); }
void ParticleEmitter::set_emitterVelocityScale(float value) { s_EmitterSetEmitterVelocityScale(this, value); }
Vector3 ParticleEmitter::worldVelocity()
{
    Vector3 value;
    s_EmitterGetWorldVelocity(this, &value);
    return value;
}
void ParticleEmitter::set_worldVelocity(Vector3 value) { s_EmitterSetWorldVelocity(this, &value); }
Vector3 ParticleEmitter::localVelocity()
{
    Vector3 value;
    s_EmitterGetLocalVelocity(this, &value);
    return value;
}
void ParticleEmitter::set_localVelocity(Vector3 value) { s_EmitterSetLocalVelocity(this, &value); }
Vector3 ParticleEmitter::rndVelocity()
{
    Vector3 value;
    s_EmitterGetRndVelocity(this, &value);
    return value;
}
void ParticleEmitter::set_rndVelocity(Vector3 value) { s_EmitterSetRndVelocity(this, &value); }
bool ParticleEmitter::useWorldSpace() { return s_EmitterGetUseWorldSpace(this); }
void ParticleEmitter::set_useWorldSpace(bool value) { s_EmitterSetUseWorldSpace(this, value); }
bool ParticleEmitter::rndRotation() { return s_EmitterGetRndRotation(this); }
void ParticleEmitter::set_rndRotation(bool value) { s_EmitterSetRndRotation(this, value); }
float ParticleEmitter::angularVelocity() { return s_EmitterGetAngularVelocity(this); }
void ParticleEmitter::set_angularVelocity(float value) { s_EmitterSetAngularVelocity(this, value); }
float ParticleEmitter::rndAngularVelocity() { return s_EmitterGetRndAngularVelocity(this); }
void ParticleEmitter::set_rndAngularVelocity(float value) { s_EmitterSetRndAngularVelocity(this, value); }
bool ParticleAnimator::doesAnimateColor() { return s_AnimatorGetDoesAnimateColor(this); }
void ParticleAnimator::set_doesAnimateColor(bool value) { s_AnimatorSetDoesAnimateColor(this, value); }
Vector3 ParticleAnimator::worldRotationAxis()
{
    Vector3 value;
    s_AnimatorGetWorldRotationAxis(this, &value);
    return value;
}
void ParticleAnimator::set_worldRotationAxis(Vector3 value) { s_AnimatorSetWorldRotationAxis(this, &value); }
Vector3 ParticleAnimator::localRotationAxis()
{
    Vector3 value;
    s_AnimatorGetLocalRotationAxis(this, &value);
    return value;
}
void ParticleAnimator::set_localRotationAxis(Vector3 value) { s_AnimatorSetLocalRotationAxis(this, &value); }
float ParticleAnimator::sizeGrow() { return s_AnimatorGetSizeGrow(this); }
void ParticleAnimator::set_sizeGrow(float value) { s_AnimatorSetSizeGrow(this, value); }
Vector3 ParticleAnimator::rndForce()
{
    Vector3 value;
    s_AnimatorGetRndForce(this, &value);
    return value;
}
void ParticleAnimator::set_rndForce(Vector3 value) { s_AnimatorSetRndForce(this, &value); }
Vector3 ParticleAnimator::force()
{
    Vector3 value;
    s_AnimatorGetForce(this, &value);
    return value;
}
void ParticleAnimator::set_force(Vector3 value) { s_AnimatorSetForce(this, &value); }
float ParticleAnimator::damping() { return s_AnimatorGetDamping(this); }
void ParticleAnimator::set_damping(float value) { s_AnimatorSetDamping(this, value); }
bool ParticleAnimator::autodestruct() { return s_AnimatorGetAutodestruct(this); }
void ParticleAnimator::set_autodestruct(bool value) { s_AnimatorSetAutodestruct(this, value); }
float WorldParticleCollider::bounceFactor() { return s_ColliderGetBounceFactor(this); }
void WorldParticleCollider::set_bounceFactor(float value) { s_ColliderSetBounceFactor(this, value); }
float WorldParticleCollider::collisionEnergyLoss() { return s_ColliderGetCollisionEnergyLoss(this); }
void WorldParticleCollider::set_collisionEnergyLoss(float value) { s_ColliderSetCollisionEnergyLoss(this, value); }
LayerMask WorldParticleCollider::collidesWith() { return LayerMask(s_ColliderGetCollidesWith(this)); }
void WorldParticleCollider::set_collidesWith(LayerMask value) { s_ColliderSetCollidesWith(this, value.m_Mask); }
bool WorldParticleCollider::sendCollisionMessage() { return s_ColliderGetSendCollisionMessage(this); }
void WorldParticleCollider::set_sendCollisionMessage(bool value) { s_ColliderSetSendCollisionMessage(this, value); }
float WorldParticleCollider::minKillVelocity() { return s_ColliderGetMinKillVelocity(this); }
void WorldParticleCollider::set_minKillVelocity(float value) { s_ColliderSetMinKillVelocity(this, value); }
ParticleRenderMode ParticleRenderer::particleRenderMode()
{
    return ParticleRenderMode(s_RendererGetParticleRenderMode(this));
}
void ParticleRenderer::set_particleRenderMode(ParticleRenderMode value)
{
    s_RendererSetParticleRenderMode(this, int32_t(value));
}
float ParticleRenderer::lengthScale() { return s_RendererGetLengthScale(this); }
void ParticleRenderer::set_lengthScale(float value) { s_RendererSetLengthScale(this, value); }
float ParticleRenderer::velocityScale() { return s_RendererGetVelocityScale(this); }
void ParticleRenderer::set_velocityScale(float value) { s_RendererSetVelocityScale(this, value); }
float ParticleRenderer::cameraVelocityScale() { return s_RendererGetCameraVelocityScale(this); }
void ParticleRenderer::set_cameraVelocityScale(float value) { s_RendererSetCameraVelocityScale(this, value); }
float ParticleRenderer::maxParticleSize() { return s_RendererGetMaxParticleSize(this); }
void ParticleRenderer::set_maxParticleSize(float value) { s_RendererSetMaxParticleSize(this, value); }
int32_t ParticleRenderer::uvAnimationXTile() { return s_RendererGetUvAnimationXTile(this); }
void ParticleRenderer::set_uvAnimationXTile(int32_t value) { s_RendererSetUvAnimationXTile(this, value); }
int32_t ParticleRenderer::uvAnimationYTile() { return s_RendererGetUvAnimationYTile(this); }
void ParticleRenderer::set_uvAnimationYTile(int32_t value) { s_RendererSetUvAnimationYTile(this, value); }
float ParticleRenderer::uvAnimationCycles() { return s_RendererGetUvAnimationCycles(this); }
void ParticleRenderer::set_uvAnimationCycles(float value) { s_RendererSetUvAnimationCycles(this, value); }
int32_t ParticleEmitter::particleCount() { return s_EmitterGetParticleCount(this); }
System::ArrayOf<Particle> ParticleEmitter::particles()
{
    return System::ArrayOf<Particle>(s_EmitterGetParticles(this));
}
void ParticleEmitter::set_particles(System::ArrayOf<Particle> value) { s_EmitterSetParticles(this, value.Get()); }
void ParticleEmitter::ClearParticles() { s_EmitterClearParticles(this); }
void ParticleEmitter::Emit(int32_t count) { s_EmitterEmit(this, count); }
System::ArrayOf<Color> ParticleAnimator::colorAnimation()
{
    return System::ArrayOf<Color>(s_AnimatorGetColorAnimation(this));
}
void ParticleAnimator::set_colorAnimation(System::ArrayOf<Color> value)
{
    s_AnimatorSetColorAnimation(this, value.Get());
}
} // namespace DivivUvozev
