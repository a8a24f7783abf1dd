// Ours ÷ baseline for the Google-benchmark programs: repetitions of every
// case run interleaved in a random order (noise of a loaded machine hits both
// sides of a round), the console shows the aggregates, and a ratio is the
// median of the ratios of the rounds (the n-th repetition of each side).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace szk::bench
{

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Aggregate)
                shown.push_back(run);
            else if (!run.error_occurred)
                seconds_[Key(run.run_name.function_name, run.run_name.args)].push_back(
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
        }
        ConsoleReporter::ReportRuns(shown.empty() ? runs : shown);
    }

    // Median seconds per iteration of a case; 0 when it did not run.
    double Seconds(const std::string& function, const std::string& args = "") const
    {
        const auto it = seconds_.find(Key(function, args));
        return it == seconds_.end() ? 0 : Median(it->second);
    }

    // Median over the rounds of ours ÷ baseline; 0 when a side did not run.
    double Ratio(const std::string& ours, const std::string& baseline, const std::string& args = "") const
    {
        const auto a = seconds_.find(Key(ours, args)), b = seconds_.find(Key(baseline, args));
        if (a == seconds_.end() || b == seconds_.end())
            return 0;
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(a->second.size(), b->second.size()); ++i)
            ratios.push_back(a->second[i] / b->second[i]);
        return ratios.empty() ? 0 : Median(ratios);
    }

private:
    static std::string Key(const std::string& function, const std::string& args)
    {
        return args.empty() ? function : function + "/" + args;
    }
    static double Median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::map<std::string, std::vector<double>> seconds_;
};

// The arguments with repetitions and random interleaving added unless the
// command line sets them.
inline std::vector<char*> WithInterleavedRepetitions(int argc, char** argv, int repetitions)
{
    static std::string repetitionsFlag;
    static std::string interleavingFlag = "--benchmark_enable_random_interleaving=true";
    repetitionsFlag = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::vector<char*> out(argv, argv + argc);
    const auto given = [&](const char* flag)
    {
        return std::any_of(argv + 1, argv + argc,
                           [&](const char* a) { return std::strstr(a, flag) != nullptr; });
    };
    if (!given("--benchmark_repetitions"))
        out.push_back(repetitionsFlag.data());
    if (!given("--benchmark_enable_random_interleaving"))
        out.push_back(interleavingFlag.data());
    out.push_back(nullptr);
    return out;
}

} // namespace szk::bench
