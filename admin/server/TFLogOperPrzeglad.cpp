/*
 * Asks for an operator and a range of days, then shows that operator's logged operations in a
 * second modal window. OnOk has ReviewCommand check the choices and build the command, and hands
 * it to TFSerwerAktywnosc to load and show. This dialog stays open until a review has been shown,
 * so a refused choice can be corrected.
 */
#include "admin/server/TFLogOperPrzeglad.h"

#include "admin/server/TFSerwerAktywnosc.h"
#include "core/CommandText.h"
#include "lists/TPWyborDat.h"
#include "lists/TPWyborOperatora.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
TFLogOperPrzeglad::TFLogOperPrzeglad(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title.empty() ? wxString(_("Przegląd logu operacji")) : title, pos, size, style)
{
    chooser = new TPWyborOperatora(this);
    dates = new TPWyborDat(this);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);

    auto* grid = new wxFlexGridSizer(3, 1, 5, 5);
    grid->Add(chooser, 1, wxEXPAND);
    grid->Add(dates, 1, wxEXPAND);
    grid->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    grid->AddGrowableCol(0);
    SetSizerAndFit(grid);
    Centre();

    // The handler does not skip the event, so the dialog's own closing on OK does not run; OnOk
    // alone decides when to end.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

wxString TFLogOperPrzeglad::ReviewCommand()
{
    // Id 0 stands for no operator chosen. This is checked before the dates, so one problem is
    // reported at a time.
    if (chooser->GetOperatorId() == 0)
    {
        wxMessageBox(_("Określ operatora, którego operacje mają być pokazane"), _("Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return wxString();
    }
    if (!dates->ValidateDateRange())
        return wxString();
    return FormatCommand(
        "<LOG_OPERACJI TYP_AKCJI=\"PRZEGLAD\" OPERATOR=\"%s\" DATA_OD=\"%s\" DATA_DO=\"%s\" />",
        chooser->GetUserName(), dates->GetDateFrom(), dates->GetDateTo());
}

bool TFLogOperPrzeglad::OnOk()
{
    const wxString command = ReviewCommand();
    if (command.empty())
        return false;
    {
        // The block destroys the rows window, a child of this dialog, before EndModal is called.
        TFSerwerAktywnosc rows(this);
        if (!rows.LoadCommand(command))
            return false;
        rows.ShowModal();
    }
    EndModal(wxID_OK);
    return true;
}

void ShowOperationsLogReview(wxWindow* parent)
{
    TFLogOperPrzeglad dialog(parent);
    dialog.ShowModal();
}
} // namespace szk
