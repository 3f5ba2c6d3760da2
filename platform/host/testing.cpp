/*
 * Stands in for the Android host in tests: while a fake lives it is the installed host and the
 * platform reads as Android. Calls are logged in order and answered from per-type tables.
 */
#include "platform/host/testing.h"

#include "platform/core/App.h"

namespace engine::testing {

// The old host and platform are saved before either is replaced, so the destructor can put them
// back.
FakeHostActivity::FakeHostActivity()
    : previousHost_(Host()), previousPlatform_(static_cast<int>(App::Platform())) {
    App::SetPlatform(AppPlatform::Android);
    SetHost(this);
}

FakeHostActivity::~FakeHostActivity() {
    // Leaves the host alone if another has been installed since.
    if (Host() == this) SetHost(previousHost_);
    App::SetPlatform(static_cast<AppPlatform>(previousPlatform_));
}

namespace {
// A method with no prepared answer yields the type's default: false, 0 or an empty string.
template <class Map>
auto Answer(const Map& map, std::string_view method) -> typename Map::mapped_type {
    auto it = map.find(method);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

bool FakeHostActivity::CallBool(std::string_view method) {
    calls_.push_back({std::string(method), {}});
    return Answer(bools_, method);
}
int FakeHostActivity::CallInt(std::string_view method) {
    calls_.push_back({std::string(method), {}});
    return Answer(ints_, method);
}
std::string FakeHostActivity::CallString(std::string_view method) {
    calls_.push_back({std::string(method), {}});
    return Answer(strings_, method);
}
void FakeHostActivity::CallVoid(std::string_view method, std::span<const HostArg> args) {
    calls_.push_back({std::string(method), std::vector<HostArg>(args.begin(), args.end())});
}

// Returns copies, in call order, so later calls do not alter the result.
std::vector<FakeHostActivity::Call> FakeHostActivity::CallsOf(std::string_view method) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

}  // namespace engine::testing
