// "Uczeń/Import ze strony WWW" (the current site, 2) and "... - stara wersja"
// (the old site, 1): the search, then the list of what it found.
#pragma once

namespace szk
{
class MainWindowHost;

void OpenWebImport(MainWindowHost& host, int site);
} // namespace szk
