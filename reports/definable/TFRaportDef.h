// The definable report dialog: the filter page and the column pages; on OK
// its choices make one report command.
#pragma once
#include <wx/dialog.h>

class wxNotebook;

namespace szk
{
class TPRapFiltr;
class TPRapKolumny;

class TFRaportDef : public wxDialog
{
public:
    TFRaportDef(wxWindow* parent, wxWindowID id = wxID_ANY);

    // <RAPORT TYP="DEFINIOWANY" ...> with the column elements and the filter.
    wxString BuildReportCommand() const;
    // The toolkit asked for its pages' sizes now, for a dialog made ahead:
    // its showing then finds them measured.
    void MeasurePages();
    wxString GetFilterDescription() const;

    wxNotebook* GetNotebook() const { return notebook; }
    TPRapFiltr* GetFilterPage() const { return filter; }
    // The column pages: KLIENT, OSOBA, DANE_DOD, GRUPA, FINANSOWE,
    // MARKETINGOWE (nullptr once its page is removed) and PRAKTYKI.
    TPRapKolumny* GetClientPage() const { return client; }
    TPRapKolumny* GetPersonPage() const { return person; }
    TPRapKolumny* GetAdditionalPage() const { return additional; }
    TPRapKolumny* GetGroupPage() const { return groupPage; }
    TPRapKolumny* GetFinancePage() const { return finance; }
    TPRapKolumny* GetMarketingPage() const { return marketing; }
    TPRapKolumny* GetTrainingPage() const { return training; }

private:
    // Under rights control an operator without the marketing right gets
    // no marketing page.
    void ApplyRights();
    // The boxes of the column pages on the notebook's page, once.
    void MakePageBoxes(int index);

    wxNotebook* notebook = nullptr;
    TPRapFiltr* filter = nullptr;
    TPRapKolumny* client = nullptr;
    TPRapKolumny* person = nullptr;
    TPRapKolumny* additional = nullptr;
    TPRapKolumny* groupPage = nullptr;
    TPRapKolumny* finance = nullptr;
    TPRapKolumny* marketing = nullptr;
    TPRapKolumny* training = nullptr;
};
} // namespace szk
