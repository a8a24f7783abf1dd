/*
 * Runs a serial printout: it loads a template with its fields, lets the user pick persons, sends
 * the print command and shows the result. LoadTemplate has to succeed first, as the OK handler
 * refuses to work with template id 0. The persons come either from a given register list or from a
 * filter made of the status, group and recruitment choices. One query object serves the template,
 * the print and the envelopes, so what is needed later is copied out of an answer before the next
 * command runs.
 */
#include "templates/serial/TFWydrSer.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DomainCodes.h"
#include "core/EnvelopeKindHook.h"
#include "core/LoadRecruitmentLists.h"
#include "core/PrintoutViewerHook.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"
#include "forms/TPStatus.h"
#include "forms/templateprint/TFUstWydrukForm.h"
#include "lists/TFWyborOsob.h"
#include "lists/TPWybGrupy.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Values of the template's FORMAT field, which OnOk uses to select the way the result is shown.
constexpr int kFormatHtml = 1;
constexpr int kFormatForm = 4;
constexpr int kFormatText = 5;
constexpr int kDefaultPreset = 3;

// Empty or malformed text counts as 0: "12" gives 12, but "12x" gives 0 because ToLong wants the
// whole text to be a number.
long Number(const wxString& text)
{
    long value = 0;
    return text.ToLong(&value) ? value : 0;
}
} // namespace SZK_LOCAL
} // namespace

TFWydrSer::TFWydrSer(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Wydruk seryjny"));
    top = new wxFlexGridSizer(7, 1, 0, 3);
    top->AddGrowableCol(0);
    // Rows count from 0, so 4 and 5 are the two boxes of template fields; they take the spare
    // height while the panels above and the buttons keep theirs.
    top->AddGrowableRow(4);
    top->AddGrowableRow(5);

    auto* descriptionBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Opis wydruku: "));
    descriptionText = new wxStaticText(descriptionBox->GetStaticBox(), wxID_ANY, wxString(wxT('_'), 71));
    wxFont bold = descriptionText->GetFont();
    bold.SetPointSize(8);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    descriptionText->SetFont(bold);
    descriptionBox->Add(descriptionText, 1, wxTOP | wxBOTTOM, 10);
    top->Add(descriptionBox, 0, wxEXPAND | wxALL, 5);

    statusPanel = new TPStatus(this);
    top->Add(statusPanel, 0, wxEXPAND | wxALL, 5);
    groupPanel = new TPWybGrupy(this);
    top->Add(groupPanel, 0, wxEXPAND | wxALL, 5);

    recruitmentPanel = new wxPanel(this);
    auto* recruitmentBox = new wxStaticBoxSizer(wxHORIZONTAL, recruitmentPanel, wxEmptyString);
    recruitmentBox->Add(new wxStaticText(recruitmentBox->GetStaticBox(), wxID_ANY, _("Nabór")), 0,
                        wxALIGN_CENTER_VERTICAL | wxALL, 5);
    recruitmentChoice = new wxXmlComboBox(recruitmentBox->GetStaticBox(), wxID_ANY, wxEmptyString,
                                          wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                                          wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "NABOR");
    // The choice yields an id, and BuildPersonListCommand leaves the period out of the filter when
    // that id is 0.
    recruitmentChoice->SetIdList(RecruitmentChoices);
    recruitmentChoice->SetSelection(wxNOT_FOUND);
    recruitmentBox->Add(recruitmentChoice, 0, wxALL, 2);
    recruitmentPanel->SetSizer(recruitmentBox);
    top->Add(recruitmentPanel, 0, wxEXPAND | wxALL, 5);

    auto* firstBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    auto* firstGrid = new wxFlexGridSizer(1, 2, 0, 0);
    firstBox->Add(firstGrid, 1, wxEXPAND);
    top->Add(firstBox, 1, wxEXPAND | wxALL, 5);
    secondBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    auto* secondGrid = new wxFlexGridSizer(1, 2, 0, 0);
    secondBox->Add(secondGrid, 1, wxEXPAND);
    top->Add(secondBox, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 5);

    // Both field forms need their parent and sizers before LoadTemplate puts fields into them.
    firstFields.SetParentWindow(this);
    firstFields.SetTopSizer(top);
    firstFields.SetGridSizer(firstGrid);
    secondFields.SetParentWindow(this);
    secondFields.SetTopSizer(top);
    secondFields.SetGridSizer(secondGrid);
    SetSizerAndFit(top);
    SetSearchAccelerator(this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

bool TFWydrSer::LoadTemplate(long id, long groupId)
{
    // Returns before templateId is set, so a fresh dialog whose template cannot be read keeps id
    // 0.
    if (!query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", id)))
        return false;
    templateId = id;
    descriptionText->SetLabel(query.GetField("OPIS"));
    condition = query.GetField("WARUNEK");
    firstFields.LoadFields("<?xml version=\"1.0\" encoding=\"windows-1250\"?><DATA>" +
                           query.GetField("POLA") + "</DATA>");
    envelopes = int(SZK_LOCAL::Number(query.GetField("KOPERTA")));
    format = int(SZK_LOCAL::Number(query.GetField("FORMAT")));
    // A missing FORMAT is read as 0 and becomes 1, so such a template is shown as an HTML
    // printout.
    if (format == 0)
        format = SZK_LOCAL::kFormatHtml;
    pageSettings.ReadFromAnswer(query);
    // Page settings and the linked id are taken now, because reading the linked template replaces
    // the answer they come from. If that second read fails, the second box stays empty and loading
    // goes on.
    linkedTemplateId = SZK_LOCAL::Number(query.GetField("ID_WZORZEC_SER"));
    if (linkedTemplateId != 0 &&
        query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", linkedTemplateId)))
    {
        wxString definition = query.GetField("POLA");
        // The linked template may hold a script in place of field definitions. The marker is cut
        // off at its first closing bracket, the script is run for the given group, and the text it
        // returns becomes the definition.
        if (definition.StartsWith("<#SKRYPT>"))
        {
            const wxString script = definition.AfterFirst('>');
            if (!query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"SKRYPT\" ID_ELEMENT=\"%ld\" "
                                             "ID_ELEMENT1=\"%ld\"><TRESC><![CDATA[%s]]></TRESC></WZORZEC>",
                                             0L, groupId, XmlFragment{EscapeCdataEnd(script)})))
                return false;
            definition = query.GetText();
            definition.Trim();
        }
        secondFields.LoadFields(wxString::Format("<?xml version=\"1.0\" encoding=\"%s\"?><DATA>%s</DATA>",
                                                 "windows-1250", definition));
    }
    // Group 0 means no preset, so the panel keeps its own state.
    if (groupId != 0)
        groupPanel->SetGroup(groupId);
    return true;
}

// Like the other Hide methods this changes what is shown, not what is sent: a hidden panel is
// still read if the filter is built.
void TFWydrSer::HideStatuses()
{
    top->Hide(statusPanel);
    Layout();
}

void TFWydrSer::HideRecruitment()
{
    top->Hide(recruitmentPanel);
    Layout();
}

void TFWydrSer::HideGroup()
{
    top->Hide(groupPanel);
    Layout();
}

void TFWydrSer::HideSecondFields()
{
    secondBox->GetStaticBox()->Hide();
    Layout();
}

// A register list id replaces the whole filter, and then the statuses, group, recruitment and
// template condition play no part. With list 7 the command is just LISTA_OSOB with ID_KL_LISTA 7.
wxString TFWydrSer::BuildPersonListCommand() const
{
    if (personListId != 0)
        return FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"%ld\"/>", personListId);
    wxString filter = FormatCommand("<FILTR><GRUPA WARTOSC=\"%ld\"/><TYPY>", groupPanel->GetGroupId());
    for (ClientKind kind : kGroupReportKinds)
        filter += FormatCommand("<TYP WARTOSC=\"%ld\"/>", Code(kind));
    filter += "</TYPY><STATUSY>" + statusPanel->GetStatusesXml() + "</STATUSY>";
    const long period = recruitmentChoice->GetSelectedId();
    if (period != 0)
        filter += FormatCommand("<OKRES WARTOSC=\"%ld\"/>", period);
    filter += "</FILTR>";
    // The condition is free text inside a CDATA section, so an end mark within it must be escaped
    // or it would close the section early and break the command.
    return FormatCommand("<WZORZEC TYP_AKCJI=\"WYDRUK_SER_LISTA\" ID=\"%ld\" >", templateId) + "<POLA>" +
           firstFields.GetValues() + "</POLA>" + filter + "<WARUNEK><![CDATA[" + EscapeCdataEnd(condition) +
           "]]></WARUNEK></WZORZEC>";
}

// The persons text is inserted as ready XML, so it must come from the chooser's GetSelectionXml.
// The first fields are sent here again, after having already served the person filter.
wxString TFWydrSer::BuildPrintCommand(const wxString& persons) const
{
    return FormatCommand("<WZORZEC TYP_AKCJI=\"WYDRUK_SER\" ID=\"%ld\" >", templateId) + "<POLA>" +
           extraValues + firstFields.GetValues() + secondFields.GetValues() + "</POLA>" + persons +
           "</WZORZEC>";
}

// Each early return leaves the dialog open with its entries, so the user can correct something and
// press OK again.
void TFWydrSer::OnOk()
{
    if (templateId == 0)
    {
        wxMessageBox(_("Dane wzorca wydruku nie zostały poprawnie zainicjowane"), _("Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (!firstFields.Validate())
        return;
    // Declared outside the block because the envelopes need the same persons after printing, while
    // the chooser itself is gone before the result appears.
    wxString persons;
    {
        TFWyborOsob chooser(this);
        if (!chooser.LoadPersons(BuildPersonListCommand(), -1))
            return;
        if (chooser.ShowModal() != wxID_OK)
            return;
        if (chooser.CountChecked() == 0)
        {
            wxMessageBox(_("Żadna osoba na liście nie została zaznaczona"), _("Błąd"),
                         wxOK | wxICON_EXCLAMATION, this);
            return;
        }
        persons = chooser.GetSelectionXml();
    }
    if (!query.Execute(BuildPrintCommand(persons)))
        return;
    // HTML and text go to the viewer, with the template's page settings if valid or the default
    // preset otherwise. Forms get the positioning dialog and the raw answer. Another format shows
    // nothing and leaves the dialog open.
    if (format == SZK_LOCAL::kFormatHtml || format == SZK_LOCAL::kFormatText)
        lastResult = pageSettings.valid
                         ? ShowPrintoutForResult(this, query.GetText(), pageSettings)
                         : ShowPrintoutForResult(this, query.GetText(), SZK_LOCAL::kDefaultPreset, 1);
    else if (format == SZK_LOCAL::kFormatForm)
    {
        TFUstWydrukForm position(this, -1, wxString());
        if (pageSettings.valid)
            position.ApplyPageSettings(pageSettings);
        position.SetDocument(query.GetAnswer());
        lastResult = position.ShowModal();
    }
    else
        return;
    if (lastResult != wxID_OK)
        return;
    // The OK result is set before the envelope question, so refusing envelopes or failing to print
    // them does not undo the success of the printout.
    EndDialogWith(*this, wxID_OK);
    if (envelopes != 0 && wxMessageBox(_("Czy drukować koperty dla wygenerowanych wydruków seryjnych?"),
                                       _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) == wxYES)
        PrintEnvelopes(persons);
}

// Takes the persons text of the finished printout, so the envelopes match its recipients. Kind 0
// from the hook ends the job quietly; any other kind goes both into the command and to
// ShowPrintout.
void TFWydrSer::PrintEnvelopes(const wxString& persons)
{
    const int kind = EnvelopeKindHook()(this);
    if (kind == 0)
        return;
    if (!query.Execute(FormatCommand("<KLIENT_KOPERTA TYP=\"%d\">", kind) + persons + "</KLIENT_KOPERTA>"))
        return;
    ShowPrintout(this, query.GetText(), kind, 1);
}
} // namespace szk
