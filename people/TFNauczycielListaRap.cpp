/*
 * Collects the optional filters of a report and sends them as attributes of one command. OnRun
 * validates the dates, has BuildInsertCommand fill the inherited command from GetFilterAttributes
 * and executes it. The dialog ends with wxID_OK only when the request succeeded, so after a
 * failure it stays open with its input. The constructor does not load the cities: LoadCities is
 * left to the caller.
 */
#include "people/TFNauczycielListaRap.h"
#include "controls/SessionDatePicker.h"
#include "controls/TPMiastoOperatoraWybor.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"

#include <wx/button.h>

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{

TFNauczycielListaRap::TFNauczycielListaRap(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : IDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Lista nauczycieli"));
    const long pickerStyle = wxDP_DROPDOWN | wxDP_SHOWCENTURY;
    fromDate = new SessionDatePicker(this, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                     pickerStyle);
    toDate = new SessionDatePicker(this, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                   pickerStyle);
    city = new TPMiastoOperatoraWybor(this);
    city->SetCaption(_("Miasto"));
    // Two columns, with gaps of 4 between rows and 8 between columns.
    auto* dates = new wxFlexGridSizer(2, 4, 8);
    dates->Add(new wxStaticText(this, wxID_ANY, _("Data wpisu - od dnia")), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(fromDate);
    dates->Add(new wxStaticText(this, wxID_ANY, _("Data wpisu - do dnia")), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(toDate);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(dates, 0, wxALL, 6);
    top->Add(city, 0, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, RunId, _("Ok")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")));
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 6);
    SetSizerAndFit(top);
    Centre();
    SetEscapeId(wxID_CANCEL);
    Bind(wxEVT_BUTTON, &TFNauczycielListaRap::OnRun, this, RunId);
}

bool TFNauczycielListaRap::LoadCities()
{
    return city->LoadCities();
}

// A filter that is not set adds nothing: with only a start date the text is the single
// DATA_WPISU_OD attribute. Each piece ends with a blank, so the pieces can be joined in any
// combination.
wxString TFNauczycielListaRap::GetFilterAttributes() const
{
    wxString text;
    if (fromDate->GetValue().IsValid())
        text += FormatCommand("DATA_WPISU_OD=\"%s\" ", FormatDate(fromDate->GetValue()));
    if (toDate->GetValue().IsValid())
        text += FormatCommand("DATA_WPISU_DO=\"%s\" ", FormatDate(toDate->GetValue()));
    if (city->GetValue() != 0)
        text += FormatCommand("ID_MIASTO=\"%ld\" ", city->GetValue());
    return text;
}

bool TFNauczycielListaRap::Validate()
{
    const wxDateTime from = fromDate->GetValue(), to = toDate->GetValue();
    // Equal dates pass, which allows a range of one day; a missing date leaves that end open and
    // is not compared.
    if (from.IsValid() && to.IsValid() && from.IsLaterThan(to))
    {
        wxMessageBox(_(L"Data końcowa nie może być wcześniejsza niż data początkowa"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, this);
        return false;
    }
    return true;
}

void TFNauczycielListaRap::BuildInsertCommand()
{
    // The attributes are ready-made markup, hence the XmlFragment wrapper rather than a plain
    // string argument.
    command = FormatCommand("<NAUCZYCIEL_PELNE_DANE TYP_AKCJI=\"RAPORT\" GRUPUJ_MIASTO=\"1\" %s/>",
                            XmlFragment{GetFilterAttributes()});
}

// The report is a read: it runs through the request (the opener's when
// set), in the background, and the dialog closes once it answered.
void TFNauczycielListaRap::OnRun(wxCommandEvent&)
{
    if (!Validate())
        return;
    BuildInsertCommand();
    // Running on the opener's query leaves the answer with the opener after this dialog is gone.
    TEngineQuery& request = externalQuery ? *externalQuery : query;
    if (request.Execute(command, true, true))
        EndDialogWith(*this, wxID_OK);
}
} // namespace szk
