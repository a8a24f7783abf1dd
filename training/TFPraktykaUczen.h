// One pupil's practical-training items in their order: added, edited,
// deleted, viewed and moved; an item printed on the grade sheet is only
// viewed.
#pragma once
#include <wx/dialog.h>

class wxListEvent;
class wxUpdateUIEvent;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;

class TFPraktykaUczen : public wxDialog
{
public:
    TFPraktykaUczen(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 500),
                    long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool LoadList(long pupilId);
    void Add();
    void Edit();
    void Delete();
    void View();
    void MoveUp();
    void MoveDown();
    bool CanMoveUp() const;
    bool CanMoveDown() const;

    wxXmlListCtrl* GetList() const { return list; }
    long GetPrintedCount() const { return printedCount; }

private:
    // Runs the command again and counts the printed rows anew.
    bool RefreshRows();
    void CountPrinted();
    bool SelectedPrinted() const;
    // The selected row's id, 0 after the message.
    long Selected(const wxString& message) const;
    void Move(long neighbour);

    long pupilId = 0;
    long printedCount = 0;
    TListaToolBar* toolbar;
    wxXmlListCtrl* list;
};

// The side tree's "Zajęcia praktyczne" of a pupil.
void ShowPupilTrainings(wxWindow* parent, long pupilId);
} // namespace szk
