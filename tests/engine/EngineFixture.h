// A fresh database in a temporary folder, reached through the C entry
// points; answers parsed for the checks.
#pragma once

#include "Charset.h"
#include "Engine.h"
#include "EngineApi.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace szk::engine::test
{

// The answer of one command, UTF-8 and parsed.
struct Reply
{
    std::string raw;
    pugi::xml_document doc;

    std::string status() const { return doc.child("RESULT").child("HEADER").child_value("STATUS"); }
    std::string desc() const { return doc.child("RESULT").child("HEADER").child_value("DESC"); }
    bool ok() const { return status() == "OK"; }
    pugi::xml_node data() const { return doc.child("RESULT").child("DATA"); }
    pugi::xml_node sdata() const { return doc.child("RESULT").child("SDATA"); }
    std::string field(const char* name) const
    {
        pugi::xml_node n = data().find_node([&](pugi::xml_node x) { return std::string(x.name()) == name; });
        return n.child_value();
    }
    long long id() const { return std::stoll(data().child_value()); }
    int rows() const { return data().child("PAR").attribute("ROWS").as_int(-1); }
};

inline std::string Md5(const std::string& text)
{
    return Md5Digest(text.c_str());
}

class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("szkengine-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "baza.fdb").string();
        Send("<BAZA_ZAMKNIJ/>");
        Reply r = Send("<BAZA_UTWORZ PLIK_BAZY=\"" + path_ + "\" ADMIN_USER=\"admin\" ADMIN_HASLO=\"" +
                       Md5("tajne") + "\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        if (WithTestTables())
        {
            Send("<BAZA_ZAMKNIJ/>");
            Sql("CREATE TABLE PROBA (ID_PROBA INTEGER PRIMARY KEY, NAZWISKO TEXT NOT NULL DEFAULT '',"
                " IMIE TEXT NOT NULL DEFAULT '', WIEK INTEGER, KWOTA NUMERIC, STATUS INTEGER NOT NULL "
                "DEFAULT 1,"
                " UWAGI TEXT);"
                "CREATE TABLE PROBA_KONTO (ID_PROBA_KONTO INTEGER PRIMARY KEY,"
                " ID_PROBA INTEGER NOT NULL REFERENCES PROBA(ID_PROBA), NUMER TEXT NOT NULL);");
            ASSERT_TRUE(Send("<BAZA_OTWORZ PLIK_BAZY=\"" + path_ + "\"/>").ok());
        }
        Login();
    }

    void TearDown() override
    {
        Send("<BAZA_ODBLOKUJ_ZAPIS/>");
        Send("<BAZA_ZAMKNIJ/>");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    virtual bool WithTestTables() const { return true; }

    // The first administrator is the session's operator.
    void Login() { Engine::instance().session().operatorId = 1; }

    // Sends a UTF-8 command (converted to windows-1250 as the client does).
    static Reply Send(const std::string& command)
    {
        Reply r;
        r.raw = Cp1250ToUtf8(Akcja(Utf8ToCp1250(command).c_str()));
        std::string text = r.raw;
        // The parser reads the UTF-8 text; the declaration names the wire's code page.
        std::size_t end = text.find("?>");
        if (end != std::string::npos)
            text.erase(0, end + 2);
        r.doc.load_string(text.c_str());
        return r;
    }

    // Runs SQL straight on the database file (the engine has it closed or open).
    void Sql(const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        std::string msg = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << msg;
    }

    // One text value of a query straight on the file.
    std::string Scalar(const std::string& sql) { return Scalar(path_, sql); }
    static std::string Scalar(const std::string& path, const std::string& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* s = nullptr;
        std::string out = "<error>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK)
        {
            out = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)
                      ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                      : "";
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return out;
    }

    // Every row of the test tables, to see that nothing changed.
    std::string Snapshot()
    {
        return Scalar("SELECT group_concat(x, '|') FROM (SELECT ID_PROBA || ',' || NAZWISKO || ',' || IMIE "
                      "|| ',' ||"
                      " ifnull(WIEK,'') || ',' || STATUS AS x FROM PROBA ORDER BY ID_PROBA)") +
               "#" + Scalar("SELECT count(*) FROM PROBA_KONTO") + "#" +
               Scalar("SELECT count(*) FROM sqlite_master");
    }

    std::filesystem::path dir_;
    std::string path_;
};

} // namespace szk::engine::test
