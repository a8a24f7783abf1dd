/*
 * Shared base of the reminder windows: a rich text editor, a box of display modes and the OK and
 * Cancel buttons. A derived window calls StartLayout, adds its rows and closes with FinishLayout;
 * to edit it calls ReadReminder first. OK runs its Save, which can build the command with
 * TextElements and pass it to SendReminder.
 */
#include "messaging/ReminderDialog.h"

#include "controls/TRichEditField.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/XmlTextHelpers.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

namespace szk
{
ReminderDialog::ReminderDialog(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style, const std::vector<wxString>& modes, wxWindowID modeId)
    : wxDialog(parent, id, _("Przypomnienie"), pos, size, style)
{
    editor = new TRichEditField(this);
    mode = new wxRadioBox(this, modeId, wxString::FromUTF8("Sposób wyświetlania"), wxDefaultPosition,
                          wxDefaultSize, int(modes.size()), modes.data(), 1, wxRA_SPECIFY_COLS);
    // The event is not skipped, so OK does not close the dialog by itself; it stays open until
    // SendReminder succeeds.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
    // What is shown once read, so that a refused save lists only what was typed since.
    KeepValuesAsRead(this, [this] { return ShownValues(); });
}

std::vector<TShownValue> ReminderDialog::ShownValues() const
{
    std::vector<TShownValue> values{
        {"TEKST", wxString::FromUTF8("Treść"), editor->GetPlainText()},
        {"WYSWIETLANIE", wxString::FromUTF8("Sposób wyświetlania"), mode->GetStringSelection()}};
    for (TShownValue& value : OwnShownValues())
        values.push_back(std::move(value));
    return values;
}

wxBoxSizer* ReminderDialog::StartLayout()
{
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(editor, 1, wxEXPAND | wxALL, 3);
    return all;
}

void ReminderDialog::FinishLayout(wxBoxSizer* all)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    all->Add(buttons, 0, wxALIGN_CENTER);
    SetSizer(all);
    Layout();
    Centre();
}

// The caller supplies the query, so it can read further fields of the same answer afterwards. On
// failure the id, counter and text held stay untouched.
bool ReminderDialog::ReadReminder(long id, TEngineQuery& query)
{
    if (!query.Execute(FormatCommand("<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"%ld\"/>", id)))
        return false;
    reminderId = id;
    changeCounter = query.GetFieldLongOrZero("ZMIANA_NR");
    editor->SetContentXml(query.GetMarkupField("TEKST"));
    return true;
}

wxString ReminderDialog::TextElements() const
{
    // A "]]>" inside the text would end its CDATA section early, hence the escaping before the
    // wrapping.
    return FormatCommand("<TEKST><![CDATA[%s]]></TEKST><TEKST_HTML><![CDATA[%s]]></TEKST_HTML>",
                         XmlFragment{EscapeCdataEnd(editor->GetContentXml())},
                         XmlFragment{EscapeCdataEnd(editor->GetContentHtml())});
}

void ReminderDialog::SendReminder(const wxString& command, const std::function<bool()>& reload)
{
    long id = reminderId;
    // Id 0 means a new reminder, whose id EngineSetId fills in; any other id is saved as an edit.
    // reminderId changes only after success, so a refused new reminder is still new at the next
    // try.
    if (reminderId == 0)
    {
        if (!EngineSetId(command, id, true, false))
            return;
    }
    else if (!SaveEditOrOfferReload(this, command, &id, reload, [this] { return ShownValues(); }))
        return;
    reminderId = id;
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
