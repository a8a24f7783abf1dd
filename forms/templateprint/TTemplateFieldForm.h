// Input fields described by a field template, built into a grid of a host
// dialog: checked for required values and read back as a run of
// <POLE NAZWA="..." WARTOSC="..."/> elements for the host's command.
#pragma once
#include <memory>
#include <wx/string.h>

class wxFlexGridSizer;
class wxSizer;
class wxWindow;
class wxXmlNode;

namespace szk
{
class TEngineQuery;

class TTemplateFieldForm
{
public:
    TTemplateFieldForm();
    ~TTemplateFieldForm();
    TTemplateFieldForm(const TTemplateFieldForm&) = delete;
    TTemplateFieldForm& operator=(const TTemplateFieldForm&) = delete;

    void SetParentWindow(wxWindow* window) { parent = window; }
    void SetTopSizer(wxSizer* sizer) { topSizer = sizer; }
    void SetGridSizer(wxFlexGridSizer* sizer) { grid = sizer; }

    // The definition of the named field template from the engine (UMOWA
    // WZORZEC_POL); on failure the form stays empty.
    void LoadTemplate(const wxString& name, const wxString& version);
    // A definition text whose root element is the container of the entries;
    // false (and nothing built) when it is not well formed.
    bool LoadFields(const wxString& text);
    // A copy of the element as the definition; a null node changes nothing.
    bool SetFields(const wxXmlNode* element);

    // The result of a "#:" formula default (the text after the first ":").
    wxString EvaluateFormula(const wxString& text) const;
    // True when every required field holds a value; otherwise the message
    // naming the first empty one.
    bool Validate() const;
    wxString GetValues() const;
    // The amounts of a stored record's answer (field named like the entry)
    // into their fields; the other fields are bound controls the form's
    // loaders reach.
    void LoadAmounts(const TEngineQuery& answer);
    const wxString& GetTemplateName() const { return templateName; }
    const wxString& GetTemplateVersion() const { return templateVersion; }

private:
    void Build();
    // The input control of the entry's name below the parent, or null.
    wxWindow* FindControl(const wxString& name) const;
    wxString ReadValue(const wxXmlNode* entry, bool forCommand) const;

    wxWindow* parent = nullptr;
    wxSizer* topSizer = nullptr;
    wxFlexGridSizer* grid = nullptr;
    wxString templateName, templateVersion;
    std::unique_ptr<wxXmlNode> definition;
};
} // namespace szk
