/*
 * Collects one SMS text, with a title and a priority where the settings allow them, and sends it
 * to a list of leavers in a single command. The caller runs Prepare first, which reads the
 * settings and hides or locks the extra fields, then adds the recipients, then shows the dialog.
 * Each edit of the text measures it again and cuts what does not fit. Ok builds the command from
 * the fields and the recipients, sends it and shows the engine's answer in a result list.
 */
#include "leavers/TFOO_sms.h"

#include "controls/TFLogList.h"
#include "controls/WindowHelpers.h"
#include "controls/wxComboBoxId.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "engine/include/SmsLength.h"
#include "leavers/LeaverRights.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
struct Priority
{
    long code;
    const wchar_t* name;
};
// The code, not the place in the list, is what the combo box returns and the command carries as
// PRIORYTET.
constexpr Priority kPriorities[] = {
    {1, L"Bardzo niski"}, {2, L"Niski"}, {3, L"Średni"}, {4, L"Wysoki"}, {5, L"Natychmiastowy"}};

// A text inside a CDATA section: a section end in it would cut it.
XmlFragment Cdata(const wxString& value)
{
    wxString text = value;
    // CDATA has no escape for its own end mark, so it is replaced: "a]]>b" goes out as
    // "a<-CEND->b".
    text.Replace("]]>", "<-CEND->");
    return XmlFragment{"<![CDATA[" + text + "]]>"};
}
} // namespace SZK_LOCAL
} // namespace

TFOO_sms::TFOO_sms(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    SetTitle(_(L"Wiadomość SMS"));
    auto* textBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Treść"));
    text = new wxTextCtrl(textBox->GetStaticBox(), TextId, wxEmptyString, wxDefaultPosition, wxSize(-1, 100),
                          wxTE_MULTILINE);
    // These three captions hold until the first change of the text, when UpdateSmsCounter fills
    // them from the measure.
    countLabel = new wxStaticText(textBox->GetStaticBox(), wxID_ANY, _(L"Ilość znaków: 0"));
    costLabel = new wxStaticText(textBox->GetStaticBox(), wxID_ANY, _(L"Koszt: 0"));
    mostLabel = new wxStaticText(textBox->GetStaticBox(), wxID_ANY, _(L"Maks. ilość znaków: 459"));
    auto* counters = new wxBoxSizer(wxHORIZONTAL);
    for (wxStaticText* label : {countLabel, costLabel, mostLabel})
        counters->Add(label, 1, wxALL, 5);
    textBox->Add(text, 0, wxALL | wxEXPAND, 5);
    textBox->Add(counters, 0, wxEXPAND);

    appPanel = new wxPanel(this);
    title = new wxTextCtrl(appPanel, wxID_ANY);
    title->SetMaxLength(100);
    priority = new wxComboBoxId(appPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(250, -1), 0,
                                nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    for (const SZK_LOCAL::Priority& p : SZK_LOCAL::kPriorities)
        priority->AppendWithId(wxGetTranslation(p.name), p.code);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(appPanel, wxID_ANY, _(L"Tytuł")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(title, 1, wxEXPAND);
    grid->Add(new wxStaticText(appPanel, wxID_ANY, _(L"Priorytet")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(priority, 0);
    appPanel->SetSizer(grid);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(textBox, 0, wxALL | wxEXPAND, 5);
    top->Add(appPanel, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    SetMinSize(wxSize(450, -1));
    Fit();
    CentreOnParent();
    Bind(wxEVT_BUTTON, &TFOO_sms::OnOk, this, wxID_OK);
    // Text events of the title field travel up to the dialog as well; the id limits the counter to
    // the message text.
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { UpdateSmsCounter(); }, TextId);
}

bool TFOO_sms::Prepare()
{
    TEngineQuery query;
    if (!query.Execute("<PARAMETR_LISTA GRUPA=\"SMS_APP\"/>"))
        return false;
    bool leavers = false;
    TEngineRecordset rows(query.GetAnswer());
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        // Starts at 0 for each row, so a setting without a number counts as off, or as no default
        // priority.
        long value = 0;
        rows.GetField("WARTOSC_INT").ToLong(&value);
        if (rows.GetField("NAZWA") == "ODCHODZACY")
            leavers = value != 0;
        else if (rows.GetField("NAZWA") == "PRIORYTET")
            defaultPriority = value;
    }
    // With no default the box stays without a selection, and BuildCommand sends 0 unless the
    // operator picks a priority.
    if (defaultPriority != 0)
        priority->SelectId(defaultPriority);
    // A hidden panel also tells BuildCommand to leave out the title and use the default priority.
    // A disabled box keeps its selection, so the default still goes out with the title.
    if (!leavers)
        appPanel->Hide();
    else if (!OperatorMayUse(RightSmsPriorityChange))
        priority->Disable();
    Layout();
    Fit();
    return true;
}

void TFOO_sms::AddRecipient(const wxString& leaverId, const wxString& surname, const wxString& givenName,
                            const wxString& phone, const wxString& clientId)
{
    // The four lists share one index: entry i of each belongs to the same leaver, and BuildCommand
    // relies on their equal length.
    ids.push_back(leaverId);
    names.push_back(surname + " " + givenName);
    phones.push_back(phone);
    clients.push_back(clientId);
}

void TFOO_sms::UpdateSmsCounter()
{
    const std::wstring value = text->GetValue().ToStdWstring();
    // Read before the text is replaced, because replacing it moves the caret. Afterwards it goes
    // back, but not past the end: with 459 characters kept, a caret at 465 lands on 459 and one at
    // 10 stays.
    const long caret = text->GetInsertionPoint();
    const wire::SmsMeasure measure = wire::MeasureSms(value, value.size());
    if (measure.keep < value.size())
    {
        // ChangeValue sends no text event, unlike SetValue, so the cut does not call this method
        // again.
        text->ChangeValue(wxString(value.substr(0, measure.keep)));
        text->SetInsertionPoint(std::min<long>(caret, static_cast<long>(measure.keep)));
    }
    mostLabel->SetLabel(wxString::Format(_(L"Maks. ilość znaków: %d"), static_cast<int>(measure.most)));
    costLabel->SetLabel(wxString::Format(_(L"Koszt: %d"), measure.cost));
    countLabel->SetLabel(
        wxString::Format(_(L"Ilość znaków: %d"), static_cast<int>(text->GetValue().ToStdWstring().size())));
}

wxString TFOO_sms::BuildCommand() const
{
    // IsShown tells the panel's own state and not whether the dialog is on screen, so the command
    // can also be built before the dialog is shown.
    const long chosen = appPanel->IsShown() ? priority->GetSelectedId() : defaultPriority;
    wxString recipients;
    for (std::size_t i = 0; i < ids.size(); ++i)
        recipients += FormatCommand("<ODCHODZACY ID=\"%s\" TELEFON=\"%s\" ID_KLIENT=\"%s\" />", ids[i],
                                    phones[i], clients[i]);
    // The recipients are markup built above and go in as a fragment. A negative id, as for no
    // selection, is sent as 0.
    return FormatCommand("<SMS TYP_AKCJI=\"WYSLIJ\" PRIORYTET=\"%ld\"><TRESC>%s</TRESC><TYTUL>%s</TYTUL>"
                         "<LISTA>%s</LISTA></SMS>",
                         chosen < 0 ? 0L : chosen, SZK_LOCAL::Cdata(text->GetValue()),
                         SZK_LOCAL::Cdata(appPanel->IsShown() ? title->GetValue() : wxString()),
                         XmlFragment{recipients});
}

void TFOO_sms::OnOk(wxCommandEvent&)
{
    if (text->GetValue().empty())
    {
        wxMessageBox(_(L"Treść SMS jest pusta"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    TEngineQuery send;
    // A failed send leaves the dialog open with the text still in it.
    if (!send.ExecuteWrite(BuildCommand()))
        return;
    TFLogList results(this);
    results.LoadResults(send.GetAnswer());
    results.ShowModal();
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
