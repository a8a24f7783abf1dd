// What a cache of drawn or measured things depends on in the toolkit and the
// display: written into the caches' stamps.
#pragma once
#include <string>

namespace szk
{
// "wx <version> gtk <major.minor.micro>", without a line end.
std::string ToolkitVersionStamp();
// "scale <factor> <resolution>" and a line end.
std::string DisplayScaleStamp();
} // namespace szk
