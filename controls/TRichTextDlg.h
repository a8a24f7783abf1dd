// Dialog holding one rich-text editor panel and nothing else.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TRichEditField;

class TRichTextDlg : public wxDialog
{
public:
    // The style is always the default dialog style; the title is replaced.
    TRichTextDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE);

    TRichEditField* GetEditor() const { return editor; }

protected:
    TRichEditField* editor = nullptr;
    wxPanel* bottom = nullptr;
};
} // namespace szk
