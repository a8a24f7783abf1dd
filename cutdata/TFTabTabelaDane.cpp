/*
 * Edits one recordset row in a modal dialog whose controls depend on the kind it is opened with.
 * The constructor creates just the boxes that kind needs and leaves the other pointers null, and
 * Load and Save go by those pointers. Load has to run before "Ok" can be pressed, because Save
 * writes through the recordset and row pointers kept there; the recordset must therefore outlive
 * the dialog.
 */
#include "cutdata/TFTabTabelaDane.h"

#include "controls/wxMaskedTextCtrl.h"
#include "core/Dictionaries.h"
#include "core/TEngineRecordset.h"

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
const wchar_t* FieldDialogTitle(FieldSettingsKind kind)
{
    switch (kind)
    {
    case FieldSettingsKind::Settings:
        return L"Dane pola tabeli";
    case FieldSettingsKind::Display:
        return L"Ustawienia pól";
    case FieldSettingsKind::Dictionary:
        break;
    }
    return L"Słownik pól";
}
} // namespace SZK_LOCAL
} // namespace

TFTabTabelaDane::TFTabTabelaDane(wxWindow* parent, FieldSettingsKind kind)
    : wxDialog(parent, wxID_ANY, _(SZK_LOCAL::FieldDialogTitle(kind)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      kind(kind)
{
    // Display shows the description as fixed text and gets no box for it; the other kinds show the
    // name and edit the description.
    const bool display = kind == FieldSettingsKind::Display;
    auto* grid = new wxFlexGridSizer(2);
    auto label = [&](const wxString& text)
    { grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_RIGHT | wxALL, 5); };
    label(display ? _("Opis pola") : _("Pole"));
    shownText = new wxStaticText(this, wxID_ANY, display ? L"_________________________" : L"___________");
    shownText->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    grid->Add(shownText, 0, wxALL, 5);
    if (!display)
    {
        label(_("Opis pola"));
        description = new wxTextCtrl(this, wxID_ANY);
        description->SetMinSize(wxSize(200, -1));
        grid->Add(description);
    }
    // Width and visible are created together or not at all, so a test of width also covers
    // visible.
    if (kind != FieldSettingsKind::Dictionary)
    {
        label(_(L"Szerokość (piksele)"));
        width = new wxMaskedTextCtrl(this, wxID_ANY);
        width->SetMask("###");
        grid->Add(width);
        label(_("Widoczne"));
        visible = new wxCheckBox(this, wxID_ANY, wxEmptyString);
        grid->Add(visible, 0, wxTOP, 5);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    SetSearchAccelerator(this);
    // The event is not skipped, so a refused Save leaves the dialog open instead of falling
    // through to the default "Ok" handling.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Save())
                EndModal(wxID_OK);
        },
        wxID_OK);
}

void TFTabTabelaDane::Load(TEngineRecordset& rows)
{
    recordset = &rows;
    // The node itself is kept, so Save writes to this row even if the recordset's current row has
    // moved since.
    row = rows.GetCurrentRow();
    const wxString name = rows.GetField("NAZWA", TFieldNameKind::Original);
    const wxString text = rows.GetField("OPIS", TFieldNameKind::Original);
    shownText->SetLabel(kind == FieldSettingsKind::Display ? text : name);
    if (description)
        description->ChangeValue(text);
    if (width)
    {
        width->SetValue(rows.GetField("WARTOSC_INT", TFieldNameKind::Original));
        // The stored flag decides, never its shown form.
        visible->SetValue(rows.GetField("OPCJE", TFieldNameKind::Original) == "1");
    }
    // The label now has another length than its underscores, so the dialog is laid out and sized
    // again.
    Layout();
    Fit();
}

bool TFTabTabelaDane::Save()
{
    auto refuse = [this](const wxString& text)
    {
        wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    wxString entered;
    if (width)
    {
        entered = width->GetEnteredText();
        long value = 0;
        // A plain "0" gets this message; "00" passes here and is refused by the numeric check
        // below.
        if (entered.empty() || entered == "0")
            return refuse(_(L"Podaj szerokość pola"));
        if (!entered.ToLong(&value) || value <= 0)
            return refuse(_(L"Szerokość pola musi być większa od zera"));
        // The number is written back without leading zeros: "070" is stored as "70".
        entered = wxString::Format("%ld", value);
    }
    if (description && description->GetValue().empty())
        return refuse(_("Podaj opis pola"));
    // Writing starts only after both checks have passed, so a refusal leaves the row untouched.
    if (description)
        recordset->SetField(row, "OPIS", description->GetValue(), TFieldNameKind::Original);
    if (width)
    {
        recordset->SetField(row, "WARTOSC_INT", entered, TFieldNameKind::Original);
        recordset->SetField(row, "OPCJE", visible->GetValue() ? "1" : "0", TFieldNameKind::Original);
    }
    return true;
}
} // namespace szk
