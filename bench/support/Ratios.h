#pragma once
// What every benchmark program shares: main runs the selected benchmarks through a console
// reporter that keeps their times, then calls the program's PrintRatios with them.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

namespace bench {

// Real time per iteration of the runs so far, in each benchmark's time unit.
class Times {
public:
    void Add(const benchmark::BenchmarkReporter::Run& run);
    // The last run under its full name, for example "OursAStar/64" or "OursHeap_mean".
    std::optional<double> Last(const std::string& name) const;
    // The fastest repetition of a benchmark function, aggregates left out: "OursRaycast".
    std::optional<double> Fastest(const std::string& function) const;
    // The fastest repetition of a benchmark with its arguments: "OursAStar/64".
    std::optional<double> FastestRun(const std::string& name) const;

private:
    std::map<std::string, double> last_;
    std::map<std::string, double> fastest_;
    std::map<std::string, double> fastestRun_;
};

// ours / peer; none when either is missing or the peer's time is not positive.
std::optional<double> Ratio(std::optional<double> ours, std::optional<double> peer);

// Defined by each benchmark program.
void PrintRatios(const Times& times);

}  // namespace bench
