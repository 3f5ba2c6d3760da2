/*
 * Describes the fields of the fuzz types to the reflection system, so that readers and writers can
 * handle them by name. A field added to one of these types needs an entry here before the data
 * code can reach it.
 */
#include "fuzz/FuzzTypes.h"

namespace fuzz {

ENGINE_DESCRIBE(Inner) {
    ENGINE_FIELD(count);
    ENGINE_FIELD(values);
    ENGINE_FIELD(children);
}
ENGINE_DESCRIBE(Record) {
    ENGINE_FIELD(Version);
    ENGINE_FIELD(Best);
    ENGINE_FIELD(Precise);
    ENGINE_FIELD(Flag);
    ENGINE_FIELD(Setting);
    ENGINE_FIELD(Spot);
    ENGINE_FIELD(Turn);
    ENGINE_FIELD(Tint);
    ENGINE_FIELD(Nested);
    ENGINE_FIELD(Names);
}
ENGINE_DESCRIBE(Settings) {
    ENGINE_FIELD(volume).Range(0, 1);
    ENGINE_FIELD(fallback);
    ENGINE_FIELD(record);
}
ENGINE_DESCRIBE(Part) {
    ENGINE_FIELD(size).Range(-10, 10);
    ENGINE_FIELD(anchor);
    ENGINE_FIELD(other);
    ENGINE_FIELD(owner);
    ENGINE_FIELD(settings);
    ENGINE_FIELD(links);
    ENGINE_FIELD(record);
}

}  // namespace fuzz
