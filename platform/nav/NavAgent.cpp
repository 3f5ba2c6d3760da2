/*
 * Ties a scene behaviour to one agent in the Detour crowd that NavState owns. Enabling lists the
 * behaviour with NavState and attaches it; from then on setters push parameters, destinations go
 * through Request, and queries read the crowd agent directly. The link is an index plus the serial
 * of the crowd it came from, and Live checks both on each use. The settings, the destination and
 * the stop flag are kept here, so that they outlast a crowd and can be applied again on the next
 * Attach.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavState.h"

namespace engine {

using nav::FromDt;
using nav::ToDt;

namespace {

// Targets that moved less than this keep the live request.
constexpr float kRetargetDistance = 0.1f;

// Null means inert, and callers answer with a neutral value. A serial mismatch means the index
// came from another crowd, where the same slot may belong to a different agent.
dtCrowdAgent* Live(int index, uint64_t serial) {
    NavState& s = NavState::Get();
    if (index < 0 || !s.crowd || serial != s.serial) return nullptr;
    dtCrowdAgent* ag = s.crowd->getEditableAgent(index);
    return ag && ag->active ? ag : nullptr;
}

void ZeroVelocities(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
}

}  // namespace

// Copies settings only. The crowd index, serial, target and stop flag start at their defaults; a
// shared index would let the copy's Detach remove the source's crowd agent.
NavAgent::NavAgent(const NavAgent& o)
    : Behaviour(o),
      speed_(o.speed_),
      acceleration_(o.acceleration_),
      radius_(o.radius_),
      height_(o.height_),
      baseOffset_(o.baseOffset_),
      stoppingDistance_(o.stoppingDistance_),
      angularSpeed_(o.angularSpeed_),
      autoBraking_(o.autoBraking_),
      avoidancePriority_(o.avoidancePriority_),
      autoRepath_(o.autoRepath_),
      updatePosition_(o.updatePosition_),
      updateRotation_(o.updateRotation_) {}

NavAgent::~NavAgent() {
    // Checked before Get(), because an agent may be destroyed after the navigation state is gone.
    if (!NavState::alive) return;
    Detach();
    std::erase(NavState::Get().agents, this);
}

void NavAgent::OnEnabled() {
    NavState::Install();
    auto& list = NavState::Get().agents;
    // Listed once, and before Attach, so the agent stays registered even if it finds no crowd or
    // no free slot now.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    Attach();
}

void NavAgent::OnDisabled() {
    Detach();
    std::erase(NavState::Get().agents, this);
}

void NavAgent::Attach() {
    NavState& s = NavState::Get();
    // Cleared first, so each early return below leaves the agent inert.
    index_ = -1;
    if (!s.crowd) return;
    dtCrowdAgentParams p{};
    float pos[3];
    ToDt(GetTransform().Position() - Vec3{0.0f, baseOffset_, 0.0f}, pos);
    if (!nav::Finite(FromDt(pos))) {
        Log::Error("A navigation agent stands at a position that is not finite; it stays inert", this);
        return;
    }
    // Added with zeroed parameters. PushParameters fills in the real ones, but it goes through
    // Live and so has to wait until index_ and crowdSerial_ are set.
    const int index = s.crowd->addAgent(pos, &p);
    if (index < 0) {
        Log::Error("The navigation crowd is full; this agent stays inert", this);
        return;
    }
    index_ = index;
    crowdSerial_ = s.serial;
    PushParameters();
    // Takes up a destination kept from an earlier attachment, unless the agent was stopped.
    if (hasTarget_ && !stopped_) Request(destination_);
}

void NavAgent::Detach() {
    NavState& s = NavState::Get();
    // With a stale serial the slot may belong to another agent, so only the index is forgotten.
    if (index_ >= 0 && s.crowd && crowdSerial_ == s.serial) s.crowd->removeAgent(index_);
    index_ = -1;
}

void NavAgent::PushParameters() {
    NavState& s = NavState::Get();
    if (!Live(index_, crowdSerial_)) return;
    dtCrowdAgentParams p{};
    p.radius = radius_;
    p.height = height_;
    p.maxAcceleration = acceleration_;
    p.maxSpeed = speed_;
    // Neighbours within 12 radii steer around each other; the corridor is straightened
    // over 30 radii ahead.
    p.collisionQueryRange = radius_ * 12.0f;
    // The default radius of 0.45 gives 13.5 here and 5.4 for the neighbour range. The floor keeps
    // the range above zero for tiny radii.
    p.pathOptimizationRange = std::max(radius_ * 30.0f, 0.1f);
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    p.queryFilterType = 0;
    p.userData = this;
    s.crowd->updateAgentParameters(index_, &p);
}

// The value is stored even while the agent is inert; the next Attach pushes it.
void NavAgent::SetSpeed(float v) {
    speed_ = v;
    PushParameters();
}
void NavAgent::SetAcceleration(float a) {
    acceleration_ = a;
    PushParameters();
}
void NavAgent::SetRadius(float r) {
    radius_ = r;
    PushParameters();
}
void NavAgent::SetHeight(float h) {
    height_ = h;
    PushParameters();
}

// Lowers the target by the base offset and looks for the nearest polygon within the crowd's own
// search box: with an offset of 1, a target at height 3 is searched around height 2. Leaves
// destination_ untouched, so callers decide what to remember.
bool NavAgent::Request(const Vec3& target) {
    NavState& s = NavState::Get();
    if (!Live(index_, crowdSerial_)) return false;
    const float* e = s.crowd->getQueryHalfExtents();
    Vec3 nearest;
    const dtPolyRef ref = s.Nearest(target - Vec3{0.0f, baseOffset_, 0.0f}, FromDt(e), nearest);
    if (!ref) return false;
    float p[3];
    ToDt(nearest, p);
    return s.crowd->requestMoveTarget(index_, ref, p);
}

bool NavAgent::SetDestination(const Vec3& target) {
    if (!nav::Finite(target)) {
        Log::Error("A navigation agent was given a destination that is not finite", this);
        return false;
    }
    const dtCrowdAgent* ag = Live(index_, crowdSerial_);
    if (!ag) return false;
    // With no target or a failed one, even an unchanged destination must be requested again.
    const bool live = ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
    // destination_ is not updated on this skip, so small moves add up: two steps of 0.06 the same
    // way are 0.12 from the last request, and the second one goes through.
    if (hasTarget_ && !stopped_ && live && Vec3::Distance(target, destination_) < kRetargetDistance) return true;
    // Asked before anything is stored, so a refused target leaves the old destination and the stop
    // flag as they were.
    if (!Request(target)) return false;
    destination_ = target;
    hasTarget_ = true;
    stopped_ = false;
    return true;
}

bool NavAgent::SetPath(const NavPath& path) {
    if (path.Status() == NavPathStatus::Invalid || path.CornerCount() == 0) return false;
    // Only the last corner is used; the crowd plans its own route there.
    return SetDestination(path.Corners().back());
}

void NavAgent::Stop() {
    // Set even without a live agent, so a later Attach does not start moving. The destination is
    // kept for Resume.
    stopped_ = true;
    NavState& s = NavState::Get();
    if (dtCrowdAgent* ag = Live(index_, crowdSerial_)) {
        s.crowd->resetMoveTarget(index_);
        ZeroVelocities(*ag);
    }
}

void NavAgent::Resume() {
    // Without this, calling Resume on a moving agent would repeat the request and reset its
    // corridor.
    if (!stopped_) return;
    stopped_ = false;
    if (hasTarget_) Request(destination_);
}

void NavAgent::SetNextPosition(const Vec3& position) {
    if (!nav::Finite(position)) {
        Log::Error("A navigation agent was given a position that is not finite", this);
        return;
    }
    NavState& s = NavState::Get();
    dtCrowdAgent* ag = Live(index_, crowdSerial_);
    if (!ag) return;
    // An agent in this state has no valid polygon to move from, so it is placed afresh.
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
        Warp(position);
        return;
    }
    float p[3];
    ToDt(position - Vec3{0.0f, baseOffset_, 0.0f}, p);
    // Slides along the mesh from the corridor's current position and can stop at an edge. npos
    // takes the corridor's result, so NextPosition may differ from the position given.
    ag->corridor.movePosition(p, s.query.get(), &s.filter);
    dtVcopy(ag->npos, ag->corridor.getPos());
}

Vec3 NavAgent::NextPosition() const {
    const dtCrowdAgent* ag = Live(index_, crowdSerial_);
    if (!ag) return GetTransform().Position();
    return FromDt(ag->npos) + Vec3{0.0f, baseOffset_, 0.0f};
}

bool NavAgent::Warp(const Vec3& position) {
    if (!nav::Finite(position)) {
        Log::Error("A navigation agent was warped to a position that is not finite", this);
        return false;
    }
    NavState& s = NavState::Get();
    dtCrowdAgent* ag = Live(index_, crowdSerial_);
    if (!ag) return false;
    Vec3 nearest;
    const dtPolyRef ref = s.Nearest(position - Vec3{0.0f, baseOffset_, 0.0f}, FromDt(s.crowd->getQueryHalfExtents()), nearest);
    if (!ref) return false;
    float p[3];
    ToDt(nearest, p);
    // The boundary, neighbours and corners cleared below describe the old place and would
    // otherwise steer the agent from there.
    ag->corridor.reset(ref, p);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    ag->nneis = 0;
    ag->ncorners = 0;
    ag->desiredSpeed = 0;
    dtVcopy(ag->npos, p);
    ZeroVelocities(*ag);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    // The corridor reset dropped the route, so a kept destination has to be planned again from the
    // new place.
    if (hasTarget_ && !stopped_) Request(destination_);
    else s.crowd->resetMoveTarget(index_);
    return true;
}

Vec3 NavAgent::Velocity() const {
    const dtCrowdAgent* ag = Live(index_, crowdSerial_);
    return ag ? FromDt(ag->vel) : Vec3{};
}

void NavAgent::SetVelocity(const Vec3& velocity) {
    if (!nav::Finite(velocity)) {
        Log::Error("A navigation agent was given a velocity that is not finite", this);
        return;
    }
    // Overwrites the crowd's actual velocity; its next step accelerates from this value, so an
    // owner that moves itself can feed back its real motion.
    if (dtCrowdAgent* ag = Live(index_, crowdSerial_)) ToDt(velocity, ag->vel);
}

Vec3 NavAgent::DesiredVelocity() const {
    const dtCrowdAgent* ag = Live(index_, crowdSerial_);
    return ag ? FromDt(ag->nvel) : Vec3{};
}

bool NavAgent::PathPending() const {
    const dtCrowdAgent* ag = Live(index_, crowdSerial_);
    if (!ag) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavAgent::HasPath() const {
    const dtCrowdAgent* ag = Live(index_, crowdSerial_);
    return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
}

float NavAgent::RemainingDistance() const {
    const dtCrowdAgent* ag = Live(index_, crowdSerial_);
    if (!ag) return math::kInfinity;
    if (ag->targetState == DT_CROWDAGENT_TARGET_NONE) return 0.0f;
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return math::kInfinity;
    // A valid target with no corners left counts as reached.
    if (ag->ncorners == 0) return 0.0f;
    // The crowd keeps only the next few corners. Unless the last one is flagged as the path's end,
    // their sum would be too short, so the distance counts as unknown.
    if ((ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) == 0) return math::kInfinity;
    float total = 0.0f;
    const float* from = ag->npos;
    // Sums from the agent through each corner in turn: 3 to the first and 4 more to the end give
    // 7.
    for (int i = 0; i < ag->ncorners; ++i) {
        total += dtVdist(from, &ag->cornerVerts[i * 3]);
        from = &ag->cornerVerts[i * 3];
    }
    return total;
}

// Lists the same settings the copy constructor takes over; a new setting belongs in both places.
// Crowd link, target and stop flag are left out as runtime state.
ENGINE_DESCRIBE(NavAgent) {
    type.Field("speed", &NavAgent::speed_);
    type.Field("acceleration", &NavAgent::acceleration_);
    type.Field("radius", &NavAgent::radius_);
    type.Field("height", &NavAgent::height_);
    type.Field("baseOffset", &NavAgent::baseOffset_);
    type.Field("stoppingDistance", &NavAgent::stoppingDistance_);
    type.Field("angularSpeed", &NavAgent::angularSpeed_);
    type.Field("autoBraking", &NavAgent::autoBraking_);
    type.Field("avoidancePriority", &NavAgent::avoidancePriority_);
    type.Field("autoRepath", &NavAgent::autoRepath_);
    type.Field("updatePosition", &NavAgent::updatePosition_);
    type.Field("updateRotation", &NavAgent::updateRotation_);
}

}  // namespace engine
