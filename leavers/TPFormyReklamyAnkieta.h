// The marketing survey: one choice panel per type with items to ask, for a
// new person of a group, or every item for a group's restriction.
#pragma once
#include <vector>
#include <wx/scrolwin.h>

class wxFlexGridSizer;

namespace szk
{
class TEngineRecordset;
class TPFormyReklamyWybor;

class TPFormyReklamyAnkieta : public wxScrolledWindow
{
public:
    explicit TPFormyReklamyAnkieta(wxWindow* parent, wxWindowID id = wxID_ANY);

    // The items the group asks of the person; false when there is nothing
    // to ask (no item, or none of a type shown on the survey) or a command
    // failed.
    bool LoadForGroup(long groupId, long personId);
    bool LoadForGroupWithAnswers(long groupId, long personId, TEngineRecordset& answers);
    // Every active item, those of the stored restriction (0: a new one) ticked.
    bool LoadRestriction(long listId);

    wxString GetAnswers() const;
    bool Validate() override;
    void ApplyList(long listId);
    void TickAll();
    void UntickAll();
    void TickHighlightedPanel();
    void UntickHighlightedPanel();
    void ClearOtherHighlights(long typeId);

    bool showHiddenTypes = false;
    const std::vector<TPFormyReklamyWybor*>& GetPanels() const { return panels; }

private:
    bool LoadForGroupWith(long groupId, long personId, TEngineRecordset* answers, const wxString& command);
    bool BuildPanels(TEngineRecordset& items, TEngineRecordset* answers);
    void AddChoicePanel(long typeId, const wxString& caption, TEngineRecordset& items,
                        TEngineRecordset* answers);
    void MarkHighlighted(bool tick);

    wxFlexGridSizer* column = nullptr;
    std::vector<TPFormyReklamyWybor*> panels;
    long listId = 0;
    long personId = 0;
    long groupId = 0;
};
} // namespace szk
