// Input fields described by a field template (POLA with POLE entries), built
// into a host dialog's grid; checks the required ones and hands back the
// typed values as a run of <POLE NAZWA="..." WARTOSC="..."/> elements.
#pragma once
#include <memory>
#include <wx/string.h>

class wxFlexGridSizer;
class wxSizer;
class wxWindow;
class wxXmlNode;

namespace szk
{
class TTemplateFieldForm
{
public:
    TTemplateFieldForm();
    ~TTemplateFieldForm();

    void SetParentWindow(wxWindow* window) { parent = window; }
    void SetTopSizer(wxSizer* sizer) { topSizer = sizer; }
    void SetGridSizer(wxFlexGridSizer* sizer) { grid = sizer; }

    // The definition of a contract field template (UMOWA WZORZEC_POL).
    void LoadTemplate(const wxString& name, const wxString& version);
    // A definition text whose root holds the container; false when not XML.
    bool LoadFields(const wxString& text);
    // A parsed definition (its first child the container); a copy is kept.
    bool SetFields(const wxXmlNode* element);

    // A "#:" default's formula worked out by the engine; empty on failure.
    static wxString EvaluateFormula(const wxString& text);
    bool Validate() const;
    wxString GetValues() const;

    const wxString& GetTemplateName() const { return templateName; }
    const wxString& GetTemplateVersion() const { return templateVersion; }
    // The entries of the definition, in order.
    size_t GetEntryCount() const;

    // "12,5" as "12.50"; empty when it is no amount.
    static wxString AmountValue(const wxString& typed);

private:
    void Build();
    // The value of the entry's control; false when the entry has none.
    bool ReadValue(const wxXmlNode* entry, wxString& value, bool forCommand) const;

    wxFlexGridSizer* grid = nullptr;
    wxWindow* parent = nullptr;
    wxSizer* topSizer = nullptr;
    wxString templateName;
    wxString templateVersion;
    std::unique_ptr<wxXmlNode> definition;
};
} // namespace szk
