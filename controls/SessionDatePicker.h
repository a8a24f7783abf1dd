// Date picker whose field shows, and reads as typed, the date in the
// operator's date format (FormatDate, ParseSessionDate) whatever the
// system's locale; a drop-down calendar chooses a day. Sends
// wxEVT_DATE_CHANGED when the date changes by the user's hand.
#pragma once
#include <wx/compositewin.h>
#include <wx/containr.h>
#include <wx/datectrl.h>

class wxComboCtrl;
class wxTextCtrl;

namespace szk
{
class SessionDatePickerPopup;

// As the toolkit's own generic picker: one window to the keyboard's
// navigation, its field taking the focus given to it.
class SessionDatePicker
    : public wxCompositeWindow<wxNavigationEnabled<wxDatePickerCtrlCommonBase<wxDateTimePickerCtrlBase>>>
{
public:
    SessionDatePicker() = default;
    SessionDatePicker(wxWindow* parent, wxWindowID id, const wxDateTime& date = wxDefaultDateTime,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDP_DEFAULT | wxDP_SHOWCENTURY,
                      const wxValidator& validator = wxDefaultValidator,
                      const wxString& name = wxDatePickerCtrlNameStr);
    bool Create(wxWindow* parent, wxWindowID id, const wxDateTime& date = wxDefaultDateTime,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDP_DEFAULT | wxDP_SHOWCENTURY,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxDatePickerCtrlNameStr);

    // An invalid date empties a picker with wxDP_ALLOWNONE; others keep theirs.
    void SetValue(const wxDateTime& date) override;
    wxDateTime GetValue() const override { return value; }
    void SetRange(const wxDateTime& lowest, const wxDateTime& highest) override;
    bool GetRange(wxDateTime* lowest, wxDateTime* highest) const override;

    // The field holds a text that reads as no date (the date kept is the
    // last one read).
    bool HasUnreadText() const;
    wxString GetTypedText() const;

    wxComboCtrl* GetComboCtrl() const { return combo; }
    wxTextCtrl* GetTextCtrl() const;
    SessionDatePickerPopup* GetPopup() const { return popup; }

    // A new date (kept within the range); notify: send wxEVT_DATE_CHANGED
    // when it differs from the old one.
    void ChangeDate(const wxDateTime& date, bool notify);

protected:
    wxSize DoGetBestSize() const override;
    wxWindowList GetCompositeWindowParts() const override;

private:
    void ShowDate();
    void MarkUnread(bool unread);
    void OnText(wxCommandEvent& event);
    void OnTextKillFocus(wxFocusEvent& event);
    void OnIdle(wxIdleEvent& event);
    // The typed text read as the field is left: a day, none, or kept marked.
    void LeaveField();
    void OnSize(wxSizeEvent& event);

    wxComboCtrl* combo = nullptr;
    SessionDatePickerPopup* popup = nullptr;
    wxDateTime value;
    wxDateTime lowest;
    wxDateTime highest;
    bool showing = false;
    bool markedUnread = false;
    bool typedSinceRead = false;

    wxDECLARE_DYNAMIC_CLASS(SessionDatePicker);
};
} // namespace szk
