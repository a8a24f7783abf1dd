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
    wxString GetFilterDescription() const;

    wxNotebook* GetNotebook() const { return notebook; }
    TPRapFiltr* GetFilterPage() const { return filter; }
    // The column pages: KLIENT, OSOBA, DANE_DOD, GRUPA.
    TPRapKolumny* GetClientPage() const { return client; }
    TPRapKolumny* GetPersonPage() const { return person; }
    TPRapKolumny* GetAdditionalPage() const { return additional; }
    TPRapKolumny* GetGroupPage() const { return groupPage; }

private:
    wxNotebook* notebook = nullptr;
    TPRapFiltr* filter = nullptr;
    TPRapKolumny* client = nullptr;
    TPRapKolumny* person = nullptr;
    TPRapKolumny* additional = nullptr;
    TPRapKolumny* groupPage = nullptr;
};
} // namespace szk
