// The typewriter reveals code points on scaled time, with recognised tags whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/addons/TypewriterText.h"
#include "platform/core/Time.h"
#include "platform/scene/testing.h"

namespace engine {
namespace {

constexpr FrameOptions kFrame{.unscaled = 0.125};

class TypewriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        typewriter = &SceneObject::Create("Dialogue").Add<TypewriterText>();
        typewriter->charactersPerSecond = 8.0f;  // one per frame
        h.Frame(kFrame);                         // started
    }
    // The visible text after each of `frames` frames.
    std::vector<std::string> Steps(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            h.Frame(kFrame);
            out.push_back(typewriter->VisibleText());
        }
        return out;
    }
    testing::Harness h;
    TypewriterText* typewriter = nullptr;
};

TEST_F(TypewriterTest, StepsByCodePointWithTagsWhole) {
    typewriter->ShowText("<b>你好<i>世界</i>!");
    EXPECT_EQ(typewriter->VisibleText(), "<b>");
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
    EXPECT_EQ(typewriter->VisibleText(), "");
    EXPECT_EQ(Steps(2), (std::vector<std::string>{"", "七"}));
    typewriter->Skip();
    EXPECT_EQ(typewriter->VisibleText(), "七八");
    EXPECT_FALSE(typewriter->IsTyping());

    // A rate that is not positive shows everything at once.
    typewriter->charactersPerSecond = 0.0f;
    typewriter->ShowText("九十");
    EXPECT_EQ(typewriter->VisibleText(), "九十");
}

}  // namespace
}  // namespace engine
