/*
 * Tests derive from MapFixture, start a game with the inherited helpers, store level records, then
 * call OpenMap, which wires the scene and runs the frame in which the map starts. From then on
 * they drive the markers and buttons by handing pointer events straight to the handlers, and read
 * the outcome from the parts or from the sound banks. The raw pointers to the parts are filled by
 * BuildMap, so they are null until it has run. The tests store records before the map is opened,
 * so that it starts with them in place.
 */
#pragma once
// A world map scene built in code over the small game of the scene-flow tests: a main camera
// at (0, 0, -10) looking along +z, a screen-camera canvas 10 in front of it (so canvas points
// are world points on the plane z = 0), one marker per location of the catalogue (Bayview
// Heights left, The Slums right), the map with its label template, totals, location panel
// (button and line templates, details panel with play and replay buttons) and the map sound.
//
// The catalogue's available gameplay levels: Melee Level and First Gun Level (Bayview
// Heights), Maze Level and Barrel Level (The Slums, remote).
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frontend/ui/ButtonBehaviour.h"
#include "frontend/ui/DiagramLine.h"
#include "frontend/ui/ImageWithUnderlay.h"
#include "frontend/ui/LevelButton.h"
#include "frontend/ui/LocationLabel.h"
#include "frontend/ui/PlayLevelButton.h"
#include "frontend/ui/WorldMap.h"
#include "frontend/ui/WorldMapLevelPanel.h"
#include "frontend/ui/WorldMapLocation.h"
#include "frontend/ui/WorldMapLocationPanel.h"
#include "frontend/ui/WorldMapSound.h"
#include "platform/core/Text.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "sound/CompositeSoundBanks.h"
#include "tests/game/player/PlayerTestSupport.h"
#include "tests/game/state/StateFixture.h"

namespace map_test {

// Stands for a time not achieved, both as the default argument of Record and in the stored text,
// where it becomes the string "Infinity".
inline constexpr float kInf = std::numeric_limits<float>::infinity();

// The colours differ clearly in at least one of red, green and blue, so a comparison that ignores
// alpha still tells which state a part shows.
inline const engine::Color kLocked{0.2f, 0.2f, 0.2f, 1.0f};
inline const engine::Color kNormal{0.9f, 0.9f, 0.9f, 1.0f};
inline const engine::Color kOver{1.0f, 0.8f, 0.0f, 1.0f};
inline const engine::Color kSelected{0.0f, 0.6f, 1.0f, 1.0f};
inline const engine::Color kDone{0.0f, 1.0f, 0.0f, 1.0f};
inline const engine::Color kNotDone{0.5f, 0.5f, 0.5f, 1.0f};

// Adds the map scene to the state fixture, whose helpers such as Frames and CatalogueLevel it
// uses. Nothing of the map exists after SetUp; a test chooses when to build it, so it can first
// change the catalogue or the stored records.
class MapFixture : public state_test::StateFixture {
protected:
    // The base fixture goes first. The screen size is global, so it is set for each test rather
    // than left at what an earlier one used; the screen-camera canvas depends on it.
    void SetUp() override {
        StateFixture::SetUp();
        engine::Screen::SetSize(800, 600);
        engine::EventSystem::Install();
    }

    // The catalogue's available gameplay levels in order.
    const Game::Level& L(size_t i) const {
        // Turns a position among the available levels into a catalogue index: L(2) is catalogue
        // entry 3, because entry 2 is skipped. i must be 0 to 3, as there is no check. Only for
        // the first two levels are both numbers the same.
        static const size_t kAvailable[] = {0, 1, 3, 4};
        return CatalogueLevel(kAvailable[i]);
    }

    // Stores a level record of this app version; an infinite time is one not achieved.
    static void Record(const Game::Level& level, float completion, float allGoons = kInf, float feetOnly = kInf,
                       const char* version = "1.0") {
        // JSON has no number for infinity, so it is written as a quoted string and finite times as
        // bare numbers. The lambda adds the quotes itself, which is why the text around it has
        // none for the times.
        auto time = [](float t) {
            return std::isinf(t) ? std::string("\"Infinity\"") : engine::text::FloatToText(t);
        };
        // Writes the record straight into the preferences under the save system's own key.
        // Record(L(0), 75.5f, 80.25f) stores 75.5 and 80.25 as numbers and "Infinity" for the
        // feet-only time. Each raw string ends at its )", so a quote just before that belongs to
        // the JSON, as around the version.
        engine::Preferences::Set(Game::SaveSystem::GetLevelSaveKey(level),
                                 std::string(R"({"Version":")") + version + R"(","BestCompletionTime":)" + time(completion) +
                                     R"(,"BestAllGoonsTime":)" + time(allGoons) + R"(,"BestFeetOnlyTime":)" +
                                     time(feetOnly) + R"(,"HasCompletedPacfistRun":false})");
    }

    // Creates a named child and returns its new component of type T, where Object returns the
    // scene object for callers that add several components. The parent is set without keeping the
    // world pose, so the child starts at the parent's origin.
    template <class T>
    static T& Child(engine::SceneObject& parent, const std::string& name, bool rect = true) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
        // Added before T, so that a graphic finds its rectangle already there.
        if (rect) o.Add<engine::RectTransform>();
        return o.Add<T>();
    }
    static engine::SceneObject& Object(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
        o.Add<engine::RectTransform>();
        return o;
    }

    // Builds one marker at a world position and returns it switched on. The location must not be
    // null, since its name is read for the object's name.
    Frontend::WorldMapLocation& MakeMarker(const engine::Ref<Game::Location>& location, const engine::Vec3& position) {
        engine::SceneObject& o = engine::SceneObject::Create(location->Name() + " Marker");
        // Inactive while the fields are filled, so that whatever the marker does on activation
        // sees its location and colours.
        o.SetActive(false);
        o.GetTransform().SetPosition(position);
        engine::MeshRenderer& renderer = o.Add<engine::MeshRenderer>();
        // A material of its own for each marker; with a shared one, colouring one location would
        // colour the other too.
        renderer.SetSharedMaterial(std::make_shared<engine::Material>());
        Frontend::WorldMapLocation& marker = o.Add<Frontend::WorldMapLocation>();
        marker._location = location;
        marker._lockedColour = kLocked;
        marker._normalColour = kNormal;
        marker._mouseOverColour = kOver;
        marker._selectedColour = kSelected;
        marker._selectedColourEmissive = kSelected;
        o.SetActive(true);
        return marker;
    }

    // The whole map scene; the map starts at the next frame.
    void BuildMap() {
        engine::Camera& camera = engine::SceneObject::Create("Main Camera").Add<engine::Camera>();
        camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera.SetMainFlag(true);
        // The local reference hides the member of the same name, hence the explicit this.
        this->camera = &camera;

        bayview = &MakeMarker(Game::Location::BayviewHeights(), {-3.0f, 0.0f, 0.0f});
        slums = &MakeMarker(Game::Location::TheSlums(), {3.0f, 0.0f, 0.0f});

        engine::SceneObject& canvasObject = engine::SceneObject::Create("Map Canvas");
        canvasObject.Add<engine::RectTransform>();
        canvas = &canvasObject.Add<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::kScreenCamera);
        canvas->SetWorldCamera(&camera);
        canvas->SetPlaneDistance(10.0f);

        engine::SceneObject& root = Object(canvasObject, "World Map");
        // The whole tree below stays inactive until the end of BuildMap, when its templates, texts
        // and panels are all connected. Activating it earlier would let components run with null
        // fields.
        root.SetActive(false);
        city = &Child<engine::Text>(root, "City Label");
        city->SetFontSize(120.0f);
        city->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
        levelsText = &Child<engine::Text>(root, "Levels");
        medalsText = &Child<engine::Text>(root, "Medals");
        shoesText = &Child<engine::Text>(root, "Shoes");
        shoeName = &Child<engine::Text>(root, "Shoe Name");
        shoeIcon = &Child<engine::Image>(root, "Shoe Icon");

        engine::SceneObject& label = Object(root, "Label Template");
        engine::Text& labelText = label.Add<engine::Text>();
        labelText.SetFontSize(90.0f);
        labelText.SetColor(kNormal);
        Frontend::LocationLabel& labelPart = label.Add<Frontend::LocationLabel>();
        labelPart._lockedIcon = &Child<engine::CanvasGroup>(label, "Lock");
        labelPart._highlightColour = kOver;

        engine::SceneObject& panelObject = Object(root, "Location Panel");
        // The group comes before the panel on the same object; tests read the panel's fade and its
        // blocking of the pointer from it.
        panelObject.Add<engine::CanvasGroup>();
        panel = &panelObject.Add<Frontend::WorldMapLocationPanel>();
        engine::SceneObject& button = Object(panelObject, "Level Button");
        button.Add<engine::Text>().SetFontSize(40.0f);
        Frontend::LevelButton& buttonPart = button.Add<Frontend::LevelButton>();
        // Size and margin differ for each state, so a test can tell the state from either: font
        // size 40 and margin 1 normally, 50 and 1.5 under the pointer, 60 and 2 when selected. The
        // margins are distances in world units on the canvas plane.
        buttonPart._selectedSize = 60.0f;
        buttonPart._mouseOverSize = 50.0f;
        buttonPart._margin = 1.0f;
        buttonPart._selectedMargin = 2.0f;
        buttonPart._mouseOverMargin = 1.5f;
        buttonPart._selectedColour = kSelected;
        buttonPart._mouseOverColour = kOver;
        buttonPart._lockedColour = kLocked;
        buttonPart._ringImage = &Child<engine::Image>(button, "Ring");
        buttonPart._ringImageUnderlay = &Child<Frontend::ImageWithUnderlay>(button, "Ring Underlay");
        buttonPart._lockImageUnderlay = &Child<Frontend::ImageWithUnderlay>(button, "Lock Underlay");
        panel->_levelButtonPrototype = &button;
        engine::SceneObject& line = Object(panelObject, "Line");
        Frontend::DiagramLine& linePart = line.Add<Frontend::DiagramLine>();
        // Widths and inset are in canvas units, unlike the button margins, so a test has to
        // convert the inset before adding it to a point.
        linePart._endWidth = 12.0f;
        linePart._lineWidth = 4.0f;
        linePart._insetDistance = 1.0f;
        linePart._baseColour = kNormal;
        linePart._selectedColour = kSelected;
        linePart._mouseOverColour = kOver;
        linePart._lockedColour = kLocked;
        linePart._underlayOffset = {0.5f, -0.5f};
        panel->_levelLinePrototype = &line;

        engine::SceneObject& details = Object(panelObject, "Level Panel");
        levelPanel = &details.Add<Frontend::WorldMapLevelPanel>();
        levelPanel->_titleText = &Child<engine::Text>(details, "Title");
        levelPanel->_completionTimeText = &Child<engine::Text>(details, "Completion");
        levelPanel->_allGoonsTimeText = &Child<engine::Text>(details, "All Goons");
        levelPanel->_feetOnlyTimeText = &Child<engine::Text>(details, "Feet Only");
        levelPanel->_completionIcon = &Child<engine::Image>(details, "Completion Icon");
        levelPanel->_allGoonsIcon = &Child<engine::Image>(details, "All Goons Icon");
        levelPanel->_feetOnlyIcon = &Child<engine::Image>(details, "Feet Only Icon");
        levelPanel->_completedColour = kDone;
        levelPanel->_inccompletedColour = kNotDone;
        // The engine button sits on a child and the behaviour on its parent, added once the child
        // exists. Replay below is put together the same way.
        engine::SceneObject& play = Object(details, "Play");
        Child<engine::Button>(play, "Play Button");
        playButton = &play.Add<Frontend::PlayLevelButton>();
        levelPanel->_playButton = playButton;
        engine::SceneObject& replay = Object(details, "Replay");
        Child<engine::Button>(replay, "Replay Button");
        levelPanel->_replayButton = &replay.Add<Frontend::ButtonBehaviour>();

        // Added last under the root, when every part it points to has been made.
        map = &root.Add<Frontend::WorldMap>();
        map->_locationLabelPrototype = &label;
        map->_cityLabel = city;
        map->_levelsCompletedText = levelsText;
        map->_medalsEarnedText = medalsText;
        map->_shoesUnlockedText = shoesText;
        map->_selectedShoeText = shoeName;
        map->_selectedShoeIcon = shoeIcon;

        engine::SceneObject& soundObject = engine::SceneObject::Create("Map Sound");
        // A root object of its own, not a child of the map, so it needs its own switch. It stays
        // inactive until all its banks are set.
        soundObject.SetActive(false);
        sound = &soundObject.Add<Frontend::WorldMapSound>();
        // Each pair holds the address of a bank field and a name, so the assignment in the body
        // fills the field itself. The first pair is spelled out because the element type of the
        // list is deduced from it; the others are converted to it.
        for (auto [bank, name] : {std::pair{&sound->_ambience, "Ambience"}, {&sound->_playLevel, "Play Level"},
                                  {&sound->_mouseOverLocation, "Over Location"}, {&sound->_mouseOverLevel, "Over Level"},
                                  {&sound->_selectLevel, "Select Level"}, {&sound->_selectLocation, "Select Location"}})
            *bank = player_test::SoundBank(name);
        // The music is a blend bank rather than an effect bank, so it cannot join the loop above;
        // a single layer with one clip is enough for it to have something to play.
        sound->_music = engine::Assets::CreateDataAsset<SoundManager::BlendSoundBank>("Map Music");
        SoundManager::LayerData layer;
        layer.Sound = SoundManager::ClipOrBank(false);
        layer.Sound.SetClip(engine::AudioClip::Metadata("Pad", 64, 1, 64));
        sound->_music->SetLayers({layer});

        root.SetActive(true);
        soundObject.SetActive(true);
    }

    // Builds the map and lets it start.
    void OpenMap() {
        // A test that must alter a part before the map starts can call BuildMap and run the first
        // frame itself.
        BuildMap();
        Frames(1);
    }

    // Relies on a bank that has never played reporting an infinite time. It stays true after the
    // first play, so a repeated play has to be detected by comparing times instead.
    static bool Played(const engine::Ref<SoundManager::EffectSoundBank>& bank) {
        return !std::isinf(bank->TimeSinceLastPlayed());
    }

    // Only the button is set; the position and the other fields keep their defaults, so handlers
    // under test must not depend on them.
    static engine::PointerEventData Pointer(engine::PointerButton button = engine::PointerButton::Left) {
        engine::PointerEventData data;
        data.button = button;
        return data;
    }
    // Calls the handler directly, without the event system or a ray cast. A click therefore
    // reaches its target even when a panel does not block rays or a button is locked, and any
    // refusal seen in a test is the target's own.
    static void Click(engine::IPointerClickHandler& target,
                      engine::PointerButton button = engine::PointerButton::Left) {
        engine::PointerEventData data = Pointer(button);
        target.OnPointerClick(data);
    }
    static void Enter(engine::IPointerEnterHandler& target) {
        engine::PointerEventData data = Pointer();
        target.OnPointerEnter(data);
    }
    static void Exit(engine::IPointerExitHandler& target) {
        engine::PointerEventData data = Pointer();
        target.OnPointerExit(data);
    }

    // Borrowed pointers into the scene, set in BuildMap and never deleted here. They hold only as
    // long as the scene objects do, so they should not be used after a change of scene.
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    Frontend::WorldMapLocation* bayview = nullptr;
    Frontend::WorldMapLocation* slums = nullptr;
    Frontend::WorldMap* map = nullptr;
    Frontend::WorldMapLocationPanel* panel = nullptr;
    Frontend::WorldMapLevelPanel* levelPanel = nullptr;
    Frontend::PlayLevelButton* playButton = nullptr;
    Frontend::WorldMapSound* sound = nullptr;
    engine::Text* city = nullptr;
    engine::Text* levelsText = nullptr;
    engine::Text* medalsText = nullptr;
    engine::Text* shoesText = nullptr;
    engine::Text* shoeName = nullptr;
    engine::Image* shoeIcon = nullptr;
};

}  // namespace map_test
