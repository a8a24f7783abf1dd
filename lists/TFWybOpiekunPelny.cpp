#include "lists/TFWybOpiekunPelny.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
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
constexpr int kTFWybOpiekunPelnySearchId = 1;
constexpr int kTFWybOpiekunPelnyListId = 7;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TFWybOpiekunPelny, wxDialog)
    EVT_BUTTON(kTFWybOpiekunPelnySearchId, TFWybOpiekunPelny::OnSearch)
    EVT_BUTTON(wxID_OK, TFWybOpiekunPelny::OnChoose)
    EVT_LIST_ITEM_ACTIVATED(kTFWybOpiekunPelnyListId, TFWybOpiekunPelny::OnItemActivated)
wxEND_EVENT_TABLE()
    // clang-format on

    TFWybOpiekunPelny::TFWybOpiekunPelny(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, wxSize(600, 477), style)
{
    auto* searchBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    searchBox->Add(new wxStaticText(searchBox->GetStaticBox(), wxID_ANY, _("Nazwisko")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    surnameField = new wxTextCtrl(searchBox->GetStaticBox(), wxID_ANY);
    surnameField->SetMinSize(wxSize(200, -1));
    searchBox->Add(surnameField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    searchBox->Add(new wxButton(searchBox->GetStaticBox(), kTFWybOpiekunPelnySearchId, _("Wyszukaj")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    list = new wxXmlListCtrl(this, kTFWybOpiekunPelnyListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxBORDER_SUNKEN);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    SetTitle(_(L"Wybór opiekuna"));

    auto* column = new wxFlexGridSizer(1, 0, 0);
    column->AddGrowableCol(0);
    column->AddGrowableRow(1);
    column->Add(searchBox, 0, wxEXPAND | wxALL, 5);
    column->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(column);
    Layout();
    Centre();
}

bool TFWybOpiekunPelny::Search()
{
    return list->LoadWithKey(FormatCommand("<TRANSAKCJA TYP=\"OPIEKUN_LISTA\" NAZWISKO=\"%s\" STATUS=\"%d\" "
                                           "RODZAJ_LISTY=\"%d\"/>",
                                           surnameField->GetValue(), 1, 3),
                             "ID_KLIENT", true, false);
}

void TFWybOpiekunPelny::OnSearch(wxCommandEvent&)
{
    Search();
}

void TFWybOpiekunPelny::Choose()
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

void TFWybOpiekunPelny::OnChoose(wxCommandEvent&)
{
    Choose();
}

void TFWybOpiekunPelny::OnItemActivated(wxListEvent&)
{
    Choose();
}
} // namespace szk
