// Sends one command text to a database file and prints the answer:
//   szkengine-cli DATABASE 'COMMAND'
//   szkengine-cli DATABASE -f FILE
// Texts on the terminal are UTF-8; the engine speaks windows-1250. With
// SZKENGINE_USER and SZKENGINE_PASSWORD set in the environment the tool logs
// in first (the password never appears on the command line).
#include "EngineApi.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <sstream>
#include <string>

namespace
{

std::string Convert(const std::string& in, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return in;
    std::string out(in.size() * 3 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    while (srcLeft > 0 && iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1))
    {
        if (errno == E2BIG)
            break;
        ++src;
        --srcLeft;
        if (dstLeft > 0)
        {
            *dst++ = '?';
            --dstLeft;
        }
    }
    iconv_close(cd);
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return out;
}

std::string Attr(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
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

    std::string open = "<BAZA_OTWORZ PLIK_BAZY=\"" + Attr(argv[1]) + "\"/>";
    std::string opened = Akcja(Convert(open, "WINDOWS-1250", "UTF-8").c_str());
    if (opened.find("<STATUS>OK</STATUS>") == std::string::npos)
    {
        std::cout << Convert(opened, "UTF-8", "WINDOWS-1250") << "\n";
        return 1;
    }
    const char* user = std::getenv("SZKENGINE_USER");
    const char* password = std::getenv("SZKENGINE_PASSWORD");
    if (user && password)
    {
        std::string login = "<SESJA_LOGIN USER_NAME=\"" + Attr(user) + "\" HASLO=\"" +
                            Md5Digest(Convert(password, "WINDOWS-1250", "UTF-8").c_str()) + "\"/>";
        std::string answer = Akcja(Convert(login, "WINDOWS-1250", "UTF-8").c_str());
        if (answer.find("<STATUS>OK</STATUS>") == std::string::npos)
        {
            std::cerr << "Logowanie nie powiodło się\n";
            return 1;
        }
    }
    std::string answer = Akcja(Convert(command, "WINDOWS-1250", "UTF-8").c_str());
    std::cout << Convert(answer, "UTF-8", "WINDOWS-1250") << "\n";
    Akcja("<BAZA_ZAMKNIJ/>");
    return answer.find("<STATUS>OK</STATUS>") != std::string::npos ? 0 : 1;
}
