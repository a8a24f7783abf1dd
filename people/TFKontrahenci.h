// The contractors (company clients of subtype 2): the company list with the
// contractor dialog and the contractor search.
#pragma once
#include "forms/TFFirmyLista.h"

namespace szk
{
class TFKontrahenci : public TFFirmyLista
{
public:
    TFKontrahenci(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    void AddRecord() override;
    void EditRecord() override;
    void Search() override;

private:
    CompanyRecordDialog* MakeRecordDialog() override;
    bool Open(long clientId, long category);
};

// The contractor list of the main window's menu.
void ShowContractors(wxWindow* parent);
// The list in choosing mode for a category (-1: all); the chosen client, 0
// when none was chosen or the list could not be read.
long ChooseContractor(wxWindow* parent, long categoryId);
} // namespace szk
