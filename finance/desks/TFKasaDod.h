// The record of one additional cash desk: its description and the operators
// who may work at it. The links are edited here and sent with the
// description in one write when "Ok" is pressed.
#pragma once
#include "controls/FormWalkers.h"

#include <vector>
#include <wx/dialog.h>

class wxListEvent;
class wxListView;
class wxNotebook;
class wxTextCtrl;

namespace szk
{
class TListaToolBar;

class TFKasaDod : public wxDialog
{
public:
    struct Link
    {
        long operatorId = 0;
        wxString surname, firstName, userName;
    };

    explicit TFKasaDod(wxWindow* parent);

    // The desk and its operators; false (after the engine's message) when
    // either could not be read.
    bool LoadDesk(long deskState);

    // Links the operator chosen from the active operators; a second link to
    // one operator is refused.
    void AddOperator();
    void RemoveOperator();
    // Sends the desk; ends the dialog with OK when the engine took it.
    void SaveDesk();
    // The command SaveDesk sends.
    wxString SaveCommand() const;
    bool IsOperatorLinked(long operatorId) const;

    long GetDeskState() const { return deskState; }
    const std::vector<Link>& GetLinks() const { return links; }
    wxTextCtrl* GetDescription() const { return description; }
    wxListView* GetOperatorList() const { return operatorList; }
    TListaToolBar* GetToolbar() const { return toolbar; }
    wxNotebook* GetNotebook() const { return notebook; }

private:
    bool Validate() override;
    void ShowLinks();
    void OnListKey(wxListEvent& event);

    // The bound-less fields as shown, for the list of typed values.
    std::vector<TShownValue> ShownValues() const;

    long deskState = 0;
    wxString changeCounter;
    std::vector<Link> links;
    wxNotebook* notebook;
    wxTextCtrl* description;
    TListaToolBar* toolbar;
    wxListView* operatorList;
};
} // namespace szk
