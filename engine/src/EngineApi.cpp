// Placeholder entry points until the engine lands.
#include "EngineApi.h"

// Ignores its argument and gives the same ERR answer to every command. The result is a string
// literal, valid for the whole run, which the caller must not free.
extern "C" const char* Akcja(const char*)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1250\"?><RESULT><HEADER><STATUS>ERR</STATUS>"
           "<DESC>Nieznane polecenie</DESC></HEADER></RESULT>";
}
extern "C" const char* InformacjaZwrotna(const char*) { return ""; }
extern "C" const char* Md5Digest(const char*) { return ""; }
extern "C" int SprawdzEmail(const char*) { return 0; }
extern "C" const char* BlowfishEncode(const char*, const char*) { return ""; }
extern "C" const char* BlowfishDecode(const char*, const char*) { return ""; }
