// The employers (company clients of subtype 1): the company list with the
// employer dialog; in choosing mode it picks the employer of a record.
#pragma once
#include "forms/TFFirmyLista.h"

namespace szk
{
class TFPracodawcy : public TFFirmyLista
{
public:
    TFPracodawcy(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    void AddRecord() override;
    void EditRecord() override;

private:
    CompanyRecordDialog* MakeRecordDialog() override;
    long Open(long clientId, long category);
};

// The employer list of the main window's menu.
void ShowEmployers(wxWindow* parent);
// The list in choosing mode for a category (0: all); the chosen client, 0
// when none was chosen or the list could not be read.
long ChooseEmployer(wxWindow* parent, long categoryId);
} // namespace szk
