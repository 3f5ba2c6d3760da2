// The main of every benchmark program that has none of its own.
#include "bench/support/Ratios.h"

int main(int argc, char** argv) { return bench::RunAndPrintRatios(argc, argv); }
