#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Particles/ParticleSystemInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(ParticleSystem*)> s_Play{"DivivUvozev.ParticleSystem::Play()"};
InternalCall<void(ParticleSystem*)> s_Stop{"DivivUvozev.ParticleSystem::Stop()"};
InternalCall<void(ParticleSystem*, float, bool)> s_Simulate{"DivivUvozev.ParticleSystem::Simulate(System.Single,System.Boolean)"};
InternalCall<void(ParticleSystem*)> s_Clear{"DivivUvozev.ParticleSystem::Clear()"};
InternalCall<bool(ParticleSystem*)> s_GetIsPlaying{"DivivUvozev.ParticleSystem::get_isPlaying()"};
InternalCall<int32_t(ParticleSystem*)> s_GetParticleCount{"DivivUvozev.ParticleSystem::get_particleCount()"};
InternalCall<float(ParticleSystem*)> s_GetTime{"DivivUvozev.ParticleSystem::get_time()"};
InternalCall<void(ParticleSystem*, float)> s_SetTime{"DivivUvozev.ParticleSystem::set_time(System.Single)"};
InternalCall<float(ParticleSystem*)> s_GetDuration{"DivivUvozev.ParticleSystem::get_duration()"};
InternalCall<float(ParticleSystem*)> s_GetEmissionRate{"DivivUvozev.ParticleSystem::get_emissionRate()"};
InternalCall<void(ParticleSystem*, float)> s_SetEmissionRate{"DivivUvozev.ParticleSystem::set_emissionRate(System.Single)"};
InternalCall<bool(ParticleSystem*)> s_GetEnableEmission{"DivivUvozev.ParticleSystem::get_enableEmission()"};
InternalCall<void(ParticleSystem*, bool)> s_SetEnableEmission{"DivivUvozev.ParticleSystem::set_enableEmission(System.Boolean)"};
InternalCall<bool(ParticleSystem*)> s_GetLoop{"DivivUvozev.ParticleSystem::get_loop()"};
InternalCall<void(ParticleSystem*, bool)> s_SetLoop{"DivivUvozev.ParticleSystem::set_loop(System.Boolean)"};
InternalCall<bool(ParticleSystem*)> s_GetPlayOnAwake{"DivivUvozev.ParticleSystem::get_playOnAwake()"};
InternalCall<void(ParticleSystem*, bool)> s_SetPlayOnAwake{"DivivUvozev.ParticleSystem::set_playOnAwake(System.Boolean)"};
InternalCall<float(ParticleSystem*)> s_GetStartDelay{"DivivUvozev.ParticleSystem::get_startDelay()"};
InternalCall<void(ParticleSystem*, float)> s_SetStartDelay{"DivivUvozev.ParticleSystem::set_startDelay(System.Single)"};
InternalCall<float(ParticleSystem*)> s_GetPlaybackSpeed{"DivivUvozev.ParticleSystem::get_playbackSpeed()"};
InternalCall<void(ParticleSystem*, float)> s_SetPlaybackSpeed{"DivivUvozev.ParticleSystem::set_playbackSpeed(System.Single)"};
InternalCall<float(ParticleSystem*)> s_GetStartLifetime{"DivivUvozev.ParticleSystem::get_startLifetime()"};
InternalCall<void(ParticleSystem*, float)> s_SetStartLifetime{"DivivUvozev.ParticleSystem::set_startLifetime(System.Single)"};
InternalCall<float(ParticleSystem*)> s_GetStartSpeed{"DivivUvozev.ParticleSystem::get_startSpeed()"};
InternalCall<void(ParticleSystem*, float)> s_SetStartSpeed{"DivivUvozev.ParticleSystem::set_startSpeed(System.Single)"};
InternalCall<float(ParticleSystem*)> s_GetStartSize{"DivivUvozev.ParticleSystem::get_startSize()"};
InternalCall<void(ParticleSystem*, float)> s_SetStartSize{"DivivUvozev.ParticleSystem::set_startSize(System.Single)"};
InternalCall<float(ParticleSystem*)> s_GetStartRotation{"DivivUvozev.ParticleSystem::get_startRotation()"};
InternalCall<void(ParticleSystem*, float)> s_SetStartRotation{"DivivUvozev.ParticleSystem::set_startRotation(System.Single)"};
InternalCall<float(ParticleSystem*)> s_GetGravityModifier{"DivivUvozev.ParticleSystem::get_gravityModifier()"};
InternalCall<void(ParticleSystem*, float)> s_SetGravityModifier{"DivivUvozev.ParticleSystem::set_gravityModifier(System.Single)"};
InternalCall<int32_t(ParticleSystem*)> s_GetMaxParticles{"DivivUvozev.ParticleSystem::get_maxParticles()"};
InternalCall<void(ParticleSystem*, int32_t)> s_SetMaxParticles{"DivivUvozev.ParticleSystem::set_maxParticles(System.Int32)"};
InternalCall<void(ParticleSystem*, Color*)> s_GetStartColor{"DivivUvozev.ParticleSystem::INTERNAL_get_startColor(DivivUvozev.Color&)"};
InternalCall<void(ParticleSystem*, Color*)> s_SetStartColor{"DivivUvozev.ParticleSystem::INTERNAL_set_startColor(DivivUvozev.Color&)"};

using PSR = ParticleSystemRenderer;
InternalCall<int32_t(PSR*)> s_GetRenderMode{"DivivUvozev.ParticleSystemRenderer::get_renderMode()"};
InternalCall<void(PSR*, int32_t)> s_SetRenderMode{
    "DivivUvozev.ParticleSystemRenderer::set_renderMode(DivivUvozev.ParticleSystemRenderMode)"};
InternalCall<float(PSR*)> s_GetLengthScale{"DivivUvozev.ParticleSystemRenderer::get_lengthScale()"};
InternalCall<void(PSR*, float)> s_SetLengthScale{"DivivUvozev.ParticleSystemRenderer::set_lengthScale(System.Single)"};
InternalCall<float(PSR*)> s_GetVelocityScale{"DivivUvozev.ParticleSystemRenderer::get_velocityScale()"};
InternalCall<void(PSR*, float)> s_SetVelocityScale{"DivivUvozev.ParticleSystemRenderer::set_velocityScale(System.Single)"};
InternalCall<float(PSR*)> s_GetCameraVelocityScale{"DivivUvozev.ParticleSystemRenderer::get_cameraVelocityScale()"};
InternalCall<void(PSR*, float)> s_SetCameraVelocityScale{
    "DivivUvozev.ParticleSystemRenderer::set_cameraVelocityScale(System.Single)"};
InternalCall<float(PSR*)> s_GetMaxParticleSize{"DivivUvozev.ParticleSystemRenderer::get_maxParticleSize()"};
InternalCall<void(PSR*, float)> s_SetMaxParticleSize{
    "DivivUvozev.ParticleSystemRenderer::set_maxParticleSize(System.Single)"};
InternalCall<Ref<Mesh>(PSR*)> s_GetMesh{"DivivUvozev.ParticleSystemRenderer::get_mesh()"};
InternalCall<void(PSR*, Mesh*)> s_SetMesh{"DivivUvozev.ParticleSystemRenderer::set_mesh(DivivUvozev.Mesh)"};

InternalCallSlot* const kParticleSystemSlots[] = {&s_Play, &s_Stop, &s_Simulate, &s_Clear, &s_GetIsPlaying, &s_GetParticleCount, &s_GetTime, &s_SetTime, &s_GetDuration, &s_GetEmissionRate, &s_SetEmissionRate, &s_GetEnableEmission, &s_SetEnableEmission, &s_GetLoop, &s_SetLoop, &s_GetPlayOnAwake, &s_SetPlayOnAwake, &s_GetStartDelay, &s_SetStartDelay, &s_GetPlaybackSpeed, &s_SetPlaybackSpeed, &s_GetStartLifetime, &s_SetStartLifetime, &s_GetStartSpeed, &s_SetStartSpeed, &s_GetStartSize, &s_SetStartSize, &s_GetStartRotation, &s_SetStartRotation, &s_GetGravityModifier, &s_SetGravityModifier, &s_GetMaxParticles, &s_SetMaxParticles, &s_GetStartColor, &s_SetStartColor,
    &s_GetRenderMode, &s_SetRenderMode, &s_GetLengthScale, &s_SetLengthScale, &s_GetVelocityScale, &s_SetVelocityScale,
    &s_GetCameraVelocityScale, &s_SetCameraVelocityScale, &s_GetMaxParticleSize, &s_SetMaxParticleSize, &s_GetMesh,
    &s_SetMesh};
} // namespace

InternalCallList ParticleSystemInternalCalls() { return kParticleSystemSlots; }
std::vector<std::string> CheckParticleSystemInternalCalls()
{
    return CheckInternalCallLists({ParticleSystemInternalCalls()});
}

void ParticleSystem::Play() { s_Play(this); }
void ParticleSystem::Stop() { s_Stop(this); }
void ParticleSystem::Simulate(float t, bool restart) { s_Simulate(this, t, restart); }
void ParticleSystem::Clear() { s_Clear(this); }
bool ParticleSystem::isPlaying() { return s_GetIsPlaying(this); }
int32_t ParticleSystem::particleCount() { return s_GetParticleCount(this); }
float ParticleSystem::time() { return s_GetTime(this); }
void ParticleSystem::set_time(float value) { s_SetTime(this, value); }
float ParticleSystem::duration() { return s_GetDuration(this); }
float ParticleSystem::emissionRate() { return s_GetEmissionRate(this); }
void ParticleSystem::set_emissionRate(float value) { s_SetEmissionRate(this, value); }
bool ParticleSystem::enableEmission() { return s_GetEnableEmission(this); }
void ParticleSystem::set_enableEmission(bool value) { s_SetEnableEmission(this, value); }
bool ParticleSystem::loop() { return s_GetLoop(this); }
void ParticleSystem::set_loop(bool value) { s_SetLoop(this, value); }
bool ParticleSystem::playOnAwake() { return s_GetPlayOnAwake(this); }
void ParticleSystem::set_playOnAwake(bool value) { s_SetPlayOnAwake(this, value); }
float ParticleSystem::startDelay() { return s_GetStartDelay(this); }
void ParticleSystem::set_startDelay(float value) { s_SetStartDelay(this, value); }
float ParticleSystem::playbackSpeed() { return s_GetPlaybackSpeed(this); }
void ParticleSystem::set_playbackSpeed(float value) { s_SetPlaybackSpeed(this, value); }
float ParticleSystem::startLifetime() { return s_GetStartLifetime(this); }
void ParticleSystem::set_startLifetime(float value) { s_SetStartLifetime(this, value); }
float ParticleSystem::startSpeed() { return s_GetStartSpeed(this); }
void ParticleSystem::set_startSpeed(float value) { s_SetStartSpeed(this, value); }
float ParticleSystem::startSize() { return s_GetStartSize(this); }
void ParticleSystem::set_startSize(float value) { s_SetStartSize(this, value); }
float ParticleSystem::startRotation() { return s_GetStartRotation(this); }
void ParticleSystem::set_startRotation(float value) { s_SetStartRotation(this, value); }
float ParticleSystem::gravityModifier() { return s_GetGravityModifier(this); }
void ParticleSystem::set_gravityModifier(float value) { s_SetGravityModifier(this, value); }
int32_t ParticleSystem::maxParticles() { return s_GetMaxParticles(this); }
void ParticleSystem::set_maxParticles(int32_t value) { s_SetMaxParticles(this, value); }
Color ParticleSystem::startColor()
{
    Color color;
    s_GetStartColor(this, &color);
    return color;
}
void ParticleSystem::set_startColor(Color value) { s_SetStartColor(this, &value); }

ParticleSystemRenderMode PSR::renderMode() { return ParticleSystemRenderMode(s_GetRenderMode(this)); }
void PSR::set_renderMode(ParticleSystemRenderMode value) { s_SetRenderMode(this, int32_t(value)); }
float PSR::lengthScale() { return s_GetLengthScale(this); }
void PSR::set_lengthScale(float value) { s_SetLengthScale(this, value); }
float PSR::velocityScale() { return s_GetVelocityScale(this); }
void PSR::set_velocityScale(float value) { s_SetVelocityScale(this, value); }
float PSR::cameraVelocityScale() { return s_GetCameraVelocityScale(this); }
void PSR::set_cameraVelocityScale(float value) { s_SetCameraVelocityScale(this, value); }
float PSR::maxParticleSize() { return s_GetMaxParticleSize(this); }
void PSR::set_maxParticleSize(float value) { s_SetMaxParticleSize(this, value); }
Ref<Mesh> PSR::mesh() { return s_GetMesh(this); }
void PSR::set_mesh(Ref<Mesh> value) { s_SetMesh(this, value.Get()); }
} // namespace DivivUvozev
