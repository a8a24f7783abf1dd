// What every benchmark takes: the sizes it runs at, from its command line,
// and the median of its timings.
#pragma once

#include <algorithm>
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

} // namespace szk::bench
