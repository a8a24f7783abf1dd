// "Przypisanie zawodów do miasta": for each active profession the school
// types that offer it in one city, saved as the city's list of kind 8.
#pragma once
#include <vector>
#include <wx/dialog.h>

class wxGrid;
class wxStaticText;

namespace szk
{
// School-type bits of a profession in a city and their grid columns (1, 2, 3).
constexpr long ProfessionBitOfColumn[] = {0, 1, 4, 2};
// The bits of the three marks of a grid row.
long ProfessionBits(bool tradeSchool, bool tradeSchoolSecond, bool technical);

class TFMiastoZawodyKonf : public wxDialog
{
public:
    enum
    {
        GridId = 100
    };
    explicit TFMiastoZawodyKonf(wxWindow* parent);

    bool Load(long cityId, const wxString& cityName);
    void MarkSelectedCells();
    void ClearSelectedCells();
    // Rows holding "1" in the column of the kind (1, 4, 2), or in any (7).
    int CountMarked(long kind) const;
    bool Save();
    // The save's command; empty without a mark.
    wxString BuildSaveCommand() const;

    wxGrid* GetGrid() const { return grid; }

private:
    void SetSelectedCells(const wxString& value);

    struct Profession
    {
        long id = 0;
        wxString text;
        long bits = 0;
    };
    long cityId = 0;
    wxString listId;
    wxString changeNumber;
    std::vector<Profession> professions;
    wxStaticText* cityLabel = nullptr;
    wxGrid* grid = nullptr;
};
} // namespace szk
