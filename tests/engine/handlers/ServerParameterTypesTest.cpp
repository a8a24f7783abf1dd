// On a server every parameter of the engine's statements has a type the
// server need not guess: commands whose parameters are tested for NULL
// before their other uses (optional filters) or are not used at all leave
// no "could not determine data type of parameter" error in the server's
// log (the test server's log, $SZK_PG_DIR/server.log).
#include "HandlerFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace szk::engine::test
{
namespace
{

class ServerParameterTypesTest : public HandlerFixture
{
protected:
    static std::string LogPath()
    {
        const char* dir = std::getenv("SZK_PG_DIR");
        return dir && *dir ? std::string(dir) + "/server.log" : std::string();
    }
    static std::streamoff LogSize(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        return in ? static_cast<std::streamoff>(in.tellg()) : 0;
    }
};

TEST_F(ServerParameterTypesTest, OptionalFiltersLeaveNoUntypedParameterInTheServersLog)
{
    if (!OnServer())
        GTEST_SKIP() << "a file has no server log";
    const std::string path = LogPath();
    if (path.empty() || !std::ifstream(path))
        GTEST_SKIP() << "the server's log is not at hand";
    const GroupPupil pupil = AddGroupWithPupil();
    const std::streamoff from = LogSize(path);
    const std::string commands[] = {
        "<PARAMETR_LISTA GRUPA=\"MAIL\"/>",
        "<PARAMETR_LISTA STATUS=\"1\"/>",
        "<PARAMETR_LISTA/>",
        "<OPERATOR_LISTA STATUS=\"1\"/>",
        "<OPERATOR_LISTA/>",
        "<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"" + pupil.client + "\" TYP=\"2\" STATUS=\"1\"/>",
        "<PARAM_LISTA TYP_AKCJI=\"DANE\" ID_KLIENT=\"" + pupil.client + "\" TYP=\"2\"/>",
        "<PARAM_LISTA TYP_AKCJI=\"DANE\" ID_PARAM_LISTA=\"1\"/>",
        "<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"" + pupil.client + "\" TYP=\"2\"/>",
        "<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_PARAM_LISTA=\"1\"/>",
        "<TRANSAKCJA TYP_AKCJI=\"NABORY\"/>",
        "<TRANSAKCJA TYP_AKCJI=\"NABORY\" AKTYWNE=\"1\"/>",
        "<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"u.uczen\"/>",
    };
    for (const std::string& c : commands)
        EXPECT_TRUE(Send(c).ok()) << c;
    std::ifstream in(path, std::ios::binary);
    in.seekg(from);
    std::stringstream added;
    added << in.rdbuf();
    std::string lines, line;
    for (std::istringstream text(added.str()); std::getline(text, line);)
    {
        if (line.find("could not determine data type") != std::string::npos)
            lines += line + "\n";
    }
    EXPECT_EQ(lines, "");
}

} // namespace
} // namespace szk::engine::test
