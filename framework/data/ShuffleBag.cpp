/*
 * Raises the empty-bag error for the ShuffleBag templates.
 */
#include "framework/data/ShuffleBag.h"

#include "platform/core/Error.h"

namespace Framework::detail {

void ThrowShuffleBagEmpty() { throw engine::EngineError("ShuffleBag has no choices!"); }

}  // namespace Framework::detail
