/*
 * Sends an XML file of a chosen register to the engine as one import command and reports how many
 * records came in. ImportTeryt asks for the path and hands it to ImportTerytFile, which gets its
 * command from TerytImportCommand; the question and the command's action come from the same table
 * row, found by FileOf.
 */
#include "admin/choicelists/TerytImport.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
struct RegisterFile
{
    TerytRegister reg;
    const char* name;
    const wchar_t* question;
};

// One row for each TerytRegister value; a value added to the enum without a row would be taken for
// SIMC, the first row, by FileOf.
constexpr RegisterFile Files[] = {
    {TerytRegister::Simc, "SIMC", L"Wybierz plik zawierający dane bazy SIMC"},
    {TerytRegister::Terc, "TERC", L"Wybierz plik zawierający dane bazy TERC"},
    {TerytRegister::Ulic, "ULIC", L"Wybierz plik zawierający dane bazy ULIC"},
    {TerytRegister::Wmrodz, "WMRODZ", L"Wybierz plik zawierający dane bazy WMRODZ"},
};

const RegisterFile& FileOf(TerytRegister reg)
{
    for (const RegisterFile& f : Files)
        if (f.reg == reg)
            return f;
    return Files[0];
}
} // namespace SZK_LOCAL
} // namespace

wxString TerytImportCommand(TerytRegister reg, const wxString& path)
{
    // Terc, for example, gives the action TERC_IMPORT_PLIK.
    return FormatCommand("<GUS_TERYT TYP_AKCJI=\"%s_IMPORT_PLIK\" PLIK=\"%s\"/>", SZK_LOCAL::FileOf(reg).name,
                         path);
}

bool ImportTerytFile(wxWindow* parent, TerytRegister reg, const wxString& path)
{
    TEngineQuery query;
    long rows = 0;
    if (!query.SetId(TerytImportCommand(reg, path), rows, true, true))
        return false;
    wxMessageBox(_(L"Import zakończony poprawnie") + "\n" + _(L"Ilość wczytanych rekordów: ") +
                     wxString::Format("%ld", rows),
                 _("Informacja"), wxOK | wxICON_INFORMATION, parent);
    return true;
}

void ImportTeryt(wxWindow* parent, TerytRegister reg)
{
    // The table holds plain literals, so the question is translated here, when it is used.
    wxFileDialog dialog(parent, wxGetTranslation(SZK_LOCAL::FileOf(reg).question), wxEmptyString,
                        wxEmptyString, _("Pliki XML (*.xml)|*.xml"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    ImportTerytFile(parent, reg, dialog.GetPath());
}
} // namespace szk
