// "Informacje marketingowe": the definitions of the types' items and the
// restrictions of the groups' surveys.
#pragma once
#include <wx/dialog.h>

class wxNotebook;

namespace szk
{
class TPFormyReklamyDefi;
class wxXmlListCtrl;

class TFFormyReklamy : public wxDialog
{
public:
    enum
    {
        ListId = 7
    };
    explicit TFFormyReklamy(wxWindow* parent);

    bool LoadRestrictions();
    void AddRestriction();
    void EditRestriction();
    void DeleteRestriction();
    void PrintRestriction();

    TPFormyReklamyDefi* GetDefinitions() const { return definitions; }
    wxXmlListCtrl* GetRestrictions() const { return restrictions; }
    wxNotebook* GetNotebook() const { return notebook; }

private:
    long SelectedRestriction();
    void OnListKey(wxKeyEvent& event);

    wxNotebook* notebook = nullptr;
    TPFormyReklamyDefi* definitions = nullptr;
    wxXmlListCtrl* restrictions = nullptr;
};

// Menu "Ustawienia/Informacje marketingowe": the window, shown when its
// restrictions loaded.
void ShowMarketingDefinitions(wxWindow* parent);
} // namespace szk
