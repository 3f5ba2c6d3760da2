#include "platform/addons/SphereVisibilityQuery.h"

#include <algorithm>
#include <cmath>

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
}

void SphereVisibilityQuery::Reset() {
    visible_.assign(static_cast<size_t>(count_), 1);
    band_.assign(static_cast<size_t>(count_), 0);
    reportAll_ = true;
    ++generation_;
}

bool SphereVisibilityQuery::IsVisible(int index) const {
    if (index < 0 || index >= count_) throw IndexOutOfRange();
    return visible_[static_cast<size_t>(index)] != 0;
}

int SphereVisibilityQuery::Band(int index) const {
    if (index < 0 || index >= count_) throw IndexOutOfRange();
    return band_[static_cast<size_t>(index)];
}

int SphereVisibilityQuery::QueryVisible(std::span<int> buffer) const {
    int n = 0;
    for (int i = 0; i < count_ && static_cast<size_t>(n) < buffer.size(); ++i)
        if (visible_[static_cast<size_t>(i)]) buffer[static_cast<size_t>(n++)] = i;
    return n;
}

void SphereVisibilityQuery::Dispose() {
    disposed_ = true;
    enabled_ = false;
    spheres_ = {};
    count_ = 0;
    visible_.clear();
    band_.clear();
    camera_.Reset();
    callback_ = nullptr;
}

void SphereVisibilityQuery::Evaluate() {
    if (disposed_ || !enabled_) return;
    Camera* camera = camera_.TryGet();
    if (!camera) return;
    Evaluate(camera->FrustumPlanes());
}

void SphereVisibilityQuery::Evaluate(const std::array<Plane, 6>& planes) {
    const uint64_t generation = generation_;
    const bool reportAll = reportAll_;
    reportAll_ = false;
    const int lastBand = static_cast<int>(bands_.size());
    for (int i = 0; i < count_; ++i) {
        const BoundingSphere& s = spheres_[static_cast<size_t>(i)];
        bool inView = false;
        int band = lastBand;
        if (std::isfinite(s.position.x) && std::isfinite(s.position.y) && std::isfinite(s.position.z) &&
            std::isfinite(s.radius)) {
            inView = true;
            for (const Plane& p : planes)
                if (p.GetDistanceToPoint(s.position) < -s.radius) {
                    inView = false;
                    break;
                }
            const float distance = std::max(0.0f, Vec3::Distance(s.position, reference_) - s.radius);
            band = 0;
            while (band < lastBand && distance >= bands_[static_cast<size_t>(band)]) ++band;
        }
        const size_t k = static_cast<size_t>(i);
        const uint8_t v = inView ? 1 : 0;
        if (!reportAll && visible_[k] == v && band_[k] == band) continue;
        visible_[k] = v;
        band_[k] = band;
        if (callback_) {
            callback_(VisibilityChange{i, inView, band});
            // The callback may hand over a new array or count: this pass ends.
            if (generation != generation_ || disposed_) return;
        }
    }
}

}  // namespace engine
