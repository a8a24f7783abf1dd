// Sends one command text to a database file and prints the answer:
//   szkengine-cli DATABASE 'COMMAND'
//   szkengine-cli DATABASE -f FILE
// Texts on the terminal are UTF-8; the engine speaks windows-1250. With
// SZKENGINE_USER and SZKENGINE_PASSWORD set in the environment the tool logs
// in first (the password never appears on the command line). With
// SZKENGINE_SERVER (and SZKENGINE_PORT, SZKENGINE_SERVER_USER,
// SZKENGINE_SERVER_PASSWORD) DATABASE is a database on that PostgreSQL
// server. Exit status: 0 the command answered OK, 1 it did not, 3 the
// database did not open or the log-in failed (the command was not sent), 2
// a wrong call.
#include "EngineApi.h"
#include "core/Charset.h"
#include "core/EngineCore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace
{
using szk::engine::Cp1250ToUtf8;
using szk::engine::Utf8ToCp1250;
// Attribute values escape like HTML text.
std::string Attr(const std::string& text)
{
    return szk::engine::HtmlEscape(text);
}
// Writes the windows-1250 text as UTF-8 in pieces of about 64 KiB.
void WriteAsUtf8(std::string_view text, std::FILE* out)
{
    constexpr std::size_t piece = 1 << 16;
    for (std::size_t at = 0; at < text.size(); at += piece)
    {
        const std::string utf8 = Cp1250ToUtf8(text.substr(at, piece));
        std::fwrite(utf8.data(), 1, utf8.size(), out);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 4 && std::strcmp(argv[2], "-f") == 0))
    {
        std::cerr << "Użycie: szkengine-cli BAZA 'POLECENIE' | szkengine-cli BAZA -f PLIK\n";
        return 2;
    }
    std::string command;
    if (argc == 4)
    {
        std::ifstream in(argv[3], std::ios::binary);
        if (!in)
        {
            std::cerr << "Nie można odczytać pliku: " << argv[3] << "\n";
            return 2;
        }
        std::ostringstream s;
        s << in.rdbuf();
        command = s.str();
    }
    else
        command = argv[2];

    std::string open = "<BAZA_OTWORZ PLIK_BAZY=\"" + Attr(argv[1]) + "\"";
    if (const char* server = std::getenv("SZKENGINE_SERVER"); server && *server)
    {
        auto env = [](const char* name)
        {
            const char* v = std::getenv(name);
            return Attr(v ? v : "");
        };
        open += " SERWER=\"" + Attr(server) + "\" PORT=\"" + env("SZKENGINE_PORT") + "\" SERWER_USER=\"" +
                env("SZKENGINE_SERVER_USER") + "\" SERWER_HASLO=\"" + env("SZKENGINE_SERVER_PASSWORD") + "\"";
    }
    open += "/>";
    std::string opened = Akcja(Utf8ToCp1250(open).c_str());
    if (opened.find("<STATUS>OK</STATUS>") == std::string::npos)
    {
        std::cout << Cp1250ToUtf8(opened) << "\n";
        return 3;
    }
    const char* user = std::getenv("SZKENGINE_USER");
    const char* password = std::getenv("SZKENGINE_PASSWORD");
    if (user && password)
    {
        std::string login = "<SESJA_LOGIN USER_NAME=\"" + Attr(user) + "\" HASLO=\"" +
                            Md5Digest(Utf8ToCp1250(password).c_str()) + "\"/>";
        std::string answer = Akcja(Utf8ToCp1250(login).c_str());
        if (answer.find("<STATUS>OK</STATUS>") == std::string::npos)
        {
            // The engine's answer says why (a refused password, a lost
            // connection).
            std::cout << Cp1250ToUtf8(answer) << "\n";
            std::cerr << "Logowanie nie powiodło się\n";
            Akcja("<BAZA_ZAMKNIJ/>");
            return 3;
        }
    }
    // The answer is read where the engine keeps it and converted a piece at
    // a time on its way out: no copy of a large answer is ever held.
    const std::string_view answer = Akcja(Utf8ToCp1250(command).c_str());
    const bool ok = answer.find("<STATUS>OK</STATUS>") != std::string_view::npos;
    WriteAsUtf8(answer, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    Akcja("<BAZA_ZAMKNIJ/>");
    return ok ? 0 : 1;
}
