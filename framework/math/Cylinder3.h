#pragma once
// A flat-ended cylinder in world space along forward of its rotation; the length is the
// full distance between the end discs.
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

class Cylinder3 {
public:
    ENGINE_TYPE(Cylinder3, engine::NoBase, "Framework.Cylinder3");

    Cylinder3() = default;
    // Length and radius are stored as absolute values.
    Cylinder3(const engine::Vec3& center, const engine::Quat& rotation, float length, float radius);
    // The two points become the centres of the end discs.
    Cylinder3(const engine::Vec3& startPoint, const engine::Vec3& endPoint, float radius);
    // Centred at startPoint + direction * |length| / 2; the direction is not normalised.
    Cylinder3(const engine::Vec3& startPoint, const engine::Vec3& direction, float length, float radius);

    const engine::Vec3& Center() const { return _center; }
    const engine::Quat& Rotation() const { return _rotation; }
    float Length() const { return _length; }
    float HalfLength() const { return _length / 2.0f; }
    float Radius() const { return _radius; }
    engine::Vec3 StartPoint() const;
    engine::Vec3 EndPoint() const;

    // Strictly inside: points on the side or an end are outside.
    bool Contains(const engine::Vec3& point) const;
    float DistanceTo(const engine::Vec3& point) const;
    engine::Vec3 ClosestPoint(const engine::Vec3& point) const;

private:
    struct Offsets {
        engine::Vec3 onAxis;  // the point's foot on the axis line
        engine::Vec3 axial;   // foot - centre
        engine::Vec3 radial;  // point - foot
    };
    Offsets Split(const engine::Vec3& point) const;

    engine::Vec3 _center;
    engine::Quat _rotation;
    float _length = 0;
    float _radius = 0;
};

}  // namespace Framework
