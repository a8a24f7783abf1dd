// The print services the toolkit asks for printers, chosen by the test: ""
// none (no print service at all), "file" only the toolkit's "Print to File"
// (a machine without a printer). The toolkit's own choice comes back at the
// end.
#pragma once

namespace szk::test
{
class ScopedPrintBackends
{
public:
    explicit ScopedPrintBackends(const char* backends);
    ~ScopedPrintBackends();
    ScopedPrintBackends(const ScopedPrintBackends&) = delete;
    ScopedPrintBackends& operator=(const ScopedPrintBackends&) = delete;

private:
    char* previous = nullptr;
};

// The name of the toolkit's "Print to File" printer (translated); empty when
// the file service lists none.
const char* FilePrinterName();
} // namespace szk::test
