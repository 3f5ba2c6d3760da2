/*
 * Draws a bullet's streak and removes it again. OnCreate prepares the line and hides it,
 * SetupTrail lays out the points and starts the Run routine, and Run animates material, colours
 * and widths frame by frame through a burst phase and a fade phase before destroying the object.
 * Either phase is skipped when its life is 0. The routine can outlast its trail, so it looks the
 * trail up again after each yield.
 */
#include "game/player/ProjectileTrail.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace Game {

// A length of 10 at a spacing of 0.3 gives 33 points; 100 would give 333 and is held to 300.
int32_t ProjectileTrail::PointCount(float length, float spacing) {
    return std::clamp(engine::math::FloatToIntSaturating(length / spacing), 0, maxVertexCount);
}

void ProjectileTrail::OnCreate() {
    // The lives are tuning data, so they are bounded before Run divides by them and loops on them;
    // Run enters a phase only when its life is above 0.
    burstLife = std::clamp(burstLife, 0.0f, 3.0f);
    fadeLife = std::clamp(fadeLife, 0.0f, 10.0f);
    if (!lineRenderer) lineRenderer = Owner().Get<engine::LineRenderer>();
    engine::LineRenderer* line = lineRenderer.TryGet();
    if (line && !lineMaterial) lineMaterial = line->GetMaterial();
    // Hidden until Run has set the material, so an unplaced line never shows.
    if (line) line->SetEnabled(false);
}

void ProjectileTrail::SetupTrail(const engine::Vec3& startPoint, const engine::Vec3& endPoint) {
    engine::LineRenderer* line = lineRenderer.TryGet();
    if (!line) {
        engine::Log::Error("Bullet trail without a line renderer: " + Owner().Name(), this);
        return;
    }
    engine::Vec3 offset = endPoint - startPoint;
    float length = offset.Length();
    // A zero length keeps a zero direction instead of dividing by zero.
    const engine::Vec3 direction = length > 0.0f ? offset / length : engine::Vec3();
    if (length > maxDistance) {
        offset = direction * maxDistance;
        length = maxDistance;
    }
    const int32_t count = PointCount(length, vertexSpacing);
    line->SetPositionCount(count);
    // Spreads the points evenly from the start by fractions of the offset, so the real step is
    // slightly more than the spacing: 10 units over 33 points gives 0.303. With a count of 0 the
    // division is not reached.
    for (int32_t i = 0; i < count; ++i)
        line->SetPosition(i, startPoint + offset * (static_cast<float>(i) / static_cast<float>(count)));
    StartRoutine(Run(this, length, direction));
}

// Static and handed a reference, because the trail may be destroyed between two frames. Length and
// direction are taken by value, since the routine lives on after SetupTrail has returned.
engine::Routine ProjectileTrail::Run(engine::Ref<ProjectileTrail> self, float length, engine::Vec3 direction) {
    ProjectileTrail* t = self.TryGet();
    engine::LineRenderer* line = t->lineRenderer.TryGet();
    engine::Material* material = t->lineMaterial.get();
    const auto setFloat = [&](const char* name, float value) {
        if (material) material->SetFloat(name, value);
    };
    line->SetEnabled(true);
    setFloat("_RandomSeed", engine::Random::Value() * 100.0f);
    const engine::Vec3 wind = direction.Normalized() + engine::Vec3(0.0f, 0.1f, 0.0f);
    if (material) material->SetVector("_Wind", engine::Vec4(wind.x, wind.y, wind.z, 0.0f));
    setFloat("_WindStrength", 0.0f);
    // Shorter streaks get a fainter far end: 40 units of a maximum of 100 give 0.4.
    const float endAlpha = t->maxDistance > 0.0f ? length / t->maxDistance : 0.0f;
    float clock = t->burstLife;
    if (t->burstLife > 0.0f) {
        line->castShadows = false;
        setFloat("_Brightness", t->burstBrightnessMultiplier);
        setFloat("_Tiling", t->noiseScaleBurst * length);
        setFloat("_NoisePanningSpeed", t->noisePanningSpeedBurst);
        setFloat("_NoiseStrength", t->noiseStrengthBurst);
        line->startWidth = t->startWidth;
        line->endWidth = t->endWidth;
        line->startColor = engine::Color(1.0f, 0.0f, 0.0f, 0.0f);
        line->endColor = engine::Color(1.0f, 0.0f, 0.0f, endAlpha);
        while (clock > 0.0f) {
            clock -= engine::Time::Step();
            if (material) material->SetColor("_Color", t->burstColorLife.Evaluate(1.0f - clock / t->burstLife));
            co_yield engine::NextFrame{};
            // Nothing read before the yield can be relied on until this check has passed; a lost
            // trail or line ends the routine quietly.
            t = self.TryGet();
            if (!t || !t->lineRenderer) co_return;
        }
    }
    if (t->fadeLife > 0.0f) {
        line->castShadows = true;
        setFloat("_Brightness", t->fadeBrightnessMultiplier);
        setFloat("_Tiling", t->noiseScaleTrail * length);
        setFloat("_NoisePanningSpeed", t->noisePanningSpeedTrail);
        setFloat("_NoiseStrength", t->noiseStrengthTrail);
        setFloat("_WindStrength", t->windStrength);
        clock = t->fadeLife;
        while (clock > 0.0f) {
            clock -= engine::Time::Step();
            // The last step can take the clock below zero and progress past 1: a life of 3 with
            // 0.01 left and a step of 0.04 gives 1.01. The widths below clamp it.
            const float progress = 1.0f - clock / t->fadeLife;
            if (material) material->SetColor("_Color", t->fadeColorLife.Evaluate(progress));
            line->startColor = engine::Color(progress, 0.0f, 0.0f, 0.0f);
            line->endColor = engine::Color(progress, 0.0f, 0.0f, endAlpha);
            const float span = t->endWidth - t->startWidth;
            // With widths 0.15 and 0.4, half way through a streak whose endAlpha is 0.4, the start
            // is 0.275 wide and the end 0.15 + 0.25 * 0.2 = 0.2.
            line->startWidth = t->startWidth + engine::math::Clamp01(progress) * span;
            line->endWidth = t->startWidth + span * engine::math::Clamp01(progress * endAlpha);
            co_yield engine::NextFrame{};
            t = self.TryGet();
            if (!t || !t->lineRenderer) co_return;
        }
    }
    // Reached either without a yield or right after a passed check, so t is valid here.
    engine::Destroy(engine::Ref<engine::Object>(&t->Owner()));
}

ENGINE_DESCRIBE(ProjectileTrail) {
    ENGINE_FIELD(maxDistance);
    ENGINE_FIELD(vertexSpacing);
    ENGINE_FIELD(burstColorLife);
    ENGINE_FIELD(burstColorLength);
    ENGINE_FIELD(burstLife);
    ENGINE_FIELD(burstBrightnessMultiplier);
    ENGINE_FIELD(startWidth);
    ENGINE_FIELD(noiseScaleBurst);
    ENGINE_FIELD(noiseStrengthBurst);
    ENGINE_FIELD(noisePanningSpeedBurst);
    ENGINE_FIELD(fadeColorLife);
    ENGINE_FIELD(fadeColorLength);
    ENGINE_FIELD(fadeLife);
    ENGINE_FIELD(fadeBrightnessMultiplier);
    ENGINE_FIELD(endWidth);
    ENGINE_FIELD(windStrength);
    ENGINE_FIELD(noiseScaleTrail);
    ENGINE_FIELD(noiseStrengthTrail);
    ENGINE_FIELD(noisePanningSpeedTrail);
}

}  // namespace Game
