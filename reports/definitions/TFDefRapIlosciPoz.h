// One data grouping of a quantity-report definition: its name and the ten
// texts its group path must and must not contain.
#pragma once
#include "controls/IDialog.h"
#include "reports/definitions/GroupingDefinition.h"

#include <array>

class wxTextCtrl;

namespace szk
{
class wxXmlTextCtrl;

class TFDefRapIlosciPoz : public IDialog
{
public:
    TFDefRapIlosciPoz(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);

    // The definition a new grouping is added to.
    void SetDefinitionId(long id) { definitionId = id; }
    long GetDefinitionId() const { return definitionId; }
    wxString BuildDefinitionXml() const;
    bool Validate() override;

    wxXmlTextCtrl* GetNameField() const { return nameField; }
    // 0..4 the texts the path contains, 5..9 those it does not.
    wxTextCtrl* GetConditionField(std::size_t index) const { return conditions[index]; }

protected:
    void BuildInsertCommand() override;
    void BuildUpdateCommand() override;
    void BuildReadCommand(long id) override;
    bool AfterLoad() override;
    void InitControls() override;

private:
    long definitionId = 0;
    wxString changeCounter;
    // The stored text did not read: saving would lose it.
    bool unreadable = false;
    wxXmlTextCtrl* nameField = nullptr;
    std::array<wxTextCtrl*, kGroupingConditions> conditions{};
};
} // namespace szk
