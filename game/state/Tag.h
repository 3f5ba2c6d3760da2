/*
 * Holds the tag texts as compile-time constants, so code that compares or assigns tags shares one
 * spelling.
 */
#pragma once
// The tags scene data may give objects.
#include <string_view>

namespace Game {

class Tag {
public:
    // The class is only a scope for the constants and can't be created.
    Tag() = delete;

    static constexpr std::string_view Untagged = "Untagged";
    static constexpr std::string_view Respawn = "Respawn";
    static constexpr std::string_view Finish = "Finish";
    static constexpr std::string_view EditorOnly = "EditorOnly";
    static constexpr std::string_view MainCamera = "MainCamera";
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view GameController = "GameController";
    static constexpr std::string_view Bullet = "Bullet";
    static constexpr std::string_view FX = "FX";
    static constexpr std::string_view Missile = "Missile";
    // The text has a space that the identifier lacks: Character1 is "Character 1", so the two
    // don't match letter for letter.
    static constexpr std::string_view Character1 = "Character 1";
    static constexpr std::string_view Character2 = "Character 2";
};

}  // namespace Game
