/*
 * Edits one address an operator may log in from, stored as a link record that joins the operator
 * (ID_ELEMENT1) to the address as a number (ID_ELEMENT2). The operator comes from SetOperatorId
 * for a new record and from the record itself, in AfterLoad, for an existing one. Validate checks
 * the form and then asks the engine for duplicates, while the Build methods leave the text to be
 * sent in command.
 */
#include "admin/operators/TFOperatorUprawnioneIP.h"

#include "admin/operators/AllowedIpAddress.h"
#include "controls/FormWalkers.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlDatePickerCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineRecordset.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int AllowedAddressLink = 10;
constexpr int ActiveStatus = 1;
constexpr int DescriptionLength = 255;
} // namespace SZK_LOCAL
} // namespace

TFOperatorUprawnioneIP::TFOperatorUprawnioneIP(wxWindow* parent, wxWindowID id, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, long style)
    : IDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Uprawniony adres IP"));
    address = new wxMaskedTextCtrl(this, wxID_ANY);
    address->SetMinSize(wxSize(200, -1));
    activeFrom = new wxXmlDatePickerCtrl(this, wxID_ANY);
    activeTo = new wxXmlDatePickerCtrl(this, wxID_ANY);
    description = new wxXmlTextCtrl(this, wxID_ANY);
    description->SetMinSize(wxSize(300, -1));

    auto* grid = new wxFlexGridSizer(2, 5, 5);
    auto row = [&](const wxString& caption, wxWindow* control)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, caption), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxEXPAND);
    };
    row(_("Adres IP"), address);
    row(_("Aktywny od dnia"), activeFrom);
    row(_("Aktywny do dnia"), activeTo);
    row(_("Opis"), description);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, SaveIdOk, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    EnsureControlsInitialized();
    SetSizerAndFit(top);
    CentreOnParent();
}

void TFOperatorUprawnioneIP::EndModal(int code)
{
    // wxDialog::EndModal is meant for a dialog that is inside ShowModal. Shown any other way, the
    // dialog stays open here and the code can be read with GetReturnCode.
    if (IsModal())
        IDialog::EndModal(code);
    else
        SetReturnCode(code);
}

// Uses all four controls unchecked, so they must exist before it runs. The names given are the
// record's field names; the address gets none because GetRecordAttributes writes it separately.
void TFOperatorUprawnioneIP::InitControls()
{
    activeFrom->SetName("CZAS1");
    activeTo->SetName("CZAS2");
    description->SetName("OPIS");
    description->SetMaxLength(SZK_LOCAL::DescriptionLength);
    // Fifteen positions fit the longest dotted address, such as 255.255.255.255.
    address->SetMask("DDDDDDDDDDDDDDD");
}

// Needs SetOperatorId first: operatorId starts at 0 and would be sent as it stands.
void TFOperatorUprawnioneIP::BuildInsertCommand()
{
    command = FormatCommand("<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"%d\" ID_ELEMENT1=\"%ld\" %s/>",
                            SZK_LOCAL::AllowedAddressLink, operatorId, XmlFragment{GetRecordAttributes()});
}

// Relies on AfterLoad having taken both the change counter and the operator from the record being
// edited.
void TFOperatorUprawnioneIP::BuildUpdateCommand()
{
    command = FormatCommand("<POLACZENIE TYP_AKCJI=\"EDYTUJ\" TYP=\"%d\" ID_POLACZENIE=\"%ld\" "
                            "ZMIANA_NR=\"%s\" ID_ELEMENT1=\"%ld\" %s/>",
                            SZK_LOCAL::AllowedAddressLink, recordId, counterRead, operatorId,
                            XmlFragment{GetRecordAttributes()});
}

wxString TFOperatorUprawnioneIP::GetRecordAttributes()
{
    // The space after ID_ELEMENT2 keeps it apart from the attributes FormToXml adds.
    return wxString::Format("ID_ELEMENT2=\"%lu\" ", IpTextToNumber(address->GetEnteredText())) +
           FormToXml(this, false);
}

bool TFOperatorUprawnioneIP::Validate()
{
    auto fail = [this](const wxString& message)
    {
        wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    };
    // The format is checked first because the duplicate query below converts the same text to a
    // number.
    const wxString typed = address->GetEnteredText();
    if (!IsValidIpAddress(typed))
        return fail(_("Adres IP nie jest poprawny"));
    const wxDateTime from = activeFrom->GetValue(), to = activeTo->GetValue();
    // An empty date on either side skips this test, leaving the period open at that end. Times are
    // dropped, so a period from 10 May to 10 May passes and one from 10 May to 9 May is refused.
    if (from.IsValid() && to.IsValid() && to.GetDateOnly() < from.GetDateOnly())
        return fail(_(L"Data końcowa nie może być wcześniejsza niż data początkowa"));
    TEngineQuery check;
    // Looks only among this operator's active addresses. When the query fails, the answer is
    // false, so an unchecked address is not accepted.
    if (!check.Execute(FormatCommand("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"%d\" ID_ELEMENT1=\"%ld\" "
                                     "ID_ELEMENT2=\"%lu\" STATUS=\"%d\"/>",
                                     SZK_LOCAL::AllowedAddressLink, operatorId, IpTextToNumber(typed),
                                     SZK_LOCAL::ActiveStatus)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(check);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        // An edited record can find itself in the answer: with recordId 57, row 57 is passed over
        // but row 60 means a duplicate.
        if (wxAtol(rows.GetField("ID_POLACZENIE")) != recordId)
            return fail(_(L"Ten adres IP jest już zapisany"));
    }
    return true;
}

void TFOperatorUprawnioneIP::BuildReadCommand(long id)
{
    command = FormatCommand("<POLACZENIE TYP_AKCJI=\"DANE\" TYP=\"%d\" ID_POLACZENIE=\"%ld\"/>",
                            SZK_LOCAL::AllowedAddressLink, id);
}

// Takes over the values that no named control holds, turning the stored number back into dotted
// text.
bool TFOperatorUprawnioneIP::AfterLoad()
{
    operatorId = query.GetFieldLongOrZero("ID_ELEMENT1");
    counterRead = query.GetField("ZMIANA_NR");
    address->SetValue(IpNumberToText(StrToULong(query.GetField("ID_ELEMENT2"))));
    return true;
}
} // namespace szk
