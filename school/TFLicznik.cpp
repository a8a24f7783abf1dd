/*
 * Lets the user edit one numbering counter: its description, number format, current value and
 * yearly reset. A counter is read from the engine by id or by name, and both ways end in
 * LoadCommand, which fills the controls and keeps the name, type and change counter for the later
 * write. Save checks the input, then builds an insert when no name is held or an edit when one is.
 * OK closes the dialog only after Save has succeeded.
 */
#include "school/TFLicznik.h"

#include "controls/FormWalkers.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"
#include "lists/TPanelOkCancel.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
// Bit of OPCJE that the check box stands for: OPCJE 3 ticks it, OPCJE 2 leaves it clear.
constexpr long TFLicznikYearlyReset = 1;

// Lenient reading of an answer field: " 12 " gives 12, while empty text or "12a" gives 0 instead
// of an error.
long TFLicznikNumber(const wxString& text)
{
    long value = 0;
    return text.Strip(wxString::both).ToLong(&value) ? value : 0;
}
} // namespace

wxBEGIN_EVENT_TABLE(TFLicznik, wxDialog)
    EVT_BUTTON(wxID_OK, TFLicznik::OnOk)
wxEND_EVENT_TABLE()

TFLicznik::TFLicznik(wxWindow* parent, wxWindowID winid, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxDialog(parent, winid, title, pos, size, style)
{
    SetTitle(_("Licznik"));
    auto* grid = new wxFlexGridSizer(4, 2, 5, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Opis")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    descriptionCtrl = new wxXmlTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1), 0,
                                        wxDefaultValidator, "OPIS");
    descriptionCtrl->SetMaxLength(100);
    grid->Add(descriptionCtrl, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Format")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    formatCtrl = new wxXmlTextCtrl(this, wxID_ANY, "%d", wxDefaultPosition, wxSize(200, -1), 0,
                                   wxDefaultValidator, "FORMAT");
    formatCtrl->SetMaxLength(50);
    grid->Add(formatCtrl, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Bieżąca wartość")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    valueCtrl = new wxXmlMaskedTextCtrl(this, wxID_ANY, "######");
    valueCtrl->SetName("WARTOSC");
    grid->Add(valueCtrl, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Zerowanie na koniec roku")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    resetBox = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    grid->Add(resetBox, 0, wxALIGN_CENTER_VERTICAL);
    buttons = new TPanelOkCancel(this);

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(grid, 0, wxALL, 10);
    main->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(main);
    main->Fit(this);
    Layout();
    Centre(wxBOTH);
    // The yearly reset is a plain check box: every control is compared.
    KeepControlValuesAsRead(this);
}

// The members are assigned only once the query has succeeded, so a failed read leaves the name,
// type and change counter as they were.
bool TFLicznik::LoadCommand(const wxString& command)
{
    TEngineQuery query;
    if (!query.Execute(command, true, false))
        return false;
    name = query.GetField("NAZWA");
    changeCounter = query.GetField("ZMIANA_NR");
    type = static_cast<int>(TFLicznikNumber(query.GetField("TYP")));
    options = TFLicznikNumber(query.GetField("OPCJE"));
    resetBox->SetValue((options & TFLicznikYearlyReset) != 0);
    LoadFormFromAnswer(this, query);
    return true;
}

bool TFLicznik::LoadById(long counterId)
{
    if (!LoadCommand(FormatCommand("<LICZNIK TYP_AKCJI=\"DANE\" ID_LICZNIK=\"%ld\"/>", counterId)))
        return false;
    id = counterId;
    return true;
}

bool TFLicznik::LoadByName(const wxString& counterName)
{
    if (!LoadCommand(FormatCommand("<LICZNIK TYP_AKCJI=\"DANE\" NAZWA=\"%s\"/>", counterName)))
        return false;
    // Held as asked for, whatever NAZWA the answer carried; a later Save then addresses the
    // counter by this name.
    name = counterName;
    return true;
}

// Always returns false, so a check in Save can show its message, put the focus on the field at
// fault and leave in one statement.
bool TFLicznik::Refuse(wxWindow* control, const wxString& message)
{
    control->SetFocus();
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

bool TFLicznik::Save()
{
    const wxString format = formatCtrl->GetValue();
    const wxString value = valueCtrl->GetEnteredText();
    long number = 0;
    if (descriptionCtrl->GetValue().Strip(wxString::both).empty())
        return Refuse(descriptionCtrl, _("Podaj opis licznika"));
    if (format.Strip(wxString::both).empty())
        return Refuse(formatCtrl, _("Podaj format licznika"));
    // Only the percent sign is looked for: "Nr %d" passes and "Nr 5" is refused.
    if (!format.Contains("%"))
        return Refuse(formatCtrl, _(L"Format licznika nie zawiera symbolu kodującego numer"));
    if (!value.ToLong(&number) || value.find_first_of("0123456789") == wxString::npos)
        return Refuse(valueCtrl, _(L"Podaj bieżącą wartość licznika"));
    if (number < 0)
        return Refuse(valueCtrl, _(L"Bieżąca wartość licznika nie może być mniejsza od zera"));

    options = resetBox->GetValue() ? TFLicznikYearlyReset : 0;
    const XmlFragment fields{FormToXml(this, false)};
    wxString child;
    if (name.empty())
        child = FormatCommand("<LICZNIK_NOWY %s TYP=\"%d\" OPCJE=\"%ld\"/>", fields, type, options);
    else
        child = FormatCommand("<LICZNIK_EDYTUJ NAZWA=\"%s\" ZMIANA_NR=\"%s\" %s TYP=\"%d\" OPCJE=\"%ld\"/>",
                              name, changeCounter, fields, type, options);
    const wxString command = FormatCommand("<LICZNIK TYP_AKCJI=\"ZAPIS\" >%s</LICZNIK>", XmlFragment{child});
    // A new counter has no stored state to read again, so it is written directly; an edit also
    // passes a way to reload it.
    if (name.empty())
    {
        TEngineQuery query;
        return query.ExecuteWrite(command, true, false);
    }
    // A copy is needed because LoadByName takes its argument by reference and LoadCommand
    // overwrites the member before that argument is used again.
    const wxString edited = name;
    return SaveOrOfferReload(this, command, [this, edited] { return LoadByName(edited); });
}

// The event is not skipped, so wxDialog's own OK handling does not run and a refused save keeps
// the dialog open.
void TFLicznik::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}
} // namespace szk
