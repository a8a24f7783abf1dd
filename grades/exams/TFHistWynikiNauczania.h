// "Historia wyników nauczania": every grade list a pupil has had, of every
// kind and period; each opens in the window of its kind (the exam lists
// read-only), and a certificate is printed from a grade list through a
// certificate template.
#pragma once
#include <wx/dialog.h>

class wxKeyEvent;
class wxListEvent;

namespace szk
{
class THistWynNauczniaTB;
class wxXmlListCtrl;

class TFHistWynikiNauczania : public wxDialog
{
public:
    enum ControlId
    {
        ListId = 7
    };

    explicit TFHistWynikiNauczania(wxWindow* parent);

    bool Load(long pupilId);
    // The shown text of a cell: the kind's name in TYP, the period in OKRES.
    static wxString FormatCell(const wxString& column, const wxString& value);
    // Whether a grade-list kind prints certificates (1 yes, 0 no, -1 unknown).
    static int CertificateAllowed(int kind);

    void View();
    void PrintCertificate();
    // The certificate template chosen for the selected list; 0 for none.
    long ChooseCertificate();
    void PrintWith(long templateId);

    wxXmlListCtrl* GetList() const { return list; }
    THistWynNauczniaTB* GetToolbar() const { return toolbar; }

private:
    int SelectedKind();
    void UpdateTools();
    void OnTool(wxCommandEvent& event);
    void OnActivated(wxListEvent& event);
    void OnSelected(wxListEvent& event);
    void OnListKey(wxKeyEvent& event);

    long pupil = 0;
    THistWynNauczniaTB* toolbar = nullptr;
    wxXmlListCtrl* list = nullptr;
};
} // namespace szk
