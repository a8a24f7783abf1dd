// One trade-school curriculum (type 11): header data and four blocks of
// subjects with hours, one block panel per block kind, loaded and saved
// together; a subject stands in one block only.
#pragma once
#include "controls/FormWalkers.h"

#include <array>
#include <vector>
#include <wx/dialog.h>

namespace szk
{
class TPPlanNauczania;
class TPlanNauczPelnyTb;
class wxXmlTextCtrl;

class TFPlanNauczaniaPelny : public wxDialog
{
public:
    TFPlanNauczaniaPelny(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    bool InitNew();
    bool Load(long listId);
    bool IsSubjectInOtherBlock(const TPPlanNauczania* asking, long subjectId);
    // Toolbar import: one trade-school curriculum into the blocks 1, 2, 5, 6.
    void ImportIntoAllBlocks();
    wxString BuildSaveCommand();
    bool Save();

    long GetListId() const { return listId; }
    TPPlanNauczania* GetBlock(size_t i) const { return blocks[i]; }
    wxXmlTextCtrl* GetDescription() const { return description; }

private:
    std::vector<TShownValue> ShownValues();

    long listId = 0;
    wxString changeCounter;
    TPlanNauczPelnyTb* toolbar;
    wxXmlTextCtrl* description;
    std::array<TPPlanNauczania*, 4> blocks{};
};
} // namespace szk
