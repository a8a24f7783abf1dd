// The dialog of one reminder ("Przypomnienie": of a person, between
// operators): the formatted text over the ways it is shown, read with its
// change counter and saved, a new one by its id, an edit offered to be read
// again after another workstation's save.
#pragma once
#include "controls/FormWalkers.h"

#include <vector>
#include <wx/dialog.h>

class wxBoxSizer;
class wxRadioBox;

namespace szk
{
class TEngineQuery;
class TRichEditField;

class ReminderDialog : public wxDialog
{
public:
    long GetReminderId() const { return reminderId; }
    TRichEditField* GetEditor() const { return editor; }
    wxRadioBox* GetModeBox() const { return mode; }

protected:
    // modes: the captions of the ways of showing; modeId: the box's id.
    ReminderDialog(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                   const std::vector<wxString>& modes, wxWindowID modeId);

    // The sizer of the dialog with the text at its top, for the window's rows.
    wxBoxSizer* StartLayout();
    // The buttons under the rows, the dialog laid out and centred.
    void FinishLayout(wxBoxSizer* all);
    // Reads the reminder: its id, change counter and text kept; false when
    // it could not be read.
    bool ReadReminder(long id, TEngineQuery& query);
    // The text and its HTML as the save's elements.
    wxString TextElements() const;
    // Sends the new reminder's or the edit's command and ends the dialog;
    // reload reads the reminder again.
    void SendReminder(const wxString& command, const std::function<bool()>& reload);
    // What the dialog shows: the text, the way of showing and OwnShownValues.
    std::vector<TShownValue> ShownValues() const;
    // What the window shows besides the text and the way of showing.
    virtual std::vector<TShownValue> OwnShownValues() const { return {}; }
    // Validates and sends the reminder.
    virtual void Save() = 0;

    long reminderId = 0;
    long changeCounter = 0;
    TRichEditField* editor;
    wxRadioBox* mode;
};
} // namespace szk
