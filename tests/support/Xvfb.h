#pragma once
// A virtual X display for window tests: starts Xvfb on a free display and points DISPLAY at
// it; stops it again. When that is impossible, SkipReason() says why (tests skip then).
#include <string>

namespace testsupport {

class Xvfb {
public:
    // Starts the server with a screen of `width` × `height`.
    static void Start(int width, int height);
    static void Stop();
    static const std::string& SkipReason();
};

}  // namespace testsupport
