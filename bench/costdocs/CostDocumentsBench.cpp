// The cost-document register listing the 5,000 documents of a year, and a
// document with three 2 MB scans opened in the document dialog, each timed
// next to the engine commands the window sends, run alone in the same run.
//
//   bench_costdocs [RUNS]
//
// Works on a fresh database in the temp folder; needs a display.
#include "bench/support/GuiBenchSupport.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/EngineExecute.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "finance/costdocs/TFDokumentKoszt.h"
#include "finance/costdocs/TFDokumentyKosztowe.h"
#include "lists/TPImgPdf.h"
#include <random>
#include <wx/datectrl.h>
#include <wx/image.h>
#include <wx/mstream.h>

namespace
{
using CostBenchClock = std::chrono::steady_clock;
constexpr int kCostBenchDocuments = 5000;

// Returns 2 so that a caller can report and leave in one statement; the timing lambdas pass the
// same code on, with 0 for success.
int CostBenchFailed(const char* what)
{
    std::fprintf(stderr, "failed: %s: %s\n", what, szk::LastEngineMessage.utf8_str().data());
    return 2;
}

double CostBenchMs(CostBenchClock::time_point a, CostBenchClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The id stays 0 when the command fails or its answer gives none, so callers test for 0.
long CostBenchNewId(const wxString& command)
{
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    wxString sent = command;
    long id = 0;
    if (szk::MainEngineAdapter->Execute(sent, answer, text, false, false))
        szk::ReadAnswerId(answer.get(), id);
    return id;
}

// A scan of about 2 MB: a noisy picture saved as JPEG, in base64.
wxString CostBenchScan(int seed)
{
    // The seed fixes the picture, so a given seed gives the same pixels in any run. Noise
    // compresses badly, which keeps the JPEG large: the raw picture is 1500 * 1100 * 3 = 4,950,000
    // bytes.
    std::mt19937 random(seed);
    wxImage image(1500, 1100);
    unsigned char* data = image.GetData();
    for (int i = 0; i < 1500 * 1100 * 3; ++i)
        data[i] = static_cast<unsigned char>(random() & 0xFF);
    image.SetOption(wxIMAGE_OPTION_QUALITY, 90);
    wxMemoryOutputStream out;
    // Saving as JPEG needs the image handlers, which CostBenchMain registers before the first scan
    // is made.
    image.SaveFile(out, wxBITMAP_TYPE_JPEG);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    std::printf("scan of %zu bytes\n", bytes.size());
    return szk::Base64Encode(bytes);
}

wxString CostBenchImage(const wxString& base64)
{
    // The base64 alphabet has no bracket, so the data cannot close the CDATA section early.
    return "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"5\" TYP_INT=\"0\"><TEKST><![CDATA[" + base64 +
           "]]></TEKST></TEKST_NOWY></TEKST>";
}

int CostBenchMain(int argc, char** argv)
{
    // A count that is not a number reads as 0 and is raised to 1; without an argument there are 3
    // runs.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (!szk::LoadEngineLibrary(SZK_ENGINE_LIBRARY))
    {
        std::fprintf(stderr, "engine library not loaded: %s\n", SZK_ENGINE_LIBRARY);
        return 2;
    }
    wxInitAllImageHandlers();
    szk::WritesAllowed = true;
    szk::ReconnectWaitSeconds = -1;
    // The same day-month-year order is used for the dates written into the commands below.
    szk::SessionDateFormat = "dd-mm-yyyy";
    szk::SessionOperator.id = 1;
    szk::SessionOperator.type = 2;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "szk-costdocs-bench";
    // The folder is emptied first: documents left by an earlier run would break the row count
    // checked in each run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const wxString path = wxString::FromUTF8((dir / "koszty.fdb").string());
    const wxString digest = szk::EngineMd5Digest(szk::bench::kBenchUser);
    // The commands depend on this order, and the first failure skips the rest. The login sends the
    // digest the database was created with, so the two must stay the same.
    if (!szk::bench::RunCommand(szk::FormatCommand("<BAZA_OTWORZ PLIK_BAZY=\"%s\"/>", path)) ||
        !szk::bench::RunCommand(
            szk::FormatCommand("<BAZA_UTWORZ PLIK_BAZY=\"%s\" ADMIN_USER=\"%s\" ADMIN_HASLO=\"%s\"/>", path,
                               szk::bench::kBenchUser, digest)) ||
        !szk::bench::RunCommand(
            szk::FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                               "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"bench\"/>",
                               szk::bench::kBenchUser, digest)))
        return 2;
    const long type =
        CostBenchNewId("<PARAMETR_NOWY GRUPA=\"DOK_KOSZT\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Faktura\"/>");
    const long organ = CostBenchNewId("<DANE_FIRMA_NOWE TYP=\"1\" SKROT=\"ZS\" NAZWA1=\"Zespół Szkół\"/>");
    const long contractor = CostBenchNewId(
        "<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"BUD\" NAZWA1=\"Budowa\" TYP=\"2\" "
        "BEZ_KONTROLI=\"1\" BEZ_KONTROLI_ADRESU=\"1\"/><KLIENT_NOWY PODTYP=\"2\"/></TRANSAKCJA>");
    if (type == 0 || organ == 0 || contractor == 0)
        return CostBenchFailed("dictionaries");
    // These attributes are common to the 5,000 small documents and the scanned one; the three ids
    // must exist already, hence the check for 0 above.
    const wxString head = szk::FormatCommand(
        "ID_PARAMETR=\"%ld\" DOKUMENT_DATA=\"01-01-2024\" TYP=\"DOK_KOSZT\" ID_KATEGORIA=\"1\" "
        "ID_KLIENT_WN=\"%ld\" ID_KLIENT_MA=\"%ld\"",
        type, organ, contractor);
    const wxString smallScan = CostBenchImage("QUJD");
    for (int i = 0; i < kCostBenchDocuments; ++i)
    {
        // Days run from 1 to 28 and months from 1 to 12, so the dates are valid and fall in 2024.
        // Document 0 gets 01-01-2024 and 10.00; document 4999 gets 16-08-2024 and 5009.99.
        const wxString attributes =
            szk::FormatCommand(" DATA=\"%02d-%02d-2024\" KWOTA=\"%d.%02d\" DOKUMENT=\"FV %d\" "
                               "OPIS=\"Koszt %d\"",
                               i % 28 + 1, i % 12 + 1, 10 + i, i % 100, i, i);
        if (CostBenchNewId("<OPERACJA_NOWA " + head + attributes + ">" + smallScan + "</OPERACJA_NOWA>") == 0)
            return CostBenchFailed("document");
    }
    // Dated in the same year as the others, so the register lists it too: 5,001 rows in all. Three
    // seeds make three different pictures.
    const long scanned = CostBenchNewId(
        "<OPERACJA_NOWA " + head + " DATA=\"02-01-2024\" KWOTA=\"99.99\" DOKUMENT=\"SKAN\" OPIS=\"Skany\">" +
        CostBenchImage(CostBenchScan(1)) + CostBenchImage(CostBenchScan(2)) +
        CostBenchImage(CostBenchScan(3)) + "</OPERACJA_NOWA>");
    if (scanned == 0)
        return CostBenchFailed("scanned document");

    szk::TEngineQuery contractorQuery;
    if (!contractorQuery.Execute(szk::FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", contractor), false,
                                 false))
        return CostBenchFailed("contractor");
    // The contractor's company data has an id of its own, needed for one of the commands in
    // openCommands.
    const long contractorData = contractorQuery.GetFieldLong("ID_DANE");
    szk::TFDokumentyKosztowe reg(nullptr);
    if (!reg.Refresh())
        return CostBenchFailed("register");
    // The pickers are set before Filter() is read, so the command timed alone is made from the
    // same filter state as the window's list.
    reg.GetFromPicker()->SetValue(wxDateTime(1, wxDateTime::Jan, 2024));
    reg.GetToPicker()->SetValue(wxDateTime(31, wxDateTime::Dec, 2024));
    const wxString listCommand = szk::CostDocumentListCommand(reg.Filter());

    // The commands the dialog sends to open the scanned document, made once.
    const std::vector<wxString> openCommands = {
        szk::FormatCommand("<OPERACJA_DANE ID_OPERACJA=\"%ld\"/>", scanned),
        szk::FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", 1L),
        szk::FormatCommand("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"%ld\"/>", organ),
        szk::FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", contractor),
        szk::FormatCommand("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"%ld\"/>", contractorData),
        szk::FormatCommand("<TEKST TYP_AKCJI=\"LISTA\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", scanned, 5),
        szk::FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", 1L)};
    // The window's side and the engine's side take turns in going first.
    szk::bench::Sides listSides, openSides;
    for (int run = 0; run < runs; ++run)
    {
        // The lambdas fill these by reference; a run that fails returns before its times are added
        // to the sides.
        double list = -1, listEngine = -1, open = -1, openEngine = -1;
        const auto windows = [&]
        {
            auto t0 = CostBenchClock::now();
            if (!reg.ApplyFilters())
                return CostBenchFailed("list");
            list = CostBenchMs(t0, CostBenchClock::now());
            // The clock was read before this check, so the check costs the list nothing. The extra
            // row is the scanned document.
            if (reg.GetList()->GetItemCount() != kCostBenchDocuments + 1)
            {
                std::fprintf(stderr, "listed %d rows\n", reg.GetList()->GetItemCount());
                return 2;
            }
            t0 = CostBenchClock::now();
            {
                // The inner block makes the dialog go away before the clock is read, so the time
                // covers making it, loading it, the page check and destroying it.
                szk::TFDokumentKoszt dialog(&reg);
                dialog.SetTypeList(reg.GetTypeItems());
                if (!dialog.Load(scanned))
                    return CostBenchFailed("open");
                // Pages are numbered from 0, so page 2 is the third scan; its presence shows that
                // the load went through to the last one.
                if (dialog.GetPages().size() != 3 || !dialog.PageHasDocument(2))
                {
                    std::fprintf(stderr, "opened with %zu pages\n", dialog.GetPages().size());
                    return 2;
                }
            }
            open = CostBenchMs(t0, CostBenchClock::now());
            return 0;
        };
        const auto alone = [&]
        {
            // A negative time means that a command failed.
            if ((listEngine = szk::bench::TimeCommands({listCommand})) < 0)
                return CostBenchFailed("list alone");
            if ((openEngine = szk::bench::TimeCommands(openCommands)) < 0)
                return CostBenchFailed("open alone");
            return 0;
        };
        // Run 0 starts with the window, run 1 with the engine, and so on, so neither side gains
        // steadily from what the other has just read. When the first side fails, the second is not
        // run.
        const int rc = run % 2 ? (alone() ? 2 : windows()) : (windows() ? 2 : alone());
        if (rc)
            return rc;
        // The two times of one run are added together, so they stay a pair measured under like
        // conditions.
        listSides.add(list, listEngine);
        openSides.add(open, openEngine);
    }
    listSides.print(("register of " + std::to_string(kCostBenchDocuments + 1) + " documents").c_str(),
                    "the register's list filled", "its engine command alone (raw call)");
    openSides.print("document with three scans opened", "the document dialog loaded",
                    "its engine commands alone (raw calls)");
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // The body is passed on instead of called here, since it makes windows and these need
    // wxWidgets set up first.
    return szk::bench::RunGuiBench(argc, argv, CostBenchMain);
}
