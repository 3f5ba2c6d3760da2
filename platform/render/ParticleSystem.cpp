/*
 * Spawns, moves and retires particles on the CPU, and tracks whether the system is playing,
 * emitting or paused. Simulate advances a step: it ages and moves the live particles, then spawns
 * new ones at the emission rate, while Emit spawns at once whatever the state. A system that stops
 * emitting plays on until its last particle is gone. Calls with children pass false on, so each
 * system found changes only its own state.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/math/Scalar.h"
#include "platform/render/Rendering.h"
#include "platform/scene/SceneObject.h"

namespace engine {

ParticleSystem::~ParticleSystem() { detail::LeaveLiveSet(&detail::RenderSets::particles, particlePlace_); }

void ParticleSystem::OnCreate() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnabled() {
    Renderer::OnEnabled();
    detail::EnterLiveSet(&detail::RenderSets::particles, *this, particlePlace_);
}

void ParticleSystem::OnDisabled() {
    Renderer::OnDisabled();
    detail::LeaveLiveSet(&detail::RenderSets::particles, particlePlace_);
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : Owner().FindAllInChildren<ParticleSystem>(Inactive::Exclude)) p->Play(false);
        return;
    }
    // Resuming from a pause keeps the clock, while a start after a stop begins again at 0.
    if (!playing_ || !emitting_) {
        if (!paused_) time_ = 0.0f;
    }
    playing_ = true;
    emitting_ = true;
    paused_ = false;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior how) {
    if (withChildren) {
        for (ParticleSystem* p : Owner().FindAllInChildren<ParticleSystem>(Inactive::Include)) p->Stop(false, how);
        return;
    }
    emitting_ = false;
    paused_ = false;
    emitDebt_ = 0.0f;
    if (how == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    // Particles still alive keep the system playing, so that Simulate can age them out.
    playing_ = !particles_.empty();
}

void ParticleSystem::Pause(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : Owner().FindAllInChildren<ParticleSystem>(Inactive::Include)) p->Pause(false);
        return;
    }
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : Owner().FindAllInChildren<ParticleSystem>(Inactive::Include)) p->Clear(false);
        return;
    }
    particles_.clear();
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    ++emitCalls_;
    for (int i = 0; i < count; ++i) Spawn();
}

float ParticleSystem::NextUnit() {
    // xorshift32: the particles' own spread, apart from the game's generator.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1: at most 16777215 /
    // 16777216.
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    ++emitCalls_;
    lastEmitParams_ = params;
    for (int i = 0; i < count; ++i) Spawn(&params);
}

void ParticleSystem::Spawn(const EmitParams* params) {
    // A full system skips the spawn silently: no random numbers are drawn and the total does not
    // rise.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const Transform& t = GetTransform();
    const float yaw = NextUnit() * 360.0f;
    const float tilt = NextUnit() * spreadAngle;
    // The tilt leans the direction away from forward by less than spreadAngle and the yaw picks
    // the side, so the particles fill a cone.
    const Quat spread = Quat::FromAxisAngle(Vec3::Forward(), yaw) * Quat::FromAxisAngle(Vec3::Right(), tilt);
    const Vec3 dir = t.Rotation() * (spread * Vec3::Forward());
    Particle p;
    // Outside world space the particle starts at zero with an unrotated velocity, as both are then
    // relative to the system.
    p.position = worldSpace ? t.Position() : Vec3{};
    p.velocity = worldSpace ? dir * startSpeed : (spread * Vec3::Forward()) * startSpeed;
    p.lifetime = p.remaining = startLifetime;
    p.size = startSize;
    p.color = startColor;
    if (params) {
        if (params->position) p.position = *params->position;
        if (params->velocity) p.velocity = *params->velocity;
        if (params->startSize) p.size = *params->startSize;
        if (params->startLifetime) p.lifetime = p.remaining = *params->startLifetime;
        if (params->startColor) p.color = *params->startColor;
    }
    particles_.push_back(p);
    ++emittedTotal_;
}

void ParticleSystem::Simulate(float seconds) {
    if (paused_ || seconds <= 0.0f) return;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remaining -= seconds;
        if (p.remaining <= 0.0f) {
            // The last particle fills the gap, so order is not kept; i stays put so that the moved
            // one is aged in this step too.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= 9.81f * gravity * seconds;
        p.position += p.velocity * seconds;
        ++i;
    }
    if (emitting_) {
        time_ += seconds;
        if (!emissionEnabled) emitDebt_ = 0.0f;
        if (emissionEnabled) emitDebt_ += emissionRate * seconds;
        // Whole particles are spawned and the fraction is carried over: at a rate of 10, a step of
        // 0.25 owes 2.5, spawns 2 and leaves 0.5, so the next such step spawns 3.
        const int n = math::FloatToIntSaturating(std::floor(emitDebt_));
        emitDebt_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) Spawn();
        // Checked after spawning, so the step that reaches the duration still emits its share.
        if (!looping && time_ >= duration) emitting_ = false;
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
