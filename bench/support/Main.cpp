// The main of every benchmark program that has none of its own.
#include "bench/support/Ratios.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::Times times;
    bench::TimesReporter reporter(times);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::PrintRatios(times);
    benchmark::Shutdown();
    return 0;
}
