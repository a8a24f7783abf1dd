// The fields a template of one kind can name, as the engine lists them,
// each with the text that names it in a template; a double click or
// "Wstaw do wzorca" hands that text to the editor.
#pragma once
#include <functional>
#include <wx/panel.h>

namespace szk
{
class wxXmlListCtrl;

class TPTemplateFieldList : public wxPanel
{
public:
    enum ControlId
    {
        IdInsert = 120
    };

    explicit TPTemplateFieldList(wxWindow* parent);

    // The fields of the kind (its key); false after an engine error (shown).
    bool Load(const wxString& kindKey);
    // Where the chosen field's text goes.
    void SetInserter(std::function<void(const wxString&)> insert) { inserter = std::move(insert); }
    // Hands the selected field's text to the inserter; false when none is selected.
    bool InsertSelected();

    wxXmlListCtrl* GetList() const { return list; }

private:
    wxXmlListCtrl* list = nullptr;
    std::function<void(const wxString&)> inserter;
};
} // namespace szk
