/*
 * Exercises the immediate-mode GUI in headless mode: a probe component runs the test's callback in
 * every GUI pass, while an input script supplies keys, mouse, wheel and touches at chosen frames.
 * A test sets the callback and the script, advances frames through the harness, then reads what
 * the callback captured or what the GUI recorded as drawn. Script frames count from zero over the
 * whole test, so successive Frame and Run calls add up. Text measuring, prepared layouts, atlas
 * glyphs and the splitting of rich text into runs are checked as well.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Text.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiTextLayout.h"
#include "platform/gui/RichText.h"
#include "platform/input/testing.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/testing.h"
#include "platform/ui/Fonts.h"

namespace engine {
namespace {

// Runs a callback in every GUI pass.
struct GuiProbe : Behaviour {
    // Empty until a test sets it. The callbacks capture test locals by reference, so no frame may
    // run them once those locals are gone.
    std::function<void()> onGui;
    void OnGuiEvent() override {
        if (onGui) onGui();
    }
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The height fixes the flip between the two coordinate spaces: GUI y is 600 minus screen
        // y.
        Screen::SetSize(800, 600);
        Gui::Initialize(GuiMode::Headless);
        probe = &SceneObject::Create("Probe").Add<GuiProbe>();
    }
    testing::Harness h;
    testing::InputScript in;
    GuiProbe* probe = nullptr;
};

TEST_F(GuiTest, OnePassPerInputEventThenLayoutThenPaint) {
    std::vector<std::pair<GuiEventKind, Key>> seen;
    probe->onGui = [&] { seen.emplace_back(Gui::CurrentEvent().kind, Gui::CurrentEvent().key); };
    // This uses up frame 0, so the input scripted for frame 1 arrives in the next Frame call. What
    // the probe saw here is cleared.
    h.Frame();  // first frame of the probe
    seen.clear();
    in.At(1).Press(Key::Return).Type("x").PressButton(0).Release(Key::Return);
    h.Frame();
    const std::vector<std::pair<GuiEventKind, Key>> expected{
        {GuiEventKind::KeyDown, Key::Return}, {GuiEventKind::Text, Key::None},   {GuiEventKind::MouseDown, Key::None},
        {GuiEventKind::KeyUp, Key::Return},   {GuiEventKind::Layout, Key::None}, {GuiEventKind::Paint, Key::None}};
    EXPECT_EQ(seen, expected);
    seen.clear();
    h.Frame();
    EXPECT_EQ(seen.size(), 2u);  // no input: layout and paint only
}

TEST_F(GuiTest, TheFirstTouchRaisesMouseDownAndUp) {
    std::vector<std::pair<GuiEventKind, Vec2>> seen;
    probe->onGui = [&] {
        const GuiEvent& e = Gui::CurrentEvent();
        if (e.kind == GuiEventKind::MouseDown || e.kind == GuiEventKind::MouseUp) seen.emplace_back(e.kind, e.mousePosition);
    };
    // Touches are given with a bottom-left origin, so y 500 is reported as 600 - 500 = 100. Finger
    // 6 comes and goes while finger 5 is down and must add no event.
    in.At(0).TouchBegin(5, {100, 500});
    in.At(1).TouchBegin(6, {300, 500});  // a second finger is no mouse
    in.At(2).TouchEnd(6).TouchEnd(5, {110, 500});
    h.Run(3);
    const std::vector<std::pair<GuiEventKind, Vec2>> expected{{GuiEventKind::MouseDown, {100, 100}},
                                                              {GuiEventKind::MouseUp, {110, 100}}};  // GUI space
    EXPECT_EQ(seen, expected);
}

TEST_F(GuiTest, FocusedFieldTakesTypingAndFollowsTheCallersChanges) {
    std::string value;
    int submits = 0;
    probe->onGui = [&] {
        // Return is handled before the field is drawn, so in that same pass the field already
        // receives the cleared value instead of the old line.
        if (Gui::CurrentEvent().kind == GuiEventKind::KeyDown && Gui::CurrentEvent().key == Key::Return) {
            ++submits;
            value.clear();  // the console clears its line on Return
        }
        value = Gui::TextField("InputField", {15, 100, 500, 30}, value);
        // Focus is requested in every pass, by the name given to the field. The first typing comes
        // in frame 2, when earlier frames have already made the request.
        Gui::FocusControl("InputField");
    };
    in.At(2).Type("he");
    in.At(3).Type("lp");
    in.At(5).Tap(Key::Return);
    in.At(7).Type("x");
    // Covers frames 0 to 4, so the value is read before the Return of frame 5. The later Run(3)
    // covers frames 5 to 7, with the clearing and the last typing.
    h.Run(5);
    EXPECT_EQ(value, "help");
    EXPECT_EQ(Gui::FocusedControl(), "InputField");
    h.Run(3);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(value, "x");  // the cleared line, then the new typing
}

TEST_F(GuiTest, ButtonClicksOnReleaseOverIt) {
    int clicks = 0;
    probe->onGui = [&] {
        if (Gui::Button({100, 100, 80, 40}, "OK")) ++clicks;
    };
    // GUI space is top-left; screen space bottom-left: (140, 120) top-left is y = 480.
    in.At(0).MoveMouse({140, 480});
    in.At(2).PressButton(0);
    in.At(4).ReleaseButton(0);
    in.At(6).MoveMouse({600, 100}).PressButton(0);
    in.At(8).ReleaseButton(0);
    // Stops after frame 3 with the mouse button still held, which must not count as a click. The
    // next six frames hold the release over the button and a complete press and release outside
    // it, so the total is one.
    h.Run(4);
    EXPECT_EQ(clicks, 0);
    h.Run(6);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, ScrollViewTakesTheWheelAndTheCallersPosition) {
    Vec2 scroll{0, 0};
    probe->onGui = [&] {
        // The view takes the caller's position and returns the updated one. The result has to be
        // stored, or the wheel's movement would be lost in the next pass.
        scroll = Gui::BeginScrollView({0, 0, 400, 200}, scroll, {0, 0, 384, 1000});
        Gui::Label({0, 0, 384, 1000}, "long history");
        Gui::EndScrollView();
    };
    in.At(0).MoveMouse({100, 500});  // inside the view (top-left y = 100)
    h.Run(3);
    EXPECT_EQ(scroll, (Vec2{0, 0}));
    // Frames 0 to 2 have run, so this lands in the first frame of the next run. A negative wheel
    // step moves the position down the content, making y larger.
    in.At(3).Scroll(-1);
    h.Run(3);
    EXPECT_GT(scroll.y, 0.0f);
    // The content is 1000 high and the view 200, so 800 is the furthest position that still fills
    // the view.
    scroll = {0, 800};  // the console scrolls to the bottom itself
    h.Run(2);
    EXPECT_FLOAT_EQ(scroll.y, 800.0f);
}

TEST_F(GuiTest, TextHeightGrowsWithWrappingAndIgnoresColourTags) {
    GuiStyle style = GuiSkin::Label();
    style.fontSize = 20;
    const std::string text = "one two three four five six seven eight nine ten";
    const float wide = Gui::MeasureHeight(text, 2000, style);
    const float narrow = Gui::MeasureHeight(text, 100, style);
    EXPECT_FLOAT_EQ(wide, 20.0f);
    EXPECT_GT(narrow, 3.0f * wide);
    // The explicit breaks alone make three lines of 20, whatever the available width.
    EXPECT_FLOAT_EQ(Gui::MeasureHeight("a\nb\nc", 2000, style), 60.0f);
    EXPECT_EQ(Gui::MeasureText("<color=#FF0000FF>abc</color>", style), Gui::MeasureText("abc", style));
    GuiStyle mono = style;
    // In a fixed-width font four narrow letters must measure as wide as four broad ones.
    mono.font = "consola";
    EXPECT_FLOAT_EQ(Gui::MeasureText("iiii", mono).x, Gui::MeasureText("MMMM", mono).x);
}

// A laid-out text measures as MeasureHeight does and, in a scroll view, emits only the lines
// in view, with the same glyphs per line as the plain label.
TEST_F(GuiTest, LaidOutTextMatchesTheMeasureAndDrawsOnlyVisibleLines) {
    GuiStyle style = GuiSkin::Label();
    style.fontSize = 20;
    style.alignment = TextAnchor::LowerLeft;
    style.padding = 2;
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "\n<color=#" + std::string(i % 2 ? "FF0000FF" : "BFBFBFFF") + ">line " + std::to_string(i) +
                " with words that wrap at the narrow width</color>";
    GuiTextLayout layout;
    EXPECT_FALSE(layout.IsLaidOut());
    layout.Layout(text, 300, style);
    EXPECT_FLOAT_EQ(layout.Height(), Gui::MeasureHeight(text, 300, style));
    // Each of the 200 entries starts with a line break, which makes 201 lines before wrapping, the
    // first of them empty. More than 400 therefore shows that the entries wrap.
    EXPECT_GT(layout.Lines().size(), 400u);  // wrapped
    layout.Layout("a\nb", 300, style);
    // Two lines of 20 plus the padding of 2 above and below: 40 + 4 = 44.
    EXPECT_FLOAT_EQ(layout.Height(), 44.0f);

    // Layout replaces what the object held, so the long text must be laid out again before its
    // height is used for the scroll content.
    layout.Layout(text, 300, style);
    const float height = layout.Height();
    Vec2 scroll{0, 0};
    // Captured by reference, so changing it between frames switches the callback from the prepared
    // layout to the plain string.
    bool laidOut = true;
    probe->onGui = [&] {
        scroll = Gui::BeginScrollView({0, 0, 320, 200}, scroll, {0, 0, 300, height});
        if (laidOut) Gui::Label({0, 0, 300, height}, layout, style);
        else Gui::Label({0, 0, 300, height}, text, style);
        Gui::EndScrollView();
    };
    scroll = {0, height - 200};  // the bottom, as the console keeps it
    h.Run(2);
    ASSERT_EQ(Gui::DrawnTexts().size(), 1u);
    const GuiTextRecord bottom = Gui::DrawnTexts()[0];
    EXPECT_GE(bottom.lines, 10);
    EXPECT_LE(bottom.lines, 12);  // 200 px of 20 px lines, partly cut at both edges
    scroll = {0, 0};
    h.Run(2);
    EXPECT_LE(Gui::DrawnTexts()[0].lines, 12);
    EXPECT_GT(Gui::DrawnTexts()[0].vertices, 0);

    // A one-line text: the same glyphs either way.
    layout.Layout("<color=#FF0000FF>abc</color> def", 300, style);
    probe->onGui = [&] {
        if (laidOut) Gui::Label({0, 0, 300, 40}, layout, style);
        else Gui::Label({0, 0, 300, 40}, "<color=#FF0000FF>abc</color> def", style);
    };
    h.Frame();
    // A copy, because the next frame draws the plain string and its record is compared with this
    // one.
    const GuiTextRecord ours = Gui::DrawnTexts()[0];
    laidOut = false;
    h.Frame();
    EXPECT_EQ(ours.vertices, Gui::DrawnTexts()[0].vertices);
    // Six visible letters at four vertices each; the space and the tags add none.
    EXPECT_EQ(ours.vertices, 4 * 6);
}

TEST_F(GuiTest, ChineseGlyphsComeFromTheTextsInUse) {
    const std::string rare = "踹娄啰霰螂蟑粪";
    Fonts::AddText(rare);
    h.Frame();  // the atlas is rebuilt between frames
    size_t pos = 0;
    while (pos < rare.size()) {
        // DecodeUtf8 moves pos past the code point it reads, and that is what ends the loop.
        const char32_t cp = text::DecodeUtf8(rare, pos);
        EXPECT_TRUE(Gui::HasGlyph(cp)) << static_cast<uint32_t>(cp);
    }
    EXPECT_TRUE(Gui::HasGlyph(U'é'));
    EXPECT_FALSE(Fonts::AddText(rare));  // nothing new
}

TEST_F(GuiTest, WorldTextIsMeasuredOnTheAtlas) {
    auto& t = SceneObject::Create("Label").Add<TextMesh>();
    t.fontSize = 32;
    const auto m = t.GetCharacterInfo(u'M');
    const auto i = t.GetCharacterInfo(u'i');
    // The character lookup returns an optional, so both results are tested before they are
    // dereferenced below.
    ASSERT_TRUE(m && i);
    EXPECT_GT(m->advance, i->advance);
    EXPECT_GT(m->glyphHeight, 15.0f);
    EXPECT_FLOAT_EQ(t.FontLineHeight(), 32.0f);
    EXPECT_FALSE(t.GetCharacterInfo(u'\u9F98').has_value());  // no text in use brought it in
    t.font = "consola";
    EXPECT_FLOAT_EQ(t.GetCharacterInfo(u'M')->advance, t.GetCharacterInfo(u'i')->advance);
}

TEST(RichTextTest, ColourRunsNestAndOtherTagsStayText) {
    RichRuns r;
    // The runs are a, b, c, d, e and <x>. A new one starts where colour or weight changes, and
    // closing the inner colour brings the outer one back for d.
    ParseRichText("a<color=#FF000080>b<color=#00FF00>c</color>d</color><b>e</b><x>", true, r);
    EXPECT_EQ(r.plain, "abcde<x>");
    ASSERT_EQ(r.runs.size(), 6u);
    EXPECT_FALSE(r.runs[0].hasColor);
    EXPECT_TRUE(r.runs[1].hasColor);
    EXPECT_NEAR(r.runs[1].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(r.runs[2].color, Color::Green());
    EXPECT_EQ(r.runs[3].color, r.runs[1].color);
    EXPECT_FALSE(r.runs[4].hasColor);
    EXPECT_TRUE(r.runs[4].bold);
    EXPECT_FALSE(r.runs[5].bold);
    // With the flag false the tags are kept as literal text. The same RichRuns is reused, so each
    // parse must replace the previous result.
    ParseRichText("<color=#FF0000>x", false, r);
    EXPECT_EQ(r.plain, "<color=#FF0000>x");
    ParseRichText("</color></color>z<color=#GG0000>", true, r);  // unbalanced and bad tags are harmless
    EXPECT_EQ(r.plain, "z<color=#GG0000>");
}

TEST(RichTextTest, BoldAndItalicRunsNestWithColours) {
    RichRuns r;
    // Tags may close out of order: the first </b> ends bold while italic stays open, so z is
    // italic only, and the second </b> has nothing left to close.
    ParseRichText("3 <i>I</i> 5 <b>x<i><color=#0000FF>y</color></b>z</i></b><u>", true, r);
    EXPECT_EQ(r.plain, "3 I 5 xyz<u>");  // a closing tag with nothing open goes, an unknown tag stays
    struct Expected {
        const char* text;
        bool bold, italic, coloured;
    };
    const Expected expected[] = {{"3 ", false, false, false}, {"I", false, true, false}, {" 5 ", false, false, false},
                                 {"x", true, false, false},   {"y", true, true, true},   {"z", false, true, false},
                                 {"<u>", false, false, false}};
    ASSERT_EQ(r.runs.size(), std::size(expected));
    for (size_t i = 0; i < r.runs.size(); ++i) {
        const RichRun& run = r.runs[i];
        // begin and end are offsets into the plain text, not the tagged source, with end excluded.
        EXPECT_EQ(r.plain.substr(run.begin, run.end - run.begin), expected[i].text) << i;
        EXPECT_EQ(run.bold, expected[i].bold) << i;
        EXPECT_EQ(run.italic, expected[i].italic) << i;
        EXPECT_EQ(run.hasColor, expected[i].coloured) << i;
    }
}

}  // namespace
}  // namespace engine
