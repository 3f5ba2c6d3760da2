/*
 * Runs Tick on each spinner in list order; no pointer may be null.
 */
#include "PlainLoop.h"

void TickAll(const std::vector<Spinner*>& spinners) {
    for (Spinner* s : spinners) s->Tick();
}
