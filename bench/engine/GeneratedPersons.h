// A database of generated persons, made once in the temp folder's FOLDER by
// scripts/generate-test-persons.py (seed 7) and kept for later runs.
#pragma once
#include "EngineApi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace bench
{
inline std::filesystem::path GeneratedPersons(const char* folder, long persons)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / folder;
    const std::filesystem::path file = dir / ("persons-" + std::to_string(persons) + ".fdb");
    if (std::filesystem::exists(file))
        return file;
    std::filesystem::create_directories(dir);
    auto check = [](const char* answer)
    {
        if (!std::strstr(answer, "<STATUS>OK</STATUS>"))
        {
            std::fprintf(stderr, "%.300s\n", answer);
            std::exit(1);
        }
    };
    check(Akcja(("<BAZA_UTWORZ PLIK_BAZY=\"" + file.string() + "\" ADMIN_USER=\"bench\" ADMIN_HASLO=\"" +
                 std::string(Md5Digest("bench")) + "\"/>")
                    .c_str()));
    check(Akcja("<BAZA_ZAMKNIJ/>"));
    const std::string command = std::string("python3 '") + SZK_PERSONS_SCRIPT + "' '" + file.string() + "' " +
                                std::to_string(persons) + " --seed 7";
    std::printf("generating %ld persons...\n", persons);
    std::fflush(stdout);
    if (std::system(command.c_str()) != 0)
    {
        std::filesystem::remove(file);
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
    return file;
}

// A real log-in of an ordinary operator (not an administrator), whose
// rights are checked as a workstation's are: made by the administrator
// when the database has none yet (a kept file has it from an earlier run).
inline void LogInOrdinaryOperator(const char* admin, const char* adminPassword)
{
    auto logIn = [](const char* user, const char* password)
    {
        const char* answer = Akcja(("<SESJA_LOGIN USER_NAME=\"" + std::string(user) + "\" HASLO=\"" +
                                    std::string(Md5Digest(password)) + "\"/>")
                                       .c_str());
        if (!std::strstr(answer, "<STATUS>OK</STATUS>"))
        {
            std::fprintf(stderr, "%s: %.300s\n", user, answer);
            std::exit(1);
        }
    };
    logIn(admin, adminPassword);
    Akcja(("<OPERATOR_NOWY USER_NAME=\"ola\" HASLO=\"" + std::string(Md5Digest("ola1")) +
           "\" IMIE=\"Ola\" NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"/>")
              .c_str());
    logIn("ola", "ola1");
}
} // namespace bench
