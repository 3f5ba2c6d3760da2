/*
 * Switches the cheat flags and runs the cheat actions from two entrances, the console and the
 * editor's Shift shortcuts. Init subscribes the two steps and makes the registrations; each one
 * puts an entry in the shared Registry and a matching command in Terminal. A flag cheat goes
 * through Toggle from either entrance, so the entry's own state and the flag it points to change
 * together. GuiStep reads the same entries to list what is on. The reset hook clears the flags and
 * empties the registry, after which no shortcut works until cheats are registered again.
 */
#include "game/state/Cheats.h"

#include <map>
#include <vector>

#include "framework/data/StringUtils.h"
#include "framework/engine/Runtime.h"
#include "game/state/GameSettings.h"
#include "game/state/GameSlots.h"
#include "game/state/GameplayManager.h"
#include "game/state/GameState.h"
#include "game/state/SaveSystem.h"
#include "game/state/Terminal.h"
#include "platform/core/Error.h"
#include "platform/core/Reset.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/scene/Startup.h"

namespace Game {

namespace {

struct Registry {
    bool show = true;
    std::vector<Cheats::BoolCheat> boolCheats;
    std::vector<Cheats::ActionCheat> actionCheats;
    std::string enabledText;
};

Registry& R() {
    static Registry registry;
    return registry;
}

// Maps the exact, case-sensitive field name to the flag's address. A new flag must be listed here,
// or RegisterCheat throws for its name, and in ResetFlags, or it survives a reset.
const std::map<std::string, bool*, std::less<>>& Flags() {
    static const std::map<std::string, bool*, std::less<>> flags = {
        {"GodMode", &Cheats::GodMode},
        {"InfiniteAmmo", &Cheats::InfiniteAmmo},
        {"NoMusic", &Cheats::NoMusic},
        {"NoUI", &Cheats::NoUI},
        {"StaticEnemies", &Cheats::StaticEnemies},
        {"PassiveEnemies", &Cheats::PassiveEnemies},
        {"UnlockAllLevels", &Cheats::UnlockAllLevels},
        {"UnlockAllShoes", &Cheats::UnlockAllShoes},
    };
    return flags;
}

// Makes the command word: spaces go and ASCII capitals become small, so "Complete Level" gives
// completelevel and "GodMode" gives godmode. Other characters pass unchanged.
std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

bool ShiftHeld() {
    return engine::Input::GetKey(engine::Key::LeftShift) || engine::Input::GetKey(engine::Key::RightShift);
}

// An empty std::function throws when called, so a slot that nobody has filled is skipped; killall
// and die then still give their reply.
void Call(const std::function<void()>& slot) {
    if (slot) slot();
}

}  // namespace

void Cheats::ResetFlags() noexcept {
    GodMode = false;
    InfiniteAmmo = false;
    NoMusic = false;
    NoUI = false;
    StaticEnemies = false;
    PassiveEnemies = false;
    UnlockAllLevels = false;
    UnlockAllShoes = false;
}

// Both spans look straight into the registry's vectors; a later RegisterCheat or a reset can leave
// them dangling, so do not keep them.
std::span<const Cheats::BoolCheat> Cheats::BoolCheats() noexcept { return R().boolCheats; }
std::span<const Cheats::ActionCheat> Cheats::ActionCheats() noexcept { return R().actionCheats; }

std::string Cheats::Toggle(BoolCheat& cheat) {
    cheat.IsEnabled = !cheat.IsEnabled;
    *cheat.Field = cheat.IsEnabled;
    return cheat.Name + ": " + (cheat.IsEnabled ? "ON" : "OFF");
}

void Cheats::RegisterCheat(std::string_view fieldName, engine::Key shortcut) {
    const auto flag = Flags().find(fieldName);
    // Thrown before anything is changed, so a wrong name leaves no entry and no command behind.
    if (flag == Flags().end()) throw engine::ArgumentError("No cheat flag named " + std::string(fieldName));
    *flag->second = false;
    Registry& r = R();
    // The command keeps the entry's index, not its address, because push_back may move the
    // entries. Taken before the push, it is the new entry's place: 0 for the first flag, 1 for the
    // second.
    const size_t index = r.boolCheats.size();
    r.boolCheats.push_back({Framework::StringUtils::Titelize(fieldName), flag->second, shortcut, false});
    Terminal::RegisterCommand(Lower(fieldName), Terminal::CommandFunction_NoParameters_AlwaysSuccess(
                                                    [index] { return Toggle(R().boolCheats.at(index)); }));
}

// The action is copied into both the entry and the command, so the command does not look in the
// registry. It must not be empty, since neither caller tests it before the call.
void Cheats::RegisterCheat(std::string_view name, engine::Key shortcut, std::function<void()> action) {
    R().actionCheats.push_back({std::string(name), action, shortcut});
    Terminal::RegisterCommand(Lower(name), Terminal::CommandFunction_NoParameters_AlwaysSuccess(
                                               [action, reply = "Cheat: " + std::string(name)] {
                                                   action();
                                                   return reply;
                                               }));
}

void Cheats::FrameStep() {
    if (!Framework::Runtime::IsEditor() || !ShiftHeld()) return;
    Registry& r = R();
    for (BoolCheat& cheat : r.boolCheats)
        if (cheat.Shortcut != engine::Key::None && engine::Input::GetKeyDown(cheat.Shortcut)) Toggle(cheat);
    // An action run from this loop must not register another cheat: growing the vector would
    // invalidate the iteration.
    for (const ActionCheat& cheat : r.actionCheats)
        if (cheat.Shortcut != engine::Key::None && engine::Input::GetKeyDown(cheat.Shortcut)) cheat.Action();
}

const std::string& Cheats::EnabledCheatsText() {
    std::string& text = R().enabledText;
    text.clear();
    for (const BoolCheat& cheat : R().boolCheats) {
        if (!cheat.IsEnabled) continue;
        // The break goes before every name but the first, so the text neither starts nor ends with
        // one.
        if (!text.empty()) text += '\n';
        text += cheat.Name;
    }
    return text;
}

void Cheats::GuiStep() {
    // NoUI hides this list too, so that cheat never shows its own name here.
    if (!Framework::Runtime::IsEditor() || NoUI || !R().show) return;
    if (!GameState::CurrentLevel() && !GameplayManager::HasInstance()) return;
    engine::GuiStyle style = engine::GuiSkin::Label();
    style.alignment = engine::TextAnchor::MiddleLeft;
    style.fontSize = 32;
    engine::Gui::Label(engine::Rect(10.0f, 100.0f, 500.0f, 500.0f), EnabledCheatsText(), style);
}

const std::string& Cheats::KestrowDrawing() {
    static const std::string drawing =
        "        __\r\n"
        "       /  \\\r\n"
        "      | o o|\r\n"
        "      |  v |\r\n"
        "     /|    |\\\r\n"
        "    / |____| \\\r\n"
        "      /    \\\r\n"
        "     ~~    ~~";
    return drawing;
}

const std::string& Cheats::PandaDrawing() {
    static const std::string drawing =
        "   ()__()\r\n"
        "   / o o\\\r\n"
        "  (  (_) )\r\n"
        "  /'-..-'\\\r\n"
        " (  )  (  )\r\n"
        "  `-'  `-'";
    return drawing;
}

void Cheats::Init() {
    using engine::Key;
    Framework::Runtime::UpdateCallback.Subscribe(&Cheats::FrameStep);
    Framework::Runtime::OnGUICallback.Subscribe(&Cheats::GuiStep);
    // The order of these calls is the order of the names on screen.
    RegisterCheat("GodMode", Key::G);
    RegisterCheat("InfiniteAmmo", Key::I);
    RegisterCheat("NoMusic", Key::M);
    RegisterCheat("NoUI", Key::H);
    // Key::None gives no shortcut, as FrameStep skips it; among the ways in, only the command
    // toggles this one.
    RegisterCheat("StaticEnemies", Key::None);
    RegisterCheat("PassiveEnemies", Key::P);
    RegisterCheat("UnlockAllLevels", Key::L);
    RegisterCheat("UnlockAllShoes", Key::U);
    RegisterCheat("Complete Level", Key::C, [] { GameState::CompleteLevel(); });
    RegisterCheat("Restart Level", Key::R, [] { GameState::RestartCurrentLevel(); });
    using AlwaysSuccess = Terminal::CommandFunction_NoParameters_AlwaysSuccess;
    Terminal::RegisterCommand("killall", AlwaysSuccess([] {
                                  Call(GameSlots::Get().killAllEnemies);
                                  return std::string("Genocide confirmed.");
                              }));
    Terminal::RegisterCommand("die", AlwaysSuccess([] {
                                  Call(GameSlots::Get().forcePlayerDeath);
                                  return std::string("RIP");
                              }));
    Terminal::RegisterCommand("fuckyou", Terminal::CommandFunction_NoParameters([](std::string& output) {
                                  output = "No, fuck YOU!";
                                  return false;
                              }));
    Terminal::RegisterCommand("clearsavegame", AlwaysSuccess([] {
                                  SaveSystem::ClearPlayerSaves();
                                  GameState::LoadTitleScreen();
                                  return std::string("Save games cleared.");
                              }));
    // ResetToDefaultSettings also loads the title screen, so this command leaves the level being
    // played.
    Terminal::RegisterCommand("clearsettings", AlwaysSuccess([] {
                                  GameSettings::ResetToDefaultSettings();
                                  return std::string("Settings reset to default.");
                              }));
    Terminal::RegisterCommand("kestrow", AlwaysSuccess([] { return KestrowDrawing(); }));
    Terminal::RegisterCommand("panda", AlwaysSuccess([] { return PandaDrawing(); }));
}

namespace {
[[maybe_unused]] const int kReset = engine::ResetHooks::Add([] {
    Cheats::ResetFlags();
    R() = Registry();
});
}  // namespace

ENGINE_STARTUP(Phase::AfterFirstScene, Cheats::Init);

}  // namespace Game
