#pragma once
// Internal: tells the loaded-text observer (Assets::SetLoadedTextObserver) every string of a
// parsed file.
#include "platform/reflect/JsonCodec.h"

namespace engine::detail {
void ReportLoadedTexts(const Json& j);
}  // namespace engine::detail
