/*
 * Builds the dialog for a trade-school curriculum, with header fields on top and four subject
 * panels in a scrolled area. Index i ties everything about a block together: the panel in
 * blocks[i], its kind in kTradeSchoolBlockKinds[i] and its height. InitNew or Load fills all
 * panels before the dialog is shown, and Save joins the header and the texts of the panels into
 * one command. The dialog also answers questions that span the panels, such as whether a subject
 * already stands in another one.
 */
#include "grades/curricula/TFPlanNauczaniaPelny.h"

#include "controls/FormWalkers.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "forms/ConflictReload.h"
#include "grades/curricula/CurriculumCommands.h"
#include "grades/curricula/SubjectRowsTable.h"
#include "grades/curricula/TFPlanyNauczania.h"
#include "grades/curricula/TPPlanNauczania.h"
#include "grades/curricula/TPlanNauczPelnyTb.h"
#include "grades/curricula/TradeSchoolHeaderFields.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
TFPlanNauczaniaPelny::TFPlanNauczaniaPelny(wxWindow* parent, wxWindowID winid, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, winid, title.empty() ? _(L"Plan nauczania") : title, pos, size, style)
{
    toolbar = new TPlanNauczPelnyTb(this);
    auto* fields = new wxFlexGridSizer(6, 2, 0, 0);
    fields->AddGrowableCol(1);
    description = AddBoundTextRow(this, fields, _(L"Opis"), "OPIS");
    AddDictionaryRow(this, fields, _(L"Typ szkoły"), "ID_TYP_SZKOLY", "SZKOLA_TYP");
    AddDictionaryRow(this, fields, _(L"Podbudowa programowa"), "ID_PODBUDOWA", "SZKOLA_TYP");
    AddDictionaryRow(this, fields, _(L"Zawód"), "ID_ZAWOD", "ZAWOD");
    AddBoundTextRow(this, fields, _(L"Kwalifikacje (1)"), "KWALIFIKACJE1");
    AddBoundTextRow(this, fields, _(L"Kwalifikacje (2)"), "KWALIFIKACJE2");

    auto* area = new wxScrolledWindow(this, wxID_ANY);
    area->SetScrollRate(10, 10);
    auto* areaSizer = new wxBoxSizer(wxVERTICAL);
    // One minimum height per block, in the order of the kinds. They add up to 250 + 3 * 200 = 850
    // pixels, more than the whole dialog's 738, so the blocks sit in a scrolled window. A fifth
    // block would need a fifth height here.
    const int heights[] = {250, 200, 200, 200};
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        auto* frame = new wxStaticBoxSizer(wxVERTICAL, area);
        blocks[i] = new TPPlanNauczania(area);
        blocks[i]->SetCaption(TradeSchoolBlockTitle(kTradeSchoolBlockKinds[i]));
        blocks[i]->SetPlanType(SubjectListTradeCurriculum);
        // The panel's wxWidgets parent is the scrolled area, so it gets a direct pointer to the
        // dialog that can see the other blocks.
        blocks[i]->owner = this;
        blocks[i]->SetMinSize(wxSize(-1, heights[i]));
        frame->Add(blocks[i], 1, wxEXPAND);
        areaSizer->Add(frame, 1, wxEXPAND | wxALL, 3);
    }
    area->SetSizer(areaSizer);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Zapisz")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* main = new wxFlexGridSizer(4, 1, 0, 0);
    main->AddGrowableCol(0);
    // Row 2 is the scrolled area, so it alone takes the extra height when the window is enlarged.
    main->AddGrowableRow(2);
    main->Add(toolbar, 0, wxEXPAND);
    main->Add(fields, 0, wxEXPAND | wxALL, 3);
    main->Add(area, 1, wxEXPAND);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(main);
    SetSize(wxSize(800, 738));
    Centre(wxBOTH);

    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { ImportIntoAllBlocks(); }, TPlanNauczPelnyTb::ToolImport);
    // Command events travel up from the button to the dialog. This handler does not skip them, so
    // wxDialog does not close on wxID_OK by itself; Save decides.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
    KeepValuesAsRead(this, [this] { return ShownValues(); });
}

// The header fields and each block's subjects with their hours.
std::vector<TShownValue> TFPlanNauczaniaPelny::ShownValues()
{
    std::vector<TShownValue> values = FormShownValues(this);
    // The kind is part of the name to keep the four entries apart: kind 5 gives PRZEDMIOTY_5.
    for (size_t i = 0; i < blocks.size(); ++i)
        values.push_back({wxString::Format("PRZEDMIOTY_%d", kTradeSchoolBlockKinds[i]),
                          TradeSchoolBlockTitle(kTradeSchoolBlockKinds[i]), blocks[i]->ShownRows()});
    return values;
}

// Stops at the first block that fails. RunEditor then does not show the dialog, so a partly filled
// one is not edited.
bool TFPlanNauczaniaPelny::InitNew()
{
    for (size_t i = 0; i < blocks.size(); ++i)
        if (!blocks[i]->LoadSubjects(kTradeSchoolBlockKinds[i]))
            return false;
    return true;
}

// Runs for opening and again as the reload step of Save, so it replaces the header, the counter
// and all four blocks. A failed header query returns before anything is changed; a failed block
// leaves the earlier ones already reloaded.
bool TFPlanNauczaniaPelny::Load(long id)
{
    TEngineQuery query;
    if (!query.Execute(CurriculumHeaderCommand(id), true, false))
        return false;
    listId = id;
    changeCounter = query.GetField("ZMIANA_NR");
    LoadFormFromAnswer(this, query);
    for (size_t i = 0; i < blocks.size(); ++i)
        if (!blocks[i]->Load(listId, kTradeSchoolBlockKinds[i]))
            return false;
    return true;
}

// Compares panels by pointer, so the asking block's own rows do not count. With a null asking, all
// four blocks are searched.
bool TFPlanNauczaniaPelny::IsSubjectInOtherBlock(const TPPlanNauczania* asking, long subjectId)
{
    for (TPPlanNauczania* block : blocks)
        if (block != asking && block->IsOnList(subjectId))
            return true;
    return false;
}

void TFPlanNauczaniaPelny::ImportIntoAllBlocks()
{
    SubjectRowsTable::ImportChosen(this, true,
                                   [this](TEngineRecordset& source)
                                   {
                                       // Each block receives the same full source and takes its
                                       // rows itself. The blocks run in array order, so a later
                                       // one already finds what the earlier ones took.
                                       for (TPPlanNauczania* block : blocks)
                                           block->ImportRows(source);
                                   });
}

// Joins the blocks' texts in array order without a separator. An id of 0 and an empty counter go
// out for a new curriculum.
wxString TFPlanNauczaniaPelny::BuildSaveCommand()
{
    wxString rows;
    for (TPPlanNauczania* block : blocks)
        rows += block->BuildSaveText();
    return TradeSchoolCurriculumSaveCommand(listId, changeCounter, FormToXml(this, false), rows);
}

bool TFPlanNauczaniaPelny::Save()
{
    if (description->GetValue().empty())
    {
        description->SetFocus();
        wxMessageBox(_(L"Podaj opis planu nauczania"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // The command is built before the call, from what the controls hold now. On false the dialog
    // stays open with its contents.
    if (!SaveEditOrOfferReload(
            this, BuildSaveCommand(), nullptr, [this] { return Load(listId); },
            [this] { return ShownValues(); }))
        return false;
    EndDialogWith(*this, wxID_OK);
    return true;
}
} // namespace szk
