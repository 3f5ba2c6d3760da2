// The typewriter reveals code points on scaled time, with recognised tags whole, into its
// object's label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/addons/TypewriterText.h"
#include "platform/core/Time.h"
#include "platform/scene/testing.h"
#include "platform/ui/Graphic.h"

namespace engine {
namespace {

constexpr FrameOptions kFrame{.unscaled = 0.125};

class TypewriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& dialogue = SceneObject::Create("Dialogue");
        label = &dialogue.Add<Text>();
        typewriter = &dialogue.Add<TypewriterText>();
        typewriter->charactersPerSecond = 8.0f;  // one per frame
        h.Frame(kFrame);                         // started
    }
    // The label's text after each of `frames` frames (the typewriter's own view agrees).
    std::vector<std::string> Steps(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            h.Frame(kFrame);
            EXPECT_EQ(typewriter->VisibleText(), label->GetText());
            out.push_back(label->GetText());
        }
        return out;
    }
    testing::Harness h;
    Text* label = nullptr;
    TypewriterText* typewriter = nullptr;
};

TEST_F(TypewriterTest, StepsByCodePointWithTagsWhole) {
    label->SetText("old line");
    typewriter->ShowText("<b>你好<i>世界</i>!");
    EXPECT_EQ(label->GetText(), "<b>");
    EXPECT_TRUE(typewriter->IsTyping());
    EXPECT_EQ(Steps(6), (std::vector<std::string>{"<b>你", "<b>你好<i>", "<b>你好<i>世", "<b>你好<i>世界</i>",
                                                   "<b>你好<i>世界</i>!", "<b>你好<i>世界</i>!"}));
    EXPECT_FALSE(typewriter->IsTyping());

    // Unknown tags are text: they type out one character at a time.
    typewriter->ShowText("a<u>");
    EXPECT_EQ(Steps(4), (std::vector<std::string>{"a", "a<", "a<u", "a<u>"}));
}

TEST_F(TypewriterTest, FollowsScaledTimeAndRestartsOnNewText) {
    typewriter->charactersPerSecond = 4.0f;  // one every other frame
    typewriter->ShowText("一二三四五六");
    EXPECT_EQ(Steps(4), (std::vector<std::string>{"", "一", "一", "一二"}));
    Time::SetScale(0.0f);
    EXPECT_EQ(Steps(2), (std::vector<std::string>{"一二", "一二"}));
    Time::SetScale(1.0f);

    typewriter->ShowText("七八");
    EXPECT_EQ(label->GetText(), "");
    EXPECT_EQ(Steps(2), (std::vector<std::string>{"", "七"}));
    typewriter->Skip();
    EXPECT_EQ(label->GetText(), "七八");
    EXPECT_FALSE(typewriter->IsTyping());

    // A rate that is not positive shows everything at once.
    typewriter->charactersPerSecond = 0.0f;
    typewriter->ShowText("九十");
    EXPECT_EQ(label->GetText(), "九十");

    // Without a label it types all the same.
    Destroy(Ref<Object>(label));
    h.Frame(kFrame);
    typewriter->charactersPerSecond = 8.0f;
    typewriter->ShowText("好的");
    h.Frame(kFrame);
    EXPECT_EQ(typewriter->VisibleText(), "好");
}

}  // namespace
}  // namespace engine
