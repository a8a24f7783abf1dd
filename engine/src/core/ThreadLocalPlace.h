// The place of a thread-local variable of the library, looked up once in a
// function: the compiler would look it up again (a call into the dynamic
// loader) at each use after a call rather than keep its address.
#pragma once

namespace szk::engine
{

template <class T> T& ThreadLocalPlace(T& variable)
{
    T* place = &variable;
    // The address is opaque from here on: kept, not worked out again.
    asm("" : "+r"(place));
    return *place;
}

} // namespace szk::engine
