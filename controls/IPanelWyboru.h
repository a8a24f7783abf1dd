// Selection panel: a caption button that opens a chooser list and, beside
// it, the chosen record's text in bold (52 underscores while none is chosen).
// Every change of the choice is told to the owner by an "enter" command
// event carrying the panel's identifier.
#pragma once
#include "core/TEngineQuery.h"
#include <wx/panel.h>

class wxButton;
class wxStaticText;
class wxSizer;

namespace szk
{
class TFXmlWybor;
class IKodCtrl;

class IPanelWyboru : public wxPanel
{
public:
    static const wxString NothingChosen;

    IPanelWyboru(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    bool SetValue(long id);
    long GetValue() const { return selectedId; }
    const wxString& GetDisplayText() const { return displayText; }
    const wxString& GetCodeText() const { return codeText; }
    void SetCaption(const wxString& caption);
    void SetCaptionSize(int width, int height);
    void SetCodeMask(const wxString& mask);
    void FocusCode();

    virtual void EnableChoice(bool enable);
    wxButton* GetCaptionButton() const { return captionButton; }
    wxStaticText* GetValueLabel() const { return valueLabel; }
    wxStaticText* GetSecondLabel() const { return secondLabel; }

protected:
    virtual void BuildCodeCommand(const wxString& code) {}
    virtual void BuildReadCommand(long id) {}
    virtual void BuildDisplayText() {}
    virtual void Choose(TFXmlWybor* chooser);
    virtual void PrepareChooser(TFXmlWybor* chooser) {}
    // Said in place of an empty chooser: where the records it lists are made.
    virtual wxString EmptyListHint() const { return {}; }

    void OnCaptionClicked(wxCommandEvent& event);
    // Tells the owner that the choice changed.
    void NotifyOwner();
    // Looks a typed code up (code variant).
    void LookUpCode(const wxString& code);

    bool choiceEnabled = true;
    wxButton* captionButton = nullptr;
    IKodCtrl* codeField = nullptr;
    wxStaticText* valueLabel = nullptr;
    wxStaticText* secondLabel = nullptr;
    long selectedId = 0;
    wxString codeText;
    wxString displayText;
    wxString keyField;
    TEngineQuery query;
    wxString command;
    wxSizer* sizer = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};

// One line of text beside the caption button.
class IPanelWyboruBezKodu : public IPanelWyboru
{
public:
    IPanelWyboruBezKodu(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
};

// Two lines of text beside the caption button.
class IPanelWyboruBezKodu1 : public IPanelWyboru
{
public:
    IPanelWyboruBezKodu1(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
};
} // namespace szk
