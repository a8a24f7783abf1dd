#include "people/TFKontrahenci.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "lists/TFWyborKontrahenta.h"
#include "lists/TListaToolBar.h"
#include "people/TFKontrahent.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int FilterButtonId = 4;

// The filter's choices and the fields they filter.
struct FilterField
{
    const wchar_t* caption;
    const char* field;
};
constexpr FilterField kFilterFields[] = {
    {L"Skrót", "SKROT"},
    {L"Nazwa1", "NAZWA1"},
    {L"Miejscowość", "A_MIEJSCOWOSC"},
    {L"Ulica", "A_ULICA"},
};

namespace SZK_LOCAL
{
void Warn(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

TFKontrahenci::TFKontrahenci(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, winid, _(L"Lista kontrahentów"), pos, size, style)
{
    toolbar = new TListaToolBar(this);
    toolbar->ShowFindTool(true, _("Szukaj"));
    toolbar->Realize();
    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    filterField = new wxChoice(this, wxID_ANY);
    for (const FilterField& f : kFilterFields)
        filterField->Append(wxGetTranslation(f.caption));
    filterText = new wxTextCtrl(this, wxID_ANY);
    filterButton = new wxButton(this, FilterButtonId, _("Filtruj"));
    filterRow->Add(new wxStaticText(this, wxID_ANY, _(L"Filtruj według")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                   4);
    filterRow->Add(filterField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    filterRow->Add(new wxStaticText(this, wxID_ANY, _("Filtr")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    filterRow->Add(filterText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    filterRow->Add(filterButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    list = new wxXmlListCtrl(this, 7, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(900, 480));
    list->SetColumnCaptions(L"SKROT:Skrót,NAZWA1:Nazwa,NAZWA2:Nazwa (linia 2),NAZWA3:Nazwa (linia 3),NIP:NIP,"
                            L"A_MIEJSCOWOSC:Miejscowość,A_ULICA:Ulica");
    list->SetColumns("SKROT,NAZWA1,NAZWA2,NAZWA3,NIP,A_MIEJSCOWOSC,A_ULICA");
    list->SetColumnWidths("NAZWA1:170,NAZWA2:170,NAZWA3:170,A_MIEJSCOWOSC:150,A_ULICA:150");
    chooseButton = new wxButton(this, wxID_OK, _("Wybierz"));
    closeButton = new wxButton(this, wxID_CANCEL, _("Zamknij"));
    chooseButton->Hide();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(chooseButton, 0, wxRIGHT, 8);
    buttons->Add(closeButton);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(toolbar, 0, wxEXPAND);
    main->Add(filterRow, 0, wxEXPAND);
    main->Add(list, 1, wxEXPAND | wxALL, 4);
    main->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(main);
    Centre();
    SetEscapeId(wxID_CANCEL);

    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { AddRecord(); }, ListToolAdd);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&)
        {
            if (SelectedClient(_(L"Firma nie została wybrana")) != 0)
                EditRecord();
        },
        ListToolEdit);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { DeleteRecord(); }, ListToolDelete);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Search(); }, ListToolFind);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleFilter(); }, FilterButtonId);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (ChooseSelected())
                EndModal(wxID_OK);
        },
        wxID_OK);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED,
               [this](wxListEvent&)
               {
                   if (SelectedClient(_(L"Żadna linia nie została wybrana")) == 0)
                       return;
                   if (mode == 1 && ChooseSelected())
                       EndModal(wxID_OK);
                   else
                       EditRecord();
               });
    list->Bind(wxEVT_LIST_KEY_DOWN, &TFKontrahenci::OnKeyDown, this);
}

bool TFKontrahenci::Load(long category, int listMode)
{
    categoryId = category;
    mode = listMode;
    if (mode == 1)
    {
        closeButton->SetLabel(_("Anuluj"));
        chooseButton->Show();
        Layout();
    }
    return list->LoadWithKey(FormatCommand("<KLIENT_LISTA_FIRM STATUS=\"%d\" TYP=\"%d\" PODTYP=\"%d\" "
                                           "ID_KTG_DLA_LISTY=\"%d\"/>",
                                           1, 2, 2, int(categoryId)),
                             "ID_KLIENT", true, false);
}

long TFKontrahenci::SelectedClient(const wxString& message)
{
    if (list->GetSelectedIndex() >= 0 && list->GetSelectedId() != 0)
        return list->GetSelectedId();
    SZK_LOCAL::Warn(this, message);
    return 0;
}

void TFKontrahenci::AddRecord()
{
    if (OpenContractor(this, 0, mode == 1 && categoryId > 0 ? categoryId : 0))
        list->Requery(true, false);
}

void TFKontrahenci::EditRecord()
{
    const long id = SelectedClient(_(L"Firma nie została wybrana"));
    if (id != 0 && OpenContractor(this, id))
        list->Requery(true, false);
}

void TFKontrahenci::DeleteRecord()
{
    const long id = SelectedClient(_(L"Firma nie została wybrana"));
    if (id == 0)
        return;
    if (wxMessageBox(_(L"Czy usunąć wybraną firmę?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    TEngineQuery query;
    if (query.ExecuteWrite(FormatCommand("<KLIENT_USUN ID_KLIENT=\"%ld\"/>", id), true, false))
        list->Requery(true, false);
}

void TFKontrahenci::Search()
{
    TFWyborKontrahenta search(this);
    search.SetResultQuery(&searchQuery);
    if (search.ShowModal() != wxID_OK)
        return;
    searchRows.AttachQuery(searchQuery);
    list->AttachTableWithKey(&searchRows, "ID_KLIENT");
}

void TFKontrahenci::ToggleFilter()
{
    if (filterButton->GetLabel() != _("Filtruj"))
    {
        list->SetRowFilter(wxEmptyString);
        filterField->Enable();
        filterText->Enable();
        filterButton->SetLabel(_("Filtruj"));
        return;
    }
    const int at = filterField->GetSelection();
    if (at == wxNOT_FOUND)
    {
        filterField->SetFocus();
        SZK_LOCAL::Warn(this, _(L"Wybierz kryterium filtrowania"));
        return;
    }
    if (filterText->GetValue().empty())
    {
        filterText->SetFocus();
        SZK_LOCAL::Warn(this, _(L"Podaj wartość filtru"));
        return;
    }
    list->SetRowFilter(wxString::Format("%s:%s*", kFilterFields[at].field, filterText->GetValue()));
    filterButton->SetLabel(_(L"Zakończ filtrowanie"));
    filterField->Disable();
    filterText->Disable();
}

bool TFKontrahenci::ChooseSelected()
{
    const long id = SelectedClient(_(L"Firma nie została wybrana"));
    if (id == 0)
        return false;
    chosenClientId = id;
    return true;
}

void TFKontrahenci::OnKeyDown(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        EditRecord();
        break;
    case WXK_DELETE:
        DeleteRecord();
        break;
    case WXK_INSERT:
        AddRecord();
        break;
    default:
        event.Skip();
    }
}

void ShowContractors(wxWindow* parent)
{
    TFKontrahenci dialog(parent);
    dialog.Load(-1, 0);
    dialog.ShowModal();
}

long ChooseContractor(wxWindow* parent, long categoryId)
{
    TFKontrahenci dialog(parent);
    if (!dialog.Load(categoryId, 1) || dialog.ShowModal() != wxID_OK)
        return 0;
    return dialog.GetChosenClientId();
}
} // namespace szk
