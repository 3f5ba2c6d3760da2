#include "bench/support/Ratios.h"

#include <vector>

namespace bench {

void Times::Add(const benchmark::BenchmarkReporter::Run& run) {
    const double t = run.GetAdjustedRealTime();
    last_[run.benchmark_name()] = t;
    if (run.run_type != benchmark::BenchmarkReporter::Run::RT_Iteration) return;
    auto [it, added] = fastest_.try_emplace(run.run_name.function_name, t);
    if (!added && t < it->second) it->second = t;
    const std::string& args = run.run_name.args;
    auto [full, fullAdded] = fastestRun_.try_emplace(run.run_name.function_name + (args.empty() ? "" : "/" + args), t);
    if (!fullAdded && t < full->second) full->second = t;
}

std::optional<double> Times::Last(const std::string& name) const {
    const auto it = last_.find(name);
    if (it == last_.end()) return std::nullopt;
    return it->second;
}

std::optional<double> Times::Fastest(const std::string& function) const {
    const auto it = fastest_.find(function);
    if (it == fastest_.end()) return std::nullopt;
    return it->second;
}

std::optional<double> Times::FastestRun(const std::string& name) const {
    const auto it = fastestRun_.find(name);
    if (it == fastestRun_.end()) return std::nullopt;
    return it->second;
}

std::optional<double> Ratio(std::optional<double> ours, std::optional<double> peer) {
    if (!ours || !peer || !(*peer > 0)) return std::nullopt;
    return *ours / *peer;
}

namespace {

class Reporter final : public benchmark::ConsoleReporter {
public:
    explicit Reporter(Times& times) : times_(times) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_.Add(r);
    }

private:
    Times& times_;
};

}  // namespace

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::Times times;
    bench::Reporter reporter(times);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::PrintRatios(times);
    benchmark::Shutdown();
    return 0;
}
