#include "controls/wxMaskedTextCtrl.h"

#include "controls/WindowHelpers.h"
#include "core/DateFormat.h"

#include <algorithm>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/utils.h>

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxMaskedTextCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(wxMaskedTextCtrl, wxTextCtrl)
    EVT_KEY_DOWN(wxMaskedTextCtrl::OnKeyDown)
    EVT_CHAR(wxMaskedTextCtrl::OnChar)
    EVT_SET_FOCUS(wxMaskedTextCtrl::OnSetFocus)
    EVT_KILL_FOCUS(wxMaskedTextCtrl::OnKillFocus)
    EVT_LEFT_DOWN(wxMaskedTextCtrl::OnLeftDown)
    EVT_LEFT_UP(wxMaskedTextCtrl::OnLeftUp)
    EVT_TEXT_PASTE(wxID_ANY, wxMaskedTextCtrl::OnTextPaste)
    EVT_TEXT_CUT(wxID_ANY, wxMaskedTextCtrl::OnTextCut)
wxEND_EVENT_TABLE();

wxMaskedTextCtrl::wxMaskedTextCtrl() = default;

wxMaskedTextCtrl::wxMaskedTextCtrl(wxWindow* parent, wxWindowID id, const wxString& mask,
                                   const wxString& value, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, mask, value, pos, size, style);
}

bool wxMaskedTextCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& mask, const wxString& value,
                              const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxTextCtrl::Create(parent, id, value, pos, size, style, wxDefaultValidator, wxTextCtrlNameStr))
        return false;
    insertMode = true;
    needsValidation = true;
    isValid = false;
    normalColour = *wxWHITE;
    minLength = 0;
    SetMask(mask);
    // The mask's blanks replaced the text: the value goes into its positions.
    if (!value.empty() && !positions.empty())
        SetValue(value);
    return true;
}

void wxMaskedTextCtrl::SetMask(const wxString& mask)
{
    if (!positions.empty())
    {
        needsValidation = false;
        isValid = true;
    }
    positions = BuildMaskPositions(mask, maskChars);
#ifdef __WXGTK__
    // GTK refuses every typed character (before the character event) once
    // the entry holds its maximum length, and a masked entry always does;
    // the positions limit the text here instead.
    SetMaxLength(0);
#else
    SetMaxLength(positions.size());
#endif
    if (!positions.empty())
        RefreshDisplay(0);
}

wxString wxMaskedTextCtrl::GetMask() const
{
    return MaskPositionsToMask(positions);
}

wxString wxMaskedTextCtrl::GetEnteredText() const
{
    if (positions.empty())
        return GetValue();
    if (IsMaskEmpty())
        return wxString();
    wxString text;
    for (const auto& p : positions)
        if (p.character != maskChars.blank && p.character != 0)
            text += p.character;
    return text;
}

wxString wxMaskedTextCtrl::GetInputText() const
{
    if (positions.empty())
        return GetValue();
    wxString text;
    for (const auto& p : positions)
        if (p.IsInput())
            text += p.character;
    return text;
}

bool wxMaskedTextCtrl::IsMaskEmpty() const
{
    if (positions.empty())
        return GetValue().empty();
    for (const auto& p : positions)
        if (p.IsInput() && p.character != maskChars.blank)
            return false;
    return true;
}

// A value may come with or without the mask's literals (a stored date, a
// typed one): literals that stand where the mask has them are dropped first.
void wxMaskedTextCtrl::SetValue(const wxString& value)
{
    if (positions.empty())
    {
        wxTextCtrl::SetValue(value);
        return;
    }
    const wxString input = StripLiterals(value);
    if (!SetAmountText(input))
        SetInputText(input, 0, true);
}

long wxMaskedTextCtrl::AmountSeparator() const
{
    long separator = -1;
    for (long i = 0; i < PositionCount(); ++i)
    {
        const wxMaskData& p = positions[size_t(i)];
        if (p.kind == MaskDecimalSeparator && separator < 0)
            separator = i;
        else if (p.kind != MaskDigit || p.part != MaskPartNone)
            return -1;
    }
    return separator;
}

bool wxMaskedTextCtrl::SetAmountText(const wxString& text)
{
    const long separator = AmountSeparator();
    const size_t point = text.find_first_of(".,");
    if (separator < 0 || point == wxString::npos)
        return false;
    const wxString units = text.Left(point), fraction = text.Mid(point + 1);
    const size_t unitPlaces = size_t(separator), fractionPlaces = positions.size() - unitPlaces - 1;
    if (units.length() > unitPlaces || fraction.length() > fractionPlaces)
        return false;
    for (wxUniChar c : units + fraction)
        if (c < '0' || c > '9')
            return false;
    SetInputText(units + wxString(maskChars.blank, unitPlaces - units.length()) + fraction, 0, true);
    return true;
}

// The positions are the text: Clear deletes the selection only, never the
// literals, and the mask stays whole.
void wxMaskedTextCtrl::Clear()
{
    if (positions.empty())
    {
        wxTextCtrl::Clear();
        return;
    }
    long from = 0, to = 0;
    GetSelection(&from, &to);
    if (from != to)
    {
        DeleteRange(from, to);
        RefreshDisplay(from);
    }
    else
    {
        needsValidation = true;
        SetCaret(from);
    }
}

// Remembered so that the red of a failed check can be taken back.
bool wxMaskedTextCtrl::SetBackgroundColour(const wxColour& colour)
{
    normalColour = colour;
    return wxTextCtrl::SetBackgroundColour(colour);
}

// Cached until the text changes: the check is asked often (every focus change,
// every read of the date).
bool wxMaskedTextCtrl::Validate()
{
    if (!needsValidation)
        return isValid;
    const bool ok =
        ValidateMaskPositions(positions, minLength, maskChars.blank, wxDateTime::Now(), dateTimeValue);
    needsValidation = false;
    isValid = ok;
    if (!positions.empty())
        RefreshDisplay(-1);
    return ok;
}

wxDateTime wxMaskedTextCtrl::GetDateTimeValue()
{
    if (needsValidation)
        Validate();
    return dateTimeValue;
}

void wxMaskedTextCtrl::SetDateTimeValue(const wxDateTime& value)
{
    if (positions.empty())
        return;
    WriteDateTimeToPositions(positions, value);
    needsValidation = true;
    RefreshDisplay(0);
}

bool wxMaskedTextCtrl::CheckDateOrEmpty()
{
    if (GetEnteredText().empty())
        return true;
    wxDateTime date;
    if (Validate() && ParseSessionDate(date, GetEnteredText()))
        return true;
    wxTextCtrl::SetBackgroundColour(*wxRED);
    Refresh();
    SetFocus();
    return false;
}

void wxMaskedTextCtrl::SetCaret(long at)
{
    long p = NextInputPosition(at);
    if (numberForm)
        p = std::min(p, GetLastPosition());
    SetSelection(p, p);
}

void wxMaskedTextCtrl::OnFocusEntered()
{
    if (!GetEnteredText().empty())
        SelectAll();
}

void wxMaskedTextCtrl::OnRejectedKey()
{
    wxBell();
}

bool wxMaskedTextCtrl::IsCharAllowed(size_t at, wxUniChar c) const
{
    return at < positions.size() && IsMaskCharAllowed(positions[at], c, maskChars.blank);
}

wxUniChar wxMaskedTextCtrl::ApplyCase(size_t at, wxUniChar c) const
{
    return at < positions.size() ? ApplyMaskCase(positions[at], c) : c;
}

// Only runs of literals that stand exactly where the mask has them are taken
// out, so a separator typed in an input position stays as data.
wxString wxMaskedTextCtrl::StripLiterals(const wxString& text) const
{
    std::vector<bool> removed(text.length(), false);
    size_t k = 0;
    const size_t n = positions.size();
    while (k < n && k < text.length())
    {
        if (positions[k].IsInput())
        {
            ++k;
            continue;
        }
        const size_t start = k;
        while (k < n && !positions[k].IsInput())
            ++k;
        if (k == n)
            break;
        if (k <= text.length())
        {
            bool equal = true;
            for (size_t i = start; i < k && equal; ++i)
                equal = text[i] == positions[i].character;
            if (equal)
                for (size_t i = start; i < k; ++i)
                    removed[i] = true;
        }
    }
    wxString result;
    for (size_t i = 0; i < text.length(); ++i)
        if (!removed[i])
            result += text[i];
    return result;
}

// Refills every input position from the text in order; a character a position
// refuses is skipped (false returned), blanks fill what is left. Pasted text
// (raw false) has its blank characters dropped first.
bool wxMaskedTextCtrl::SetInputText(const wxString& text, size_t keep, bool raw)
{
    needsValidation = true;
    isValid = false;
    wxString input = GetInputText().Left(keep);
    if (raw)
        input += text;
    else
        for (wxUniChar c : text)
            if (c != maskChars.blank)
                input += c;

    bool ok = true;
    size_t read = 0;
    for (size_t i = 0; i < positions.size(); ++i)
    {
        if (!positions[i].IsInput())
            continue;
        bool assigned = false;
        while (read < input.length())
        {
            const wxUniChar c = input[read++];
            if (c == maskChars.blank || IsCharAllowed(i, c))
            {
                positions[i].character = c == maskChars.blank ? c : ApplyCase(i, c);
                assigned = true;
                break;
            }
            ok = false;
        }
        if (!assigned)
            positions[i].character = maskChars.blank;
    }
    RefreshDisplay(0);
    return ok;
}

// The characters after the range move left, as in a plain entry, rather than
// leaving holes in the positions.
int wxMaskedTextCtrl::DeleteRange(long from, long to)
{
    needsValidation = true;
    wxString kept;
    int count = 0;
    for (long i = 0; i < PositionCount(); ++i)
    {
        if (!positions[i].IsInput())
            continue;
        if (i >= from && i < to)
            ++count;
        else
            kept += positions[i].character;
    }
    SetInputText(kept, 0, true);
    return count;
}

// Insert mode pushes the following characters right; when one of them no
// longer fits its new position the whole insertion is undone.
long wxMaskedTextCtrl::InsertChar(long at, wxUniChar c)
{
    const long target = NextInputPosition(at);
    if (target >= PositionCount())
        return -1;
    const wxString old = GetInputText();
    size_t index = 0;
    for (long i = 0; i < target; ++i)
        if (positions[i].IsInput())
            ++index;
    const wxString input = old.Left(index) + wxString(c) + old.Mid(index);
    if (!SetInputText(input, 0, true))
    {
        SetInputText(old, 0, true);
        return -1;
    }
    return target;
}

long wxMaskedTextCtrl::SetCharAt(long at, wxUniChar c)
{
    if (at < 0)
        return at;
    needsValidation = true;
    if (at >= PositionCount() || !positions[at].IsInput())
        return at;
    if (c == maskChars.blank)
    {
        positions[at].character = c;
        return at;
    }
    if (!IsCharAllowed(at, c))
        return -1;
    positions[at].character = ApplyCase(at, c);
    return at;
}

long wxMaskedTextCtrl::NextInputPosition(long at) const
{
    for (long i = std::max(at, 0L); i < PositionCount(); ++i)
        if (positions[i].IsInput())
            return i;
    return PositionCount();
}

long wxMaskedTextCtrl::PrevInputPosition(long at) const
{
    const long start = std::min(std::max(at, 0L), PositionCount() - 1);
    for (long p = start; p >= 0; --p)
        if (positions[p].IsInput())
            return p == start ? p : p + 1;
    return NextInputPosition(at);
}

long wxMaskedTextCtrl::FirstBlankPosition(long from) const
{
    for (long i = std::max(from, 0L); i < PositionCount(); ++i)
        if (positions[i].IsInput() && positions[i].character == maskChars.blank)
            return i;
    return PositionCount();
}

void wxMaskedTextCtrl::SetNumberForm(bool number)
{
    numberForm = number;
    if (!positions.empty())
        RefreshDisplay(0);
}

void wxMaskedTextCtrl::RefreshDisplay(long caret)
{
    wxString text;
    for (const auto& p : positions)
        if (p.character != 0)
            text += p.character;
    // The caret never stands past the shown digits, so they stay together
    // at the start and the positions keep their places in the text.
    if (numberForm)
        while (!text.empty() && text.Last() == maskChars.blank)
            text.RemoveLast();
    long from = 0, to = 0;
    if (caret < 0)
        GetSelection(&from, &to);
    wxTextCtrl::SetValue(text);
    if (caret >= 0)
        SetCaret(caret);
    else
        SetSelection(from, to);
}

// Deletes the nearest input character in the window from..to, moving the
// window left while it holds only literals.
void wxMaskedTextCtrl::DeleteBefore(long from, long to)
{
    while (from >= 0)
    {
        bool hasInput = false;
        for (long i = from; i < to && i < PositionCount(); ++i)
            hasInput = hasInput || positions[i].IsInput();
        if (hasInput)
        {
            DeleteRange(from, to);
            RefreshDisplay(from);
            return;
        }
        --from;
        --to;
    }
}

// Keys that move or delete are handled before the entry sees them, so the
// caret only stops on input positions and literals are never deleted; with
// Shift the toolkit's own selection is left alone.
void wxMaskedTextCtrl::OnKeyDown(wxKeyEvent& event)
{
    if (positions.empty())
    {
        event.Skip();
        return;
    }
    long from = 0, to = 0;
    GetSelection(&from, &to);
    keyFrom = from;
    keyTo = to;
    const bool shift = event.ShiftDown();
    // Ctrl+A selects the whole entry, literals included, as in a plain field.
    if (event.GetModifiers() == wxMOD_CONTROL && (event.GetKeyCode() == 'A' || event.GetKeyCode() == 'a'))
    {
        SetSelection(0, GetLastPosition());
        return;
    }
    switch (event.GetKeyCode())
    {
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
    {
        long a = from;
        long b = from == to ? from + 1 : to;
        for (;;)
        {
            if (b > PositionCount())
                return;
            bool hasInput = false;
            for (long i = a; i < b; ++i)
                hasInput = hasInput || positions[i].IsInput();
            if (hasInput)
                break;
            if (b == PositionCount())
                return;
            ++a;
            ++b;
        }
        DeleteRange(a, b);
        RefreshDisplay(a);
        return;
    }
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        if (shift)
            break;
        SetCaret(0);
        return;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
    case WXK_UP:
    case WXK_NUMPAD_UP:
        if (shift)
            break;
        {
            const long p = PrevInputPosition(from - 1);
            SetSelection(p, p);
        }
        return;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        if (shift)
            break;
        SetCaret(from + 1);
        return;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT:
        insertMode = !insertMode;
        return;
    default:
        break;
    }
    event.Skip();
}

void wxMaskedTextCtrl::OnChar(wxKeyEvent& event)
{
    if (!isValid)
    {
        wxTextCtrl::SetBackgroundColour(normalColour);
        Refresh();
    }
    if (positions.empty())
    {
        event.Skip();
        return;
    }
    // Special keys (arrows, Home, End...) carry no character.
    const wxChar code = event.GetUnicodeKey();
    long from = 0, to = 0;
    GetSelection(&from, &to);
    // After a click GTK drops the selection between the key and its
    // character: the selection the key found is the one typed over.
    if (from == to && keyFrom == from && keyTo > keyFrom)
        to = keyTo;
    keyFrom = keyTo = -1;

    // A point or comma typed in an amount's whole units (nothing typed
    // between the caret and the separator) goes on to its fraction.
    if ((code == '.' || code == ',') && from == to)
        if (const long separator = AmountSeparator(); separator >= 0 && from <= separator + 1)
        {
            bool free = true;
            for (long i = from; i < separator && free; ++i)
                free = positions[size_t(i)].character == maskChars.blank;
            if (free)
            {
                RefreshDisplay(separator + 1);
                return;
            }
        }
    if (code != WXK_NONE && code >= 32 && IsMaskPrintable(wxUniChar(code)))
    {
        const wxUniChar c(code);
        long result = -1;
        if (from == to)
        {
            if (from >= PositionCount() || !positions[from].IsInput())
            {
                OnRejectedKey();
                SetCaret(from);
                return;
            }
            result = insertMode ? InsertChar(from, c) : SetCharAt(from, c);
        }
        else
        {
            if (DeleteRange(from, to) == 0)
            {
                OnRejectedKey();
                SetCaret(from);
                return;
            }
            result = InsertChar(from, c);
        }
        if (result == -1)
            OnRejectedKey();
        else
            from = result + 1;
        RefreshDisplay(from);
        return;
    }
    if (event.GetKeyCode() == WXK_BACK)
    {
        if (from == to)
        {
            if (from > 0)
                DeleteBefore(from - 1, from);
        }
        else if (DeleteRange(from, to) > 0)
        {
            RefreshDisplay(from);
        }
        else if (from > 0)
        {
            DeleteBefore(from - 1, from);
        }
        else
        {
            RefreshDisplay(from);
        }
        return;
    }
    event.Skip();
}

void wxMaskedTextCtrl::OnSetFocus(wxFocusEvent& event)
{
    event.Skip();
    // GTK selects the whole text after the focus event when the user tabs in:
    // an empty mask gets its caret at the first position instead, a filled
    // one keeps the selection so typing replaces the value.
    CallAfter(
        [this]
        {
            long from = 0, to = 0;
            GetSelection(&from, &to);
            if (from == 0 && to == GetLastPosition() && to > 0 && IsMaskEmpty())
                SetCaret(0);
            OnFocusEntered();
        });
}

// A value that fails the mask's check keeps the focus (painted red), so the
// operator mends it before going on.
void wxMaskedTextCtrl::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (Validate())
    {
        wxTextCtrl::SetBackgroundColour(normalColour);
    }
    else
    {
        wxTextCtrl::SetBackgroundColour(*wxRED);
        TakeFocusBack(this);
    }
    Refresh();
    OnFocusLeft();
}

// A click into an empty mask starts typing at the first position, not where
// the mouse happened to land; a click into a filled number (a mask of input
// positions only) selects it, so what is typed replaces it.
void wxMaskedTextCtrl::OnLeftDown(wxMouseEvent& event)
{
    if (!HasFocus() && IsMaskEmpty())
    {
        SetFocus();
        SetCaret(0);
        return;
    }
    if (!HasFocus() && !positions.empty() &&
        std::all_of(positions.begin(), positions.end(), [](const auto& p) { return p.IsInput(); }))
    {
        SetFocus();
        SetSelection(0, GetLastPosition());
        return;
    }
    event.Skip();
}

// A click that leaves the caret past the first free place (right of the
// text) moves it there, so what is typed next is taken.
void wxMaskedTextCtrl::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    if (positions.empty())
        return;
    CallAfter(
        [this]
        {
            long from = 0, to = 0;
            GetSelection(&from, &to);
            const long free = FirstBlankPosition(0);
            if (from == to && from > free && free < PositionCount())
                SetCaret(free);
        });
}

void wxMaskedTextCtrl::OnTextPaste(wxClipboardTextEvent& event)
{
    if (positions.empty())
    {
        event.Skip();
        return;
    }
    if (!CanPaste() || !wxTheClipboard->Open())
        return;
    wxTextDataObject data;
    const bool got = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    if (!got)
        return;
    long from = 0, to = 0;
    GetSelection(&from, &to);
    SetInputText(data.GetText(), 0, false);
    const long p = FirstBlankPosition(from);
    SetSelection(p, p);
}

// A cut copies the selected characters and then deletes the selected input
// as Delete does, so the shown text never leaves the positions.
void wxMaskedTextCtrl::OnTextCut(wxClipboardTextEvent& event)
{
    if (positions.empty())
    {
        event.Skip();
        return;
    }
    long from = 0, to = 0;
    GetSelection(&from, &to);
    if (from == to)
        return;
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->SetData(new wxTextDataObject(GetRange(from, to)));
        wxTheClipboard->Close();
    }
    DeleteRange(from, to);
    RefreshDisplay(from);
}
} // namespace szk
