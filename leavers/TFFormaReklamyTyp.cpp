/*
 * Edits one marketing type, stored as a parameter of the group FORMA_R_TYP. Load decides between a
 * new and an existing record by the id and fills the fields; Save checks them, builds the matching
 * command and ends the dialog only when the engine accepts it. The values ownOrder and
 * changeNumber have no control of their own: they are kept from Load and sent back unchanged with
 * an edit.
 */
#include "leavers/TFFormaReklamyTyp.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kMaxText = 100;

void Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
}
} // namespace SZK_LOCAL
} // namespace

TFFormaReklamyTyp::TFFormaReklamyTyp(wxWindow* parent)
    : MarketingItemDialog(parent, _(L"Typ informacji marketingowych"))
{
    description = new wxTextCtrl(this, wxID_ANY);
    description->SetMinSize(wxSize(400, -1));
    // The control itself limits what the operator can type, so CheckInput tests only for empty
    // fields.
    description->SetMaxLength(SZK_LOCAL::kMaxText);
    surveyText = new wxTextCtrl(this, wxID_ANY);
    surveyText->SetMinSize(wxSize(400, -1));
    surveyText->SetMaxLength(SZK_LOCAL::kMaxText);
    hidden = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    LayOutRows({{L"Opis typu", description},
                {L"Opis stosowany na ankiecie", surveyText},
                {L"Niewidoczny na ankiecie", hidden}});
}

bool TFFormaReklamyTyp::Load(long id)
{
    // Kept even when it is 0, since Save reads it to choose the command. A new record returns here
    // with its fields empty and no query sent.
    recordId = id;
    if (id == 0)
        return true;
    TEngineQuery q;
    if (!q.Execute(FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id)))
        return false;
    // ChangeValue, unlike SetValue, sends no text event, so loading does not look like typing.
    description->ChangeValue(q.GetField("WARTOSC_TEKST"));
    surveyText->ChangeValue(q.GetField("OPIS"));
    // Only the value 1 ticks the box; 0 or 2 leaves it clear, and Save then writes 0.
    hidden->SetValue(q.GetFieldLongOrZero("OPCJE") == 1);
    ownOrder = q.GetField("ID_WLASNE");
    changeNumber = q.GetField("ZMIANA_NR");
    return true;
}

bool TFFormaReklamyTyp::CheckInput()
{
    // The first empty field gets the focus and the message, and the check stops there, so the
    // operator sees one refusal at a time.
    if (description->GetValue().empty())
    {
        description->SetFocus();
        SZK_LOCAL::Refuse(this, _(L"Określ opis typu"));
        return false;
    }
    if (surveyText->GetValue().empty())
    {
        surveyText->SetFocus();
        SZK_LOCAL::Refuse(this, _(L"Określ opis stosowany na ankiecie"));
        return false;
    }
    return true;
}

bool TFFormaReklamyTyp::Save()
{
    if (!CheckInput())
        return false;
    const int flag = hidden->GetValue() ? 1 : 0;
    // An id of 57 gives PARAMETR_EDYTUJ with that id, the change number and the own order. An id
    // of 0 gives PARAMETR_NOWY, which carries none of the three, as a new record has no stored
    // values to send back.
    const wxString command =
        recordId != 0
            ? FormatCommand(
                  "<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%s\" GRUPA=\"FORMA_R_TYP\" "
                  "NAZWA=\"el_listy\" ID_WLASNE=\"%s\" WARTOSC_TEKST=\"%s\" OPIS=\"%s\" OPCJE=\"%d\"/>",
                  recordId, changeNumber, ownOrder, description->GetValue(), surveyText->GetValue(), flag)
            : FormatCommand("<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"%s\" "
                            "OPIS=\"%s\" OPCJE=\"%d\"/>",
                            description->GetValue(), surveyText->GetValue(), flag);
    TEngineQuery q;
    if (!q.ExecuteWrite(command, false))
    {
        // The dialog stays open with the typed text, so the operator can correct it and press OK
        // again.
        SZK_LOCAL::Refuse(this, LastEngineMessage);
        return false;
    }
    // A nonzero id chooses the "changed" message, 0 the "added" one.
    EndSaved(recordId != 0);
    return true;
}
} // namespace szk
