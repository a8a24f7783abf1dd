/*
 * Collects the shifts and scale of a printout and starts its printing or preview. The toolbar
 * handlers pass the stored document to Print or Preview, which check the fields and run the job
 * with the options built by GetJobOptions. Print also asks the optional question and, after a real
 * printout, runs the save command. Preview does neither, so it also works in preview-only mode.
 */
#include "forms/templateprint/TFUstWydrukForm.h"
#include "controls/wxMoneyCtrl.h"
#include "core/DllCom.h"
#include "core/HelpViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "lists/TPrintToolbar.h"
#include <cstdlib>
#include <utility>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFUstWydrukForm::TFUstWydrukForm(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, id, _("Ustawienia wydruku"), pos, size, style)
{
    auto* top = new wxFlexGridSizer(1, 0, 0);
    toolbar = new TPrintToolbar(this, wxID_ANY);
    // The shared print toolbar offers more than this dialog handles; the surplus tools are removed
    // before Realize lays the toolbar out.
    for (int tool : {PrintToolDirect, PrintToolPageSetup, PrintToolRemember, PrintToolForget,
                     PrintToolFontSize, PrintToolComment})
        toolbar->DeleteTool(tool);
    toolbar->Realize();
    top->Add(toolbar, 0, wxEXPAND, 0);

    auto* shiftBox =
        new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _(L"Przesunięcie wydruku")), wxHORIZONTAL);
    auto* shiftGrid = new wxFlexGridSizer(2, 3, 10, 0);
    // The starting values change nothing: no shift in either direction and, below, a scale of 100
    // percent.
    shiftX = new wxMoneyCtrl(this, wxID_ANY, "0,00");
    shiftY = new wxMoneyCtrl(this, wxID_ANY, "0,00");
    shiftGrid->Add(new wxStaticText(this, wxID_ANY,
                                    _("Poziomo") + "\n" + _(L"wartość ujemna - w lewo,") + "\n" +
                                        _(L"wartość dodatnia - w prawo")),
                   0, wxALIGN_RIGHT | wxALL, 5);
    shiftGrid->Add(shiftX, 0, 0, 0);
    shiftGrid->Add(new wxStaticText(this, wxID_ANY, _("mm")), 0, wxALL, 5);
    shiftGrid->Add(new wxStaticText(this, wxID_ANY,
                                    _("Pionowo") + "\n" + _(L"wartość ujemna - w górę") + "\n" +
                                        _(L"wartość dodatnia - w dół") + "     "),
                   0, wxALIGN_RIGHT | wxALL, 5);
    shiftGrid->Add(shiftY, 0, 0, 0);
    shiftGrid->Add(new wxStaticText(this, wxID_ANY, _("mm")), 0, wxALL, 5);
    shiftBox->Add(shiftGrid, 0, 0, 0);
    top->Add(shiftBox, 0, wxEXPAND | wxALL, 10);

    auto* scaleBox =
        new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _(L"Zmiana wymiarów")), wxHORIZONTAL);
    scale = new wxMoneyCtrl(this, wxID_ANY, "100,00");
    scaleBox->Add(new wxStaticText(this, wxID_ANY, _(L"Powiększenie / zmniejszenie")), 0, wxALL, 5);
    scaleBox->Add(scale, 0, 0, 0);
    scaleBox->Add(new wxStaticText(this, wxID_ANY, "%"), 0, wxALL, 5);
    top->Add(scaleBox, 0, wxEXPAND | wxALL, 10);

    SetSizer(top);
    top->Fit(this);
    Centre(wxBOTH);
    // The OK and Cancel ids belong to toolbar tools here, so they are bound as tool events and not
    // as button events.
    Bind(wxEVT_TOOL, &TFUstWydrukForm::OnPrint, this, wxID_OK);
    Bind(wxEVT_TOOL, &TFUstWydrukForm::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_TOOL, &TFUstWydrukForm::OnPreview, this, PrintToolPreview);
    Bind(wxEVT_TOOL, &TFUstWydrukForm::OnHelp, this, PrintToolHelp);
}

void TFUstWydrukForm::SetHelp(long textId, const wxString& html)
{
    // The help tool is added when the id first goes from zero to a real one, so a second text
    // replaces the first without adding another tool. If the id is set back to zero the tool
    // stays, and OnHelp then does nothing.
    if (helpTextId == 0 && textId != 0)
        toolbar->AddHelpTool();
    helpTextId = textId;
    helpHtml = html;
}

void TFUstWydrukForm::SetPreviewOnly()
{
    // The flag backs up the disabled tool: Print checks it too, so a direct call of PrintDirect or
    // PrintWithDialog does not print either.
    previewOnly = true;
    toolbar->EnableTool(wxID_OK, false);
    SetTitle(_(L"Ustawienia wydruku - tylko podgląd"));
}

void TFUstWydrukForm::ApplyPageSettings(const PrinterSettings& settings)
{
    options.page = settings;
}

double TFUstWydrukForm::FieldAmount(const wxString& text)
{
    // Spaces that group digits are dropped and the decimal comma becomes a point, so "1 250,50"
    // reaches strtod as "1250.50". Text with no leading number would give 0, which is why
    // CheckAmounts runs before a job.
    wxString value = text;
    value.Replace(" ", "");
    value.Replace(",", ".");
    const wxScopedCharBuffer bytes = value.utf8_str();
    return std::strtod(bytes.data(), nullptr);
}

PrintJobOptions TFUstWydrukForm::GetJobOptions() const
{
    // The fields are read into a copy at each call, so the stored options keep their page settings
    // and the job gets what is on screen now.
    PrintJobOptions job = options;
    job.shiftX = FieldAmount(shiftX->GetValue());
    job.shiftY = FieldAmount(shiftY->GetValue());
    job.scale = FieldAmount(scale->GetValue());
    return job;
}

bool TFUstWydrukForm::CheckAmounts()
{
    // The fields are checked in this order and the first bad one stops the check: its name goes
    // into the message and it gets the focus, so the user corrects one at a time.
    const std::pair<wxTextCtrl*, wxString> fields[] = {
        {shiftX, _("Poziomo")}, {shiftY, _("Pionowo")}, {scale, _(L"Powiększenie / zmniejszenie")}};
    for (const auto& [field, name] : fields)
        if (!field->Validate())
        {
            wxMessageBox(wxString::Format(_(L"Pole <%s> musi zawierać liczbę"), name), _(L"Błąd"),
                         wxOK | wxICON_ERROR, this);
            field->SetFocus();
            return false;
        }
    return true;
}

// The conditions are tested in turn before any job starts: the fields, the question, preview-only
// mode, whether writing is possible, and the document. A missing document gives Failed; the other
// refusals give Cancelled.
PrintOutcome TFUstWydrukForm::Print(const wxXmlNode* node, PrintDocumentAction action)
{
    // A field that holds no number is not printed as some other one.
    if (!CheckAmounts())
        return PrintOutcome::Cancelled;
    // An empty question means that none is asked; otherwise only Yes goes on.
    if (!question.empty() && wxMessageBox(question, _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return PrintOutcome::Cancelled;
    // Cleared before the job, so that a success recorded by an earlier printout does not pass for
    // this one.
    saved = false;
    if (previewOnly)
        return PrintOutcome::Cancelled;
    // A printout that cannot be recorded is not printed.
    if (!saveCommand.empty() && !WritesAllowed)
    {
        wxMessageBox(_(L"Zapis do bazy danych nie jest możliwy"), _(L"Błąd"), wxOK | wxICON_ERROR, this);
        return PrintOutcome::Cancelled;
    }
    if (!node)
        return PrintOutcome::Failed;
    const PrintOutcome outcome = RunPrintJob(this, *node, action, GetJobOptions());
    // Only a printout that went to the printer is recorded.
    if (outcome == PrintOutcome::Printed && !saveCommand.empty())
    {
        TEngineQuery query;
        // The result of the write goes only into saved; the outcome stays Printed even when the
        // write fails, since the paper is already out.
        saved = query.ExecuteWrite(saveCommand);
    }
    return outcome;
}

PrintOutcome TFUstWydrukForm::PrintWithDialog(const wxXmlNode* node)
{
    return Print(node, PrintDocumentAction::PrintWithDialog);
}

PrintOutcome TFUstWydrukForm::PrintDirect(const wxXmlNode* node)
{
    return Print(node, PrintDocumentAction::PrintDirect);
}

// The last two arguments are ignored. A missing document or a bad field means that no preview
// opens.
void TFUstWydrukForm::Preview(const wxXmlNode* node, bool, int)
{
    if (node && CheckAmounts())
        RunPrintJob(this, *node, PrintDocumentAction::Preview, GetJobOptions());
}

void TFUstWydrukForm::OnPrint(wxCommandEvent&)
{
    // The dialog stays open for the field to be mended.
    if (!CheckAmounts())
        return;
    // Print checks the fields again, but its Cancelled would close the dialog here, so the check
    // above has to come first.
    const PrintOutcome outcome = PrintWithDialog(document);
    // Only a finished printout counts as OK; a failed one closes the dialog with the same code as
    // a cancelled one.
    const int code = outcome == PrintOutcome::Printed ? wxID_OK : wxID_CANCEL;
    // EndModal is valid only for a dialog run with ShowModal; otherwise just the return code is
    // set and the window stays open.
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}

void TFUstWydrukForm::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void TFUstWydrukForm::OnPreview(wxCommandEvent&)
{
    Preview(document, true, 100);
}

void TFUstWydrukForm::OnHelp(wxCommandEvent&)
{
    // Without a help text id there is nothing to show, even if the tool is still on the toolbar.
    if (helpTextId == 0)
        return;
    ShowHelpViewer(this, kPrintFormHelpWindowId, _("Pomoc"), helpHtml);
}
} // namespace szk
