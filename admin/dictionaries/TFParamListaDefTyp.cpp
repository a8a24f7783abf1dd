/*
 * Edits one group attribute definition in a small dialog and sends it to the engine as a command.
 * The constructor builds the controls, LoadDefinition passes the id to the base dialog, and
 * RecordRead turns the stored kind code into a list selection. SaveRecord goes the other way: it
 * validates, gathers the named controls as attributes and takes the kind from GetKind. A stored
 * kind outside the list is kept in otherKind, so editing the texts alone does not alter it.
 */
#include "admin/dictionaries/TFParamListaDefTyp.h"

#include "controls/FormWalkers.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int MaxTextLength = 100;
// Kind codes in list order (index + 1).
constexpr const wchar_t* Kinds[] = {L"Tekst", L"Liczba całkowita", L"Wartość logiczna (TAK/NIE)"};
// Has to equal the number of entries in Kinds. RecordRead and GetKind use it as the border between
// the offered kinds and the extra entry, which is appended at index 3 and so falls outside the
// range.
constexpr long KindCount = 3;
} // namespace SZK_LOCAL
} // namespace

TFParamListaDefTyp::TFParamListaDefTyp(wxWindow* parent)
    : ListParameterDialog(parent, wxID_ANY, _("Definicja atrybutu"), wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE)
{
    kindChoice = new wxChoice(this, wxID_ANY);
    for (const wchar_t* kind : SZK_LOCAL::Kinds)
        kindChoice->Append(wxGetTranslation(kind));
    kindChoice->SetSelection(0);
    kindChoice->SetMinSize(wxSize(200, -1));
    description = new wxXmlTextCtrl(this, wxID_ANY);
    description->SetName("WARTOSC_TEKST");
    description->SetMaxLength(SZK_LOCAL::MaxTextLength);
    description->SetMinSize(wxSize(400, -1));
    more = new wxXmlTextCtrl(this, wxID_ANY);
    more->SetName("OPIS");
    more->SetMaxLength(SZK_LOCAL::MaxTextLength);
    more->SetMinSize(wxSize(400, -1));
    readOnly = new wxXmlCheckBox(this, wxID_ANY, wxEmptyString);
    // These control names are the attribute names of the record. The kind choice gets no such
    // name, since its value is a code worked out by GetKind and written as WARTOSC_INT.
    readOnly->SetName("OPCJE");

    auto* grid = new wxFlexGridSizer(4, 2, 5, 5);
    const auto row = [&](const wxString& label, wxWindow* control)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    };
    row(_("Typ"), kindChoice);
    row(_("Opis atrybutu"), description);
    row(_("Dodatkowy opis"), more);
    row(_("Nieaktywny dla edycji"), readOnly);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxALL | wxEXPAND, 10);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    Finish(top);
}

bool TFParamListaDefTyp::LoadDefinition(long definition)
{
    return LoadRecord(definition);
}

void TFParamListaDefTyp::RecordRead(TEngineQuery& query)
{
    // A code of 1 to 3 selects the entry one lower, so 2 selects index 1. A code of 7, or 0 for an
    // empty field, adds an entry of its own.
    const long kind = query.GetFieldLongOrZero("WARTOSC_INT");
    if (kind >= 1 && kind <= SZK_LOCAL::KindCount)
        kindChoice->SetSelection(kind - 1);
    else
    {
        // Shown as its code and saved unchanged unless another kind is chosen.
        otherKind = kind;
        kindChoice->SetSelection(kindChoice->Append(wxString::Format(_("Inny (kod %ld)"), kind)));
    }
}

long TFParamListaDefTyp::GetKind() const
{
    const int index = kindChoice->GetSelection();
    // Index 1 gives code 2. With a stored 7 the added entry is index 3, which is not below
    // KindCount, so 7 comes back from otherKind.
    return index >= 0 && index < SZK_LOCAL::KindCount ? index + 1 : otherKind;
}

bool TFParamListaDefTyp::Validate()
{
    if (!description->GetValue().empty())
        return true;
    description->SetFocus();
    wxMessageBox(_("Określ opis atrybutu"), _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

bool TFParamListaDefTyp::SaveRecord()
{
    if (!Validate())
        return false;
    const XmlFragment attributes{FormToXml(this, false)};
    // A record id of 0 means a new definition. An edit also carries the change counter and the own
    // id held from the record.
    const wxString command =
        recordId == 0
            ? FormatCommand("<PARAMETR_NOWY GRUPA=\"ATRYBUT_GR\" NAZWA=\"el_listy\" WARTOSC_INT=\"%ld\" %s/>",
                            GetKind(), attributes)
            : FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%ld\" GRUPA=\"ATRYBUT_GR\" "
                            "NAZWA=\"el_listy\" ID_WLASNE=\"%s\" WARTOSC_INT=\"%ld\" %s/>",
                            recordId, changeCounter, ownId, GetKind(), attributes);
    return SendRecord(command, _("Parametr został zmieniony"), _("Parametr został dodany"));
}
} // namespace szk
