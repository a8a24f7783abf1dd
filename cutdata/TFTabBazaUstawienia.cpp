/*
 * Shows the module's folder parameters as rows of text fields and saves them together. The table
 * kRows ties a row's index to its caption and parameter name, and the constructor, LoadSettings
 * and SaveSettings all walk it by that index. LoadSettings has to succeed before SaveSettings is
 * of use, because it fetches the group counter that the save sends back.
 */
#include "cutdata/TFTabBazaUstawienia.h"

#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kMaxPathLength = 100;

// The order here is the order on screen and the index into paths. The log folder has to stay last,
// since the constructor finds the row without a length limit by its position, index 5 of 0 to 5. A
// new row also needs kFolders raised.
const struct
{
    const wchar_t* caption;
    const char* name;
} kRows[TFTabBazaUstawienia::kFolders] = {
    {L"Lokalizacja plików danych do importu", "FOLDER_IMPORT"},
    {L"Lokalizacja plików przeniesionych po imporcie", "FOLDER_PRZENIES"},
    {L"Lokalizacja kopii zapasowych", "FOLDER_KOPII"},
    {L"Lokalizacja odtworzonych baz danych", "FOLDER_ODTWORZ"},
    {L"Lokalizacja utworzonych raportów", "FOLDER_RAPORTY"},
    {L"Lokalizacja logów zadań terminowych", "FOLDER_LOG"},
};
} // namespace SZK_LOCAL
} // namespace

// The row is not checked: it must lie between 0 and kFolders - 1.
const char* TFTabBazaUstawienia::FolderName(int row)
{
    return SZK_LOCAL::kRows[row].name;
}

TFTabBazaUstawienia::TFTabBazaUstawienia(wxWindow* parent, wxWindowID id)
    : wxDialog(parent, id, _("Foldery"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < kFolders; ++i)
    {
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, _(SZK_LOCAL::kRows[i].caption));
        // Button ids run from 1 to 6, one above the row index, as the loop starts at 0.
        auto* folder = new wxButton(box->GetStaticBox(), i + 1, _("Folder"));
        folder->Disable();
        paths[i] = new wxTextCtrl(box->GetStaticBox(), wxID_ANY);
        paths[i]->SetMinSize(wxSize(400, -1));
        // The log folder alone takes a path of any length.
        if (i < kFolders - 1)
            paths[i]->SetMaxLength(SZK_LOCAL::kMaxPathLength);
        box->Add(folder, 0, wxALL, 5);
        box->Add(paths[i], 1, wxALIGN_CENTER_VERTICAL);
        top->Add(box, 0, wxEXPAND | wxALL, 5);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    SetSearchAccelerator(this);
    // The event is not skipped, so the dialog's default handling of OK does not run and the window
    // closes only after a successful save.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (SaveSettings())
                EndModal(wxID_OK);
        },
        wxID_OK);
}

bool TFTabBazaUstawienia::LoadSettings()
{
    // The group's counter is read before its values: a save by another
    // workstation (or of the database settings) in between is then
    // refused, never overwritten.
    TEngineQuery counter;
    if (!counter.Execute("<PARAMETRY_DANE GRUPA=\"BAZA_DANYCH\"/>"))
        return false;
    // Kept as the text received, since it is only handed back in SaveSettings and never calculated
    // with.
    groupCounter = counter.GetField("ZMIANA_NR");
    TEngineQuery query;
    if (!query.Execute("<PARAMETR_LISTA GRUPA=\"BAZA_DANYCH\"/>"))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        // Rows are matched by name, so their order in the answer does not matter. Parameters of
        // the group with other names are passed over, and a folder absent from the answer leaves
        // its field as it was, which is empty on first load.
        const wxString name = rows.GetField("NAZWA");
        for (int i = 0; i < kFolders; ++i)
        {
            if (name == SZK_LOCAL::kRows[i].name)
                paths[i]->ChangeValue(rows.GetField("WARTOSC_TEKST"));
        }
    }
    return true;
}

bool TFTabBazaUstawienia::SaveSettings()
{
    // All six rows are sent, changed or not, so a cleared field goes out as an empty value. The
    // elements are gathered first and then placed inside one PARAMETRY_ZAPISZ, which lets a single
    // counter cover the whole set.
    wxString elements;
    for (int i = 0; i < kFolders; ++i)
        elements +=
            FormatCommand("<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"%s\" WARTOSC_TEKST=\"%s\"/>",
                          SZK_LOCAL::kRows[i].name, paths[i]->GetValue());
    // The gathered elements are markup already; XmlFragment marks them as such, apart from the
    // plain text arguments.
    const wxString command =
        FormatCommand("<PARAMETRY_ZAPISZ GRUPA=\"BAZA_DANYCH\" ZMIANA_NR=\"%s\">%s</PARAMETRY_ZAPISZ>",
                      groupCounter, XmlFragment{elements});
    TEngineQuery query;
    if (!query.ExecuteWrite(command, false))
    {
        // A failed save is shown: the window stays with what was typed.
        // A write refused before sending has shown its own message.
        if (!query.GetDescription().empty())
            wxMessageBox(query.GetDescription(), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    wxMessageBox(_(L"Dane zostały zapisane"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    return true;
}

void ShowCutDataFolders(wxWindow* parent)
{
    TFTabBazaUstawienia dialog(parent);
    // Without the loaded values and counter the window is not shown at all, so empty fields cannot
    // be saved over the stored paths.
    if (dialog.LoadSettings())
        dialog.ShowModal();
}
} // namespace szk
