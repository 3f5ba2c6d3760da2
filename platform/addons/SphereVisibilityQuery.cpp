#include "platform/addons/SphereVisibilityQuery.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/render/Camera.h"
#include "platform/scene/FrameLoop.h"

namespace engine {

namespace {

struct Registry {
    std::vector<SphereVisibilityQuery*> queries;
    bool installed = false;
    int iterating = 0;
};

Registry& R() {
    static Registry r;
    return r;
}

void EvaluateAll() {
    Registry& r = R();
    ++r.iterating;
    for (size_t i = 0; i < r.queries.size(); ++i)
        if (SphereVisibilityQuery* q = r.queries[i]) q->Evaluate();
    if (--r.iterating == 0) std::erase(r.queries, nullptr);
}

}  // namespace

SphereVisibilityQuery::SphereVisibilityQuery() {
    Registry& r = R();
    if (!r.installed) {
        r.installed = true;
        FrameLoop::AddSlot(FrameSlot::Visibility, EvaluateAll);
    }
    r.queries.push_back(this);
}

SphereVisibilityQuery::~SphereVisibilityQuery() {
    Registry& r = R();
    auto it = std::find(r.queries.begin(), r.queries.end(), this);
    if (it == r.queries.end()) return;
    if (r.iterating > 0)
        *it = nullptr;
    else
        r.queries.erase(it);
}

void SphereVisibilityQuery::SetCamera(Camera* camera) { camera_ = Ref<Camera>(camera); }
Camera* SphereVisibilityQuery::GetCamera() const { return camera_.TryGet(); }

void SphereVisibilityQuery::SetSpheres(std::span<const BoundingSphere> spheres) {
    if (disposed_) return;
    spheres_ = spheres;
    count_ = std::min<int>(count_, static_cast<int>(spheres.size()));
    Reset();
}

void SphereVisibilityQuery::SetCount(int count) {
    if (disposed_) return;
    if (count < 0 || static_cast<size_t>(count) > spheres_.size()) {
        Log::Error("A visibility query was given " + text::IntToText(count) + " spheres for an array of " +
                   text::IntToText(static_cast<int>(spheres_.size())) + "; the count stays " +
                   text::IntToText(count_));
        return;
    }
    count_ = count;
    Reset();
}

void SphereVisibilityQuery::SetBands(std::span<const float> distances) {
    bands_.assign(distances.begin(), distances.end());
    passable_ = 0;
    while (passable_ < static_cast<int>(bands_.size()) && std::isfinite(bands_[static_cast<size_t>(passable_)]))
        ++passable_;
}

void SphereVisibilityQuery::Reset() {
    state_.assign(static_cast<size_t>(count_), kInitialState);
    reportAll_ = true;
    ++generation_;
}

bool SphereVisibilityQuery::IsVisible(int index) const {
    if (index < 0 || index >= count_) throw IndexOutOfRange();
    return (state_[static_cast<size_t>(index)] & 1) != 0;
}

int SphereVisibilityQuery::Band(int index) const {
    if (index < 0 || index >= count_) throw IndexOutOfRange();
    return state_[static_cast<size_t>(index)] >> 1;
}

int SphereVisibilityQuery::QueryVisible(std::span<int> buffer) const {
    int n = 0;
    for (int i = 0; i < count_ && static_cast<size_t>(n) < buffer.size(); ++i)
        if (state_[static_cast<size_t>(i)] & 1) buffer[static_cast<size_t>(n++)] = i;
    return n;
}

void SphereVisibilityQuery::Dispose() {
    disposed_ = true;
    enabled_ = false;
    spheres_ = {};
    count_ = 0;
    state_.clear();
    camera_.Reset();
    callback_ = nullptr;
}

void SphereVisibilityQuery::Evaluate() {
    if (disposed_ || !enabled_) return;
    Camera* camera = camera_.TryGet();
    if (!camera) return;
    Evaluate(camera->FrustumPlanes());
}

namespace {

constexpr int kBlock = 256;

// The states of `n` spheres (band * 2 + in view), with no branch on the data so that the
// compiler can run several spheres at once. In view: no plane has the sphere wholly behind.
// Bands are ascending and compared on squared distances: the surface is at least b away when
// |c - ref| >= b + r; only the bands before the first one that is not finite can be passed.
// A sphere with a part that is not finite is out of view in the last band.
void Classify(const BoundingSphere* __restrict spheres, int n, const Plane* __restrict planes,
              const float* __restrict bands, int passable, int lastBand, Vec3 reference, int32_t* __restrict out) {
    float d2[kBlock], radius[kBlock];
    int32_t finite[kBlock];
    for (int j = 0; j < n; ++j) {
        const float x = spheres[j].position.x, y = spheres[j].position.y, z = spheres[j].position.z;
        const float r = spheres[j].radius;
        // x * 0 is 0 exactly when x is finite.
        finite[j] = x * 0.0f + y * 0.0f + z * 0.0f + r * 0.0f == 0.0f;
        int32_t in = 1;
        for (int p = 0; p < 6; ++p)
            in &= planes[p].normal.x * x + planes[p].normal.y * y + planes[p].normal.z * z + planes[p].distance >= -r;
        out[j] = in;
        const float dx = x - reference.x, dy = y - reference.y, dz = z - reference.z;
        d2[j] = dx * dx + dy * dy + dz * dz;
        radius[j] = r;
    }
    for (int b = 0; b < passable; ++b)
        for (int j = 0; j < n; ++j) {
            const float t = bands[b] + radius[j];
            out[j] += 2 * ((t <= 0.0f) | (d2[j] >= t * t));
        }
    for (int j = 0; j < n; ++j) out[j] = finite[j] ? out[j] : lastBand * 2;
}

}  // namespace

void SphereVisibilityQuery::Evaluate(const std::array<Plane, 6>& planes) {
    const uint64_t generation = generation_;
    const bool reportAll = reportAll_;
    reportAll_ = false;
    int32_t fresh[kBlock];
    for (int start = 0; start < count_; start += kBlock) {
        const int n = std::min(kBlock, count_ - start);
        Classify(spheres_.data() + start, n, planes.data(), bands_.data(), passable_, static_cast<int>(bands_.size()),
                 reference_, fresh);
        int32_t* known = state_.data() + start;
        if (!reportAll && std::memcmp(known, fresh, sizeof(int32_t) * size_t(n)) == 0) continue;
        for (int j = 0; j < n; ++j) {
            if (!reportAll && known[j] == fresh[j]) continue;
            known[j] = fresh[j];
            if (!callback_) continue;
            callback_(VisibilityChange{start + j, (fresh[j] & 1) != 0, fresh[j] >> 1});
            // The callback may hand over a new array or count, or new bands: this pass ends.
            if (generation != generation_ || disposed_) return;
        }
    }
}

}  // namespace engine
