#include "admin/database/TFBazaDod.h"

#include "controls/FormWalkers.h"
#include "controls/TFDLog.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int MaxTextLength = 100;
} // namespace SZK_LOCAL
} // namespace

TFBazaDod::TFBazaDod(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos, const wxSize& size,
                     long style)
    : wxDialog(parent, id, _("Dodatkowa baza danych"), pos, size, style)
{
    auto* fileButton = new wxButton(this, 1, _("Plik bazy"));
    // The file is one of the engine's folder: typed, never chosen here.
    fileButton->Disable();
    fileButton->SetToolTip(_(L"Wpisz nazwę pliku bazy z folderu baz dodatkowych ustawionego w: Administracja "
                             L"→ Ustawienia systemowe → Baza danych"));
    fileButton->SetName("PLIK_BAZY_WYBOR");
    file = new wxXmlTextCtrl(this, wxID_ANY);
    file->SetName("WARTOSC_TEKST");
    file->SetMinSize(wxSize(300, -1));
    file->SetMaxLength(SZK_LOCAL::MaxTextLength);
    description = new wxXmlTextCtrl(this, wxID_ANY);
    description->SetName("OPIS");
    description->SetMinSize(wxSize(300, -1));
    description->SetMaxLength(SZK_LOCAL::MaxTextLength);
    writable = new wxXmlCheckBox(this, wxID_ANY, wxEmptyString);
    writable->SetName("WARTOSC_INT");

    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->Add(fileButton, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    grid->Add(file, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Opis")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    grid->Add(description, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Możliwy zapis danych")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    grid->Add(writable, 0, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    // A refused save lists only what was typed since the read.
    KeepValuesAsRead(this);
    SetSearchAccelerator(this);
    Bind(wxEVT_BUTTON, &TFBazaDod::OnOk, this, wxID_OK);
}

bool TFBazaDod::LoadRecord(long id)
{
    recordId = id;
    if (id == 0)
        return true;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id)))
        return false;
    LoadFormFromAnswer(this, query);
    ownId = query.GetField("ID_WLASNE");
    changeCounter = query.GetFieldLongOrZero("ZMIANA_NR");
    return true;
}

bool TFBazaDod::Validate()
{
    if (file->GetValue().empty())
    {
        wxMessageBox(_(L"Określ plik bazy danych"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (description->GetValue().empty())
    {
        wxMessageBox(_("Brak opisu bazy danych"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    TEngineQuery check;
    if (check.ExecuteWrite(FormatCommand("<BAZA_DOD_SPRAWDZ PLIK=\"%s\"/>", file->GetValue()), true, true))
        return true;
    TEngineQuery report;
    if (report.Execute("<DODATKOWY_OPIS/>"))
    {
        TFDLog log(this, wxID_ANY, _("Log"));
        log.AppendMessages(report.GetText());
        log.ShowModal();
    }
    return false;
}

bool TFBazaDod::SaveRecord()
{
    if (!Validate())
        return false;
    const XmlFragment fields{FormToXml(this, false)};
    const wxString command =
        recordId != 0
            ? FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%ld\" GRUPA=\"BAZY_DODAT\" "
                            "NAZWA=\"el_listy\" ID_WLASNE=\"%s\" %s/>",
                            recordId, changeCounter, ownId, fields)
            : FormatCommand("<PARAMETR_NOWY GRUPA=\"BAZY_DODAT\" NAZWA=\"el_listy\" %s/>", fields);
    if (recordId != 0)
    {
        if (!SaveEditOrOfferReload(this, command, nullptr, [this] { return LoadRecord(recordId); }))
            return false;
    }
    else if (TEngineQuery query; !query.ExecuteWrite(command, false))
    {
        wxMessageBox(LastEngineMessage, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    wxMessageBox(recordId != 0 ? _("Parametr został zmieniony") : _(L"Parametr został dodany"),
                 _("Informacja"), wxOK | wxICON_INFORMATION, this);
    return true;
}

void TFBazaDod::OnOk(wxCommandEvent&)
{
    if (SaveRecord())
        EndModal(wxID_OK);
}
} // namespace szk
