// What every benchmark takes: the sizes it runs at, from its command line,
// and the median of its timings.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace szk::bench
{

// The arguments from first on as sizes (persons, rows); 10k, 100k and 300k
// when there are none.
template <typename T = long> std::vector<T> SizesFromArguments(int argc, char** argv, int first = 1)
{
    std::vector<T> sizes;
    for (int i = first; i < argc; ++i)
        sizes.push_back(static_cast<T>(std::strtoll(argv[i], nullptr, 10)));
    if (sizes.empty())
        sizes = {10000, 100000, 300000};
    return sizes;
}

// Of an even count, the mean of the middle two.
inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The one report of every benchmark: timings of both sides of a case, round
// by round (the sides taking turns in going first), printed with the median
// of each side, the median of the rounds' ratios (ours ÷ baseline) and their
// spread (min–max).
struct Sides
{
    std::vector<double> ours, baseline, ratios;
    void add(double a, double b)
    {
        ours.push_back(a);
        baseline.push_back(b);
        ratios.push_back(a / b);
    }
    // The median ratio; 0 before any round.
    double ratio() const { return ratios.empty() ? 0 : Median(ratios); }
    void print(const char* what, const char* oursName, const char* baseName, const char* unit = "ms") const
    {
        if (ratios.empty())
        {
            std::printf("  %s\n    no rounds\n", what);
            return;
        }
        std::vector<double> r = ratios;
        std::sort(r.begin(), r.end());
        std::printf("  %s\n    %-48s %10.3f %s\n    %-48s %10.3f %s\n    ours / baseline median %.2f "
                    "(spread %.2f-%.2f, %zu rounds)\n",
                    what, oursName, Median(ours), unit, baseName, Median(baseline), unit, Median(r),
                    r.front(), r.back(), r.size());
    }
};

} // namespace szk::bench
