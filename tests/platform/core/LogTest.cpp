/*
 * Checks the log through a capture that records what is written while it is in scope, and the
 * error types through their texts and base class. Once-only keys are kept by the log and not by
 * the capture, so they need a reset of their own.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/testing.h"

using engine::Log;
using engine::LogLevel;
using engine::testing::ScopedLogCapture;

TEST(Log, CaptureSeesLevelsTextAndContextVerbatim) {
    ScopedLogCapture log;
    // A made-up address is enough, because the log has to hand the context on without looking
    // inside it.
    const auto* context = reinterpret_cast<const engine::Object*>(0x10);
    Log::Info("getChannel：官方");
    Log::Warning("careful", context);
    Log::Error("broken");
    Log::Exception(std::runtime_error("thrown"));
    ASSERT_EQ(log.Entries().size(), 4u);
    EXPECT_EQ(log.Entries()[0].message, "getChannel：官方");
    EXPECT_EQ(log.Entries()[1].context, context);
    EXPECT_EQ(log.Messages(LogLevel::Exception), std::vector<std::string>{"thrown"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(Log, OnceWritesOneLinePerKey) {
    ScopedLogCapture log;
    Log::ResetOnce();
    for (int i = 0; i < 3; ++i) Log::Once("voices", LogLevel::Warning, "out of voices");
    Log::Once("delay", LogLevel::Warning, "delay clamped");
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"out of voices", "delay clamped"}));
}

TEST(Log, SinksMayLogFromInsideThemselves) {
    ScopedLogCapture log;
    int token = 0;
    // The lambda takes token by reference because its value arrives after AddSink returns.
    // Removing the running sink and logging again must neither deadlock nor upset the walk over
    // the sinks.
    token = Log::AddSink([&](const engine::LogEntry& e) {
        if (e.message == "first") {
            Log::RemoveSink(token);
            Log::Info("second");
        }
    });
    Log::Info("first");
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"first", "second"}));
}

TEST(Errors, CarryTheirMessagesAndParameters) {
    const engine::ArgumentOutOfRange e("index", "-1");
    EXPECT_STREQ(e.what(), "Specified argument was out of the range of valid values.");
    EXPECT_EQ(e.ParamName(), "index");
    EXPECT_EQ(e.ActualValue(), "-1");
    const engine::EngineError custom("ShuffleBag has no choices!");
    EXPECT_STREQ(custom.what(), "ShuffleBag has no choices!");
    // Handlers can catch KeyNotFound through the common base Error.
    EXPECT_THROW(throw engine::KeyNotFound(), engine::Error);
    EXPECT_STREQ(engine::ArgumentError().what(), "Value does not fall within the expected range.");
}
