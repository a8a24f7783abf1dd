// "Arkusz wyników": which kinds of result the group's results sheet shows
// and with which statistics; on OK the engine builds the sheet.
#pragma once
#include <array>
#include <wx/dialog.h>

namespace szk
{
class wxXmlCheckBox;

class TFArkuszWyn : public wxDialog
{
public:
    static constexpr int kKinds = 5;
    static constexpr int kColumns = 5; // "Pokaż na arkuszu" and the four statistics

    explicit TFArkuszWyn(wxWindow* parent);

    void SetGroup(long id) { group = id; }
    wxString GetReportHtml() const { return reportHtml; }
    wxXmlCheckBox* GetBox(int kind, int column) const { return boxes[kind][column]; }
    // The command the boxes give.
    wxString BuildCommand();

private:
    void OnOk(wxCommandEvent& event);

    long group = 0;
    wxString reportHtml;
    std::array<std::array<wxXmlCheckBox*, kColumns>, kKinds> boxes{};
};
} // namespace szk
