// Registration of the physics records kept in scene data.
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// Lists the fields that reflection sees for the physics materials, limits, drives and joint
// settings, one block per record. The enums among those fields have no block here, since
// ENGINE_ENUM describes them in the header. RegisterPhysicsTypes then asks for the type of these
// records, the enums and the collider, body and joint components.
ENGINE_DESCRIBE(PhysicsMaterial) {
    ENGINE_FIELD(friction);
    ENGINE_FIELD(bounciness);
}

ENGINE_DESCRIBE(JointLimit) {
    ENGINE_FIELD(limit);
    ENGINE_FIELD(bounciness);
    ENGINE_FIELD(contactDistance);
}

ENGINE_DESCRIBE(JointDrive) {
    ENGINE_FIELD(spring);
    ENGINE_FIELD(damper);
    // Infinity by default, so code that handles the stored value must cope with a non-finite
    // float.
    ENGINE_FIELD(maximumForce);
}

ENGINE_DESCRIBE(SixDofJointSettings) {
    ENGINE_FIELD(anchor);
    ENGINE_FIELD(axis);
    ENGINE_FIELD(secondaryAxis);
    ENGINE_FIELD(autoConfigureConnectedAnchor);
    // Its frame depends on the body: the connected body's own, or world space for a joint to the
    // world. With autoConfigureConnectedAnchor set, the bodies' poses supply the anchor instead.
    ENGINE_FIELD(connectedAnchor);
    ENGINE_FIELD(xMotion);
    ENGINE_FIELD(yMotion);
    ENGINE_FIELD(zMotion);
    ENGINE_FIELD(angularXMotion);
    ENGINE_FIELD(angularYMotion);
    ENGINE_FIELD(angularZMotion);
    ENGINE_FIELD(linearLimit);
    // Twist about X has separate low and high limits, while Y and Z have one swing limit each.
    ENGINE_FIELD(lowAngularXLimit);
    ENGINE_FIELD(highAngularXLimit);
    ENGINE_FIELD(angularYLimit);
    ENGINE_FIELD(angularZLimit);
    ENGINE_FIELD(rotationDriveMode);
    ENGINE_FIELD(angularXDrive);
    ENGINE_FIELD(angularYZDrive);
    ENGINE_FIELD(slerpDrive);
    ENGINE_FIELD(targetRotation);
    ENGINE_FIELD(configuredInWorldSpace);
    ENGINE_FIELD(breakForce);
    ENGINE_FIELD(breakTorque);
    ENGINE_FIELD(enableCollision);
}

ENGINE_DESCRIBE(HingeJointSettings) {
    ENGINE_FIELD(anchor);
    ENGINE_FIELD(axis);
    ENGINE_FIELD(autoConfigureConnectedAnchor);
    ENGINE_FIELD(connectedAnchor);
    ENGINE_FIELD(useLimits);
    // Both angles default to 0, a range of no width, so they mean little without useLimits.
    ENGINE_FIELD(minAngle);
    ENGINE_FIELD(maxAngle);
    ENGINE_FIELD(bounciness);
    ENGINE_FIELD(useSpring);
    ENGINE_FIELD(spring);
    ENGINE_FIELD(damper);
    ENGINE_FIELD(targetPosition);
    ENGINE_FIELD(useMotor);
    ENGINE_FIELD(motorTargetVelocity);
    ENGINE_FIELD(motorForce);
    ENGINE_FIELD(breakForce);
    ENGINE_FIELD(breakTorque);
    ENGINE_FIELD(enableCollision);
}

// TypeOf is called for its effect and the result dropped.
void RegisterPhysicsTypes() {
    (void)TypeOf<Axis>();
    (void)TypeOf<PhysicsMaterial>();
    (void)TypeOf<CollisionDetection>();
    (void)TypeOf<BodyInterpolation>();
    (void)TypeOf<JointMotion>();
    (void)TypeOf<JointLimit>();
    (void)TypeOf<JointDrive>();
    (void)TypeOf<RotationDriveMode>();
    (void)TypeOf<SixDofJointSettings>();
    (void)TypeOf<HingeJointSettings>();
    (void)TypeOf<Collider>();
    (void)TypeOf<BoxCollider>();
    (void)TypeOf<SphereCollider>();
    (void)TypeOf<CapsuleCollider>();
    (void)TypeOf<MeshCollider>();
    (void)TypeOf<Rigidbody>();
    (void)TypeOf<Joint>();
    (void)TypeOf<HingeJoint>();
    (void)TypeOf<SixDofJoint>();
}

}  // namespace engine
