// The stand-in web site of tests/support/web_site.py, started for one test
// in a folder of its own (its throwaway CA, certificate and request log).
#pragma once
#include <string>
#include <sys/types.h>

namespace szk::test
{
class StandInSite
{
public:
    StandInSite();
    ~StandInSite();
    StandInSite(const StandInSite&) = delete;
    StandInSite& operator=(const StandInSite&) = delete;

    bool Started() const { return port != 0; }
    std::string Address() const; // https://127.0.0.1:PORT/
    std::string File(const std::string& name) const { return folder + "/" + name; }
    // The request log, one JSON line per request.
    std::string Requests() const;
    static const char* Key() { return "klucz-testowy"; }

private:
    std::string folder;
    pid_t pid = -1;
    int port = 0;
};
} // namespace szk::test
