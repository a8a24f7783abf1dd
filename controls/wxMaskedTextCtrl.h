// Single-line entry that only lets the user fill the input positions of a
// mask (dates, times, fixed-length numbers and codes).
#pragma once
#include "controls/MaskLanguage.h"
#include <wx/textctrl.h>

namespace szk
{
class wxMaskedTextCtrl : public wxTextCtrl
{
public:
    wxMaskedTextCtrl();
    wxMaskedTextCtrl(wxWindow* parent, wxWindowID id, const wxString& mask = wxEmptyString,
                     const wxString& value = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& mask = wxEmptyString,
                const wxString& value = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    void SetMask(const wxString& mask);
    wxString GetMask() const;
    bool HasMask() const { return !positions.empty(); }

    // What the forms read: "" when nothing is entered, otherwise every
    // position's character with the blanks removed.
    wxString GetEnteredText() const;
    // The input positions' characters, blanks included.
    wxString GetInputText() const;
    bool IsMaskEmpty() const;

    void SetValue(const wxString& value) override;
    void Clear() override;
    bool SetBackgroundColour(const wxColour& colour) override;
    bool Validate() override;

    void SetMinLength(int count) { minLength = count; }
    // A count ("####"): the digits shown without the blanks after them, so
    // 0 reads "0" and an empty count shows nothing.
    void SetNumberForm(bool number);
    bool GetInsertMode() const { return insertMode; }
    void SetInsertMode(bool insert) { insertMode = insert; }
    bool IsEntryValid() const { return isValid; }
    const wxColour& GetNormalColour() const { return normalColour; }

    wxDateTime GetDateTimeValue();
    void SetDateTimeValue(const wxDateTime& value);
    // True when nothing or a whole date is entered (the year completed as on
    // leaving the field); otherwise the field turns red and takes the focus.
    bool CheckDateOrEmpty();

    // Empty selection at the first input position at or after the place.
    void SetCaret(long at);

    virtual void OnFocusLeft() {}
    virtual void OnFocusEntered();
    virtual void OnRejectedKey();

protected:
    bool IsCharAllowed(size_t at, wxUniChar c) const;
    wxUniChar ApplyCase(size_t at, wxUniChar c) const;
    wxString StripLiterals(const wxString& text) const;
    bool SetInputText(const wxString& text, size_t keep, bool raw);
    int DeleteRange(long from, long to);
    long InsertChar(long at, wxUniChar c);
    long SetCharAt(long at, wxUniChar c);
    long NextInputPosition(long at) const;
    long PrevInputPosition(long at) const;
    long FirstBlankPosition(long from) const;
    // The decimal separator's position in a mask of digits around one
    // separator ("###.##"), -1 in any other mask.
    long AmountSeparator() const;
    // An amount given with its point or comma anywhere ("12.5", "3,75")
    // filled as whole units before the mask's separator and the fraction
    // after it; false when it does not fit.
    bool SetAmountText(const wxString& text);
    void RefreshDisplay(long caret);
    long PositionCount() const { return static_cast<long>(positions.size()); }

    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnTextPaste(wxClipboardTextEvent& event);
    void OnTextCut(wxClipboardTextEvent& event);

    MaskPositions positions;
    MaskCharacters maskChars;
    bool insertMode = true;
    // The selection when the last key went down (-1: none kept).
    long keyFrom = -1;
    long keyTo = -1;
    bool needsValidation = true;
    bool isValid = false;
    wxDateTime dateTimeValue;
    wxColour normalColour = *wxWHITE;
    int minLength = 0;
    bool numberForm = false;

private:
    void DeleteBefore(long from, long to);

    wxDECLARE_DYNAMIC_CLASS(wxMaskedTextCtrl);
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
