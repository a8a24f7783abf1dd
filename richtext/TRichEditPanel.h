// Editor of formatted text: the formatting toolbar above a rich-text control.
// Commands reach the control while it has the keyboard focus (cut, copy,
// paste, undo, redo); the formatting commands are the panel's own.
#pragma once
#include <wx/panel.h>

class wxRichTextCtrl;
class wxRichTextEvent;
class wxTextUrlEvent;
class wxUpdateUIEvent;

namespace szk
{
class TRichTextToolbar;

class TRichEditPanel : public wxPanel
{
public:
    TRichEditPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

    bool ProcessEvent(wxEvent& event) override;

    // Stored XML form; an empty text keeps the editor's content.
    void SetContentXml(const wxString& text);
    wxString GetContentXml();
    void SetPlainText(const wxString& text);
    wxString GetPlainText() const;
    // HTML without the html, head and body elements.
    wxString GetContentHtml();
    // Whole HTML document declared in windows-1250.
    wxString GetContentHtmlDocument();

    wxRichTextCtrl* GetRichTextCtrl() const { return editor; }
    TRichTextToolbar* GetRichTextToolbar() const { return toolbar; }

    // Left indent change of the indent tools, in tenths of a millimetre.
    static constexpr int IndentStep = 100;

protected:
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnBold(wxCommandEvent& event);
    void OnItalic(wxCommandEvent& event);
    void OnUnderline(wxCommandEvent& event);
    void OnAlign(wxCommandEvent& event);
    void OnIndentMore(wxCommandEvent& event);
    void OnIndentLess(wxCommandEvent& event);
    void OnFont(wxCommandEvent& event);
    void OnUpdateAlways(wxUpdateUIEvent& event);
    void OnUpdateBold(wxUpdateUIEvent& event);
    void OnUpdateItalic(wxUpdateUIEvent& event);
    void OnUpdateUnderline(wxUpdateUIEvent& event);
    void OnUpdateAlign(wxUpdateUIEvent& event);
    void OnUpdateFont(wxUpdateUIEvent& event);
    void OnUrl(wxTextUrlEvent& event);
    void OnStyleSheetReplacing(wxRichTextEvent& event);

    // The file dialogs; an empty path when the user cancels.
    virtual wxString AskOpenPath(const wxString& wildcard, int& filterIndex);
    virtual wxString AskSavePath(const wxString& wildcard);

    void ChangeIndent(bool more);
    void RefreshEditor();

    TRichTextToolbar* toolbar = nullptr;
    wxRichTextCtrl* editor = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
