#pragma once
// A struck part of an enemy's body. Least form: what a bullet asks of it.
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
};

}  // namespace Game
