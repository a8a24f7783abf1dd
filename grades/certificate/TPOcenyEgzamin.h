// The six exam lines of a pupil's certificate data (re-sit, classification
// exam, knowledge test): kind, subject, grade and date. A view only: its
// subject buttons (ids 30-35) are handled by the host.
#pragma once
#include "grades/certificate/CertificateDataChecks.h"
#include <array>
#include <wx/panel.h>

class wxTextCtrl;
class wxButton;

namespace szk
{
class wxComboBoxId;
class wxMaskedTextCtrl;

struct TExamLine
{
    wxComboBoxId* type = nullptr;
    wxTextCtrl* subject = nullptr;
    wxComboBoxId* grade = nullptr;
    wxMaskedTextCtrl* date = nullptr;
};

inline constexpr int kExamSubjectButtonId = 30; // line k: 29 + k

class TPOcenyEgzamin : public wxPanel
{
public:
    TPOcenyEgzamin(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

    // True when every line is empty or complete; otherwise the first
    // incomplete line's message is shown.
    bool CheckComplete();
    TExamLinesTexts LineTexts() const;

    std::array<TExamLine, kExamLineCount> lines;
    std::array<wxButton*, kExamLineCount> subjectButtons{};

private:
    void InitControls();
    void LayoutControls();

    wxPanel* inner;
};
} // namespace szk
