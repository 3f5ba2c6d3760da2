#pragma once
// What every benchmark program shares: main runs the selected benchmarks through a console
// reporter that keeps their times, then calls the program's PrintRatios with them.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Real time per iteration of the runs so far, in each benchmark's time unit, keyed by the
// benchmark's name and arguments ("OursRaycast", "OursAStar/64"), whatever the repetitions.
class Times {
public:
    void Add(const benchmark::BenchmarkReporter::Run& run);
    // The fastest repetition; when only aggregates were reported (for example with
    // --benchmark_report_aggregates_only), their median, else their mean.
    std::optional<double> Best(const std::string& name) const;

private:
    struct Entry {
        std::optional<double> fastest, median, mean;
    };
    std::map<std::string, Entry> entries_;
};

// ours / peer; none when either is missing or the peer's time is not positive.
std::optional<double> Ratio(std::optional<double> ours, std::optional<double> peer);
// Ratio of the two benchmarks' best times.
std::optional<double> BestRatio(const Times& times, const std::string& ours, const std::string& peer);

// The console reporter that also keeps the times.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    explicit TimesReporter(Times& times);
    void ReportRuns(const std::vector<Run>& runs) override;

private:
    Times& times_;
};

// Defined by each benchmark program.
void PrintRatios(const Times& times);

// Runs the selected benchmarks through a TimesReporter, then PrintRatios (the shared main,
// Main.cpp, is this).
int RunAndPrintRatios(int argc, char** argv);

}  // namespace bench
