// The toolkit's image handlers, as its own set of all of them, in its order.
#pragma once

namespace szk
{
// Adds every handler the toolkit has. TIFF's own is made at the first TIFF
// read or written: making it calls into its library, whose code pages
// (about 128 kB) the start has no use for.
void AddImageHandlers();
} // namespace szk
