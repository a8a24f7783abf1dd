// "Grupa - lista przedmiotów": one subject list (a group's subjects of a
// school period, its final classification, or any list opened by id) with
// its subjects' settings: added, edited, removed and reordered one at a
// time in the engine; the whole list's settings, copy, import and erase.
#pragma once
#include "core/TEngineQuery.h"

#include "controls/TKeptCentring.h"
#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxKeyEvent;
class wxListEvent;
class wxStaticText;

namespace szk
{
class TEngineRecordset;
class TPrzedmLstToolbar;
class wxXmlListCtrl;

enum class SubjectListMode
{
    Editing = 1,
    Preview = 2
};

class TFPrzedmiotLista : public wxDialog
{
public:
    explicit TFPrzedmiotLista(wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize,
                              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    ~TFPrzedmiotLista() override;

    // The group-list window of the parent: built once and kept hidden
    // between openings, each of which finds it clean (no rows, labels,
    // selection, order or scroll of the last one). Built anew for another
    // parent, or when the operator's rights change its tools.
    static TFPrzedmiotLista& Kept(wxWindow* parent);
    // Ends an opening of Kept: the kept window hidden and made clean, any
    // other destroyed.
    void Release();

    // The group's list of a type for a period; true when the rows loaded.
    bool OpenGroupList(long ownerId, long periodCode, int listType);
    // A stored list by its id; true when the rows loaded.
    bool OpenList(long listId);
    // Shows a table the caller owns and keeps alive while the editor is
    // open; nothing is sent.
    void AttachSubjects(TEngineRecordset* table, long listId);
    void SetPreviewMode();
    void HideListTools();

    long GetListId() const { return listId; }
    long GetOwner() const { return owner; }
    int GetListType() const { return listType; }
    long GetPeriod() const { return period; }
    SubjectListMode GetMode() const { return mode; }
    wxXmlListCtrl* GetList() const { return list; }
    TPrzedmLstToolbar* GetToolbar() const { return toolbar; }
    wxStaticText* GetCreatedLabel() const { return createdLabel; }
    wxStaticText* GetPeriodLabel() const { return periodLabel; }
    wxCheckBox* GetAttendanceBox() const { return attendanceBox; }

    // The shown text of a cell of the subject list.
    static wxString FormatCell(const wxString& column, const wxString& value);

    virtual void Add();
    virtual void Edit();
    virtual void Delete();
    void View();
    void MoveUp();
    void MoveDown();
    void OpenSettings();
    void DeleteList();
    void CopyToGroup();
    void ImportFromCurriculum();

protected:
    // A kept window back to its state as built.
    void StartClean();
    // Centres unless nothing moved or was resized since it last did.
    void LoadHeader();
    // Sets a header label when its text differs.
    void ShowLabel(wxStaticText* label, const wxString& text);
    bool Refresh();
    // The header (with the change counter) and the rows read again.
    bool Reread();
    bool SaveRowChange(const wxString& element);
    void Move(int step);
    // Opens the subject dialog on the selected subject of the stored list.
    void EditStored(bool readOnly);
    void OnListKey(wxListEvent& event);
    // Index of the attached table's row of the subject, -1 when none.
    int FindAttachedRow(long subjectId) const;
    // The group's curriculum (0 when none); false when the read failed.
    bool ReadCurriculum(long group, long& curriculum);

    long listId = 0;
    wxString changeCounter;
    long owner = 0;
    int listType = 3;
    long period = 0;
    SubjectListMode mode = SubjectListMode::Editing;
    // Neither switched to preview, trimmed of tools nor showing a caller's table.
    bool reusable = true;
    bool laidOut = false;
    // A label's width changed since the window was last laid out.
    bool labelWidthChanged = false;
    // The header labels' texts as last made and what they were made from.
    wxString createdText;
    wxString createdDate;
    wxString createdTime;
    wxString periodText;
    long periodTextOf = 0;
    bool periodTextMade = false;
    TEngineRecordset* attached = nullptr;
    wxString attachedMap;
    TKeptCentring centring;
    TEngineQuery query;

    TPrzedmLstToolbar* toolbar = nullptr;
    wxStaticText* createdLabel = nullptr;
    wxStaticText* periodLabel = nullptr;
    wxCheckBox* attendanceBox = nullptr;
    wxXmlListCtrl* list = nullptr;
    wxButton* closeButton = nullptr;
};
} // namespace szk
