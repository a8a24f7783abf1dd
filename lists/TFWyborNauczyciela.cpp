/*
 * Searches teachers by surname, PESEL and group, and keeps the answer page for the opener. The
 * button leads through OnSearch to Search, which sends the text of BuildCommand.
 * GetSelectedGroupId settles which group counts, so the command and an outside caller get the same
 * answer.
 */
#include "lists/TFWyborNauczyciela.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "lists/PersonSearchForm.h"
#include "lists/SearchResultPage.h"
#include "lists/TPWyborGrupy.h"
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(TFWyborNauczyciela, wxDialog)
    EVT_BUTTON(wxID_OK, TFWyborNauczyciela::OnSearch)
wxEND_EVENT_TABLE()

TFWyborNauczyciela::TFWyborNauczyciela(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* surnameLabel = new wxStaticText(this, wxID_ANY, _("Nazwisko"));
    surnameField = new wxTextCtrl(this, wxID_ANY);
    surnameField->SetMinSize(wxSize(200, -1));
    auto* peselLabel = new wxStaticText(this, wxID_ANY, _("Pesel"));
    peselField = new wxMaskedTextCtrl(this, wxID_ANY, "###########");
    peselField->SetMinSize(wxSize(120, -1));
    // The minimum equals the eleven places of the mask, the length of a full PESEL; change the two
    // together.
    peselField->SetMinLength(11);

    groupChooser = new TPWyborGrupy(this, wxID_ANY);
    SetTitle(_("Wyszukiwanie nauczyciela"));

    // Counted from 0, the spacer is row 0, the fields row 1 and the group chooser row 2, the
    // number passed here.
    auto* column = NewSearchColumn(2);
    column->Add(20, 20);
    auto* fields = new wxFlexGridSizer(2, 5, 5);
    fields->Add(surnameLabel, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    fields->Add(surnameField);
    fields->Add(peselLabel, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    fields->Add(peselField);
    column->Add(fields, 0, wxLEFT | wxRIGHT, 10);
    column->Add(groupChooser, 1, wxEXPAND | wxALL, 5);
    AddButtonRow(this, column, _("Wyszukaj"), true);
    SetSizer(column);
    Fit();
    Centre();
}

wxString TFWyborNauczyciela::BuildCommand() const
{
    // The arguments must keep the order and types of the placeholders; the group id is a long,
    // hence the %ld. STATUS 1 and RODZAJ_LISTY 7 are fixed.
    return FormatCommand("<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA\" NAZWISKO=\"%s\" _PESEL=\"%s\"  STATUS=\"%d\" "
                         "ID_KATEGORIA=\"%ld\" RODZAJ_LISTY=\"%d\"/>",
                         surnameField->GetValue(), peselField->GetEnteredText(), 1, GetSelectedGroupId(), 7);
}

bool TFWyborNauczyciela::Search()
{
    return RunSearchForPage(BuildCommand(), resultPage);
}

void TFWyborNauczyciela::OnSearch(wxCommandEvent&)
{
    // Closes only after a successful search, so failed criteria can be changed and sent again.
    if (Search())
        EndModal(wxID_OK);
}

void TFWyborNauczyciela::ReloadGroupTree(const wxString&)
{
    groupChooser->ReloadTree();
}

void TFWyborNauczyciela::RefreshGroupTree()
{
    groupChooser->RefreshIfChanged();
}

long TFWyborNauczyciela::GetSelectedGroupId() const
{
    // The opener's id comes first: with groupId 12 the tree is not even asked, with 0 its
    // selection is used.
    return groupId != 0 ? groupId : groupChooser->GetSelectedGroupId();
}
} // namespace szk
