/*
 * Lets the operator enter or change one limit and writes it to the engine as a parameter. The
 * constructor builds the fields; for an existing record, AfterLoad keeps two values that the
 * update command must send back. Save validates, picks the insert or update command by recordId,
 * and the dialog closes only when it succeeds. GetRecordAttributes supplies the shared attribute
 * text to both commands, so a change to those attributes belongs there.
 */
#include "leavers/TFMaxIloscUczniowWgSciezki.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "forms/ConflictReload.h"
#include "lists/TPanelOkCancel.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int MaxText = 200;
constexpr int FieldWidth = 300;
} // namespace SZK_LOCAL
} // namespace

TFMaxIloscUczniowWgSciezki::TFMaxIloscUczniowWgSciezki(wxWindow* parent, wxWindowID id, const wxString&,
                                                       const wxPoint& pos, const wxSize& size, long style)
    : IDialog(parent, id, wxEmptyString, pos, size, style)
{
    SetTitle(_(L"Maksymalna ilość uczniów dla grupy końcowej według ścieżki"));
    maskField = new wxXmlTextCtrl(this, wxID_ANY);
    maskField->SetMinSize(wxSize(SZK_LOCAL::FieldWidth, -1));
    maximumField = new wxXmlMaskedTextCtrl(this, wxID_ANY, "###");
    descriptionField = new wxXmlTextCtrl(this, wxID_ANY);
    descriptionField->SetMinSize(wxSize(SZK_LOCAL::FieldWidth, -1));
    auto* grid = new wxFlexGridSizer(3, 2, 5, 0);
    // Row 2 is the description, the last of the three, and column 1 holds the fields, so spare
    // space goes to them and not to the captions.
    grid->AddGrowableRow(2);
    grid->AddGrowableCol(1);
    const auto row = [&](const wxString& caption, wxWindow* control)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, caption), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        grid->Add(control, 1, wxALL | wxEXPAND, 5);
    };
    row(_(L"Maska ścieżki"), maskField);
    row(_(L"Ilość"), maximumField);
    row(_(L"Opis"), descriptionField);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxALL | wxEXPAND, 5);
    top->Add(new TPanelOkCancel(this), 0, wxEXPAND);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    KeepValuesAsRead(this);
    EnsureControlsInitialized();
    // The handler does not call Skip, so the default closing by wxID_OK does not run and a refused
    // save keeps the dialog on screen.
    const auto save = [this](wxCommandEvent&)
    {
        if (Save())
            EndDialogWith(*this, wxID_OK);
    };
    Bind(wxEVT_BUTTON, save, wxID_OK);
    // The search key comes as a menu command.
    Bind(wxEVT_MENU, save, wxID_OK);
    SetSearchAccelerator(this);
}

void TFMaxIloscUczniowWgSciezki::InitControls()
{
    maskField->SetName("WARTOSC_TEKST");
    maskField->SetMaxLength(SZK_LOCAL::MaxText);
    maximumField->SetName("WARTOSC_INT");
    descriptionField->SetName("OPIS");
    descriptionField->SetMaxLength(SZK_LOCAL::MaxText);
}

void TFMaxIloscUczniowWgSciezki::BuildReadCommand(long id)
{
    command = FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id);
}

bool TFMaxIloscUczniowWgSciezki::AfterLoad()
{
    // A recordId of 0 means a new limit: both values are then emptied, so nothing read earlier is
    // carried over.
    ownPlace = recordId != 0 ? query.GetField("ID_WLASNE") : wxString();
    changeCounter = recordId != 0 ? query.GetField("ZMIANA_NR") : wxString();
    return true;
}

wxString TFMaxIloscUczniowWgSciezki::GetRecordAttributes()
{
    return IDialog::GetRecordAttributes() + " GRUPA=\"MAX_IL_UCZ\" NAZWA=\"el_listy\" ";
}

void TFMaxIloscUczniowWgSciezki::BuildInsertCommand()
{
    command = FormatCommand("<PARAMETR_NOWY %s/>", XmlFragment{GetRecordAttributes()});
}

void TFMaxIloscUczniowWgSciezki::BuildUpdateCommand()
{
    // With recordId 15, counter 3 and place 40 the command carries ID_PARAMETR 15, ZMIANA_NR 3 and
    // ID_WLASNE 40, followed by the same attributes as an insert.
    command = FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%s\" ID_WLASNE=\"%s\" %s/>",
                            recordId, changeCounter, ownPlace, XmlFragment{GetRecordAttributes()});
}

// Always returns false, so Validate can return its result directly. The focus is moved before the
// message is shown, to the field that has to be corrected.
bool TFMaxIloscUczniowWgSciezki::Refuse(wxWindow* field, const wxString& message)
{
    field->SetFocus();
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

bool TFMaxIloscUczniowWgSciezki::Validate()
{
    // The checks stop at the first empty field, mask before maximum; the description may stay
    // empty.
    if (maskField->GetValue().empty())
        return Refuse(maskField, _(L"Podaj wartość maski ścieżki"));
    if (maximumField->GetEnteredText().empty())
        return Refuse(maximumField, _(L"Podaj maksymalną ilość uczniów"));
    return true;
}

bool TFMaxIloscUczniowWgSciezki::Save()
{
    if (!Validate())
        return false;
    if (recordId != 0)
    {
        BuildUpdateCommand();
        // The callback loads the same record again if a reload is wanted; a false result keeps the
        // dialog open.
        if (!SaveEditOrOfferReload(this, command, nullptr, [this] { return Load(recordId); }))
            return false;
    }
    else
    {
        BuildInsertCommand();
        if (!EngineExecuteWrite(command, false, false))
        {
            wxMessageBox(LastEngineMessage, _(L"Błąd"), wxOK | wxICON_WARNING, this);
            return false;
        }
    }
    wxMessageBox(recordId != 0 ? _(L"Dane zostały zmienione") : _(L"Wartość została dodana"), _("Informacja"),
                 wxOK | wxICON_INFORMATION, this);
    return true;
}
} // namespace szk
