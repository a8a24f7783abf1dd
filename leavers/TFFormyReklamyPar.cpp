#include "leavers/TFFormyReklamyPar.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFFormyReklamyPar::TFFormyReklamyPar(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    SetTitle(_("Informacja marketingowa"));
    typeLine = new wxStaticText(this, wxID_ANY, wxString('_', 57));
    typeLine->SetForegroundColour(wxColour(204, 50, 50));
    description = new wxTextCtrl(this, wxID_ANY);
    description->SetMinSize(wxSize(300, -1));
    description->SetMaxLength(100);
    restricted = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    for (const auto& [caption, control] : {std::pair<const wchar_t*, wxWindow*>{L"Typ informacji", typeLine},
                                           {L"Opis", description},
                                           {L"Ograniczony widok statystyk", restricted}})
    {
        grid->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation(caption)), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    CentreOnParent();
    SetSearchAccelerator(this);
    KeepControlValuesAsRead(this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
}

void TFFormyReklamyPar::SetType(long id, const wxString& text)
{
    typeId = id;
    typeLine->SetLabel(text);
    Fit();
}

bool TFFormyReklamyPar::Load(long id)
{
    itemId = id;
    TEngineQuery q;
    if (!q.Execute(FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id)))
        return false;
    ownOrder = q.GetFieldLongOrZero("ID_WLASNE");
    description->ChangeValue(q.GetField("WARTOSC_TEKST"));
    typeId = q.GetFieldLongOrZero("WARTOSC_INT");
    restricted->SetValue(q.GetFieldLongOrZero("OPCJE") != 0);
    changeNumber = q.GetField("ZMIANA_NR");
    return true;
}

bool TFFormyReklamyPar::Save()
{
    if (description->GetValue().empty())
    {
        description->SetFocus();
        wxMessageBox(_("Podaj opis"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    const int flag = restricted->GetValue() ? 1 : 0;
    const wxString command =
        itemId != 0
            ? FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%s\" GRUPA=\"FORMA_REKLAM\" "
                            "ID_WLASNE=\"%ld\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"%s\" WARTOSC_INT=\"%ld\" "
                            "OPCJE=\"%d\"/>",
                            itemId, changeNumber, ownOrder, description->GetValue(), typeId, flag)
            : FormatCommand("<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"%s\" "
                            "WARTOSC_INT=\"%ld\" OPCJE=\"%d\"/>",
                            description->GetValue(), typeId, flag);
    if (!SaveOrOfferReload(this, command, [this] { return Load(itemId); }))
        return false;
    wxMessageBox(itemId != 0 ? _(L"Parametr został zmieniony") : _(L"Parametr został dodany"),
                 _("Informacja"), wxOK | wxICON_INFORMATION, this);
    EndDialogWith(*this, wxID_OK);
    return true;
}
} // namespace szk
