/*
 * Edits one practical-training item through three panels for pupil, employer and data, which read
 * their parts from one shared query answer. Either Load fills the dialog from an existing item, or
 * SetPupil and SetCurrentPeriod prepare a new one. On OK the panels are validated, their values
 * are joined into a single command, and the dialog closes only once that is saved.
 */
#include "training/TFPraktyka.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "forms/ConflictReload.h"
#include "training/TPPraktykaDane.h"
#include "training/TPPraktykaPracodawca.h"
#include "training/TPPraktykaUczen.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace szk
{
TFPraktyka::TFPraktyka(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, winid, _(L"Zajęcia praktyczne"), pos, size, style)
{
    pupilPanel = new TPPraktykaUczen(this);
    employerPanel = new TPPraktykaPracodawca(this);
    dataPanel = new TPPraktykaDane(this);
    okButton = new wxButton(this, wxID_OK, _("Ok"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    auto* grid = new wxFlexGridSizer(1, 5, 0);
    grid->AddGrowableCol(0);
    for (int row = 0; row < 4; ++row)
        grid->AddGrowableRow(row);
    grid->Add(pupilPanel, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    grid->Add(employerPanel, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    grid->Add(dataPanel, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);
    grid->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(grid);
    Centre();
    SetEscapeId(wxID_CANCEL);
    SetSearchAccelerator(this);
    KeepControlValuesAsRead(this);
    Bind(wxEVT_BUTTON, &TFPraktyka::OnOk, this, wxID_OK);
}

bool TFPraktyka::Load(long id, int viewMode)
{
    if (!query.Execute(FormatCommand("<PRAKTYKA TYP_AKCJI=\"DANE_ROZW\" ID_PRAKTYKA=\"%ld\"/>", id), true,
                       false))
        return false;
    // Set only after a successful read, because a nonzero id is what makes BuildSaveCommand edit
    // instead of create.
    itemId = id;
    mode = viewMode;
    if (mode == 1)
    {
        okButton->Hide();
        cancelButton->SetLabel(_("Zamknij"));
        dataPanel->ShowPrintSection();
        GetSizer()->Fit(this);
        MakeWindowReadOnly(this);
    }
    dataPanel->LoadFromAnswer(query);
    pupilPanel->LoadFromAnswer(query);
    employerPanel->ShowFromAnswer(query);
    return true;
}

bool TFPraktyka::SetPupil(long id)
{
    if (!pupilPanel->SetPupil(id))
        return false;
    // The group is known only once the pupil has been read, so the employer list is narrowed after
    // that and stays untouched when the read fails.
    employerPanel->SetListCategory(pupilPanel->GetGroupId());
    return true;
}

bool TFPraktyka::SetCurrentPeriod()
{
    return dataPanel->SetCurrentPeriod();
}

bool TFPraktyka::Validate()
{
    // The data panel is not checked until the employer panel passes.
    return employerPanel->Validate() && dataPanel->Validate();
}

wxString TFPraktyka::BuildSaveCommand() const
{
    const XmlFragment attributes{dataPanel->GetAttributes()};
    // With itemId 12 this gives PRAKTYKA_EDYTUJ carrying that id and the change counter; with 0 it
    // gives PRAKTYKA_NOWA, which has neither.
    wxString element =
        itemId != 0
            ? FormatCommand("<PRAKTYKA_EDYTUJ ID_PRAKTYKA=\"%ld\" ZMIANA_NR=\"%s\" %s ID_UCZEN=\"%ld\" "
                            "ID_PRACODAWCA=\"%ld\" />",
                            itemId, dataPanel->GetChangeCounter(), attributes, pupilPanel->GetPupilId(),
                            employerPanel->GetEmployerId())
            : FormatCommand("<PRAKTYKA_NOWA %s ID_UCZEN=\"%ld\" ID_PRACODAWCA=\"%ld\" />", attributes,
                            pupilPanel->GetPupilId(), employerPanel->GetEmployerId());
    return "<PRAKTYKA TYP_AKCJI=\"ZAPIS\">" + element + "</PRAKTYKA>";
}

bool TFPraktyka::Save()
{
    if (!Validate())
        return false;
    // The callback rereads the item under the same id and mode, refilling all three panels and the
    // change counter's source answer.
    return SaveOrOfferReload(this, BuildSaveCommand(), [this] { return Load(itemId, mode); });
}

void TFPraktyka::OnOk(wxCommandEvent&)
{
    // Mode 1 ends here without saving, even if an OK event arrives while the button is hidden.
    if (mode != 1 && Save())
        EndModal(wxID_OK);
}
} // namespace szk
