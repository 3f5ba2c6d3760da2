#pragma once
// A host activity for tests: answers from a table and records every call. While it lives the
// platform reports Android and Host() returns it.
#include <map>
#include <string>
#include <vector>

#include "platform/host/Host.h"

namespace engine::testing {

class FakeHostActivity final : public HostActivity {
public:
    struct Call {
        std::string method;
        std::vector<HostArg> args;
    };

    FakeHostActivity();
    ~FakeHostActivity() override;
    FakeHostActivity(const FakeHostActivity&) = delete;
    FakeHostActivity& operator=(const FakeHostActivity&) = delete;

    // Answers by method; a method with no answer gives false, 0 or "".
    void SetBool(std::string method, bool value) { bools_[std::move(method)] = value; }
    void SetInt(std::string method, int value) { ints_[std::move(method)] = value; }
    void SetString(std::string method, std::string value) { strings_[std::move(method)] = std::move(value); }

    bool CallBool(std::string_view method) override;
    int CallInt(std::string_view method) override;
    std::string CallString(std::string_view method) override;
    void CallVoid(std::string_view method, std::span<const HostArg> args) override;

    const std::vector<Call>& Calls() const { return calls_; }
    // Calls of one method, in order.
    std::vector<Call> CallsOf(std::string_view method) const;

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> strings_;
    std::vector<Call> calls_;
    HostActivity* previousHost_;
    int previousPlatform_;
};

}  // namespace engine::testing
