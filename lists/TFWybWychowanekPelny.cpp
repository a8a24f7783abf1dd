#include "lists/TFWybWychowanekPelny.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/TextHelpers.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int kTFWybWychowanekPelnySearchId = 1;
constexpr int kTFWybWychowanekPelnyListId = 7;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TFWybWychowanekPelny, wxDialog)
    EVT_BUTTON(kTFWybWychowanekPelnySearchId, TFWybWychowanekPelny::OnSearch)
    EVT_BUTTON(wxID_OK, TFWybWychowanekPelny::OnChoose)
    EVT_LIST_ITEM_ACTIVATED(kTFWybWychowanekPelnyListId, TFWybWychowanekPelny::OnItemActivated)
wxEND_EVENT_TABLE()
    // clang-format on

    TFWybWychowanekPelny::TFWybWychowanekPelny(wxWindow* parent, wxWindowID id, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* searchBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    searchBox->Add(new wxStaticText(searchBox->GetStaticBox(), wxID_ANY, _("Nazwisko")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    surnameField = new wxTextCtrl(searchBox->GetStaticBox(), wxID_ANY);
    surnameField->SetMinSize(wxSize(200, -1));
    searchBox->Add(surnameField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    searchBox->Add(new wxButton(searchBox->GetStaticBox(), kTFWybWychowanekPelnySearchId, _("Wyszukaj")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    list = new wxXmlListCtrl(this, kTFWybWychowanekPelnyListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxBORDER_SUNKEN);
    list->SetMinSize(wxSize(600, 400));
    list->SetColumns("NAZWISKO,IMIE,PESEL,A_KOD,A_MIEJSCOWOSC,A_ULICA,A_NR_DOMU");
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    SetTitle(_(L"Wybór wychowanka"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(searchBox, 0, wxEXPAND | wxALL, 5);
    column->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(column);
    Fit();
    Centre();
}

bool TFWybWychowanekPelny::Search()
{
    const wxString command = FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"%d\">"
                                           "<NAZWISKO WARTOSC=\"%s\"/><TYPY><TYP WARTOSC=\"%d\"/></TYPY>"
                                           "<STATUS WARTOSC=\"%d\"/></TRANSAKCJA>",
                                           3, StrToUpper(surnameField->GetValue()), 10, 1);
    return list->LoadWithKey(command, "ID_KLIENT", true, false);
}

void TFWybWychowanekPelny::OnSearch(wxCommandEvent&)
{
    Search();
}

void TFWybWychowanekPelny::Choose()
{
    const long id = list->GetSelectedId();
    if (id == 0)
    {
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    selectedId = id;
    EndModal(wxID_OK);
}

void TFWybWychowanekPelny::OnChoose(wxCommandEvent&)
{
    Choose();
}

void TFWybWychowanekPelny::OnItemActivated(wxListEvent&)
{
    Choose();
}
} // namespace szk
