/*
 * Collects benchmark times by name and turns them into ratios. RunAndPrintRatios hands the library
 * a reporter that prints each batch of runs and adds it to a shared Times. PrintRatios reads that
 * object only after the last run, and the reporter holds it by reference, so it must outlive the
 * reporter.
 */
#include "bench/support/Ratios.h"

#include <vector>

namespace bench {

void Times::Add(const benchmark::BenchmarkReporter::Run& run) {
    if (run.error_occurred) return;
    const benchmark::BenchmarkName& n = run.run_name;
    const std::string key = n.args.empty() ? n.function_name : n.function_name + "/" + n.args;
    Entry& e = entries_[key];
    const double t = run.GetAdjustedRealTime();
    if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Iteration) {
        // Repetitions share one key and the smallest time stays: 5, 4, 6 leaves 4.
        if (!e.fastest || t < *e.fastest) e.fastest = t;
    } else if (run.aggregate_unit == benchmark::kTime) {
        // Aggregates with other names, such as stddev, are ignored.
        if (run.aggregate_name == "median") e.median = t;
        else if (run.aggregate_name == "mean") e.mean = t;
    }
}

std::optional<double> Times::Best(const std::string& name) const {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    const Entry& e = it->second;
    if (e.fastest) return e.fastest;
    if (e.median) return e.median;
    return e.mean;
}

std::optional<double> Ratio(std::optional<double> ours, std::optional<double> peer) {
    // Written as a negated comparison so that a NaN peer is refused too.
    if (!ours || !peer || !(*peer > 0)) return std::nullopt;
    return *ours / *peer;
}

std::optional<double> BestRatio(const Times& times, const std::string& ours, const std::string& peer) {
    return Ratio(times.Best(ours), times.Best(peer));
}

TimesReporter::TimesReporter(Times& times) : times_(times) {}

void TimesReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) times_.Add(r);
}

int RunAndPrintRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Times times;
    TimesReporter reporter(times);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(times);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
