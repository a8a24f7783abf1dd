// The types of marketing information ("Typy informacji marketingowych"):
// added, changed, deleted and put in order.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class wxXmlListCtrl;

class TFFormaReklamyTypy : public wxDialog
{
public:
    enum
    {
        ListId = 7
    };
    explicit TFFormaReklamyTypy(wxWindow* parent);

    bool LoadList();
    void AddType();
    void EditType();
    void DeleteType();
    void MoveUp();
    void MoveDown();

    wxXmlListCtrl* GetList() const { return list; }

private:
    void Move(int step);
    void OnListKey(wxKeyEvent& event);

    wxXmlListCtrl* list = nullptr;
};
} // namespace szk
