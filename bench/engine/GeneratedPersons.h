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
} // namespace bench
