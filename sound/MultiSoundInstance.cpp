/*
 * Runs the sequence, blend and ambience sounds by steering child sounds fetched from a shared
 * pool. Add methods fetch a child, store it beside its entry at the same index and register it in
 * the common child list, through which commands such as pause, delay and mixer group are passed
 * on. Each update runs the base update first, then starts children that are not playing and hands
 * loops, layers and the current section their volume and pitch factors. Since the pool can take a
 * child back at any time, stored children are resolved through their fetch count before they are
 * driven.
 */
#include "sound/MultiSoundInstance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/math/Noise.h"
#include "framework/math/RandomUtils.h"
#include "platform/math/Random.h"
#include "platform/core/Text.h"
#include "platform/math/Scalar.h"

namespace SoundManager {

namespace {

// Null for a composite child as well as for a null pointer, so callers test the result before
// using settings that exist only on effect sounds, such as looping and rolloff.
EffectSoundInstance* AsEffect(SoundInstance* sound) { return dynamic_cast<EffectSoundInstance*>(sound); }

// Line of the status texts: "<name> (<n>%)".
std::string Whole(float value) { return engine::text::FormatFixed(static_cast<double>(value), 0); }
std::string TwoDecimals(float value) { return engine::text::FormatFixed(static_cast<double>(value), 2); }

}  // namespace

// ---- MultiSoundInstance ----

SoundInstance* MultiSoundInstance::OwnedSound::Get() const {
    // The handle alone is not enough, because a pooled object can be handed out again for another
    // sound. A child registered at fetch count 3 and found at 4 is the same object in a new use,
    // so it resolves to null.
    SoundInstance* s = sound.TryGet();
    if (!s || s->IsPooled() || s->FetchCount() != fetchCount) return nullptr;
    return s;
}

void MultiSoundInstance::DropLostChildren() {
    std::erase_if(_childSounds, [](const OwnedSound& child) { return child.Get() == nullptr; });
}

void MultiSoundInstance::Reset() {
    SoundInstance::Reset();
    // Clearing only forgets the children. Whoever wants them silent must stop them before this
    // point, as StopAndDestroy does.
    _childSounds.clear();
}

MultiSoundInstance& MultiSoundInstance::AddFilter(const SoundFilterPtr& filter) {
    SoundInstance::AddFilter(filter);
    // The base has already been given the filter here, so a null or disabled one stops short of
    // the children only.
    if (!filter || !filter->IsEnabled()) return *this;
    DropLostChildren();
    // Walking by index and resolving each child anew stays valid even if a call on a child changes
    // the list, which would invalidate iterators. The other pass-on loops follow the same pattern.
    for (size_t i = 0; i < _childSounds.size(); ++i)
        if (SoundInstance* child = _childSounds[i].Get()) child->AddFilter(filter);
    return *this;
}

MultiSoundInstance& MultiSoundInstance::Rewind() {
    // Without this a sound that had finished would skip Finish on its next run, as the updates
    // call it only while the flag is clear.
    _hasFinished = false;
    DropLostChildren();
    for (size_t i = 0; i < _childSounds.size(); ++i)
        if (SoundInstance* child = _childSounds[i].Get()) child->Rewind();
    return *this;
}

MultiSoundInstance& MultiSoundInstance::SetPersistant(bool persistant) {
    _isPersistant = persistant;
    DropLostChildren();
    for (size_t i = 0; i < _childSounds.size(); ++i)
        if (SoundInstance* child = _childSounds[i].Get()) child->SetPersistant(persistant);
    return *this;
}

MultiSoundInstance& MultiSoundInstance::SetMixerGroup(const engine::AudioMixerGroup& mixerGroup) {
    _mixerGroup = mixerGroup;
    DropLostChildren();
    for (size_t i = 0; i < _childSounds.size(); ++i)
        if (SoundInstance* child = _childSounds[i].Get()) child->SetMixerGroup(mixerGroup);
    return *this;
}

MultiSoundInstance& MultiSoundInstance::SetDelay(float delayDuration) {
    // Written so that NaN also ends up as 0, since the comparison is false for it; -2 gives 0 as
    // well.
    const float d = delayDuration > 0.0f ? delayDuration : 0.0f;
    // Timer and duration are set together, so a delay already partly run down starts again in
    // full.
    _delayTimer = d;
    _delayDuration = d;
    DropLostChildren();
    for (size_t i = 0; i < _childSounds.size(); ++i)
        if (SoundInstance* child = _childSounds[i].Get()) child->SetDelay(d);
    return *this;
}

std::nullptr_t MultiSoundInstance::StopAndDestroy() {
    // The children have to be stopped while the list still holds them; the base call comes last
    // because it gives up this instance.
    DropLostChildren();
    // Stopping a child changes nothing here, but walk the list as it stands each time.
    for (size_t i = 0; i < _childSounds.size(); ++i)
        if (SoundInstance* child = _childSounds[i].Get()) child->StopAndDestroy();
    return SoundInstance::StopAndDestroy();
}

MultiSoundInstance& MultiSoundInstance::Pause() {
    DropLostChildren();
    for (size_t i = 0; i < _childSounds.size(); ++i)
        if (SoundInstance* child = _childSounds[i].Get()) child->Pause();
    // The state is written directly and SoundInstance::Pause is not called, so the composite
    // becomes Paused even if it was not playing.
    _state = State::Paused;
    return *this;
}

MultiSoundInstance& MultiSoundInstance::Resume() {
    DropLostChildren();
    for (size_t i = 0; i < _childSounds.size(); ++i)
        if (SoundInstance* child = _childSounds[i].Get()) child->Resume();
    _state = State::Playing;
    return *this;
}

// Own records the fetch count as it is now, so the sound must already be fetched for this use.
// Duplicates are not checked: registering twice makes two entries.
void MultiSoundInstance::RegisterChildSound(SoundInstance& sound) { _childSounds.push_back(Own(sound)); }

void MultiSoundInstance::DeregisterChildSound(const SoundInstance& sound) {
    // Compares the object only, not the fetch count, so an entry is found even when its sound has
    // already gone back to the pool. Only the first match is removed, and an unknown sound changes
    // nothing.
    const auto it = std::find_if(_childSounds.begin(), _childSounds.end(),
                                 [&sound](const OwnedSound& child) { return child.sound.TryGet() == &sound; });
    if (it != _childSounds.end()) _childSounds.erase(it);
}

int32_t MultiSoundInstance::ChildCount() {
    DropLostChildren();
    return static_cast<int32_t>(_childSounds.size());
}

engine::Ref<SoundInstance> MultiSoundInstance::ChildAt(int32_t index) {
    // Lost children are dropped before the index is applied, so an index kept from an earlier call
    // can mean a different child or be out of range.
    DropLostChildren();
    if (index < 0 || static_cast<size_t>(index) >= _childSounds.size()) return {};
    return _childSounds[static_cast<size_t>(index)].sound;
}

// Used for first starts and for restarts alike. The position is read at the moment of the call, so
// a child started later begins where the composite is then.
void MultiSoundInstance::StartChild(SoundInstance& child) {
    child.Play(_positionMode, _followTransform, GetTransform().Position());
}

SoundInstance* MultiSoundInstance::FetchChild(const ClipOrBank& sound, float delay,
                                              const Framework::FloatRange& rolloffDistance) {
    // Without a pool nothing can be fetched; the Add methods then return without recording the
    // entry.
    if (!_soundPool) return nullptr;
    SoundInstance* child = sound.Fetch(*_soundPool).TryGet();
    if (!child) return nullptr;
    child->SetDelay(delay);
    // A finished child has to stay fetched: a sequence may replay it for the next repetition or on
    // stepping back, and the composite reads HasFinished from it.
    child->SetAutoDestroy(false);
    // The entry's rolloff applies to a plain clip only. A bank's sound is left as fetched, even
    // when it is a single effect sound.
    if (sound.IsClip())
        if (EffectSoundInstance* effect = AsEffect(child)) effect->SetRolloffDistance(rolloffDistance);
    return child;
}

// ---- SequenceSoundInstance ----

SequenceSoundInstance& SequenceSoundInstance::AddSection(const SectionData& sectionData) {
    // A negative delay becomes 0 here; it acts through the overlap with the previous section.
    SoundInstance* child = FetchChild(sectionData.Sound, sectionData.Delay, sectionData.RolloffDistance);
    // Leaving before either list is touched keeps _sectionSounds and _sectionData the same length,
    // so one index serves both.
    if (!child) return *this;
    if (EffectSoundInstance* effect = AsEffect(child)) effect->SetLooping(sectionData.Loop);
    _sectionSounds.push_back(Own(*child));
    _sectionData.push_back(sectionData);
    RegisterChildSound(*child);
    return *this;
}

int32_t SequenceSoundInstance::GetEffectiveSectionCount() const {
    // Summed in 64 bits so that large repetition counts cannot overflow: two sections of
    // 2,000,000,000 add up to 4,000,000,000, which is then clamped to 2,147,483,647.
    int64_t count = 0;
    for (const SectionData& section : _sectionData) count += section.EffectiveRepititions();
    return static_cast<int32_t>(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX));
}

int32_t SequenceSoundInstance::SectionAt(int32_t effectiveIndex) const {
    // Each section covers a half-open run of effective indices. With effective repetitions 2, 1
    // and 3 the runs are 0-1, 2 and 3-5, so index 2 gives section 1, index 5 gives section 2 and
    // index 6 gives -1.
    int64_t start = 0;
    for (size_t k = 0; k < _sectionData.size(); ++k) {
        const int64_t end = start + _sectionData[k].EffectiveRepititions();
        if (effectiveIndex >= start && effectiveIndex < end) return static_cast<int32_t>(k);
        start = end;
    }
    return -1;
}

SoundInstance* SequenceSoundInstance::CurrentSound() const {
    // Null has two causes: the index lies outside the sections, or the section's child was taken
    // back by the pool. UpdateSound treats both as played out.
    const int32_t k = SectionAt(_effectiveSectionIndex);
    return k < 0 ? nullptr : _sectionSounds[static_cast<size_t>(k)].Get();
}

engine::Ref<SoundInstance> SequenceSoundInstance::GetCurrentSound() const { return engine::Ref<SoundInstance>(CurrentSound()); }

const SectionData* SequenceSoundInstance::GetCurrentData() const {
    const int32_t k = SectionAt(_effectiveSectionIndex);
    // Points into the vector, so the result must not be kept across AddSection or Reset.
    return k < 0 ? nullptr : &_sectionData[static_cast<size_t>(k)];
}

const SectionData* SequenceSoundInstance::GetNextData() const {
    // Adding 1 to the largest index would overflow, which is undefined for signed integers.
    if (_effectiveSectionIndex == INT32_MAX) return nullptr;
    // The next effective index is often the same section again: with 2 repetitions, index 0 has
    // its own section as the next one.
    const int32_t k = SectionAt(_effectiveSectionIndex + 1);
    return k < 0 ? nullptr : &_sectionData[static_cast<size_t>(k)];
}

void SequenceSoundInstance::StepSection(int32_t step) {
    // The outgoing child is rewound so that it starts from its beginning if it is played again.
    // That may be at once: between two repetitions the old and the new child are the same object.
    // The callers check the bounds before stepping.
    if (SoundInstance* current = CurrentSound()) {
        current->Pause();
        current->Rewind();
    }
    _effectiveSectionIndex += step;
    if (SoundInstance* next = CurrentSound()) StartChild(*next);
}

void SequenceSoundInstance::PlayNextSection() {
    // An empty sequence stops here too, as its index 0 is not below -1.
    if (_effectiveSectionIndex >= GetEffectiveSectionCount() - 1) return;
    StepSection(1);
}

void SequenceSoundInstance::PlayPreviousSection() {
    if (_effectiveSectionIndex <= 0) return;
    StepSection(-1);
}

void SequenceSoundInstance::Reset() {
    MultiSoundInstance::Reset();
    _sectionSounds.clear();
    _sectionData.clear();
    // Back to the first section, so that the next use of this instance does not begin in the
    // middle of its new list.
    _effectiveSectionIndex = 0;
}

void SequenceSoundInstance::UpdateSound(float deltaTime) {
    SoundInstance::UpdateSound(deltaTime);
    // The base update can leave this instance pooled; going on would start children for a sound no
    // longer in use.
    if (IsPooled()) return;
    if (_state == State::Playing) {
        SoundInstance* current = CurrentSound();
        const int32_t count = GetEffectiveSectionCount();
        const bool hasNext = _effectiveSectionIndex < count - 1;
        // A section whose sound the pool took back counts as played out.
        if (!current || current->HasFinished()) {
            // Stepping on also covers a lost child, so one missing section does not stall the
            // rest. On the last section, or with no sections at all, the sequence finishes; the
            // flag keeps Finish from running again every frame when the sound is not destroyed
            // automatically.
            if (hasNext) {
                PlayNextSection();
            } else if (!_hasFinished) {
                Finish();
                // Finishing can also end with this instance in the pool, so the state is checked
                // again before anything else is touched.
                if (IsPooled()) return;
            }
        } else if (hasNext) {
            const SectionData* next = GetNextData();
            EffectSoundInstance* effect = AsEffect(current);
            // Only a negative delay overlaps; a positive one is waited out by the child itself.
            // With a delay of -0.5 and a 4 s section at 3.6 s, the 0.4 s left is below 0.5 and the
            // next section starts. A composite section has no length to measure, so the one after
            // it waits until it has finished.
            if (next && next->Delay < 0.0f && effect && effect->Length() - effect->Time() < -next->Delay) {
                // The previous section plays out under the new one.
                ++_effectiveSectionIndex;
                // StepSection is not used here because it would pause and rewind the section that
                // is still sounding.
                if (SoundInstance* started = CurrentSound()) StartChild(*started);
            }
        }
        // Once finished, the last section must not be started again by the check below.
        if (!_hasFinished) {
            if (SoundInstance* playing = CurrentSound()) {
                // This is where the first section gets started, as no earlier step plays it.
                if (!playing->IsPlaying()) StartChild(*playing);
                // Set every playing frame so that changed multipliers reach the child: an own
                // volume of 0.5 under a parent's 0.8 arrives as 0.4. Only the current section gets
                // them; one playing out beneath it keeps its last factors.
                playing->SetParentMultipliers(_volumeMultiplier * _parentVolumeMultiplier,
                                              _pitchMultiplier * _parentPitchMultiplier);
            }
        }
    }
    // Outside the Playing test, so a finished sound is also returned while paused. It stays last
    // because the instance is given up here.
    if (_hasFinished && _autoDestroy) StopAndDestroy();
}

std::string SequenceSoundInstance::GetStatusString() {
    const SectionData* data = GetCurrentData();
    // An empty text list and a lost or passed section read differently: "No sections" only when
    // none was ever added.
    if (!data || !CurrentSound()) return _sectionData.empty() ? "No sections" : "Finished";
    // The position is shown counted from 1, so index 0 of 5 reads (1/5); it is widened first so
    // that adding 1 cannot overflow.
    return data->Sound.GetName() + " (" + engine::text::IntToText(int64_t{_effectiveSectionIndex} + 1) + "/" +
           engine::text::IntToText(GetEffectiveSectionCount()) + ")";
}

// ---- BlendSoundInstance ----

BlendSoundInstance& BlendSoundInstance::SetBlendParameter(float value) {
    // Only stored here; the layers hear the new value at the next playing update. An input of 1.4
    // becomes 1.
    _blendParameter = engine::math::Clamp01(value);
    return *this;
}

std::vector<engine::Ref<SoundInstance>> BlendSoundInstance::Layers() const {
    std::vector<engine::Ref<SoundInstance>> layers;
    layers.reserve(_layerSounds.size());
    // Lost layers stay in as empty handles, so position i here still matches entry i of
    // LayerData().
    for (const OwnedSound& layer : _layerSounds) layers.emplace_back(layer.Get());
    return layers;
}

BlendSoundInstance& BlendSoundInstance::AddLayer(const SoundManager::LayerData& layerData) {
    // The blend's current delay is passed along, so a layer added after SetDelay waits as long as
    // the earlier ones.
    SoundInstance* child = FetchChild(layerData.Sound, _delayDuration, layerData.RolloffDistance);
    if (!child) return *this;
    // A looping effect layer does not end by itself, so a blend with such a layer runs until it is
    // stopped or the layer is lost.
    if (EffectSoundInstance* effect = AsEffect(child)) effect->SetLooping(true);
    _layerSounds.push_back(Own(*child));
    _layerData.push_back(layerData);
    RegisterChildSound(*child);
    return *this;
}

void BlendSoundInstance::Reset() {
    MultiSoundInstance::Reset();
    _blendParameter = 0.0f;
    _layerSounds.clear();
    _layerData.clear();
}

void BlendSoundInstance::UpdateSound(float deltaTime) {
    SoundInstance::UpdateSound(deltaTime);
    if (IsPooled()) return;
    if (_state == State::Playing) {
        // Starts true, so a blend without layers, or with all of them lost, finishes in its first
        // playing update.
        bool allFinished = true;
        for (size_t i = 0; i < _layerSounds.size(); ++i) {
            // A layer the pool took back counts as finished.
            SoundInstance* layer = _layerSounds[i].Get();
            if (!layer) continue;
            // The blend's pitch reaches the layer once, through its parent factor.
            if (!layer->IsPlaying()) StartChild(*layer);
            // The curve weight affects volume only. A weight of 0.25 with an own volume of 0.8 and
            // a parent's 0.5 gives the layer 0.1; pitch is passed on unweighted.
            const float w = _layerData[i].BlendCurve.Evaluate(_blendParameter);
            layer->SetParentMultipliers(_parentVolumeMultiplier * w * _volumeMultiplier,
                                        _parentPitchMultiplier * _pitchMultiplier);
            allFinished = allFinished && layer->HasFinished();
        }
        if (allFinished && !_hasFinished) {
            Finish();
            if (IsPooled()) return;
        }
    }
    if (_hasFinished && _autoDestroy) StopAndDestroy();
}

std::string BlendSoundInstance::GetStatusString() {
    if (_layerSounds.empty()) return "No layers";
    std::string text;
    for (const SoundManager::LayerData& layer : _layerData) {
        // Shows the curve weight alone, without the volume multipliers: 0.25 reads as 25%. Layers
        // whose sound is gone are listed too, since the walk is over the entries.
        const float w = layer.BlendCurve.Evaluate(_blendParameter);
        text += layer.Sound.GetName() + " (" + Whole(w * 100.0f) + "%)\n";
    }
    return text;
}

// ---- AmbienceSoundInstance ----

AmbienceSoundInstance& AmbienceSoundInstance::AddLoop(const LoopData& loopData) {
    SoundInstance* child = FetchChild(loopData.Sound, _delayDuration, loopData.RolloffDistance);
    if (!child) return *this;
    if (EffectSoundInstance* effect = AsEffect(child)) effect->SetLooping(true);
    _loopSounds.push_back(Own(*child));
    _loopData.push_back(loopData);
    // A separate random start for each loop keeps loops with equal settings from swelling and
    // fading together.
    _loopSeeds.push_back(engine::Random::Value());
    RegisterChildSound(*child);
    return *this;
}

AmbienceSoundInstance& AmbienceSoundInstance::AddEffect(const EffectData& effectData) {
    _effectData.push_back(effectData);
    // The first play waits for a random cooldown as well, so effects do not all sound the moment
    // the ambience starts. Cooldowns and entries share one index.
    _effectCooldowns.push_back(effectData.Cooldown.ChooseRandom());
    return *this;
}

engine::Vec3 AmbienceSoundInstance::GetEffectPosition(const EffectData& effectData, const engine::Vec3& center) {
    switch (effectData.SpawnMode) {
        case SpatialMode::XZHemisphere: {
            // The point lies inside the ball, so the chosen distance is an upper limit, not the
            // exact distance. Taking the absolute height folds the lower half up: (0.5, -0.4, 0)
            // at distance 10 becomes the offset (5, 4, 0).
            const engine::Vec3 s = engine::Random::PointInUnitBall();
            const float r = effectData.SpawnDistance.ChooseRandom();
            return center + engine::Vec3{s.x * r, std::fabs(s.y * r), s.z * r};
        }
        case SpatialMode::XZCircle: {
            // The circle lies across the up axis, so the effect keeps the centre's height.
            const engine::Vec3 d = Framework::RandomUtils::InsideUnitCircleOnPlane(engine::Vec3::Up());
            return center + d * effectData.SpawnDistance.ChooseRandom();
        }
        case SpatialMode::XYCircle: {
            // The circle lies across the forward axis, so the effect keeps the centre's depth.
            const engine::Vec3 d = Framework::RandomUtils::InsideUnitCircleOnPlane(engine::Vec3::Forward());
            return center + d * effectData.SpawnDistance.ChooseRandom();
        }
        case SpatialMode::Sphere: {
            // As in the hemisphere case but without the fold, so effects can also appear below the
            // centre.
            const engine::Vec3 s = engine::Random::PointInUnitBall();
            return center + s * effectData.SpawnDistance.ChooseRandom();
        }
        default:
            return center;
    }
}

void AmbienceSoundInstance::DeregisterEffect(const SoundInstance& effect) {
    // A spawned effect sits in both the child list and the effect list, and has to leave both.
    DeregisterChildSound(effect);
    const auto it = std::find_if(_effectSounds.begin(), _effectSounds.end(),
                                 [&effect](const OwnedSound& e) { return e.sound.TryGet() == &effect; });
    if (it != _effectSounds.end()) _effectSounds.erase(it);
}

engine::Ref<SoundInstance> AmbienceSoundInstance::LoopAt(int32_t index) const {
    // An index in range can still give an empty handle, as lost loops keep their place beside
    // their data and seed.
    if (index < 0 || static_cast<size_t>(index) >= _loopSounds.size()) return {};
    return engine::Ref<SoundInstance>(_loopSounds[static_cast<size_t>(index)].Get());
}

engine::Ref<SoundInstance> AmbienceSoundInstance::PlayingEffectAt(int32_t index) const {
    // This list shrinks as effects finish, so an index is not a lasting name for an effect.
    if (index < 0 || static_cast<size_t>(index) >= _effectSounds.size()) return {};
    return engine::Ref<SoundInstance>(_effectSounds[static_cast<size_t>(index)].Get());
}

void AmbienceSoundInstance::Reset() {
    MultiSoundInstance::Reset();
    _effectSounds.clear();
    _loopSounds.clear();
    _effectData.clear();
    _loopData.clear();
    // Sounds, data and seeds are indexed together in UpdateSound, so they must be emptied
    // together.
    _loopSeeds.clear();
    _effectCooldowns.clear();
}

void AmbienceSoundInstance::SpawnEffect(const EffectData& effectData) {
    if (!_soundPool) return;
    SoundInstance* effect = effectData.Sound.Fetch(*_soundPool).TryGet();
    if (!effect) return;
    // FetchChild is not used, so the effect's auto-destroy setting stays as it was fetched.
    effect->SetDelay(_delayDuration);
    // Given once, at spawn: UpdateSound refreshes the loops only, so a later volume or pitch
    // change is heard in effects spawned after it.
    effect->SetParentMultipliers(_parentVolumeMultiplier * _volumeMultiplier, _parentPitchMultiplier * _pitchMultiplier);
    // AddFilter and SetMixerGroup reach only the children present at the time of the call, so a
    // new effect has to be given the filters and the group here.
    for (size_t f = 0; f < _filters.size(); ++f) effect->AddFilter(_filters[f]);
    if (_mixerGroup) effect->SetMixerGroup(_mixerGroup);
    // For a clip the spawn distance range serves as the rolloff range too.
    if (effectData.Sound.IsClip())
        if (EffectSoundInstance* single = AsEffect(effect)) single->SetRolloffDistance(effectData.SpawnDistance);
    // Effects stay where they were placed; they do not follow a moving ambience.
    switch (_positionMode) {
        case PositionMode::FollowingTransform:
            // The transform is used without a test here; UpdateSound has already stopped the
            // ambience if it was gone.
            effect->Play(PositionMode::FixedPosition, {}, GetEffectPosition(effectData, _followTransform->Position()));
            break;
        case PositionMode::FixedPosition:
            effect->Play(PositionMode::FixedPosition, {}, GetEffectPosition(effectData, GetTransform().Position()));
            break;
        default:
            // Without a place in the scene the spawn mode and distance have no part in where the
            // effect plays.
            effect->Play(PositionMode::TwoDimensional, {}, engine::Vec3{});
            break;
    }
    _effectSounds.push_back(Own(*effect));
    RegisterChildSound(*effect);
    // The callback keeps handles and resolves both when it runs, so it does nothing if the
    // ambience or the effect no longer exists by then.
    const engine::Ref<AmbienceSoundInstance> self(this);
    const engine::Ref<SoundInstance> spawned(effect);
    effect->OnFinish([self, spawned] {
        AmbienceSoundInstance* ambience = self.TryGet();
        SoundInstance* e = spawned.TryGet();
        if (ambience && e) ambience->DeregisterEffect(*e);
    });
}

void AmbienceSoundInstance::UpdateSound(float deltaTime) {
    SoundInstance::UpdateSound(deltaTime);
    if (IsPooled()) return;
    // Following a transform that is gone leaves the effects without a centre.
    if (_positionMode == PositionMode::FollowingTransform && !_followTransform) {
        // Must come before the spawning below, which reads the transform's position.
        StopAndDestroy();
        return;
    }
    if (_state == State::Playing) {
        for (size_t i = 0; i < _loopSounds.size(); ++i) {
            const LoopData& data = _loopData[i];
            // The step grows with frame time, so the wander has the same speed at any frame rate:
            // frequency 0.5 over 0.02 s moves the seed by 0.01.
            _loopSeeds[i] += data.VaritaionFrequency * deltaTime;
            SoundInstance* loop = _loopSounds[i].Get();
            if (!loop) continue;
            if (!loop->IsPlaying()) StartChild(*loop);
            const float v = data.VolumeVariationRange.GetValue(Framework::Noise::GetNormalizedPerlin(_loopSeeds[i]));
            // The noise volume is one more factor: 0.8 from the range, 0.5 own and 0.5 parent give
            // 0.2.
            loop->SetParentMultipliers(_parentVolumeMultiplier * (v * _volumeMultiplier),
                                       _parentPitchMultiplier * _pitchMultiplier);
        }
        // Effects that went back to the pool without finishing (a scene change) are forgotten.
        std::erase_if(_effectSounds, [](const OwnedSound& e) { return e.Get() == nullptr; });
        for (size_t i = 0; i < _effectData.size(); ++i) {
            // Cooldowns run only while the ambience is playing, so a pause holds them.
            _effectCooldowns[i] -= deltaTime;
            if (_effectCooldowns[i] > 0.0f) continue;
            SpawnEffect(_effectData[i]);
            // Drawn anew even if nothing could be fetched, so a failing entry waits its turn
            // instead of trying every frame. The overshoot is dropped: 0.01 s left after a 0.02 s
            // frame is -0.01, which spawns one effect and is then replaced.
            _effectCooldowns[i] = _effectData[i].Cooldown.ChooseRandom();
        }
    }
    if (_hasFinished && _autoDestroy) StopAndDestroy();
}

std::string AmbienceSoundInstance::GetStatusString() {
    // Asking for the status also prunes the list, since effects may have been lost since the last
    // update.
    std::erase_if(_effectSounds, [](const OwnedSound& e) { return e.Get() == nullptr; });
    if (_loopSounds.empty() && _effectSounds.empty()) return "No effects or loops";
    std::string text;
    for (size_t i = 0; i < _loopSounds.size(); ++i) {
        const float noise = engine::math::Clamp01(Framework::Noise::GetNormalizedPerlin(_loopSeeds[i]));
        text += "Loop: " + _loopData[i].Sound.GetName() + " (" + TwoDecimals(noise) + "%)\n";
    }
    const engine::Vec3 center = GetTransform().Position();
    for (size_t i = 0; i < _effectSounds.size(); ++i) {
        SoundInstance* effect = _effectSounds[i].Get();
        if (!effect) continue;
        // More effects can be playing than there are entries; those lines take the sound's name.
        const std::string name = i < _effectData.size() ? _effectData[i].Sound.GetName() : effect->Name();
        // Measured from where the ambience is now. The effects stay put, so the figure changes as
        // a following ambience moves.
        const float distance = engine::Vec3::Distance(effect->GetTransform().Position(), center);
        text += "Effect: " + name + " (Distance: " + TwoDecimals(distance) + ")\n";
    }
    return text;
}

// ---- Registration ----

ENGINE_DESCRIBE(SectionData) {
    ENGINE_FIELD(Sound);
    ENGINE_FIELD(RolloffDistance);
    ENGINE_FIELD(Loop);
    ENGINE_FIELD(Repititions).Range(1.0f, static_cast<float>(INT32_MAX));
    ENGINE_FIELD(Delay);
    ENGINE_FIELD(_initialized);
}

ENGINE_DESCRIBE(LayerData) {
    ENGINE_FIELD(Sound);
    ENGINE_FIELD(BlendCurve);
    ENGINE_FIELD(RolloffDistance);
    ENGINE_FIELD(Loop);
    ENGINE_FIELD(_initialized);
}

ENGINE_DESCRIBE(LoopData) {
    ENGINE_FIELD(Sound);
    ENGINE_FIELD(RolloffDistance);
    ENGINE_FIELD(VolumeVariationRange);
    // At 0 the seed stands still and the loop keeps one volume from its range.
    ENGINE_FIELD(VaritaionFrequency).Range(0.0f, std::numeric_limits<float>::max());
    ENGINE_FIELD(_initialized);
}

ENGINE_DESCRIBE(EffectData) {
    ENGINE_FIELD(Sound);
    ENGINE_FIELD(SpawnMode);
    ENGINE_FIELD(SpawnDistance);
    ENGINE_FIELD(Cooldown);
    ENGINE_FIELD(_initialized);
}

}  // namespace SoundManager
