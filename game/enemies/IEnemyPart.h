#pragma once
// A part of an enemy's body; a struck head part makes a head shot.
#include "platform/reflect/Reflect.h"

namespace engine {
class Rigidbody;
}

namespace Game {

class IEnemyPart {
    ENGINE_INTERFACE(IEnemyPart, "Game.IEnemyPart");

public:
    virtual ~IEnemyPart() = default;
    virtual bool IsHead() const = 0;
    virtual engine::Rigidbody* PartRigidbody() const = 0;
    engine::Rigidbody* GetRigidbody() const { return PartRigidbody(); }
};

}  // namespace Game
