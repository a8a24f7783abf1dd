// "Eksport SIO": the profession of the SIO file that a pupils' export
// writes, when the file defines more than one.
#pragma once
#include <string>
#include <vector>
#include <wx/dialog.h>

class wxListBox;

namespace szk
{
class TFSioEksport : public wxDialog
{
public:
    explicit TFSioEksport(wxWindow* parent);

    // Lists the file's professions (idZawodu texts in file order) by name;
    // true for two or more.
    bool FillProfessions(const std::vector<std::string>& ids);
    const std::string& GetChosenProfession() const { return chosen; }
    // Every profession id of the list joined by ",".
    const std::string& GetAllProfessions() const { return all; }
    // False, after the message, when no line is chosen.
    bool CheckSelection();

    wxListBox* GetList() const { return list; }

private:
    void OnOk(wxCommandEvent& event);

    wxListBox* list = nullptr;
    std::vector<std::string> ids;
    std::string chosen, all;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
