// The school's matura lists: the additional subjects and the foreign
// languages a pupil may choose, edited in the window's tables and saved
// together in one write.
#pragma once
#include "controls/FormWalkers.h"

#include <vector>
#include <wx/dialog.h>

class wxListEvent;
class wxNotebook;

namespace szk
{
class TEngineRecordset;
class TMaturaLstToolbar;
class wxXmlVirtListCtrl;

class TFMaturaPrzedmioty : public wxDialog
{
public:
    enum
    {
        SubjectsListId = 7,
        LanguagesListId = 8,
    };

    explicit TFMaturaPrzedmioty(wxWindow* parent);

    // Reads both lists; false (said) when a read failed.
    bool Load();

    // The steps of the tools and keys, on the current page's list.
    void ChooseSubject();
    bool AddSubject(long subjectId);
    void DeleteSubject();
    void MoveUp();
    void MoveDown();
    bool Save();

    void ShowPage(int page);
    wxXmlVirtListCtrl* GetSubjectsList() const { return lists[0]; }
    wxXmlVirtListCtrl* GetLanguagesList() const { return lists[1]; }
    wxXmlVirtListCtrl* CurrentList() const;
    long GetSubjectsListId() const { return listIds[0]; }
    long GetLanguagesListId() const { return listIds[1]; }

private:
    bool LoadList(int page, int kind);
    std::vector<TShownValue> ShownValues() const;
    void Changed(wxXmlVirtListCtrl* list);
    void OnListKey(wxListEvent& event);

    TMaturaLstToolbar* toolbar;
    wxNotebook* pages;
    wxXmlVirtListCtrl* lists[2];
    long listIds[2] = {0, 0};
    wxString changeCounters[2];
};
} // namespace szk
